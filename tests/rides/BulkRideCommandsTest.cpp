// The Rides menu's bulk commands over an in-memory game.
#include <gtest/gtest.h>

#include <functional>

#include "RideFixture.h"
#include "rides/RideOptionsDlg.h"
#include "rides/RideResearch.h"

namespace vextor {
namespace {

using testing::RideFixture;
using Write = RideFixture::Write;

// One slot of each class among free slots, every field to change holding a stale value.
class MixedPark : public RideFixture {
public:
    // slot -> type: ride, shop, dining, bathroom, unknown type; slots 1, 3, 5, 7, 9.. free.
    static constexpr int kRide = 0, kShop = 2, kDining = 4, kBathroom = 6, kUnknown = 8,
                         kRide2 = 254;
    // The stale values go in after the rides and into free slots too, so a test can tell a slot
    // that was written from one that was skipped, whatever PutRide stored there before.
    MixedPark() {
        PutRide(kRide, 5);
        PutRide(kShop, 34);
        PutRide(kDining, 28);
        PutRide(kBathroom, 36);
        PutRide(kUnknown, 97);
        PutRide(kRide2, 81);
        for (int slot = 0; slot < 255; ++slot) {
            Set(slot, 0xE8, 2, 25);
            Set(slot, 0x14A, 1, 3);
            Set(slot, 0x130, 2, 7);
            Set(slot, 0x5A, 4, 9);
        }
        // MakeAllRidesNew is expected to copy this two-byte counter into each slot's field at
        // 0x130, so it must differ from the 7 seeded there or no write would show.
        SetValue(0x0000, 2, 0x1234);
    }
    // A member is constructed after its base class and destroyed before it, so the fixture's
    // in-memory game exists for the dialog's whole life.
    CRideOptionsDlg rides;
};

// The walk picks its slots by the class of the ride type: of the six occupied slots only types 5
// and 81 count as rides. Shop, dining, bathroom, the unknown type 97 and the free slots must keep
// the stale 25.
TEST(BulkRideCommands, FreeRidesOnlyRideClassSlotsInOneTableRead) {
    MixedPark game;
    game.rides.MakeAllRidesFree();
    for (int slot = 0; slot < 255; ++slot) {
        const bool ride = slot == MixedPark::kRide || slot == MixedPark::kRide2;
        EXPECT_EQ(game.Get(slot, 0xE8, 2), ride ? 0u : 25u) << slot;
    }
    // One read for 255 slots means the classes are decided from a single copy of the table. The
    // Get calls in the loop above must not count as reads for this to hold.
    EXPECT_EQ(game.host.ReadCount(), 1u);
    // Each Write is address, width and whether it succeeded. The comparison also fixes the order,
    // lowest slot first, and slot 254 proves that the walk reaches the last record.
    EXPECT_EQ(game.GameWrites(),
              (std::vector<Write>{{game.At(RideFixture::Field(0, 0xE8)), 2, true},
                                  {game.At(RideFixture::Field(254, 0xE8)), 2, true}}));
    EXPECT_EQ(game.MessageText(), "All Rides are now Free");
}

// Unlike the free-rides command, these two apply no class filter. Both share one loop through a
// pointer to member, so a new command of this kind needs only another row in the table.
TEST(BulkRideCommands, InspectionsAndNewRidesWriteEverySlotFreeOrNot) {
    struct Case {
        const char* name;
        void (CRideOptionsDlg::*command)();
        std::uint32_t offset;
        std::size_t width;
        std::uint32_t value;
        const char* message;
    };
    const Case cases[] = {
        {"inspections", &CRideOptionsDlg::SetTenMinuteInspections, 0x14A, 1, 0,
         "Ride Inspections every 10 Minutes"},
        {"new", &CRideOptionsDlg::MakeAllRidesNew, 0x130, 2, 0x1234, "All Rides New"},
    };
    for (const Case& c : cases) {
        MixedPark game;
        (game.rides.*c.command)();
        for (int slot = 0; slot < 255; ++slot) {
            EXPECT_EQ(game.Get(slot, c.offset, c.width), c.value) << c.name << " " << slot;
        }
        // A value the game already holds is not sent, so the count reaches 255 only because the
        // seeded 3 and 7 differ from the new values 0 and 0x1234. Seeding a new value here would
        // lower the count.
        EXPECT_EQ(game.GameWrites().size(), 255u) << c.name;
        EXPECT_EQ(game.MessageText(), c.message);
        // Run again: the game holds every value already, so nothing more is sent.
        game.host.ClearTransfers();
        (game.rides.*c.command)();
        EXPECT_TRUE(game.GameWrites().empty()) << c.name;
        EXPECT_EQ(game.MessageText(), c.message);
    }
}

// Writes go in slot order, one per slot, so the third one is slot 2. Slots 0 and 1 are already 0
// by then and are not rolled back, while slot 3 onward is never reached and keeps its 3.
TEST(BulkRideCommands, AFailedWriteStopsTheWalkWithoutAConfirmation) {
    MixedPark game;
    game.host.FailWriteNumber(3);
    game.rides.SetTenMinuteInspections();
    // The failed attempt is logged as well, hence 3 and not 2.
    EXPECT_EQ(game.GameWrites().size(), 3u);
    EXPECT_EQ(game.Get(3, 0x14A, 1), 3u);
    EXPECT_EQ(game.Get(1, 0x14A, 1), 0u);
    EXPECT_EQ(game.BoxesCaptioned("Error"), 1);
    EXPECT_EQ(game.MessagesStarted(), 0);
}

// The table read comes first and everything else depends on it, so failing read number 1 must end
// the command with one error box before a slot is touched.
TEST(BulkRideCommands, AnUnreadableTableIsReportedAndNothingIsWritten) {
    MixedPark game;
    game.host.FailReadNumber(1);
    game.rides.MakeAllRidesFree();
    EXPECT_TRUE(game.GameWrites().empty());
    EXPECT_EQ(game.BoxesCaptioned("Error"), 1);
    EXPECT_EQ(game.MessagesStarted(), 0);
}

// Class 2 is used for SetClassOpenState because opening class 1 asks a question that is also
// captioned "Warning". With class 2 the single box can only be the one about the missing game, and
// the total of 1 rules out an extra error box.
TEST(BulkRideCommands, GameNotRunningWarnsAndWritesNothing) {
    const std::function<void(CRideOptionsDlg&)> commands[] = {
        [](CRideOptionsDlg& r) { r.MakeAllRidesFree(); },
        [](CRideOptionsDlg& r) { r.SetTenMinuteInspections(); },
        [](CRideOptionsDlg& r) { r.MakeAllRidesNew(); },
        [](CRideOptionsDlg& r) { EXPECT_FALSE(r.SetClassOpenState(2)); },
        [](CRideOptionsDlg& r) { r.MakeRidesReliable(); },
        [](CRideOptionsDlg& r) { r.RemoveHeightRestrictions(); },
        [](CRideOptionsDlg& r) { r.MakeAllRidesAvailable(); },
        [](CRideOptionsDlg& r) { r.ChangeLiftHillSpeed(1); },
        [](CRideOptionsDlg& r) { r.CloseRidesForHomeTime(); },
    };
    for (const auto& command : commands) {
        MixedPark game;
        game.host.RemoveWindow();
        command(game.rides);
        EXPECT_TRUE(game.GameWrites().empty());
        EXPECT_EQ(game.BoxesCaptioned("Warning"), 1);
        EXPECT_EQ(game.ui.Boxes().size(), 1u);
    }
}

// An untouched toggle opens the class (0x21 becomes 1) and a toggle of 1 closes it (0x21 becomes
// 0). A fresh park for each class keeps one class's writes out of the next one's checks.
TEST(SetClassOpenState, EachClassByItsToggleAndOpeningRidesAsksOnce) {
    for (int cls = 1; cls <= 4; ++cls) {
        MixedPark game;
        // Classes count from 1, so index 0 is only a filler and is never looked up.
        const int slotOf[] = {0, MixedPark::kRide, MixedPark::kShop, MixedPark::kDining,
                              MixedPark::kBathroom};
        // Queued for each class to keep the loop uniform, though only class 1 shows a box that
        // takes the answer.
        game.ui.QueueAnswer(fw::MsgResult::Ok);
        ASSERT_TRUE(game.rides.SetClassOpenState(cls)) << cls;
        for (int c = 1; c <= 4; ++c) {
            EXPECT_EQ(game.Get(slotOf[c], 0x21, 1), c == cls ? 1u : 0u) << cls;
        }
        // Class 1 has two slots in this park, and both must follow, so the walk may not stop at
        // the first match.
        EXPECT_EQ(game.Get(MixedPark::kRide2, 0x21, 1), cls == 1 ? 1u : 0u);
        EXPECT_EQ(game.Get(MixedPark::kUnknown, 0x21, 1), 0u);
        EXPECT_EQ(game.Get(1, 0x21, 1), 0u);  // free slots stay
        EXPECT_EQ(game.BoxesCaptioned("Warning"), cls == 1 ? 1 : 0) << cls;
        // The toggle is the command handler's; set, the class closes without a question.
        game.rides.OpenStateToggle(cls) = 1;
        game.ui.ClearBoxes();
        ASSERT_TRUE(game.rides.SetClassOpenState(cls));
        EXPECT_EQ(game.Get(slotOf[cls], 0x21, 1), 0u);
        EXPECT_TRUE(game.ui.Boxes().empty());
    }
}

// The result tells a refusal from an empty job: Cancel gives false, while a park without rides
// gives true although nothing was written. The question depends on finding a ride-class slot, so
// the second park, holding just a shop, must show no box.
TEST(SetClassOpenState, CancelAtTheWarningWritesNothingAndNoRidesAsksNothing) {
    {
        MixedPark game;
        game.ui.QueueAnswer(fw::MsgResult::Cancel);
        EXPECT_FALSE(game.rides.SetClassOpenState(1));
        EXPECT_TRUE(game.GameWrites().empty());
        const auto& box = game.ui.Boxes().at(0);
        EXPECT_EQ(box.text,
                  "Only Continue If ALL Your Rides Have Been Tested!\nOtherwise The Game May "
                  "Error! Press Cancel And\nSave Your Game First If You Are Unsure!");
        EXPECT_EQ(box.buttons, fw::MsgButtons::OkCancel);
        EXPECT_EQ(box.icon, fw::MsgIcon::Exclamation);
    }
    {
        RideFixture game;  // no ride-class slot at all
        game.PutRide(3, 34);
        CRideOptionsDlg rides;
        EXPECT_TRUE(rides.SetClassOpenState(1));
        EXPECT_TRUE(game.ui.Boxes().empty());
        EXPECT_TRUE(game.GameWrites().empty());
    }
}

// Two separate rules are checked. A ride closes when its four-byte field at 0x5A is 0, whatever
// the counter says; shops and dining close when the counter is 10 or less, even though their own
// 0x5A holds 9. Bathrooms and unknown types stay open in all three cases.
TEST(CloseRidesForHomeTime, RidesNobodyWaitsForAndShopsByTheCounter) {
    struct Case {
        std::uint16_t counter;
        bool shopsClose;
    };
    // 11 and 10 sit on either side of the limit, and 0 shows that the lowest counter still closes
    // the shops but not a ride with a queue.
    for (const Case c : {Case{11, false}, Case{10, true}, Case{0, true}}) {
        MixedPark game;
        // Everything starts open, since a close can only be seen on a slot that holds 1.
        for (int slot = 0; slot < 255; ++slot) {
            game.Set(slot, 0x21, 1, 1);
        }
        game.Set(MixedPark::kRide2, 0x5A, 4, 0);  // nobody queues here
        game.SetValue(0x198C9C, 2, c.counter);
        game.rides.CloseRidesForHomeTime();
        EXPECT_EQ(game.Get(MixedPark::kRide, 0x21, 1), 1u);
        EXPECT_EQ(game.Get(MixedPark::kRide2, 0x21, 1), 0u);
        EXPECT_EQ(game.Get(MixedPark::kShop, 0x21, 1), c.shopsClose ? 0u : 1u);
        EXPECT_EQ(game.Get(MixedPark::kDining, 0x21, 1), c.shopsClose ? 0u : 1u);
        EXPECT_EQ(game.Get(MixedPark::kBathroom, 0x21, 1), 1u);
        EXPECT_EQ(game.Get(MixedPark::kUnknown, 0x21, 1), 1u);
        EXPECT_EQ(game.MessagesStarted(), 0);
    }
}

// Adds the located code and table addresses that the patching commands look up. Abs takes a full
// address as it stands, unlike Get, which works from a slot and a field offset.
class LocatedPark : public MixedPark {
public:
    LocatedPark() { LocateRideEntries(); }
    std::uint8_t Abs(std::uint32_t address) { return *host.Bytes(address, 1); }
};

TEST(MakeRidesReliable, BothPatchSitesOneWriteEach) {
    LocatedPark game;
    game.rides.MakeRidesReliable();
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(game.Abs(RideFixture::kBreakdownCode + i), 0x90);
    }
    // The byte just past each filled run must still be 0, which shows that the patch is exactly 8
    // bytes here and 9 at the second site.
    EXPECT_EQ(game.Abs(RideFixture::kBreakdownCode + 8), 0);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(game.Abs(RideFixture::kReliabilityCode + i), 0x90);
    }
    EXPECT_EQ(game.Abs(RideFixture::kReliabilityCode + 9), 0);
    // The second site gets a further two-byte write at offset 16. Bytes 9 to 15 between the two
    // writes are not part of either.
    EXPECT_EQ(game.Abs(RideFixture::kReliabilityCode + 16), 0x00);
    EXPECT_EQ(game.Abs(RideFixture::kReliabilityCode + 17), 0x64);
    EXPECT_EQ(game.GameWrites(),
              (std::vector<Write>{{RideFixture::kBreakdownCode, 8, true},
                                  {RideFixture::kReliabilityCode, 9, true},
                                  {RideFixture::kReliabilityCode + 16, 2, true}}));
    EXPECT_EQ(game.MessageText(), "Rides Will No Longer Breakdown");
}

