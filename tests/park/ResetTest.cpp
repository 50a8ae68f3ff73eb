// Date and ride resets over a small ride table: a few rides in use among free slots.
#include <gtest/gtest.h>

#include <set>

#include "ParkFixture.h"
#include "park/ParkOptionsDlg.h"

namespace vextor {
namespace {

using testing::ParkFixture;
using Write = ParkFixture::Write;

constexpr std::uint32_t kTable = 0x1A38A0;
constexpr std::uint32_t kStride = 608;
constexpr int kSlots = 255;
constexpr std::uint8_t kStale = 0xAB;

struct Field {
    std::uint32_t offset;
    std::size_t width;
    std::uint32_t resetValue;
};
// The full reset's fields in the order they are written.
const Field kFullReset[] = {
    {0x130, 2, 0},   {0x100, 4, 0}, {0x104, 4, 0}, {0x164, 4, 0}, {0x160, 4, 0}, {0x108, 1, 0},
    {0x147, 1, 100}, {0x0D4, 1, 0}, {0x0FA, 1, 0}, {0x132, 2, 0}, {0x149, 1, 0}, {0x168, 1, 0},
};

// Rides in use in slots 0, 3 and 254 (the last); every other slot free. Each record is filled
// with stale bytes behind its type byte, so any write shows.
class RideTable : public ParkFixture {
public:
    const std::set<int> used{0, 3, 254};

    RideTable() {
        for (int slot = 0; slot < kSlots; ++slot) {
            std::uint8_t* record = Park(Record(slot), kStride);
            std::fill_n(record, kStride, kStale);
            record[0] = used.count(slot) ? static_cast<std::uint8_t>(slot % 90) : 0xFF;
        }
        SetValue(0x0, 2, 0x0321);  // date
    }
    static std::uint32_t Record(int slot) { return kTable + kStride * slot; }
    bool RecordIsStale(int slot) {
        const std::uint8_t* record = Park(Record(slot), kStride);
        return std::all_of(record + 1, record + kStride,
                           [](std::uint8_t b) { return b == kStale; });
    }
    std::vector<Write> FullResetOf(int slot) const {
        std::vector<Write> out;
        for (const Field& f : kFullReset) {
            out.push_back({At(Record(slot) + f.offset), f.width, true});
        }
        return out;
    }
};

TEST(ResetRides, FullResetWritesEveryRideInUseInOrderAndSkipsFreeSlots) {
    RideTable game;
    CParkOptionsDlg park;

    park.ResetRides(false);

    std::vector<Write> expected;
    for (int slot : game.used) {
        auto writes = game.FullResetOf(slot);
        expected.insert(expected.end(), writes.begin(), writes.end());
        for (const Field& f : kFullReset) {
            EXPECT_EQ(game.Value(RideTable::Record(slot) + f.offset, f.width), f.resetValue)
                << "slot " << slot << " offset " << f.offset;
        }
    }
    EXPECT_EQ(game.GameWrites(), expected);
    for (int slot = 0; slot < kSlots; ++slot) {
        if (!game.used.count(slot)) {
            EXPECT_TRUE(game.RecordIsStale(slot)) << slot;
        }
    }
    EXPECT_EQ(game.Value(0x0, 2), 0x0321u);  // the date is not part of it
    EXPECT_EQ(game.MessageText(), "Rides Reset");
    EXPECT_EQ(game.MessagesStarted(), 1);
    // The type bytes come in one block read, not one read per record.
    EXPECT_EQ(game.host.ReadCount(), 1u);
}

TEST(ResetRides, BuildDateOnlyWritesJustTheBuildDatesSilently) {
    RideTable game;
    CParkOptionsDlg park;

    park.ResetRides(true);

    std::vector<Write> expected;
    for (int slot : game.used) {
        expected.push_back({game.At(RideTable::Record(slot) + 0x130), 2, true});
        EXPECT_EQ(game.Value(RideTable::Record(slot) + 0x130, 2), 0u);
        EXPECT_EQ(game.Value(RideTable::Record(slot) + 0x132, 2), 0xABABu);
    }
    EXPECT_EQ(game.GameWrites(), expected);
    EXPECT_EQ(game.MessagesStarted(), 0);
    EXPECT_TRUE(game.ui.Boxes().empty());
}

// A refused write at the first, a middle and the last position of the whole walk: the walk
// stops there, later records stay as they were, one failure box, no message.
TEST(ResetRides, ARefusedWriteStopsTheWalkThere) {
    const std::size_t total = 3 * std::size(kFullReset);
    for (std::size_t failing : {std::size_t{1}, std::size_t{14}, total}) {
        SCOPED_TRACE(failing);
        RideTable game;
        game.host.FailWriteNumber(failing);
        CParkOptionsDlg park;

        park.ResetRides(false);

        const auto writes = game.GameWrites();
        ASSERT_EQ(writes.size(), failing);
        EXPECT_FALSE(writes.back().ok);
        EXPECT_EQ(game.BoxesCaptioned("Error"), 1);
        EXPECT_EQ(game.MessagesStarted(), 0);
        if (failing <= std::size(kFullReset)) {
            EXPECT_TRUE(game.RecordIsStale(3));
            EXPECT_TRUE(game.RecordIsStale(254));
        }
    }
}

// Without the type bytes the free slots cannot be told apart, so nothing is written.
TEST(ResetRides, UnreadableTableIsReportedAndLeftAlone) {
    RideTable game;
    game.host.FailReadNumber(1);
    CParkOptionsDlg park;

    park.ResetRides(false);

    EXPECT_TRUE(game.GameWrites().empty());
    EXPECT_EQ(game.BoxesCaptioned("Error"), 1);
    EXPECT_EQ(game.MessagesStarted(), 0);
}

TEST(ResetDate, ResetsDateAndBuildDatesWithOneMessage) {
    RideTable game;
    CParkOptionsDlg park;

    park.ResetDate();

    std::vector<Write> expected{{game.At(0x0), 2, true}};
    for (int slot : game.used) {
        expected.push_back({game.At(RideTable::Record(slot) + 0x130), 2, true});
    }
    EXPECT_EQ(game.GameWrites(), expected);
    EXPECT_EQ(game.Value(0x0, 2), 0u);
    EXPECT_EQ(game.MessagesStarted(), 1);
    EXPECT_EQ(game.MessageText(), "Date Reset");
}

TEST(ResetDate, RefusedDateWriteLeavesTheRidesAlone) {
    RideTable game;
    game.host.FailWriteNumber(1);
    CParkOptionsDlg park;

    park.ResetDate();

    EXPECT_EQ(game.GameWrites().size(), 1u);
    EXPECT_EQ(game.BoxesCaptioned("Error"), 1);
    EXPECT_EQ(game.MessagesStarted(), 0);
    EXPECT_EQ(game.Value(RideTable::Record(0) + 0x130, 2), 0xABABu);
}

// The date went in but a build date did not: the failure box, and no "Date Reset" claiming a
// complete reset.
TEST(ResetDate, RefusedBuildDateWriteIsNotConfirmed) {
    RideTable game;
    game.host.FailWriteNumber(3);
    CParkOptionsDlg park;

    park.ResetDate();

    EXPECT_EQ(game.Value(0x0, 2), 0u);
    EXPECT_EQ(game.GameWrites().size(), 3u);
    EXPECT_EQ(game.BoxesCaptioned("Error"), 1);
    EXPECT_EQ(game.MessagesStarted(), 0);
}

}  // namespace
}  // namespace vextor
