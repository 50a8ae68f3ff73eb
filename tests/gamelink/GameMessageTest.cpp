/*
 * Checks what ShowGameMessage leaves in the in-memory game: the exact bytes of the message slot,
 * the order and size of the transfers, and when it stays silent or shows an error box. Each case
 * builds its own GameFixture, which resets g_game and the address table, so a park base exists
 * only after SetParkBase. Expected bytes come from a marked copy of the slot, so a stray write
 * shows up as a difference.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "gamelink/GameFixture.h"
#include "gamelink/GameMessage.h"
#include "gamelink/MessageSlot.h"

namespace vextor {
namespace {

using testing::GameFixture;
using Kind = MemoryProcessHost::TransferKind;
// Park-relative: it lies below 0x1F8507, so the park base is added on access. The size reaches
// just past the eight trailing bytes, 0x10C + 8 = 0x114.
constexpr std::uint32_t kSlot = 0x1F4338;
constexpr std::size_t kSlotSize = 0x114;

// The slot filled with a marker so that untouched bytes show.
std::vector<std::uint8_t> MarkedSlot(GameFixture& game) {
    // Fills the memory directly rather than through the accessor, so the marker does not add to
    // the write count checked later.
    std::memset(game.Park(kSlot, kSlotSize), 0xAB, kSlotSize);
    return std::vector<std::uint8_t>(game.Park(kSlot, kSlotSize),
                                     game.Park(kSlot, kSlotSize) + kSlotSize);
}

std::vector<std::uint8_t> ExpectedSlot(std::vector<std::uint8_t> slot, const std::string& text) {
    slot[0x000] = 8;
    slot[0x001] = 0;
    slot[0x008] = 5;
    slot[0x009] = 0;
    slot[0x00A] = 30;
    slot[0x00B] = 0;
    slot[0x00C] = 0x97;
    // At most 71 characters survive and the rest of the 127 bytes is zero: 75 x's give 71 x's and
    // 56 zeros, an empty text gives 127 zeros.
    for (int k = 0; k < 127; ++k) {
        slot[0x00D + k] = k < static_cast<int>(text.size()) && k < 71 ? text[k] : 0;
    }
    for (int k = 0; k < 8; ++k) {
        slot[0x10C + k] = 0;
    }
    return slot;
}

TEST(ShowGameMessage, WritesTheSlotByteExact) {
    const std::string text75(75, 'x');
    const std::string cases[] = {"Sunny Weather", "", text75, std::string(71, 'y')};
    for (const auto& text : cases) {
        GameFixture game;
        game.SetParkBase();
        auto before = MarkedSlot(game);
        ShowGameMessage(text);
        std::vector<std::uint8_t> after(game.Park(kSlot, kSlotSize),
                                        game.Park(kSlot, kSlotSize) + kSlotSize);
        EXPECT_EQ(after, ExpectedSlot(before, text)) << "text of " << text.size();
        // Offsets +2..+7 and the text area's last byte are never written.
        for (int k = 2; k < 8; ++k) {
            EXPECT_EQ(after[k], 0xAB);
        }
        EXPECT_EQ(after[0x00D + 127], 0xAB);
        EXPECT_EQ(game.host.WriteCount(), 3u);
        EXPECT_TRUE(game.ui.Boxes().empty());
    }
}

TEST(ShowGameMessage, TrailersThenKindThenHeaderWithTheWholeTextInOneWrite) {
    GameFixture game;
    game.SetParkBase();
    ShowGameMessage("Hi");
    const auto& t = game.host.Transfers();
    const std::uint32_t base = game.ParkBase();
    // The Part's order: both trailing words, kind, layout, duration, colour, then the text.
    const std::pair<std::uint32_t, std::size_t> writes[] = {
        {0x1F4444, 8}, {0x1F4338, 2}, {0x1F4340, 5 + 127}};
    // Must be an ASSERT, since the loop below indexes t by the expected count.
    ASSERT_EQ(t.size(), std::size(writes));
    for (std::size_t i = 0; i < std::size(writes); ++i) {
        EXPECT_EQ(t[i].kind, Kind::Write);
        EXPECT_EQ(t[i].address, base + writes[i].first) << i;
        EXPECT_EQ(t[i].size, writes[i].second) << i;
    }
}

TEST(ShowGameMessage, SilentWhenTheGameIsNotRunning) {
    GameFixture game;
    game.host.RemoveWindow();
    ShowGameMessage("Sunny Weather");
    EXPECT_TRUE(game.ui.Boxes().empty());
    EXPECT_TRUE(game.host.Transfers().empty());
}

TEST(ShowGameMessage, FirstFailedWriteReportsOnceAndStops) {
    for (std::size_t failing : {1u, 2u, 3u}) {
        GameFixture game;
        game.SetParkBase();
        game.host.FailWriteNumber(failing);
        ShowGameMessage("Rainy Weather");
        // The failed attempt is counted too, so failing = 2 means one good write, one failed, and
        // no third.
        EXPECT_EQ(game.host.WriteCount(), failing) << failing;
        ASSERT_EQ(game.ui.Boxes().size(), 1u);
        EXPECT_EQ(game.ui.Boxes()[0].caption, "Error");
    }
}

// Without a park base the slot's address cannot be resolved, and unlike a failed write this shows
// no box.
TEST(ShowGameMessage, SilentBeforeDiscoveryHasFoundTheParkBase) {
    GameFixture game;
    ShowGameMessage("Sunny Weather");
    EXPECT_TRUE(game.ui.Boxes().empty());
    EXPECT_EQ(game.host.WriteCount(), 0u);
}

TEST(ShowGameMessage, UsesTheSharedAccessorAndLetsAnEndedGameGo) {
    GameFixture game;
    game.SetParkBase();
    ShowGameMessage("a");
    ShowGameMessage("b");
    // The second call reuses the handle g_game kept from the first.
    EXPECT_EQ(game.host.OpensMade(), 1u);
    EXPECT_TRUE(g_game.IsOpen());
    // The game ended: the text has nowhere to go, and that is no failure of the command.
    game.host.EndProcess();
    ShowGameMessage("c");
    EXPECT_TRUE(game.ui.Boxes().empty());
    EXPECT_FALSE(g_game.IsOpen());
    // A new game is reached again, but the old game's park base is not used on it.
    game.host.StartNewProcess(5151);
    // Memory is present at the old base, so a write using the stale address would have somewhere
    // to land.
    game.host.AddRegion(game.ParkBase(), 0x1F8510);
    ShowGameMessage("d");
    EXPECT_EQ(g_game.ProcessId(), 5151u);
    // Three writes each for "a" and "b"; "c" and "d" add none.
    EXPECT_EQ(game.host.WriteCount(), 6u);
    EXPECT_TRUE(game.ui.Boxes().empty());
}

}  // namespace
}  // namespace vextor