// An address of 0 marks an entry as not located. MakeRidesReliable checks its two entries one at a
// time, so with only the second one missing the first patch has already been written and stays:
// writesBefore is 1 there and 0 elsewhere.
TEST(RideCodeCommands, AnUnlocatedEntryIsReportedAndNeverWrittenAt) {
    struct Case {
        AddressEntryIndex entry;
        std::function<void(CRideOptionsDlg&)> command;
        std::size_t writesBefore;
    };
    const Case cases[] = {
        {ENTRY_BREAKDOWN_CODE, [](CRideOptionsDlg& r) { r.MakeRidesReliable(); }, 0},
        {ENTRY_RELIABILITY_CODE, [](CRideOptionsDlg& r) { r.MakeRidesReliable(); }, 1},
        {ENTRY_LIFT_SPEED_CODE, [](CRideOptionsDlg& r) { r.ChangeLiftHillSpeed(1); }, 0},
        {ENTRY_HEIGHT_LIMIT_TABLE, [](CRideOptionsDlg& r) { r.RemoveHeightRestrictions(); }, 0},
    };
    for (const Case& c : cases) {
        LocatedPark game;
        // The address table is global, so this must follow the construction of the park, which
        // fills the entries again for each case and so undoes the previous case's zero.
        g_addressTable[c.entry].address = 0;
        c.command(game.rides);
        EXPECT_EQ(game.GameWrites().size(), c.writesBefore) << c.entry;
        EXPECT_EQ(game.BoxesCaptioned("Error"), 1) << c.entry;
        EXPECT_EQ(game.MessagesStarted(), 0) << c.entry;
    }
}

