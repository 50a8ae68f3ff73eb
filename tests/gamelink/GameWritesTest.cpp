// The checked writer: ordered writes that stop, reported once, at the first refusal.
#include "gamelink/GameWrites.h"

#include <gtest/gtest.h>

#include <cstring>

#include "gamelink/GameFixture.h"

namespace vextor {
namespace {

using testing::GameFixture;
using Kind = MemoryProcessHost::TransferKind;

// Drives CheckedWriter against a simulated game process and checks three things afterwards: the
// host's transfer log, the bytes left in memory and the message boxes shown. A test builds the
// fixture first, sets the park base where small offsets have to become addresses, arms a fault if
// it needs one, and then writes. The writer carries one state through the operation: after a
// failure, later writes return false without reaching the host, and no second box appears. Most
// tests let the writer use its own accessor; one passes the shared g_game, and two change entries
// in the global g_addressTable.
constexpr std::uint32_t kBase = 0x906FF0;

// Refused attempts count too, which the refusal test relies on: it expects the total to equal the
// number of the failing write.
std::size_t Writes(const MemoryProcessHost& host) {
    return host.WriteCount();
}

TEST(CheckedWriter, WritesInOrderLittleEndianThroughTheParkRule) {
    GameFixture game;
    game.SetParkBase();
    {
        CheckedWriter w;
        EXPECT_TRUE(w.Write8(0x10, 0x1AB));  // only the low byte
        EXPECT_TRUE(w.Write16(0x20, 0x12345));
        EXPECT_TRUE(w.Write32(0x30, 0xA1B2C3D4));
        EXPECT_TRUE(w.Write(0x40, 2, 0xBEEF));
        const std::uint8_t bytes[3] = {7, 8, 9};
        EXPECT_TRUE(w.WriteBytes(0x50, bytes, 3));
        EXPECT_TRUE(w.ok());
    }
    EXPECT_EQ(game.Park(0x10)[0], 0xAB);
    // Still zero because the 1 of 0x1AB was dropped and did not spill into the next byte.
    EXPECT_EQ(game.Park(0x11)[0], 0x00);
    // 0x12345 is cut to 0x2345 and stored as 45 23. The third byte is compared as well, to show
    // that just two were written.
    EXPECT_EQ(std::memcmp(game.Park(0x20, 3), "\x45\x23\x00", 3), 0);
    EXPECT_EQ(std::memcmp(game.Park(0x30, 4), "\xD4\xC3\xB2\xA1", 4), 0);
    EXPECT_EQ(std::memcmp(game.Park(0x40, 2), "\xEF\xBE", 2), 0);
    EXPECT_EQ(std::memcmp(game.Park(0x50, 3), "\x07\x08\x09", 3), 0);

    std::vector<std::pair<std::uint32_t, std::size_t>> order;
    for (const auto& t : game.host.Transfers()) {
        // The log holds absolute addresses, so taking the base off gives back the offsets passed
        // in. The kind of transfer is not filtered here, so a logged read would break the
        // comparison too.
        order.emplace_back(t.address - kBase, t.size);
    }
    EXPECT_EQ(order, (std::vector<std::pair<std::uint32_t, std::size_t>>{
                         {0x10, 1}, {0x20, 2}, {0x30, 4}, {0x40, 2}, {0x50, 3}}));
    EXPECT_TRUE(game.ui.Boxes().empty());
    EXPECT_EQ(game.host.OpenHandles(), 0u);  // its own accessor closed when it went
}

// A refusal at each position of a five-write operation: the writes before it are in place,
// none after it is tried, reads after it are skipped too, and the box shows once.
TEST(CheckedWriter, FirstRefusalIsReportedOnceAndEverythingAfterIsSkipped) {
    for (std::size_t failing = 1; failing <= 5; ++failing) {
        SCOPED_TRACE(failing);
        GameFixture game;
        game.SetParkBase();
        game.host.FailWriteNumber(failing);
        CheckedWriter w;
        for (std::uint32_t i = 0; i < 5; ++i) {
            // With failing = 3, i = 0 and 1 succeed, i = 2 is the refused third write, and i = 3
            // and 4 are skipped. All of the last three return false.
            EXPECT_EQ(w.Write8(0x100 + i, 0x11), i + 1 < failing);
        }
        const std::size_t readsBefore = game.host.ReadCount();
        *game.Park(0x200) = 5;
        // Memory holds 5 here, so a 0 can't be the real value: the read was skipped.
        EXPECT_EQ(w.Read8(0x200), 0);
        // Filled with ones so that the zero checked below proves the skipped read cleared the
        // buffer instead of leaving it alone.
        std::uint8_t buffer[2] = {1, 1};
        EXPECT_FALSE(w.ReadBytes(0x200, buffer, 2));
        EXPECT_EQ(buffer[0], 0);

        EXPECT_FALSE(w.ok());
        // A refusal ends the operation but not the connection, so Connected() and ok() differ from
        // here on.
        EXPECT_TRUE(w.Connected());
        // With failing = 3 the host saw three attempts, two in place and one refused; writes four
        // and five never got that far.
        EXPECT_EQ(Writes(game.host), failing);
        EXPECT_EQ(game.host.ReadCount(), readsBefore);
        for (std::uint32_t i = 0; i < 5; ++i) {
            EXPECT_EQ(*game.Park(0x100 + i), i + 1 < failing ? 0x11 : 0x00);
        }
        // An ASSERT, because the lines below index the first box.
        ASSERT_EQ(game.ui.Boxes().size(), 1u);
        EXPECT_EQ(game.ui.Boxes()[0].text, kFailureText);
        EXPECT_EQ(game.ui.Boxes()[0].caption, "Error");
        EXPECT_EQ(game.ui.Boxes()[0].icon, fw::MsgIcon::Stop);
    }
}

// A failed read is not a failure of the operation: 0 comes back and writing goes on.
TEST(CheckedWriter, FailedReadGivesZeroAndIsNotReported) {
    GameFixture game;
    game.SetParkBase();
    *game.Park(0x10) = 9;
    game.host.FailReadNumber(1);
    CheckedWriter w;
    EXPECT_EQ(w.Read8(0x10), 0);
    // The fault hits just the first read, so the same address now gives its real value.
    EXPECT_EQ(w.Read8(0x10), 9);
    EXPECT_TRUE(w.Write8(0x11, 1));
    EXPECT_TRUE(w.ok());
    EXPECT_TRUE(game.ui.Boxes().empty());
}

TEST(CheckedWriter, GameAbsentWarnsOnceAndSkipsSilently) {
    GameFixture game;
    // Must go before the writer is built, as the writer is already unconnected when first asked.
    game.host.RemoveWindow();
    CheckedWriter w;
    EXPECT_FALSE(w.Connected());
    EXPECT_FALSE(w.ok());
    EXPECT_FALSE(w.Write32(0x10, 1));
    EXPECT_FALSE(w.WriteBytes(0x10, "x", 1));
    EXPECT_EQ(w.Locate(ENTRY_PARK_BASE), 0u);
    // An explicit failure on top of the absent game adds no box: the single one counted below is
    // the warning.
    w.Fail();
    EXPECT_TRUE(game.host.Transfers().empty());
    ASSERT_EQ(game.ui.Boxes().size(), 1u);
    EXPECT_EQ(game.ui.Boxes()[0].caption, kNotRunningCaption);
}

TEST(CheckedWriter, OverTheSharedAccessorKeepsItOpen) {
    for (bool warn : {false, true}) {
        SCOPED_TRACE(warn);
        {
            GameFixture game;
            game.host.RemoveWindow();
            // The flag decides whether an absent game is announced; the connection fails either
            // way.
            CheckedWriter w(g_game, warn);
            EXPECT_FALSE(w.Connected());
            EXPECT_EQ(game.ui.Boxes().size(), warn ? 1u : 0u);
        }
        GameFixture game;
        game.SetParkBase();
        {
            CheckedWriter w(g_game, warn);
            EXPECT_TRUE(w.Write8(0x10, 3));
        }
        EXPECT_TRUE(g_game.IsOpen());
        // The handle belongs to g_game and outlives the writer, whereas a writer with its own
        // accessor leaves none open.
        EXPECT_EQ(game.host.OpenHandles(), 1u);
        EXPECT_EQ(*game.Park(0x10), 3);
    }
}

// An entry that discovery did not locate: reported, and the writes meant for it never reach
// address 0 or anywhere else.
TEST(CheckedWriter, UnlocatedEntryIsAFailureAndNothingIsWrittenAtZero) {
    GameFixture game;
    game.SetParkBase();
    game.host.AddRegion(0, 0x100, 0xCC);  // so a stray write at 0 would succeed and show
    g_addressTable[ENTRY_CASH_UPDATE_CODE].address = 0;
    CheckedWriter w;
    const std::uint8_t patch[2] = {0x90, 0x90};
    EXPECT_FALSE(w.WriteBytes(w.Locate(ENTRY_CASH_UPDATE_CODE), patch, 2));
    // This offset is good and would be written on its own. It fails because the unlocated entry
    // has already stopped the operation.
    EXPECT_FALSE(w.Write8(0x10, 1));
    EXPECT_EQ(Writes(game.host), 0u);
    EXPECT_EQ(*game.host.Bytes(0, 1), 0xCC);
    ASSERT_EQ(game.ui.Boxes().size(), 1u);
    EXPECT_EQ(game.ui.Boxes()[0].caption, "Error");
}

TEST(CheckedWriter, LocatedEntryGivesItsAddress) {
    GameFixture game;
    game.SetParkBase();
    game.host.AddRegion(0x438EA0, 0x10);
    // Lies inside the region added above, 0x438EA0 to 0x438EAF. It is used as an absolute address:
    // the bytes are found there with no park base added.
    g_addressTable[ENTRY_CASH_UPDATE_CODE].address = 0x438EA6;
    CheckedWriter w;
    const std::uint8_t patch[2] = {0x90, 0x90};
    EXPECT_TRUE(w.WriteBytes(w.Locate(ENTRY_CASH_UPDATE_CODE), patch, 2));
    EXPECT_EQ(std::memcmp(game.host.Bytes(0x438EA6, 2), patch, 2), 0);
    EXPECT_TRUE(w.ok());
}

TEST(CheckedWriter, ABadWidthIsRefusedWithoutWriting) {
    GameFixture game;
    game.SetParkBase();
    CheckedWriter w;
    // A width of 3 never reaches the host, yet it counts as a failure and shows a box like a
    // refused write.
    EXPECT_FALSE(w.Write(0x10, 3, 0xFFFFFF));
    EXPECT_EQ(Writes(game.host), 0u);
    EXPECT_EQ(game.ui.Boxes().size(), 1u);
}

}  // namespace
}  // namespace vextor
