// The ride table as the trainer reads it: classes, display names, ages.
#include <gtest/gtest.h>

#include "RideFixture.h"
#include "gamelink/GameWrites.h"
#include "rides/RideNames.h"
#include "rides/RideTable.h"

namespace vextor {
namespace {

using namespace ride_layout;
using testing::RideFixture;

// Checks how raw ride record bytes become a class, a name and an age. Class and type name are
// looked up by the type number, and age is computed from two 16-bit dates, so those tests call
// plain functions without a park. Display names need the fixture: the byte at 0x22 selects either
// the default name, built from type and ride number, or one of the 32-byte custom name slots.
TEST(RideClass, EdgesOfTheClassTable) {
    struct Case {
        std::uint32_t type;
        RideClass cls;
    };
    const Case cases[] = {
        {0, RIDE_CLASS_RIDE},     {27, RIDE_CLASS_RIDE},        {28, RIDE_CLASS_DINING},
        {32, RIDE_CLASS_DINING},  {33, RIDE_CLASS_RIDE},        {34, RIDE_CLASS_SHOP},
        {35, RIDE_CLASS_SHOP},    {36, RIDE_CLASS_BATHROOM},    {37, RIDE_CLASS_RIDE},
        {43, RIDE_CLASS_SHOP},    {45, RIDE_CLASS_DINING},      {57, RIDE_CLASS_SHOP},
        {58, RIDE_CLASS_DINING},  {64, RIDE_CLASS_RIDE},        {68, RIDE_CLASS_RIDE},
        {78, RIDE_CLASS_SHOP},    {80, RIDE_CLASS_DINING},      {81, RIDE_CLASS_RIDE},
        {84, RIDE_CLASS_DINING},  {85, RIDE_CLASS_NONE},        {0xFF, RIDE_CLASS_NONE},
        {0x100, RIDE_CLASS_RIDE}, {0x124, RIDE_CLASS_BATHROOM},  // only the low byte counts
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RideClassOf(c.type), c.cls) << c.type;
    }
    // Going through all 256 byte values also covers the types the cases above leave out; type 36
    // must be the sole bathroom.
    int bathrooms = 0;
    for (int type = 0; type < 256; ++type) {
        bathrooms += RideClassOf(type) == RIDE_CLASS_BATHROOM;
    }
    EXPECT_EQ(bathrooms, 1);
}

TEST(RideNames, TablesHoldTheGamesCodesInOrder) {
    EXPECT_EQ(RideTypeName(36), "Bathroom");
    EXPECT_EQ(RideTypeName(0), "Roller Coaster");
    EXPECT_EQ(RideTypeName(4), "Roller Coaster");
    EXPECT_EQ(RideTypeName(84), "Lemonade Stall");
    // Type 84 is the last with a name, so 85 yields an empty result instead of a text.
    EXPECT_FALSE(RideTypeName(85));
    ASSERT_EQ(VehicleNames().size(), 88u);
    EXPECT_EQ(VehicleNames().back(), "Suspended Wild Mouse Cars");
    EXPECT_EQ(VehicleNames()[74], "Reserved");
    ASSERT_EQ(ModeNames().size(), 33u);
    EXPECT_EQ(ModeNames().back(), "Crooked House Mode");
    EXPECT_EQ(ModeNames()[19], "Film: \"Avenging Aviators\"");
    EXPECT_EQ(ModeNames()[20].size(), 22u);
}

TEST(RideDisplayName, DefaultAndCustomNameSlots) {
    RideFixture game;
    game.PutRide(0, 28, 3);
    game.PutRide(1, 5, 2);
    game.Set(1, 0x22, 1, 0);  // selector 0: custom name slot 0, not the default name
    game.PutCustomName(0, "Slot Zero");
    game.PutRide(2, 5, 2);
    game.Set(2, 0x22, 1, 7);
    game.PutCustomName(7, std::string(32, 'X'));  // no zero byte in the slot
    game.PutCustomName(8, "spill");               // the next slot must not join the name
    game.PutRide(3, 97, 4);
    // Type 97 has no name, so the fallback text carries the type number, and the ride number 4
    // still follows it.
    game.PutRide(4, 0, 0);
    // Slot 255 starts at 0x1A189C + 32 * 255 = 0x1A387C and ends at 0x1A389C, four bytes short of
    // the table at 0x1A38A0.
    game.Set(4, 0x22, 1, 255);  // the last slot ends just before the table
    game.PutCustomName(255, "Last");
    CheckedWriter writer;
    CRideTableCopy table(writer, true);
    ASSERT_TRUE(table.Loaded());
    EXPECT_EQ(table.DisplayName(0), "Ice Cream Stall 3");
    EXPECT_EQ(table.DisplayName(1), "Slot Zero");
    EXPECT_EQ(table.DisplayName(2), std::string(32, 'X'));
    EXPECT_EQ(table.DisplayName(3), "Unknown ride type 97 4");
    EXPECT_EQ(table.DisplayName(4), "Last");
    // Five names cost a single read, so custom names must come from memory fetched together with
    // the table.
    EXPECT_EQ(game.host.ReadCount(), 1u);
}

TEST(RideAge, SignedDifferenceByEightTowardZero) {
    struct Case {
        std::uint16_t date, build;
        std::int16_t age;
    };
    // The difference is taken at full width, not modulo 65536: 5 - 65530 = -65525, and dividing by
    // 8 gives -8190. Rounding toward zero makes 800 - 807 = -7 an age of 0.
    const Case cases[] = {
        {800, 800, 0},  {807, 800, 0},  {808, 800, 1},     {800, 807, 0},
        {800, 808, -1}, {800, 817, -2}, {5, 65530, -8190}, {65535, 0, 8191},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RideAge(c.date, c.build), c.age) << c.date << " " << c.build;
    }
    EXPECT_EQ(BuildDateForAge(100, 2), 84);
    EXPECT_EQ(BuildDateForAge(4, 1), 65532);              // modulo 65536
    // BuildDateForAge stores 4 - 8 as 65532; reading it back gives (4 - 65532) / 8 = -8191, so the
    // two functions are not inverses once the date wraps.
    EXPECT_EQ(RideAge(4, BuildDateForAge(4, 1)), -8191);  // the counter itself does not wrap
}

}  // namespace
}  // namespace vextor
