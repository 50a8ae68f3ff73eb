// The walks of the crowd events and Power Surge.
#include <gtest/gtest.h>

#include <functional>

#include "gamelink/AddressTable.h"
#include "guests/GuestFixture.h"
#include "guests/GuestOptionsDlg.h"
#include "park/BannersDlg.h"

namespace vextor {
namespace {

using testing::GuestFixture;
using Write = GuestFixture::Write;
namespace layout = guest_layout;

// Covers the walks that CGuestOptionsDlg makes over the person table and the ride changes
// CBannersDlg makes for Power Surge. The crowd tests share one table: each entry points to a walk
// and lists the writes it makes per record, in order, and the bytes left behind. The same entries
// then run on a mixed set of people, with a write refused and with the game absent, giving Done,
// Failed and NotRunning. The Power Surge tests use a fixture with the ride table and the lift
// speed byte set up. Faults are armed after the records are placed and before the walk.
struct EventCase {
    const char* name;
    WalkResult (CGuestOptionsDlg::*walk)();
    bool staff;                                                 // walks the staff
    std::vector<std::pair<std::uint32_t, std::size_t>> writes;  // field, size, in order
    std::vector<std::pair<std::uint32_t, std::uint8_t>> bytes;  // values afterwards
};

// Writes give a field offset and a size, and a two-byte write is checked as two bytes:
// StartEpidemic writes 2 at 0x3C, so both 0x3C and 0x3D must read 0xFF. StopGuestDisasters clears
// the same fields that the epidemic, riot and combustion entries set, so a field added to one of
// those belongs there too.
const EventCase kEvents[] = {
    {"SendGuestsHome", &CGuestOptionsDlg::SendGuestsHome, false, {{0xC8, 1}}, {{0xC8, 1}}},
    {"MakeGuestsHungry",
     &CGuestOptionsDlg::MakeGuestsHungry,
     false,
     {{0x3E, 2}},
     {{0x3E, 0}, {0x3F, 0}}},
    {"StartEpidemic",
     &CGuestOptionsDlg::StartEpidemic,
     false,
     {{0x3C, 2}, {0x40, 1}},
     {{0x3C, 0xFF}, {0x3D, 0xFF}, {0x40, 0xFF}}},
    {"StartRiot",
     &CGuestOptionsDlg::StartRiot,
     false,
     {{0xF3, 1}, {0xC9, 1}},
     {{0xF3, 9}, {0xC9, 2}}},
    {"StartCombustion", &CGuestOptionsDlg::StartCombustion, false, {{0xCA, 1}}, {{0xCA, 4}}},
    {"StopGuestDisasters",
     &CGuestOptionsDlg::StopGuestDisasters,
     false,
     {{0xCA, 1}, {0x3C, 2}, {0x40, 1}, {0xF3, 1}, {0xC9, 1}},
     {{0xCA, 0}, {0x3C, 0}, {0x3D, 0}, {0x40, 0}, {0xF3, 0}, {0xC9, 0}}},
    {"MakeStaffFaster",
     &CGuestOptionsDlg::MakeStaffFaster,
     true,
     {{0x38, 2}},
     {{0x38, 0xFF}, {0x39, 0xFF}}},
};

TEST(GuestEvents, EachWalkWritesItsBytesInOrderToItsRecordsOnly) {
    for (const EventCase& c : kEvents) {
        SCOPED_TRACE(c.name);
        GuestFixture game;
        game.PutGuest(0);
        game.PutPerson(1, 1);     // handyman
        game.PutPerson(2, 12);    // neither
        game.PutPerson(3, 40);    // guest
        game.PutPerson(4, 11);    // staff
        game.PutPerson(5, 2, 0);  // not a person
        CGuestOptionsDlg guests;

        EXPECT_EQ((guests.*c.walk)(), WalkResult::Done);

        // Slot 2 belongs to neither group, and slot 5 has a staff type but is not a person, so
        // both walks must pass over them.
        const std::vector<int> walked = c.staff ? std::vector<int>{1, 4} : std::vector<int>{0, 3};
        std::vector<Write> expected;
        for (int k : walked) {
            // One record is finished before the next begins. For StartEpidemic that means 0x3C and
            // 0x40 of slot 0, then the same two of slot 3.
            for (const auto& [field, size] : c.writes) {
                expected.push_back(game.W(k, field, size));
            }
            for (const auto& [field, value] : c.bytes) {
                EXPECT_EQ(game.At8(k, field), value) << k << " +" << std::hex << field;
            }
        }
        EXPECT_EQ(game.GameWrites(), expected);
        // Just the staff walk shows its own message; those of the crowd events come from their
        // command handlers.
        EXPECT_EQ(game.MessageText(), c.staff ? "Staff Will Now Work Faster" : "");
        EXPECT_TRUE(game.ui.Boxes().empty());
    }
}

TEST(GuestEvents, RefusedWriteEndsTheWalkReportedOnce) {
    for (const EventCase& c : kEvents) {
        SCOPED_TRACE(c.name);
        GuestFixture game;
        for (int k = 0; k < 3; ++k) {
            game.PutPerson(k, c.staff ? 3 : 0);
        }
        // StopGuestDisasters makes five writes per record, so the sixth is refused.
        game.host.FailWriteNumber(c.writes.size() + 1);  // the second record's first write
        CGuestOptionsDlg guests;

        EXPECT_EQ((guests.*c.walk)(), WalkResult::Failed);

        // Counts the refused attempt as well as the first record's writes.
        EXPECT_EQ(game.GameWrites().size(), c.writes.size() + 1);
        EXPECT_EQ(game.BoxesCaptioned("Error"), 1);
        EXPECT_EQ(game.MessagesStarted(), 0);
        // The third record still holds the fill, so the walk ended at the refusal and did not skip
        // to the next person.
        EXPECT_EQ(game.At8(2, c.writes[0].first), GuestFixture::kFill);
    }
}

TEST(GuestEvents, GameNotRunningWarnsAndWritesNothing) {
    for (const EventCase& c : kEvents) {
        SCOPED_TRACE(c.name);
        GuestFixture game;
        game.PutGuest(0);
        game.host.RemoveWindow();
        CGuestOptionsDlg guests;

        EXPECT_EQ((guests.*c.walk)(), WalkResult::NotRunning);

        EXPECT_EQ(game.BoxesCaptioned("Warning"), 1);
        EXPECT_TRUE(game.GameWrites().empty());
    }
}

TEST(GuestEvents, LunchTimeAndEpidemicClearTheirOptionsOnlyWhenAGuestIsThere) {
    struct Case {
        const char* name;
        WalkResult (CGuestOptionsDlg::*walk)();
        std::vector<std::int32_t CGuestOptionsDlg::*> cleared;
    };
    const Case cases[] = {
        {"Lunch Time",
         &CGuestOptionsDlg::MakeGuestsHungry,
         {&CGuestOptionsDlg::m_bReduceHunger, &CGuestOptionsDlg::m_bReduceThirst}},
        {"Epidemic",
         &CGuestOptionsDlg::StartEpidemic,
         {&CGuestOptionsDlg::m_bReduceNausea, &CGuestOptionsDlg::m_bReduceBathroom}},
    };
    // Holds more options than either walk clears: the timer and Make Happy are there to show that
    // unrelated ones stay on.
    std::int32_t CGuestOptionsDlg::*const all[] = {
        &CGuestOptionsDlg::m_bReduceHunger, &CGuestOptionsDlg::m_bReduceThirst,
        &CGuestOptionsDlg::m_bReduceNausea, &CGuestOptionsDlg::m_bReduceBathroom,
        &CGuestOptionsDlg::m_bSetOnTimer,   &CGuestOptionsDlg::m_bMakeHappy};
    for (const Case& c : cases) {
        for (bool withGuest : {true, false}) {
            SCOPED_TRACE(::testing::Message() << c.name << (withGuest ? " guest" : " staff only"));
            GuestFixture game;
            if (withGuest) {
                game.PutGuest(9);
            }
            // A staff member is present in both runs, so the run without a guest still has a
            // person in the table.
            game.PutPerson(10, 4);
            CGuestOptionsDlg guests;
            for (auto field : all) {
                guests.*field = 1;
            }

            (guests.*c.walk)();

            for (auto field : all) {
                // Lunch Time with a guest clears hunger and thirst and leaves the other four at 1;
                // with staff only, the six stay at 1.
                const bool clears = withGuest && std::find(c.cleared.begin(), c.cleared.end(),
                                                           field) != c.cleared.end();
                EXPECT_EQ(guests.*field, clears ? 0 : 1);
            }
        }
    }
}

TEST(GuestEvents, AFullTableTakesOneReadAndAFewBatchedWrites) {
    GuestFixture game;
    for (int k = 0; k < layout::kPersonCount; ++k) {
        game.PutGuest(k);
    }
    // Empties the log so that the counts below belong to the walk alone.
    game.host.ClearTransfers();
    CGuestOptionsDlg guests;

    EXPECT_EQ(guests.SendGuestsHome(), WalkResult::Done);

    EXPECT_EQ(game.host.ReadCount(), 1u);
    EXPECT_EQ(game.host.WriteCount(), 5000u);
    // 5000 writes go as four full calls, 4096 in all, and a last one of 904.
    EXPECT_EQ(game.host.WriteBatches(), 5u);  // 1024 writes a call
    EXPECT_EQ(game.At8(0, layout::kGoHome), 1);
    EXPECT_EQ(game.At8(4999, layout::kGoHome), 1);
}

// Power Surge and its stop, over a few rides and the lift hill speed byte.
class PowerSurgeTest : public ::testing::Test {
protected:
    static constexpr std::uint32_t kLiftCode = 0x570365;
    static constexpr std::uint32_t kRides = 0x1A38A0;
    static constexpr std::uint32_t kStride = 0x260;

