// The in-memory game that the other tests stand on: its memory model and its injected faults.

#include "platform/MemoryProcessHost.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <stdexcept>
#include <tuple>
#include <vector>

namespace vextor {
namespace {

using Kind = MemoryProcessHost::TransferKind;

// Gives each test an in-memory game with one 64-byte region, found by its window title and opened
// just as a real process would be. The open handle, the window search and the region all count
// towards what the tests later expect from the host's counters and lists.
class MemoryProcessHostTest : public ::testing::Test {
protected:
    static constexpr std::uint32_t kBase = 0x500000;

    void SetUp() override {
        std::vector<std::uint8_t> bytes(64);
        // Each byte holds its own offset, so an expected value can be read off the address: kBase
        // + 20 holds 20.
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            bytes[i] = static_cast<std::uint8_t>(i);
        }
        host.AddRegion(kBase, bytes);
        auto pid = host.FindWindowProcess("Rollercoaster Tycoon");
        // The optional is dereferenced on the next line, so an empty one has to end SetUp here.
        ASSERT_TRUE(pid.has_value());
        process = host.OpenProcess(*pid);
        ASSERT_NE(process, kNoProcess);
    }

    std::uint8_t ReadByte(std::uint32_t address) {
        // The start value lies outside the 0 to 63 of the region's first contents, so a read that
        // moved nothing is not mistaken for one of them.
        std::uint8_t value = 0xEE;
        EXPECT_TRUE(host.Read(process, address, &value, 1));
        return value;
    }
    // Hands back the outcome without judging it, because several tests expect the write to fail.
    bool WriteByte(std::uint32_t address, std::uint8_t value) {
        return host.Write(process, address, &value, 1);
    }

