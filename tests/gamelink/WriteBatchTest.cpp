// Batched writes: order, batch size, the stop at a refusal, and the park-relative rule.
#include <gtest/gtest.h>

#include <vector>

#include "gamelink/GameFixture.h"
#include "gamelink/WriteBatch.h"

namespace vextor {
namespace {

using testing::GameFixture;
using Kind = MemoryProcessHost::TransferKind;

// Checks that CWriteBatch queues writes and passes them to the host in the order they were added,
// in as few calls as its size limit allows, either on Send() or when the batch goes out of scope.
// A failure stops the batch at that write and also marks the CheckedWriter beneath it as failed.
// WrittenAddresses supports the order checks: it picks from the transfer log, in log order, the
// writes that succeeded, or the refused ones when ok is false.
std::vector<std::uint32_t> WrittenAddresses(const MemoryProcessHost& host, bool ok = true) {
    std::vector<std::uint32_t> out;
    for (const auto& t : host.Transfers()) {
        if (t.kind == Kind::Write && t.ok == ok) {
            out.push_back(t.address);
        }
    }
    return out;
}

TEST(WriteBatch, WritesGoInTheirOrderInAsFewCallsAsTheBatchSizeAllows) {
    struct Case {
        std::size_t writes;
        std::size_t calls;
    };
    // A call takes at most 1024 writes, so 1025 needs a second one, and 2100 goes as 1024 + 1024 +
    // 52 in three.
    for (const Case& c : {Case{1, 1}, Case{1024, 1}, Case{1025, 2}, Case{2100, 3}}) {
        SCOPED_TRACE(c.writes);
        GameFixture game;
        game.SetParkBase();
        CheckedWriter writer;
        std::vector<std::uint32_t> expected;
        {
            // Send() is not called here: the end of this block sends what is queued, so the checks
            // have to come after it.
            CWriteBatch batch(writer);
            for (std::size_t i = 0; i < c.writes; ++i) {
                // Descending addresses: the order is the caller's, not the address order.
                const std::uint32_t offset = static_cast<std::uint32_t>(0x10000 - 4 * i);
                const std::uint8_t bytes[2] = {static_cast<std::uint8_t>(i), 0xEE};
                batch.Add(offset, bytes, 2);
                expected.push_back(game.ParkBase() + offset);
            }
        }
        EXPECT_EQ(WrittenAddresses(game.host), expected);
        EXPECT_EQ(game.host.WriteBatches(), c.calls);
        // For 2100 writes the last index is 2099, which gives offset 0xDF34 and, cut to a byte,
        // the value 51.
        const std::uint32_t last = static_cast<std::uint32_t>(0x10000 - 4 * (c.writes - 1));
        EXPECT_EQ(*game.Park(last), static_cast<std::uint8_t>(c.writes - 1));
        EXPECT_EQ(*game.Park(last + 1), 0xEE);
        EXPECT_TRUE(writer.ok());
        EXPECT_TRUE(game.ui.Boxes().empty());
    }
}

TEST(WriteBatch, ARefusedWriteStopsTheOperationThereReportedOnce) {
    GameFixture game;
    game.SetParkBase();
    CheckedWriter writer;
    CWriteBatch batch(writer);
    const std::uint8_t byte = 1;
    for (std::uint32_t offset : {0x100u, 0x200u, 0x300u}) {
        batch.Add(offset, &byte, 1);
    }
    // Nothing has gone out yet, so number 2 is the write at 0x200.
    game.host.FailWriteNumber(2);

    EXPECT_FALSE(batch.Send());

    EXPECT_EQ(WrittenAddresses(game.host), (std::vector<std::uint32_t>{game.ParkBase() + 0x100}));
    EXPECT_EQ(WrittenAddresses(game.host, false),
              (std::vector<std::uint32_t>{game.ParkBase() + 0x200}));
    EXPECT_EQ(*game.Park(0x300), 0);
    EXPECT_FALSE(writer.ok());
    batch.Add(0x400, &byte, 1);  // nothing more once stopped
    EXPECT_FALSE(batch.Send());
    // Two attempts in all: 0x100 landed and 0x200 was refused. Neither 0x300 nor the later 0x400
    // was tried.
    EXPECT_EQ(game.host.WriteCount(), 2u);
    ASSERT_EQ(game.ui.Boxes().size(), 1u);
    EXPECT_EQ(game.ui.Boxes()[0].caption, "Error");
}

TEST(WriteBatch, AParkRelativeWriteBeforeTheParkBaseIsKnownIsRefused) {
    GameFixture game;  // park base not found yet
    // An absolute address no command writes, only to show the batch stops at the refusal.
    game.host.SetWriteCheck(nullptr);
    CheckedWriter writer;
    CWriteBatch batch(writer);
    const std::uint8_t byte = 7;
    const std::uint32_t absolute = game.ParkBase() + 0x20;
    batch.Add(absolute, &byte, 1);
    // A park-relative offset, which can't become an address without a base. The write queued
    // before it still lands; the one after it does not.
    batch.Add(0x30, &byte, 1);
    batch.Add(absolute + 1, &byte, 1);

    EXPECT_FALSE(batch.Send());

    EXPECT_EQ(WrittenAddresses(game.host), (std::vector<std::uint32_t>{absolute}));
    EXPECT_EQ(*game.Park(0x21), 0);
    EXPECT_EQ(game.ui.Boxes().size(), 1u);
}

}  // namespace
}  // namespace vextor
