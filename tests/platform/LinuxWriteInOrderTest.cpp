// Batched writes into a real child process: order, the read-only page, batches larger than one
// call takes, and the stop at the first write that cannot be made.
#include <gtest/gtest.h>

#include <vector>

#include "platform/LinuxProcessHost.h"
#include "platform/PagedChild.h"

namespace vextor {
namespace {

using testing::PagedChild;

// Opens a fresh child process for each test and writes into its pages through the real host. What
// the child holds beforehand is known from PagedChild's pattern, so a byte that should not have
// changed can be checked as well as one that should.
class LinuxWriteInOrderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(child.Ready()) << "the child could not map its pages";
        process = host.OpenProcess(child.Pid());
        ASSERT_NE(process, kNoProcess) << "errno " << host.LastOpenError();
    }
    void TearDown() override { host.Close(process); }

    // Reads back through the same handle. A failed read is reported as a test failure and yields
    // 0, so the comparison that follows may fail too.
    std::uint8_t ByteAt(std::uint32_t address) {
        std::uint8_t b = 0;
        EXPECT_TRUE(host.Read(process, address, &b, 1));
        return b;
    }

    PagedChild child;
    LinuxProcessHost host;
    ProcessHandle process = kNoProcess;
};

TEST_F(LinuxWriteInOrderTest, WritesLandInOrderIncludingTheReadOnlyPage) {
    const std::uint8_t first[] = {1, 2, 3, 4};
    const std::uint8_t code[] = {0xE9, 0xAA};
    const std::uint8_t second[] = {9};  // over the first write's third byte: order shows
    const std::uint8_t last[] = {7, 7};
    const WriteRequest writes[] = {
        {PagedChild::kBase + 10, first, sizeof first},
        {PagedChild::kCodeAddress + 5, code, sizeof code},
        {PagedChild::kBase + 12, second, sizeof second},
        {PagedChild::kEnd - 2, last, sizeof last},
    };

    // The result is the number of writes made, counted from the front, so a full success equals
    // the number of requests.
    EXPECT_EQ(host.WriteInOrder(process, writes, std::size(writes)), std::size(writes));

    EXPECT_EQ(ByteAt(PagedChild::kBase + 10), 1);
    EXPECT_EQ(ByteAt(PagedChild::kBase + 11), 2);
    EXPECT_EQ(ByteAt(PagedChild::kBase + 12), 9);
    EXPECT_EQ(ByteAt(PagedChild::kBase + 13), 4);
    // The first write covers offsets 10 to 13, so 14 must still hold the pattern.
    EXPECT_EQ(ByteAt(PagedChild::kBase + 14), PagedChild::PatternByte(PagedChild::kBase + 14));
    EXPECT_EQ(ByteAt(PagedChild::kCodeAddress + 5), 0xE9);
    EXPECT_EQ(ByteAt(PagedChild::kCodeAddress + 6), 0xAA);
    EXPECT_EQ(ByteAt(PagedChild::kEnd - 1), 7);
}

TEST_F(LinuxWriteInOrderTest, MoreWritesThanOneCallTakes) {
    // Every other byte of the last page, several thousand single-byte writes.
    std::vector<std::uint8_t> values;
    // The requests hold pointers into `values`, which is why that vector is filled completely in a
    // loop of its own: a later push_back could reallocate it and leave the earlier pointers
    // dangling.
    std::vector<WriteRequest> writes;
    const std::uint32_t from = PagedChild::kBase + 2 * PagedChild::kPageSize;
    for (std::uint32_t i = 0; i < PagedChild::kPageSize; i += 2) {
        values.push_back(static_cast<std::uint8_t>(i / 2));
    }
    for (std::uint32_t i = 0; i < PagedChild::kPageSize; i += 2) {
        // Offsets go up in twos while the values lie side by side, so offset 6 takes values[3].
        writes.push_back({from + i, &values[i / 2], 1});
    }

    EXPECT_EQ(host.WriteInOrder(process, writes.data(), writes.size()), writes.size());

    for (std::uint32_t i = 0; i < PagedChild::kPageSize; i += 512) {
        EXPECT_EQ(ByteAt(from + i), static_cast<std::uint8_t>(i / 2));
        // The odd offsets are in no request and must keep the pattern.
        EXPECT_EQ(ByteAt(from + i + 1), PagedChild::PatternByte(from + i + 1));
    }
}

TEST_F(LinuxWriteInOrderTest, StopsAtTheFirstWriteThatCannotBeMade) {
    const std::uint8_t bytes[] = {0x11, 0x22};
    const WriteRequest writes[] = {
        {PagedChild::kBase, bytes, 1},
        {PagedChild::kEnd - 1, bytes, 2},  // runs off the mapped pages
        {PagedChild::kBase + 1, bytes + 1, 1},
    };

    // Only the request before the failing one counts. The third could be made by itself, but it is
    // not tried, so its byte still shows the pattern below.
    EXPECT_EQ(host.WriteInOrder(process, writes, std::size(writes)), 1u);

    EXPECT_EQ(ByteAt(PagedChild::kBase), 0x11);
    EXPECT_EQ(ByteAt(PagedChild::kBase + 1), PagedChild::PatternByte(PagedChild::kBase + 1));
    // The handle stays usable.
    EXPECT_EQ(host.WriteInOrder(process, writes + 2, 1), 1u);
}

TEST_F(LinuxWriteInOrderTest, NothingOnceTheProcessHasEndedOrForAnUnknownHandle) {
    const std::uint8_t byte = 1;
    const WriteRequest write{PagedChild::kBase, &byte, 1};
    // An unknown handle gives a count of 0, the same result as a process that has ended.
    EXPECT_EQ(host.WriteInOrder(process + 100, &write, 1), 0u);
    child.End();
    EXPECT_EQ(host.WriteInOrder(process, &write, 1), 0u);
    EXPECT_FALSE(host.Write(process, PagedChild::kBase, &byte, 1));
}

}  // namespace
}  // namespace vextor