    MemoryProcessHost host;
    ProcessHandle process = kNoProcess;
};

TEST(TitlesMatchTest, IgnoresAsciiCaseOnly) {
    const struct {
        const char* a;
        const char* b;
        bool match;
    } cases[] = {
        {"RollerCoaster Tycoon", "Rollercoaster Tycoon", true},
        {"ROLLERCOASTER TYCOON", "rollercoaster tycoon", true},
        {"Rollercoaster Tycoon", "Rollercoaster Tycoon ", false},
        {"Rollercoaster Tycoon", "Rollercoaster", false},
        {"Rollercoaster Tycoon", "Rollercoaster_Tycoon", false},
        {"", "", true},
        // Non-ASCII bytes compare exactly: 0xC4 is not 0xE4 ("Ä"/"ä" in Latin-1).
        {"\xC4", "\xE4", false},
    };
    // Besides case, length counts: a trailing space or a missing word is a mismatch, so a title is
    // never matched by its beginning.
    for (const auto& c : cases) {
        EXPECT_EQ(TitlesMatch(c.a, c.b), c.match) << '"' << c.a << "\" vs \"" << c.b << '"';
    }
}

TEST_F(MemoryProcessHostTest, WindowSearchFollowsTheWindow) {
    EXPECT_EQ(host.FindWindowProcess("ROLLERCOASTER TYCOON"), 4242u);
    host.SetWindow("Other Game", 77);
    EXPECT_FALSE(host.FindWindowProcess("Rollercoaster Tycoon").has_value());
    EXPECT_EQ(host.FindWindowProcess("other game"), 77u);
    host.RemoveWindow();
    EXPECT_FALSE(host.FindWindowProcess("Other Game").has_value());
    // Four searches in this test and one in SetUp make five; those that found nothing are counted
    // as well.
    EXPECT_EQ(host.WindowSearches(), 5u);  // SetUp's search counts too
}

TEST_F(MemoryProcessHostTest, EndedProcessFailsEveryTransferAndCannotBeReopened) {
    host.EndProcess();
    std::uint8_t value = 0;
    EXPECT_FALSE(host.Read(process, kBase, &value, 1));
    EXPECT_FALSE(host.Write(process, kBase, &value, 1));
    EXPECT_FALSE(host.FindWindowProcess("Rollercoaster Tycoon").has_value());
    // The pid that worked in SetUp is now refused with ESRCH, as for a process that does not
    // exist.
    EXPECT_EQ(host.OpenProcess(4242), kNoProcess);
    EXPECT_EQ(host.LastOpenError(), ESRCH);
    // The game's bytes stay as they were: a failed write changed nothing.
    EXPECT_EQ(*host.Bytes(kBase, 1), 0);
}

TEST_F(MemoryProcessHostTest, TheNthTransferFailsAndOnlyThatOne) {
    for (std::size_t n : {1u, 3u}) {
        SCOPED_TRACE(n);
        // Counting starts anew at this call. In the second round four writes have already been
        // made, yet with n = 3 it is the third write after this line that fails.
        host.FailWriteNumber(n);
        for (std::size_t i = 1; i <= 4; ++i) {
            const auto address = static_cast<std::uint32_t>(kBase + i);
            EXPECT_EQ(WriteByte(address, 0xA0), i != n) << "write " << i;
            // The failed write must leave the old value i, while the others show 0xA0. The line
            // after this puts i back, so the next round starts from the same bytes.
            EXPECT_EQ(*host.Bytes(address, 1), i != n ? 0xA0u : static_cast<unsigned>(i))
                << "write " << i;
            *host.Bytes(address, 1) = static_cast<std::uint8_t>(i);
        }
        host.FailReadNumber(n);
        for (std::size_t i = 1; i <= 4; ++i) {
            std::uint8_t value = 0;
            EXPECT_EQ(host.Read(process, kBase + 9, &value, 1), i != n) << "read " << i;
        }
    }
}

TEST_F(MemoryProcessHostTest, UnreadableRangeFailsEveryReadThatTouchesIt) {
    // Hides offsets 16 to 23. A read of 8 bytes from offset 8 ends at 15 and passes, while 4 bytes
    // from 23 touch the last hidden byte and fail.
    host.MakeUnreadable(kBase + 16, 8);
    const struct {
        std::uint32_t address;
        std::size_t size;
        bool ok;
    } cases[] = {
        {kBase + 8, 8, true},    // ends just before
        {kBase + 24, 8, true},   // starts just after
        {kBase + 12, 8, false},  // runs into it
        {kBase + 23, 4, false},  // starts on its last byte
        {kBase + 0, 64, false},  // covers it
    };
    for (const auto& c : cases) {
        std::vector<std::uint8_t> buffer(c.size);
        EXPECT_EQ(host.Read(process, c.address, buffer.data(), c.size), c.ok)
            << std::hex << c.address << "+" << c.size;
    }
    // Writes there still work: the range is only hidden from reads.
    EXPECT_TRUE(WriteByte(kBase + 16, 0x11));
    // Bytes looks straight into the region, so it shows the value that Read would refuse to
    // deliver here.
    EXPECT_EQ(*host.Bytes(kBase + 16, 1), 0x11);
}

TEST_F(MemoryProcessHostTest, RefusedOpenKeepsItsCauseUntilCleared) {
    // Only opening is refused: the window is still found, so a caller gets a pid first and learns
    // the cause from LastOpenError.
    host.RefuseOpen(EACCES);
    EXPECT_EQ(host.FindWindowProcess("Rollercoaster Tycoon"), 4242u);
    EXPECT_EQ(host.OpenProcess(4242), kNoProcess);
    EXPECT_EQ(host.LastOpenError(), EACCES);
    EXPECT_EQ(host.OpenProcess(1), kNoProcess);  // another pid: no such process
    EXPECT_EQ(host.LastOpenError(), ESRCH);
    host.RefuseOpen(0);
    const ProcessHandle second = host.OpenProcess(4242);
    EXPECT_NE(second, kNoProcess);
    // A successful open resets the error of the previous attempt.
    EXPECT_EQ(host.LastOpenError(), 0);
    // Only successful opens count: SetUp's and this one, not the two refused in between.
    EXPECT_EQ(host.OpensMade(), 2u);
    EXPECT_EQ(host.OpenHandles(), 2u);
    host.Close(second);
    EXPECT_EQ(host.OpenHandles(), 1u);
    std::uint8_t value = 0;
    EXPECT_FALSE(host.Read(second, kBase, &value, 1));
}

TEST_F(MemoryProcessHostTest, AdjacentRegionsActAsOneRangeButGapsFail) {
    // The layout becomes offsets 0 to 63, 64 to 79, a gap from 80 to 95, and 96 to 111.
    host.AddRegion(kBase + 64, 16, 0x77);  // right after the first
    host.AddRegion(kBase + 96, 16, 0x99);  // after a gap of 16
    std::uint8_t buffer[4] = {};
    // Offsets 62 to 65 take two bytes from each of the neighbouring regions.
    ASSERT_TRUE(host.Read(process, kBase + 62, buffer, 4));
    EXPECT_EQ(buffer[0], 62);
    EXPECT_EQ(buffer[1], 63);
    EXPECT_EQ(buffer[2], 0x77);
    const std::uint8_t across[4] = {1, 2, 3, 4};
    ASSERT_TRUE(host.Write(process, kBase + 62, across, 4));
    EXPECT_EQ(*host.Bytes(kBase + 63, 1), 2);
    EXPECT_EQ(*host.Bytes(kBase + 64, 1), 3);
    // Direct access does not cross regions.
    EXPECT_EQ(host.Bytes(kBase + 62, 4), nullptr);

    // Across the gap: nothing is read into the buffer and nothing is written.
    std::uint8_t untouched[8] = {0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA};
    // Offsets 76 to 83 begin in memory and run into the gap at 80. The four bytes that exist are
    // not moved either, so a failure here is all or nothing.
    EXPECT_FALSE(host.Read(process, kBase + 76, untouched, 8));
    EXPECT_EQ(untouched[0], 0xAA);
    const std::uint8_t eight[8] = {};
    EXPECT_FALSE(host.Write(process, kBase + 76, eight, 8));
    EXPECT_EQ(*host.Bytes(kBase + 76, 1), 0x77);
    EXPECT_FALSE(WriteByte(kBase + 80, 0));
    EXPECT_FALSE(WriteByte(kBase - 1, 0));

    // Both new ranges overlap an existing region, one inside the third and one across the start of
    // the first. The list below shows that the refused ones left no entry.
    EXPECT_THROW(host.AddRegion(kBase + 100, 4), std::invalid_argument);
    EXPECT_THROW(host.AddRegion(kBase - 2, 4), std::invalid_argument);
    const std::vector<std::pair<std::uint32_t, std::size_t>> regions = {
        {kBase, 64}, {kBase + 64, 16}, {kBase + 96, 16}};
    EXPECT_EQ(host.Regions(), regions);
}

TEST_F(MemoryProcessHostTest, RecordsEveryTransferInOrderWithItsOutcome) {
    host.ClearTransfers();
    std::uint8_t buffer[4] = {};
    host.Read(process, kBase, buffer, 4);
    host.Write(process, kBase + 100, buffer, 2);  // outside memory
    host.Write(process, kBase + 8, buffer, 1);
    // The handle check fails before any byte moves, but the attempt is still recorded, with ok
    // false.
    host.Read(process + 1, kBase, buffer, 4);  // not an open handle
    const std::vector<std::tuple<Kind, std::uint32_t, std::size_t, bool>> expected = {
        {Kind::Read, kBase, 4, true},
        {Kind::Write, kBase + 100, 2, false},
        {Kind::Write, kBase + 8, 1, true},
        {Kind::Read, kBase, 4, false},
    };
    // The loop indexes Transfers() by the expected count, so a different size has to stop the test
    // here.
    ASSERT_EQ(host.Transfers().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const auto& t = host.Transfers()[i];
        EXPECT_EQ(std::make_tuple(t.kind, t.address, t.size, t.ok), expected[i]) << i;
    }
    // The counts cover attempts, not successes: one of the two reads and one of the two writes
    // failed.
    EXPECT_EQ(host.ReadCount(), 2u);
    EXPECT_EQ(host.WriteCount(), 2u);
    host.ClearTransfers();
    EXPECT_EQ(host.ReadCount() + host.WriteCount(), 0u);
}

TEST_F(MemoryProcessHostTest, ShortTransfersMoveHalfAndFail) {
    const std::uint8_t four[4] = {0xA0, 0xA1, 0xA2, 0xA3};
    // Counted from this call, so the first write passes whole and the second is cut. Half of its 4
    // bytes arrive, at offsets 8 and 9, and offset 10 keeps its 10. Unlike FailWriteNumber, this
    // leaves a partly changed range behind.
    host.ShortWriteNumber(2);
    EXPECT_TRUE(host.Write(process, kBase, four, 4));
    EXPECT_FALSE(host.Write(process, kBase + 8, four, 4));  // the second: cut short
    EXPECT_EQ(ReadByte(kBase + 9), 0xA1);
    EXPECT_EQ(ReadByte(kBase + 10), 10);  // the second half never arrived
    // The fault is used up by the second write, so the third one is complete again.
    EXPECT_TRUE(host.Write(process, kBase + 16, four, 4));

    std::uint8_t in[4] = {0, 0, 0, 0};
    host.ShortReadNumber(1);
    EXPECT_FALSE(host.Read(process, kBase + 20, in, 4));
    EXPECT_EQ(in[0], 20);
    // The buffer got bytes 0 and 1 only, so index 2 keeps its initial 0, where a full read would
    // have put 22.
    EXPECT_EQ(in[2], 0);

    int checked = 0;
    // The callback holds a reference to the local `checked`, so it must not run after this test
    // body ends.
    host.SetWriteCheck([&checked](std::uint32_t address, std::size_t size) {
        // The comparison adds 1 only for the one-byte write at kBase + 1, so a call with another
        // address or size would not be counted.
        checked += address == kBase + 1 && size == 1;
    });
    host.EndProcess();
    EXPECT_FALSE(WriteByte(kBase + 1, 1));
    EXPECT_EQ(checked, 1);  // the check sees writes the game refuses too
}

}  // namespace
}  // namespace vextor
