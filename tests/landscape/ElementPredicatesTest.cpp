// The element predicates over every byte value, against the game's object classes.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "landscape/LandscapeDlg.h"

namespace vextor {
namespace {

// Checks the element predicates exhaustively, by running each over all 256 byte values and
// comparing the set that passes with a set built from ranges. Passing also requires every result
// to be exactly 0 or 1, which the last test relies on when it adds results together. A second
// table then looks at values on and next to the class borders.
std::set<int> Passing(const std::function<int(std::uint8_t)>& test) {
    std::set<int> values;
    for (int v = 0; v < 256; ++v) {
        const int result = test(static_cast<std::uint8_t>(v));
        EXPECT_TRUE(result == 0 || result == 1) << v;
        if (result) {
            values.insert(v);
        }
    }
    return values;
}

// Both ends of a range are included, so {0x66, 0x66} stands for one value.
std::set<int> Ranges(std::initializer_list<std::pair<int, int>> ranges) {
    std::set<int> values;
    for (auto [first, last] : ranges) {
        for (int v = first; v <= last; ++v) {
            values.insert(v);
        }
    }
    return values;
}

TEST(ElementPredicates, EachPassesExactlyItsValues) {
    // The top and lowest bits do not matter here: 0x81 passes because all its other bits are
    // clear.
    EXPECT_EQ(Passing(CLandscapeDlg::IsLandElement), (std::set<int>{0x00, 0x01, 0x80, 0x81}));
    // Bits 2 and 3 must be set and bits 4 and 5 clear, while the other four are free, which gives
    // 16 values in four runs.
    EXPECT_EQ(Passing(CLandscapeDlg::IsSceneryElement),
              Ranges({{0x0C, 0x0F}, {0x4C, 0x4F}, {0x8C, 0x8F}, {0xCC, 0xCF}}));
    const std::set<int> trees = Passing(CLandscapeDlg::IsTreeObject);
    // The count guards the range table against a slip: the first three ranges give 43 + 6 + 5, and
    // all of them together 86.
    EXPECT_EQ(trees.size(), 86u);
    EXPECT_EQ(trees, Ranges({{0x00, 0x2A},
                             {0x2C, 0x31},
                             {0x34, 0x38},
                             {0x66, 0x66},
                             {0x77, 0x77},
                             {0x80, 0x84},
                             {0x8B, 0x8D},
                             {0x97, 0x99},
                             {0x9B, 0x9C},
                             {0x9E, 0xA1},
                             {0xA3, 0xA7},
                             {0xB5, 0xB8},
                             {0xD1, 0xD2},
                             {0xD4, 0xD5}}));
    EXPECT_EQ(Passing(CLandscapeDlg::IsShrubObject), Ranges({{0x3B, 0x40}}));
    const std::set<int> flowers = Passing(CLandscapeDlg::IsFlowerObject);
    EXPECT_EQ(flowers.size(), 22u);
    EXPECT_EQ(flowers, Ranges({{0x41, 0x4D}, {0xAC, 0xB2}, {0xC9, 0xCA}}));
}

// The object classes never overlap, and the neighbours the game keeps apart stay apart.
TEST(ElementPredicates, ObjectClassesAreDisjointAtTheirEdges) {
    struct Case {
        std::uint8_t object;
        int tree, shrub, flower;
    };
    // Most rows sit at a border or in a gap: 0x40 is the last shrub and 0x41 the first flower,
    // while 0xD3 falls between two tree ranges.
    const Case cases[] = {
        {0x00, 1, 0, 0}, {0x2B, 0, 0, 0}, {0x32, 0, 0, 0}, {0x33, 0, 0, 0}, {0x39, 0, 0, 0},
        {0x3A, 0, 0, 0}, {0x3B, 0, 1, 0}, {0x40, 0, 1, 0}, {0x41, 0, 0, 1}, {0x4D, 0, 0, 1},
        {0x4E, 0, 0, 0}, {0xD3, 0, 0, 0}, {0xFF, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.object));
        EXPECT_EQ(CLandscapeDlg::IsTreeObject(c.object), c.tree);
        EXPECT_EQ(CLandscapeDlg::IsShrubObject(c.object), c.shrub);
        EXPECT_EQ(CLandscapeDlg::IsFlowerObject(c.object), c.flower);
    }
    for (int v = 0; v < 256; ++v) {
        const auto b = static_cast<std::uint8_t>(v);
        // As each result is 0 or 1, a sum above 1 means that two classes claim the same object.
        EXPECT_LE(CLandscapeDlg::IsTreeObject(b) + CLandscapeDlg::IsShrubObject(b) +
                      CLandscapeDlg::IsFlowerObject(b),
                  1)
            << v;
    }
}

}  // namespace
}  // namespace vextor
