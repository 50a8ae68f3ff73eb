// The write-region table: what counts as inside, at the edges of its regions, and the audit
// that fails a test for a stray write.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "GameFixture.h"
#include "gamelink/GameProcess.h"
#include "gamelink/WriteRegions.h"

namespace vextor {
namespace {

using testing::GameFixture;

constexpr std::uint32_t kBase = 0x906FF0;
constexpr std::uint32_t kCash = 0x438EA6;
constexpr std::uint32_t kScenarioLock = 0x41AE81;

TEST(WriteRegions, EdgesOfTheRegions) {
    GameFixture game(kBase);
    game.SetParkBase();
    g_addressTable[ENTRY_CASH_UPDATE_CODE].address = kCash;
    g_addressTable[ENTRY_SCENARIO_LOCK_CODE].address = kScenarioLock;
    struct Case {
        std::uint32_t address;
        std::size_t size;
        std::optional<std::string> region;
    };
    const Case cases[] = {
        {kBase + 0x0000, 2, "date and time"},
        {kBase + 0x0002, 4, "date and time"},
        {kBase + 0x0006, 1, std::nullopt},  // between the time and the element list
        {kBase + 0x060000, 8, "map element list"},
        {kBase + 0x19883C, 1, "park open and fix-park bytes"},
        {kBase + 0x19883E, 1, std::nullopt},
        {kBase + 0x1C963F, 1, "ride table"},
        {kBase + 0x1C963C, 8, std::nullopt},  // runs past the table's end
        {kBase + 0x1F829C, 4, "message slot and area"},
        {kBase + 0x1F82A0, 1, std::nullopt},  // the park block's last bytes
        {kBase + 0x1F4334, 8, std::nullopt},  // weather block and message slot in one write
        {0xAAA88C, 4, "weather refresh"},
        {0xAAA88D, 4, std::nullopt},
        {kCash, 12, "cash update code"},
        {kCash + 12, 1, std::nullopt},
        {kScenarioLock + 5, 1, std::nullopt},  // the lock code's two sites, not between them
        {kScenarioLock + 0x10, 1, "scenario lock code +0x10"},
        {0x40104C, 8, std::nullopt},  // the breakdown code: not located
        {kBase - 1, 1, std::nullopt},
    };
    for (const Case& c : cases) {
        auto region = WriteRegionOf(c.address, c.size);
        EXPECT_EQ(region ? std::optional<std::string>(*region) : std::nullopt, c.region)
            << std::hex << "0x" << c.address << "/" << c.size;
    }
}

TEST(WriteRegions, NothingInsideThePark_UntilItsBaseIsKnown) {
    GameFixture game(kBase);
    EXPECT_FALSE(WriteRegionOf(kBase + 0x19883C, 1));
    EXPECT_TRUE(WriteRegionOf(0xAAA88C, 4));
}

TEST(WriteRegions, ShowNamesUseTheirTextLength_AndNeverALowAddress) {
    GameFixture game(kBase);
    g_addressTable[ENTRY_SHOW_NAME_1].address = 0x897C35;  // 25 text bytes
    EXPECT_TRUE(WriteRegionOf(0x897C35, 25));
    EXPECT_FALSE(WriteRegionOf(0x897C35, 26));
    // A default that lies below the park-relative limit names no show text.
    g_addressTable[ENTRY_SHOW_NAME_4].address = 0x0894EA;
    EXPECT_FALSE(WriteRegionOf(0x0894EA, 1));
}

TEST(WriteAudit, AStrayWriteFailsTheTestThatMadeIt) {
    GameFixture game(kBase);
    game.SetParkBase();
    game.host.AddRegion(0x500000, 0x100);
    CGameProcess process;
    ASSERT_TRUE(process.Connect(false));
    EXPECT_NONFATAL_FAILURE(process.Write8(0x500010, 1),
                            "stray write of 1 byte(s) at game address 0x500010");
    EXPECT_NONFATAL_FAILURE(process.Write32(0x1F829E, 0), "stray write of 4 byte(s)");
    // Inside a region: no failure.
    EXPECT_TRUE(process.Write8(0x19883C, 1));
}

}  // namespace
}  // namespace vextor