// The table is 85 records of 8 bytes with the limit in the first byte of each. The seeded limits
// run from 40 to 52, so none is 0xFF by chance, and the other bytes hold their own index to expose
// a stray change.
TEST(RemoveHeightRestrictions, EveryLimitByteInOneWriteTheRestUnchanged) {
    LocatedPark game;
    std::uint8_t* table = game.host.Bytes(RideFixture::kHeightLimits, 680);
    for (int i = 0; i < 680; ++i) {
        table[i] = static_cast<std::uint8_t>(i % 8 == 0 ? 40 + i % 13 : i);
    }
    table[0] = 0xFF;  // already lifted: the write starts at the next record
    game.rides.RemoveHeightRestrictions();
    for (int i = 0; i < 680; ++i) {
        EXPECT_EQ(table[i], i % 8 == 0 ? 0xFF : static_cast<std::uint8_t>(i)) << i;
    }
    EXPECT_EQ(game.Abs(RideFixture::kHeightLimits + 680), 0);
    // The single write spans the first to the last changed byte. Record 0 already holds 0xFF, so
    // it starts at 8; the last limit is at 84 * 8 = 672 = 0x2A0, giving 672 - 8 + 1 = 665 bytes.
    // The unchanged bytes in between are sent along as they are.
    EXPECT_EQ(game.GameWrites(),
              (std::vector<Write>{{RideFixture::kHeightLimits + 8, 0x2A0 - 8 + 1, true}}));
    EXPECT_EQ(game.MessageText(), "Height Restrictions Removed");
    game.host.ClearTransfers();
    game.rides.RemoveHeightRestrictions();  // again: same bytes, nothing to send
    EXPECT_TRUE(game.GameWrites().empty());
    EXPECT_EQ(game.MessageText(), "Height Restrictions Removed");
}

