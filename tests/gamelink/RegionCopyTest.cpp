// A region read in one call: decisions from the copy, writes to the game and into the copy.
#include "gamelink/RegionCopy.h"

#include <gtest/gtest.h>

#include "gamelink/GameFixture.h"
#include "gamelink/WriteBatch.h"

namespace vextor {
namespace {

using testing::GameFixture;

TEST(RegionCopy, ReadsOnceAndKeepsItsOwnWrites) {
    GameFixture game;
    game.SetParkBase();
    game.Park(0x100, 8)[0] = 0x11;
    game.Park(0x104, 4)[0] = 0x44;
    CheckedWriter w;
    const std::size_t readsBefore = game.host.ReadCount();
    CRegionCopy copy(w, 0x100, 0x110);
    ASSERT_TRUE(copy.Loaded());
    EXPECT_EQ(game.host.ReadCount(), readsBefore + 1);
    EXPECT_EQ(copy.Byte(0x100), 0x11);
    EXPECT_EQ(copy.U32(0x104), 0x44u);

    EXPECT_TRUE(copy.Write8(0x100, 0x22));
    // A one-byte write goes to the game as a one-byte write.
    EXPECT_EQ(game.host.Transfers().back().size, 1u);
    EXPECT_TRUE(copy.Write16(0x102, 0xBEEF));
    EXPECT_TRUE(copy.Write32(0x10C, 0x01020304));
    EXPECT_EQ(copy.Byte(0x100), 0x22);
    EXPECT_EQ(copy.U16(0x102), 0xBEEF);
    EXPECT_EQ(copy.U32(0x10C), 0x01020304u);
    EXPECT_EQ(*game.Park(0x100), 0x22);
    EXPECT_EQ(*game.Park(0x10F), 0x01);
    // Only the reads of the copy itself: decisions never go back to the game.
    EXPECT_EQ(game.host.ReadCount(), readsBefore + 1);
    EXPECT_TRUE(w.ok());
}

// Outside the region: reads give 0, writes are refused and reported, so a walk can never
// write beyond what it read.
TEST(RegionCopy, RefusesWritesOutsideTheRegion) {
    struct Case {
        std::uint32_t address;
        int width;
    };
    for (const Case c : {Case{0x0FF, 1}, Case{0x110, 1}, Case{0x10F, 2}, Case{0x10D, 4}}) {
        SCOPED_TRACE(c.address);
        GameFixture game;
        game.SetParkBase();
        CheckedWriter w;
        CRegionCopy copy(w, 0x100, 0x110);
        const std::size_t writesBefore = game.host.WriteCount();
        EXPECT_EQ(copy.Byte(0x0FF), 0);
        EXPECT_EQ(copy.Byte(0x110), 0);
        const bool written = c.width == 1   ? copy.Write8(c.address, 1)
                             : c.width == 2 ? copy.Write16(c.address, 1)
                                            : copy.Write32(c.address, 1);
        EXPECT_FALSE(written);
        EXPECT_EQ(game.host.WriteCount(), writesBefore);
        EXPECT_FALSE(w.ok());
        EXPECT_EQ(game.ui.Boxes().size(), 1u);
    }
}

TEST(RegionCopy, AnUnreadableRegionIsNotLoaded) {
    GameFixture game;
    game.SetParkBase();
    game.host.MakeUnreadable(game.ParkBase() + 0x108, 1);
    CheckedWriter w;
    CRegionCopy copy(w, 0x100, 0x110);
    EXPECT_FALSE(copy.Loaded());
    EXPECT_EQ(copy.Byte(0x100), 0);
    const std::size_t writesBefore = game.host.WriteCount();
    EXPECT_FALSE(copy.Write8(0x100, 1));
    EXPECT_EQ(game.host.WriteCount(), writesBefore);
}

TEST(RegionCopy, AWriteTheGameRefusedIsNotKept) {
    GameFixture game;
    game.SetParkBase();
    *game.Park(0x100) = 9;
    CheckedWriter w;
    CRegionCopy copy(w, 0x100, 0x110);
    game.host.FailWriteNumber(1);
    EXPECT_FALSE(copy.Write8(0x100, 1));
    EXPECT_EQ(copy.Byte(0x100), 9);
    EXPECT_EQ(game.ui.Boxes().size(), 1u);
}

// With a batch: the copy holds each write at once (the walk decides from it, bytes copied from
// the copy itself included), the game gets them only when the batch goes, in the walk's order.
TEST(RegionCopy, WithABatchWritesAreKeptAtOnceAndSentInOrderOnSend) {
    GameFixture game;
    game.SetParkBase();
    game.Park(0x100, 8)[0] = 0x11;
    CheckedWriter w;
    CWriteBatch batch(w);
    CRegionCopy copy(w, 0x100, 0x110, &batch);
    const std::size_t writesBefore = game.host.WriteCount();
    EXPECT_TRUE(copy.Write16(0x108, 0xBEEF));
    EXPECT_TRUE(copy.Write8(0x100, 0x22));
    EXPECT_TRUE(copy.WriteBytes(0x104, copy.Data(0x108), 2));  // from the copy, as shifted
    EXPECT_TRUE(copy.Write32(0x10C, 0x01020304));
    EXPECT_EQ(copy.U16(0x104), 0xBEEF);
    EXPECT_EQ(copy.Byte(0x100), 0x22);
    EXPECT_EQ(game.host.WriteCount(), writesBefore);
    EXPECT_EQ(*game.Park(0x100), 0x11);

    EXPECT_TRUE(batch.Send());
    std::vector<std::pair<std::uint32_t, std::size_t>> written;
    for (const auto& t : game.host.Transfers()) {
        if (t.kind == MemoryProcessHost::TransferKind::Write) {
            written.emplace_back(t.address - game.ParkBase(), t.size);
        }
    }
    EXPECT_EQ(written, (std::vector<std::pair<std::uint32_t, std::size_t>>{
                           {0x108, 2}, {0x100, 1}, {0x104, 2}, {0x10C, 4}}));
    EXPECT_EQ(game.host.WriteBatches(), 1u);
    EXPECT_EQ(*game.Park(0x104), 0xEF);
    EXPECT_EQ(*game.Park(0x105), 0xBE);
    EXPECT_EQ(*game.Park(0x10F), 0x01);
    EXPECT_TRUE(game.ui.Boxes().empty());
}

// A write outside the region stops the operation as a refused single write would: what was
// queued before it reaches the game, nothing after it does, one box.
TEST(RegionCopy, WithABatchAWriteOutsideTheRegionSendsWhatCameBeforeIt) {
    GameFixture game;
    game.SetParkBase();
    CheckedWriter w;
    CWriteBatch batch(w);
    CRegionCopy copy(w, 0x100, 0x110, &batch);
    EXPECT_TRUE(copy.Write8(0x100, 1));
    EXPECT_FALSE(copy.Write8(0x110, 2));
    EXPECT_FALSE(copy.Write8(0x101, 3));
    EXPECT_FALSE(batch.Send());
    EXPECT_EQ(*game.Park(0x100), 1);
    EXPECT_EQ(*game.Park(0x101), 0);
    EXPECT_EQ(game.host.WriteCount(), 1u);
    EXPECT_EQ(game.ui.Boxes().size(), 1u);
}

}  // namespace
}  // namespace vextor
