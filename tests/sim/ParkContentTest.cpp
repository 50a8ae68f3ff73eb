// The park the image starts with, as the trainer's walks see it.

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "SimFixture.h"
#include "sim/ModelState.h"

namespace vextor::sim {
namespace {

using testing::Elements;
using testing::IsGuest;
using testing::IsStaff;
using testing::LoadedGame;

// Checks what generated park images contain by walking raw park memory: person records, ride
// slots, map elements and banner records, then tests the model's scenery classifiers over all byte
// values. Small and Large each build one game on first call and hand that same instance to every
// later caller, so tests using them must only read; a write would leak into whichever test runs
// next. Survey reduces the element list to totals in one pass, and the map tests compare those
// totals with bounds or with the banner table.
LoadedGame& Small() {
    static LoadedGame game;
    return game;
}
// The lambda runs once, when the static is first initialised, because the options must be filled
// in before the game is constructed from them.
LoadedGame& Large() {
    static LoadedGame game([] {
        ImageOptions options;
        options.size = ParkSize::Large;
        options.edition = Edition::US;
        return options;
    }());
    return game;
}

TEST(ParkPersons, TheTablePassesTheGuestAndStaffTestsAsIntended) {
    LoadedGame& game = Small();
    int guests = 0, staff = 0, neither = 0, otherKinds = 0, empty = 0;
    std::set<int> guestRoles, states, staffRoles;
    for (int k = 0; k < 5000; ++k) {
        const std::uint8_t* p = game.Park(testing::kPersons + 0x100 * k, 0x100);
        ASSERT_FALSE(IsGuest(p) && IsStaff(p));
        if (IsGuest(p)) {
            ++guests;
            guestRoles.insert(p[0x2D]);
            states.insert(p[0x2B]);
            // The cast to signed matters: a value with its top bit set would pass as a huge
            // unsigned number but fails here as negative.
            EXPECT_GT(static_cast<std::int32_t>(game.Park32(testing::kPersons + 0x100 * k + 0xA0)),
                      0);
        } else if (IsStaff(p)) {
            ++staff;
            staffRoles.insert(p[0x2D]);
        } else if (p[0] == 1) {
            // Reached only when both tests have turned the record down, so these are records of
            // kind 1 that are neither guest nor staff.
            ++neither;
        } else if (p[0] == 0xFF) {
            ++empty;
        } else {
            ++otherKinds;
            EXPECT_EQ(p[0x2D], 0);  // would be a guest if the kind were not checked first
        }
    }
    EXPECT_GE(guests, 100);
    EXPECT_GE(staff, 5);
    EXPECT_GE(neither, 2);
    EXPECT_GE(otherKinds, 2);
    EXPECT_GT(empty, 0);
    EXPECT_TRUE(guestRoles.count(0) == 1 && guestRoles.size() >= 3);
    EXPECT_TRUE(states.count(6) == 1 && states.count(8) == 1);
    EXPECT_TRUE(staffRoles.count(1) == 1 && staffRoles.count(2) == 1);
    // The park's stored guest count has to agree with the number found by walking the table.
    EXPECT_EQ(game.Park16(0x198C9C), guests);
}

// Ride classes by type, as the trainer groups them (a sample of each class).
int ClassOf(int type) {
    // Only the exceptions are listed. Type 36 gives 4, type 12 is absent and falls back to 1, and
    // type 85 is past the last valid type and gives 0.
    static const std::map<int, int> kClasses = {
        {34, 2}, {35, 2}, {43, 2}, {57, 2}, {78, 2}, {28, 3}, {29, 3}, {30, 3}, {31, 3}, {32, 3},
        {45, 3}, {48, 3}, {55, 3}, {56, 3}, {58, 3}, {80, 3}, {82, 3}, {83, 3}, {84, 3}, {36, 4}};
    if (type > 84) {
        return 0;
    }
    const auto it = kClasses.find(type);
    return it == kClasses.end() ? 1 : it->second;
}

TEST(ParkRides, SlotsHoldEveryClassWithGapsNamesAndPrices) {
    LoadedGame& game = Small();
    std::map<int, int> perClass;
    std::vector<int> used;
    bool customName = false, defaultName = false, closed = false;
    std::set<int> types;
    for (int slot = 0; slot < 255; ++slot) {
        const std::uint32_t r = testing::kRides + testing::kRideStride * slot;
        const std::uint8_t* ride = game.Park(r, 0x260);
        if (ride[0] == 0xFF) {
            continue;
        }
        used.push_back(slot);
        types.insert(ride[0]);
        ++perClass[ClassOf(ride[0])];
        // Index 1 stands for a default name. Other values select a 32-byte name slot, so index 2
        // reads at 0x1A189C + 64 = 0x1A18DC, whose first character must not be zero.
        if (ride[0x22] == 1) {
            defaultName = true;
        } else {
            customName = true;
            EXPECT_NE(*game.Park(0x1A189C + 32u * ride[0x22]), 0) << "slot " << slot;
        }
        closed = closed || ride[0x21] == 0;
        EXPECT_LE(game.Park16(r + 0x130), game.Park16(0));  // built in the past
        if (ClassOf(ride[0]) == 1) {
            EXPECT_GT(game.Park16(r + 0xE8), 0);
            EXPECT_GT(game.Park16(r + 0xF0), 0);
        }
    }
    EXPECT_EQ(perClass[0], 0);
    for (int cls = 1; cls <= 4; ++cls) {
        EXPECT_GT(perClass[cls], 0) << "class " << cls;
    }
    ASSERT_GE(used.size(), 10u);
    // The span from first to last used slot exceeds the number used only if there is a gap: ten
    // rides spread over slots 0 to 11 give 12 > 10.
    EXPECT_GT(used.back() - used.front() + 1, static_cast<int>(used.size()));  // not consecutive
    EXPECT_TRUE(customName && defaultName && closed);
    EXPECT_TRUE(types.count(12) && types.count(18) && types.count(42));  // the surge rides
    EXPECT_EQ(game.Park16(0x199C20), used.size());
    // The second word is the 16-bit negative of the first, as 20 pairs with 65516. The sum is
    // computed as int and reaches 65536, so it must be cut back to 16 bits to compare equal to
    // zero.
    EXPECT_EQ(static_cast<std::uint16_t>(game.Park16(0x199C20) + game.Park16(0x199C22)), 0);
}

struct MapFacts {
    int elements = 0, tiles = 0, bins = 0, broken = 0, trees = 0, flowers = 0, shrubs = 0;
    int banners = 0, walls = 0, unowned = 0;
    bool everyTileStartsWithLand = true;
    std::set<int> bannerIndices;
};

MapFacts Survey(LoadedGame& game) {
    MapFacts f;
    // Starts true because the first element opens tile 0; after that, the end flag on one element
    // makes the next one a tile start.
    bool tileStart = true;
    for (const auto& e : Elements(game)) {
        const std::uint8_t* b = e.bytes;
        ++f.elements;
        const bool land = b[0] == 0x00 || b[0] == 0x01 || b[0] == 0x80 || b[0] == 0x81;
        if (tileStart && !land) {
            f.everyTileStartsWithLand = false;
        }
        tileStart = (b[1] & 0x80) != 0;
        f.tiles += tileStart ? 1 : 0;
        if (land && b[7] == 0) {
            ++f.unowned;
        }
        if (b[0] >= 4 && b[0] <= 7) {
            f.bins += b[5] == 3 ? 1 : 0;
            f.broken += (b[5] >= 8 && b[5] <= 14) ? 1 : 0;
        }
        // The mask ignores the top two and low two bits of the type, so 0x0C, 0x4C and 0xCC all
        // count as scenery. Objects outside the three ranges, such as 0x2B, are counted in none of
        // them.
        if ((b[0] & 0x3C) == 0x0C) {
            f.trees += b[4] <= 0x2A ? 1 : 0;
            f.shrubs += (b[4] >= 0x3B && b[4] <= 0x40) ? 1 : 0;
            f.flowers += (b[4] >= 0x41 && b[4] <= 0x4D) ? 1 : 0;
        }
        // Compared without a mask, since 0x5C would also reduce to 0x1C although it is not a
        // banner.
        if (b[0] == 0x1C) {
            ++f.banners;
            f.bannerIndices.insert(b[4]);
        }
        f.walls += (b[0] & 0x3C) == 0x14 ? 1 : 0;
    }
    return f;
}

TEST(ParkMap, TilesRunByRowsAndTheListEndsWithAnAllZeroElement) {
    LoadedGame& game = Small();
    const MapFacts f = Survey(game);
    EXPECT_EQ(f.tiles, 128 * 128);
    EXPECT_TRUE(f.everyTileStartsWithLand);
    const std::uint32_t end = 0x10 + 8u * static_cast<std::uint32_t>(f.elements);
    // Allows at most 49150 elements, because 0x10 + 8 * 49150 = 0x60000 while one more gives
    // 0x60008. The large park is held to the same limit.
    ASSERT_LT(end, 0x60007u);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(*game.Park(end + i), 0);
    }
    EXPECT_GT(f.bins, 0);
    EXPECT_GT(f.broken, 0);
    EXPECT_GT(f.trees, 0);
    EXPECT_GT(f.shrubs, 0);
    EXPECT_GT(f.flowers, 0);
    EXPECT_GT(f.walls, 0);
    EXPECT_GT(f.unowned, 0);
    // The first element is a land element with the end-of-tile flag.
    EXPECT_EQ(game.Park(0x10)[0], 0);
    EXPECT_EQ(game.Park(0x10)[1], 0x80);
}

TEST(ParkMap, EveryBannerElementPointsAtAUsedBannerRecord) {
    for (LoadedGame* game : {&Small(), &Large()}) {
        const MapFacts f = Survey(*game);
        int used = 0;
        for (int i = 0; i < 100; ++i) {
            const std::uint8_t* record = game->Park(0x19B57C + 8 * i, 8);
            if (record[0] == 0xFF) {
                EXPECT_EQ(f.bannerIndices.count(i), 0u);
                continue;
            }
            ++used;
            EXPECT_LE(record[0], 8);
            EXPECT_EQ(f.bannerIndices.count(i), 1u) << "banner " << i;
        }
        // Each used record has at least one element by now, so equal totals mean exactly one each:
        // no two elements share a record and none points past the table.
        EXPECT_EQ(f.banners, used);
        EXPECT_GT(used, 5);
    }
}

TEST(ParkLarge, FullTablesForBenchmarks) {
    LoadedGame& game = Large();
    const MapFacts f = Survey(game);
    EXPECT_EQ(f.tiles, 128 * 128);
    EXPECT_GT(f.elements, 45000);
    EXPECT_LT(f.elements, 49151);
    int persons = 0;
    for (int k = 0; k < 5000; ++k) {
        persons += *game.Park(testing::kPersons + 0x100 * k) != 0xFF ? 1 : 0;
    }
    EXPECT_EQ(persons, 5000);
    int used = 0;
    for (int slot = 0; slot < 255; ++slot) {
        used += *game.Park(testing::kRides + testing::kRideStride * slot) != 0xFF ? 1 : 0;
    }
    EXPECT_GT(used, 150);
    // Even the full park keeps a ride slot free.
    EXPECT_LT(used, 255);
    EXPECT_EQ(f.banners, 100);
}

// The model tells scenery apart as the trainer's landscape commands do: 86 tree values, 6 shrub
// values and 22 flower values, with the edges of each range on the right side.
TEST(SceneryObjects, EachClassHoldsExactlyItsValues) {
    int trees = 0, shrubs = 0, flowers = 0;
    // The counter is an int because a byte would wrap from 255 to 0 and never end the loop.
    for (int o = 0; o < 256; ++o) {
        const auto object = static_cast<std::uint8_t>(o);
        EXPECT_FALSE(IsTree(object) && IsShrubOrFlower(object)) << std::hex << o;
        trees += IsTree(object) ? 1 : 0;
        flowers += IsFlower(object) ? 1 : 0;
        // IsShrubOrFlower accepts flowers too, so shrubs are what remains once IsFlower is ruled
        // out.
        shrubs += IsShrubOrFlower(object) && !IsFlower(object) ? 1 : 0;
    }
    EXPECT_EQ(trees, 86);
    EXPECT_EQ(shrubs, 6);
    EXPECT_EQ(flowers, 22);
    const struct {
        std::uint8_t object;
        bool tree, shrubOrFlower, flower;
    } cases[] = {
        {0x00, true, false, false},  {0x2A, true, false, false},  {0x2B, false, false, false},
        {0x32, false, false, false}, {0x3A, false, false, false}, {0x3B, false, true, false},
        {0x40, false, true, false},  {0x41, false, true, true},   {0x4D, false, true, true},
        {0x4E, false, false, false}, {0x66, true, false, false},  {0xCA, false, true, true},
        {0xD3, false, false, false}, {0xD5, true, false, false},  {0xD6, false, false, false},
    };
    for (const auto& c : cases) {
        // The braces turn the byte into an int, which prints as a hex number instead of a
        // character.
        EXPECT_EQ(IsTree(c.object), c.tree) << std::hex << int{c.object};
        EXPECT_EQ(IsShrubOrFlower(c.object), c.shrubOrFlower) << std::hex << int{c.object};
        EXPECT_EQ(IsFlower(c.object), c.flower) << std::hex << int{c.object};
    }
}

}  // namespace
}  // namespace vextor::sim