TEST(ChangeLiftHillSpeed, StepsOfTwoWithinTheLimits) {
    struct Case {
        int up;
        std::uint8_t before, after;
        const char* message;
    };
    // A step that would pass a limit is refused, not shortened: 253 stays 253 instead of becoming
    // 254, and 3 stays 3. Going up needs 252 or less and going down needs 4 or more, which also
    // keeps the byte from wrapping, as 254 + 2 or 0 - 2 would.
    const Case cases[] = {
        {1, 252, 254, "Lift Hills Are Now Faster"},   {1, 253, 253, "Lift Hills At Maximum Speed"},
        {1, 254, 254, "Lift Hills At Maximum Speed"}, {1, 2, 4, "Lift Hills Are Now Faster"},
        {1, 0, 2, "Lift Hills Are Now Faster"},       {0, 4, 2, "Lift Hills Are Now Slower"},
        {0, 3, 3, "Lift Hills At Slowest Speed"},     {0, 2, 2, "Lift Hills At Slowest Speed"},
        {0, 5, 3, "Lift Hills Are Now Slower"},       {0, 0, 0, "Lift Hills At Slowest Speed"},
    };
    for (const Case& c : cases) {
        LocatedPark game;
        *game.host.Bytes(RideFixture::kLiftSpeedCode + 2, 1) = c.before;
        game.rides.ChangeLiftHillSpeed(c.up);
        EXPECT_EQ(game.Abs(RideFixture::kLiftSpeedCode + 2), c.after) << int(c.before);
        // A refused step still shows its message but sends nothing to the game.
        EXPECT_EQ(game.GameWrites().size(), c.before == c.after ? 0u : 1u);
        EXPECT_EQ(game.MessageText(), c.message) << int(c.before);
    }
}