    // Gives each of the 255 slots a type that Power Surge ignores and the value 7 at +0x80, so a
    // ride that was not changed can be recognised by its 7.
    void SetUp() override {
        game.host.AddRegion(0x570000, 0x1000);
        g_addressTable[ENTRY_LIFT_SPEED_CODE].address = kLiftCode;
        *game.host.Bytes(kLiftCode + 2, 1) = 2;
        for (int slot = 0; slot < 255; ++slot) {
            *game.Park(Ride(slot)) = 0xFF;
            *game.Park(Ride(slot) + 0x80) = 7;
        }
    }
    // Gives a park-relative offset, to be used with Park(), Byte() or At(). Slot 3 is 0x1A38A0 + 3
    // * 0x260 = 0x1A3FC0.
    static std::uint32_t Ride(int slot) { return kRides + kStride * slot; }
    std::uint8_t LiftSpeed() { return *game.host.Bytes(kLiftCode + 2, 1); }

    GuestFixture game;
    CBannersDlg banners;
};

TEST_F(PowerSurgeTest, SurgeSpeedsTheLiftHillsAndTheThreeRideTypes) {
    // Types 12, 18 and 42 are the ones that change. 43 sits just past 42, 0 is another type, and
    // slot 254 is the last, so a walk that stops one short is caught.
    const std::pair<int, std::uint8_t> rides[] = {{3, 12},  {4, 18},   {10, 42},
                                                  {11, 43}, {254, 42}, {20, 0}};
    for (const auto& [slot, type] : rides) {
        *game.Park(Ride(slot)) = type;
    }

    EXPECT_TRUE(banners.SetPowerSurge(1));

    // The lift byte comes first, then the rides by slot. Slots 11 and 20 are missing because their
    // types do not match.
    EXPECT_EQ(game.GameWrites(), (std::vector<Write>{{kLiftCode + 2, 1, true},
                                                     {game.At(Ride(3) + 0x80), 1, true},
                                                     {game.At(Ride(4) + 0x80), 1, true},
                                                     {game.At(Ride(10) + 0x80), 1, true},
                                                     {game.At(Ride(254) + 0x80), 1, true}}));
    EXPECT_EQ(LiftSpeed(), 0x1F);
    // The new value depends on the type: 120 for 12, 50 for 18 and 150 for 42.
    EXPECT_EQ(game.Byte(Ride(3) + 0x80), 120);
    EXPECT_EQ(game.Byte(Ride(4) + 0x80), 50);
    EXPECT_EQ(game.Byte(Ride(10) + 0x80), 150);
    EXPECT_EQ(game.Byte(Ride(11) + 0x80), 7);
    EXPECT_EQ(game.MessagesStarted(), 0);
}

// Type 13 is next to 12, so a range test in place of an exact match would add a second write here.
TEST_F(PowerSurgeTest, WithoutTheRideTypesOnlyTheLiftHillsChange) {
    *game.Park(Ride(0)) = 13;

    EXPECT_TRUE(banners.SetPowerSurge(1));

    EXPECT_EQ(game.GameWrites(), (std::vector<Write>{{kLiftCode + 2, 1, true}}));
    EXPECT_EQ(LiftSpeed(), 0x1F);
}

// The lift byte starts at 0x40, not at the surge's 0x1F, to show that stopping writes 2 whatever
// was there. The ride is of type 12, which a surge would change, yet the lift byte is the single
// write.
TEST_F(PowerSurgeTest, StopPutsTheLiftHillsBackAndLeavesTheRides) {
    *game.Park(Ride(0)) = 12;
    *game.host.Bytes(kLiftCode + 2, 1) = 0x40;

    EXPECT_TRUE(banners.SetPowerSurge(0));

    EXPECT_EQ(game.GameWrites(), (std::vector<Write>{{kLiftCode + 2, 1, true}}));
    EXPECT_EQ(LiftSpeed(), 2);
}

TEST_F(PowerSurgeTest, FailuresAreReportedOnce) {
    struct Case {
        const char* name;
        std::function<void(GuestFixture&)> fault;
        const char* caption;
    };
    // The first write is the lift byte and the second is the launch speed of ride 0, so the two
    // refusals stop the command at different steps.
    const Case cases[] = {
        {"lift byte refused", [](GuestFixture& g) { g.host.FailWriteNumber(1); }, "Error"},
        {"launch speed refused", [](GuestFixture& g) { g.host.FailWriteNumber(2); }, "Error"},
        {"entry not located",
         [](GuestFixture&) { g_addressTable[ENTRY_LIFT_SPEED_CODE].address = 0; }, "Error"},
        {"game not running", [](GuestFixture& g) { g.host.RemoveWindow(); }, "Warning"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game.ui.ClearBoxes();
        *game.Park(Ride(0)) = 12;
        *game.Park(Ride(1)) = 18;
        // The cases share one game, and one of them sets this address to 0. It is restored before
        // the fault is applied, since doing so afterwards would undo that fault.
        g_addressTable[ENTRY_LIFT_SPEED_CODE].address = kLiftCode;
        c.fault(game);
        EXPECT_FALSE(banners.SetPowerSurge(1));
        EXPECT_EQ(game.ui.Boxes().size(), 1u);
        EXPECT_EQ(game.BoxesCaptioned(c.caption), 1);
        // Ride 1 is of type 18 and would hold 50 if the walk had gone on past the failure.
        EXPECT_EQ(game.Byte(Ride(1) + 0x80), 7);  // nothing after the failure
        // Brings back the window that the last case removes, so the order of the cases does not
        // matter.
        game.host.SetWindow("RollerCoaster Tycoon", 4242);
    }
}

}  // namespace
}  // namespace vextor
