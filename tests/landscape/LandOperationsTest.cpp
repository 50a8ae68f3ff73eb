// Flatten Land, Own All Land and Toggle Water Color.
#include <gtest/gtest.h>

#include "ElementListFixture.h"
#include "landscape/LandscapeDlg.h"

namespace vextor {
namespace {

using namespace testing;

// Offset of the colour byte from the start of the park data. `Park` hands the test the byte
// directly, and `At` turns the same offset into the address expected in the write log.
constexpr std::uint32_t kWaterColour = 0x199C99;

// Builds a land element that is a whole tile by itself, since its flags hold `kEnd`. Base height
// is fixed at 0x0E, so a flattened result (0x18) always differs from it, and byte 7 is 0, which
// the ownership tests count as not owned.
Element LandWith(std::uint8_t top, std::uint8_t slope, std::uint8_t byte5,
                 std::uint8_t type = 0x00) {
    return {type, kEnd, 0x0E, top, slope, byte5, 0x03, 0x00};
}

// Flattening sets base and top to 0x18 and the slope to 0, and clears the low five bits of byte 5.
// In the first case 0x25 (001 00101) becomes 0x20 (001 00000): the terrain bits stay and the water
// height goes. A top height of 0 exempts the element altogether, even with water in byte 5.
TEST(FlattenLand, LandBecomesFlatAndDry) {
    struct FlattenCase {
        const char* name;
        Element before;
        Element after;
        std::size_t writeSize;  // 0: not written
    };
    const FlattenCase cases[] = {
        // Water height (low five bits) drained, terrain (high three) kept.
        {"water drained", LandWith(0x0E, 0x05, 0x25), {0x00, kEnd, 0x18, 0x18, 0, 0x20, 3, 0}, 4},
        {"dry land: byte 5 not written",
         LandWith(0x0E, 0x1F, 0x60, 0x81),
         {0x81, kEnd, 0x18, 0x18, 0, 0x60, 3, 0},
         3},
        {"top height 0 left alone", LandWith(0x00, 0x05, 0x25), LandWith(0x00, 0x05, 0x25), 0},
        {"already flat and dry",
         {0x80, kEnd, 0x18, 0x18, 0, 0x40, 3, 0},
         {0x80, kEnd, 0x18, 0x18, 0, 0x40, 3, 0},
         0},
        {"not land", Scenery(kTree, kEnd), Scenery(kTree, kEnd), 0},
    };
    for (const FlattenCase& c : cases) {
        SCOPED_TRACE(c.name);
        ElementListFixture game;
        game.Lay({c.before});
        CLandscapeDlg land;

        land.FlattenLand();

        EXPECT_EQ(game.ElementAt(kFirstElement), c.after);
        if (c.writeSize == 0) {
            EXPECT_TRUE(game.GameWrites().empty());
        } else {
            // The one write starts at 0x12, which is byte 2 of the element at 0x10. Four bytes
            // cover base, top, slope and byte 5. Three stop before byte 5, because 0x60 has no
            // water bits to drain.
            EXPECT_EQ(game.GameWrites(),
                      (std::vector<ParkFixture::Write>{{game.At(0x12), c.writeSize, true}}));
        }
        // The confirmation comes even when no element needed a change.
        EXPECT_EQ(game.MessageText(), "All Land Flattened");
    }
}

// The elements lie at 0x10, 0x18, 0x20 (all zero) and 0x28. The value 0x18 expected in byte 2 is
// the flattened base height and only happens to equal the second element's address.
TEST(FlattenLand, WalksEveryTileUntilTheEnd) {
    ElementListFixture game;
    game.Lay({LandWith(0x0E, 0, 0x02), Land(kEnd), Element{}, LandWith(0x0E, 0, 0x02)});
    CLandscapeDlg land;

    land.FlattenLand();

    EXPECT_EQ(game.ElementAt(0x10)[2], 0x18);
    EXPECT_EQ(game.ElementAt(0x18)[2], 0x18);
    EXPECT_EQ(game.ElementAt(0x28)[2], 0x0E) << "past the all-zero element";
}

// Whether land becomes owned depends on the one or two elements after it. A plain path next to it
// blocks ownership when that path ends the tile or a wall follows it, while scenery after the path
// does not. The walk does not always advance by one element, so several cases pin down which land
// it passes over. With land at 0x10 and a plain path at 0x18 that leaves the tile open, the next
// element looked at is 0x28, and the land at 0x20 stays unowned.
TEST(OwnAllLand, OwnsLandExceptUnderPathsTheGameKeeps) {
    struct OwnCase {
        const char* name;
        std::vector<Element> elements;
        std::vector<bool> owned;  // for each element, whether its byte 7 ends 0x20
    };
    const Element wall{0x14, kEnd, 0x0E, 0x12, 0, 0, 0, 0};
    const OwnCase cases[] = {
        {"land, path ending the tile", {Land(), Path(kEnd), Land(kEnd)}, {false, false, true}},
        {"land, path, wall", {Land(), Path(), wall}, {false, false, false}},
        {"land, path, anything else", {Land(), Path(), Scenery(kTree, kEnd)}, {true, false, false}},
        {"land, scenery", {Land(), Scenery(kTree, kEnd)}, {true, false}},
        {"path type 5 is no plain path", {Land(), Path(kEnd, 0x05)}, {true, false}},
        // The advance of 24 passes over the third element, land or not.
        {"land after land, path",
         {Land(), Path(), Land(kEnd), Land(kEnd)},
         {true, false, false, true}},
        // A plain path that does not end its tile passes over the land after it.
        {"path, then land", {Path(), Land(kEnd), Land(kEnd)}, {false, false, true}},
        {"path ending its tile, then land", {Path(kEnd), Land(kEnd)}, {false, true}},
    };
    for (const OwnCase& c : cases) {
        SCOPED_TRACE(c.name);
        ElementListFixture game;
        game.Lay(c.elements);
        CLandscapeDlg land;

        land.OwnAllLand();

        for (std::size_t i = 0; i < c.owned.size(); ++i) {
            // Element i lies at 0x10 + 8 * i, so the third one (i = 2) is read from 0x20.
            const Element e = game.ElementAt(kFirstElement + 8 * static_cast<std::uint32_t>(i));
            // Only the exact value 0x20 counts as owned; both outcomes are checked, so land owned
            // by mistake fails as well.
            EXPECT_EQ(e[7] == 0x20, c.owned[i]) << i;
        }
        EXPECT_TRUE(game.WritesOutsideList().empty());
        EXPECT_EQ(game.MessageText(), "All Land Owned");
    }
}

// The first element already holds 0x20 in byte 7, so even a rewrite of the same value would show
// up as a write. The last land, at address 0x20, lies behind the all-zero element and must keep 0
// in byte 7.
TEST(OwnAllLand, OwnedLandIsNotWrittenAgainAndZeroSecondElementEndsTheWalk) {
    ElementListFixture game;
    Element owned = Land(kEnd);
    owned[7] = 0x20;
    game.Lay({owned, Element{}, Land(kEnd)});
    CLandscapeDlg land;

    land.OwnAllLand();

    EXPECT_TRUE(game.GameWrites().empty());
    EXPECT_EQ(game.ElementAt(0x20)[7], 0);
    EXPECT_EQ(game.MessageText(), "All Land Owned");
}

TEST(ToggleWaterColor, SwitchesBetweenZeroAndOne) {
    // The 7 shows that each nonzero value goes to 0. Flipping the lowest bit would satisfy the
    // first two pairs but turn 7 into 6.
    const std::pair<std::uint8_t, std::uint8_t> cases[] = {{0, 1}, {1, 0}, {7, 0}};
    for (const auto& [before, after] : cases) {
        SCOPED_TRACE(int{before});
        ElementListFixture game;
        *game.Park(kWaterColour) = before;
        CLandscapeDlg land;

        land.ToggleWaterColor();

        EXPECT_EQ(game.Byte(kWaterColour), after);
        EXPECT_EQ(game.GameWrites(),
                  (std::vector<ParkFixture::Write>{{game.At(kWaterColour), 1, true}}));
        EXPECT_EQ(game.MessageText(), "Water Color Changed");
    }
}

// An all-zero element at 0x18 ends every walk after the element at 0x10.
TEST(LandOperations, AllZeroSecondElementEndsEveryWalk) {
    struct ZeroCase {
        const char* name;
        // A pointer to member lets one loop body run commands that differ only in name.
        void (CLandscapeDlg::*command)();
        Element first;
    };
    const ZeroCase cases[] = {
        {"flatten", &CLandscapeDlg::FlattenLand, LandWith(0x0E, 1, 1)},
        {"own", &CLandscapeDlg::OwnAllLand, LandWith(0x0E, 1, 1)},
        {"trees", &CLandscapeDlg::RemoveTrees, Scenery(kTree, kEnd)},
    };
    for (const auto& [name, command, first] : cases) {
        SCOPED_TRACE(name);
        ElementListFixture game;
        // The two elements behind the zero one are land that flattening and owning would change
        // and a tree that removal would vacate, so each command has something to spoil if it walks
        // too far.
        const std::vector<Element> list{first, Element{}, LandWith(0x0E, 1, 1),
                                        Scenery(kTree, kEnd)};
        game.Lay(list);
        CLandscapeDlg land;

        (land.*command)();

        EXPECT_NE(game.ElementAt(0x10), list[0]) << "the first element is handled";
        // Compares the three elements from 0x18 on, the all-zero one included, with what was laid
        // there.
        EXPECT_EQ(game.Elements(3, 0x18), (std::vector<Element>(list.begin() + 1, list.end())));
    }
}

// Unreadable memory and refused writes: one "Error" box, no confirmation, for each command.
TEST(LandOperations, FailuresReportOnceAndConfirmNothing) {
    const std::pair<const char*, void (CLandscapeDlg::*)()> commands[] = {
        {"flatten", &CLandscapeDlg::FlattenLand},
        {"own", &CLandscapeDlg::OwnAllLand},
        {"water", &CLandscapeDlg::ToggleWaterColor},
    };
    for (const auto& [name, command] : commands) {
        for (const bool readFails : {true, false}) {
            SCOPED_TRACE(::testing::Message() << name << (readFails ? " read" : " write"));
            ElementListFixture game;
            // Both elements need flattening and owning, so a walk that carried on after a refused
            // write would attempt a second one.
            game.Lay({LandWith(0x0E, 1, 1), LandWith(0x0E, 1, 1)});
            if (readFails) {
                game.host.FailReadNumber(1);
            } else {
                game.host.FailWriteNumber(1);
            }
            CLandscapeDlg land;

            (land.*command)();

            EXPECT_EQ(game.BoxesCaptioned("Error"), 1);
            EXPECT_EQ(game.MessagesStarted(), 0);
            // A refused write is still logged as an attempt, hence the limit of 1. After a failed
            // read nothing may be attempted at all.
            EXPECT_LE(game.GameWrites().size(), readFails ? 0u : 1u);
        }
    }
}

}  // namespace
}  // namespace vextor