TEST(MakeAllRidesAvailable, TheResearchAndAvailabilityBytesInOrder) {
    MixedPark game;
    game.rides.MakeAllRidesAvailable();
    auto bytes = [&](std::uint32_t at, std::size_t n) {
        const std::uint8_t* p = game.Park(at, n);
        return std::vector<std::uint8_t>(p, p + n);
    };
    EXPECT_EQ(bytes(0x199028, 130), std::vector<std::uint8_t>(130, 0xFF));
    // 0x199028 + 130 is 0x1990AA, the first byte after the filled run, so it must be untouched.
    EXPECT_EQ(game.Byte(0x1990AA), 0);
    EXPECT_EQ(bytes(0x19887C, 12), (std::vector<std::uint8_t>{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                                              0xFF, 0xFF, 0xFF, 0xFB, 0xFF, 0x01}));
    EXPECT_EQ(bytes(0x19885C, 11), (std::vector<std::uint8_t>{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                                              0xFF, 0xFF, 0xEE, 0xFF, 0x1F}));
    const auto block = bytes(0x19889C, 332);
    EXPECT_EQ((std::vector<std::uint8_t>(block.begin(), block.begin() + 4)),
              (std::vector<std::uint8_t>{0xCE, 0xAB, 0x01, 0x0D}));
    EXPECT_EQ(block[0xB0], 0xDE);
    EXPECT_EQ(block[0xCF], 0xE7);
    EXPECT_EQ(block[0x13C], 0x06);
    EXPECT_EQ(block[0x14A], 0x7D);
    EXPECT_EQ(block[0x14B], 0x83);
    // The block is 332 = 0x14C bytes long, so index 0x14B above is its last byte and 0x19889C +
    // 0x14C = 0x1989E8 is the first one beyond it.
    EXPECT_EQ(game.Byte(0x1989E8), 0);
    EXPECT_EQ(game.Value(0x199C22, 2), 0xFFADu);
    EXPECT_EQ(bytes(0x199CA0, 15),
              (std::vector<std::uint8_t>{0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0xFE, 0xFF, 0xFF, 0xFF,
                                         0x00, 0xFD, 0xFF, 0xFF, 0xFF}));
    // The order is the command's own and does not follow the addresses: 0x19885C comes after
    // 0x19887C, and the single byte at 0x198857 is last. Comparing the whole list makes an added,
    // missing or reordered write fail.
    const std::vector<Write> expected = {
        {game.At(0x199028), 130, true}, {game.At(0x19887C), 12, true},
        {game.At(0x19885C), 11, true},  {game.At(0x19889C), 332, true},
        {game.At(0x199C22), 2, true},   {game.At(0x199CA0), 15, true},
        {game.At(0x198857), 1, true},
    };
    EXPECT_EQ(game.GameWrites(), expected);
    EXPECT_EQ(game.MessageText(), "All Rides And Attractions Available");
}

}  // namespace
}  // namespace vextor
