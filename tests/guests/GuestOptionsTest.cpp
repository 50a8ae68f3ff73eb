// The record tests, Modify Guests and the guest options dialog.
#include <gtest/gtest.h>

#include "gamelink/RegionCopy.h"
#include "guests/GuestFixture.h"
#include "guests/GuestOptionsDlg.h"

namespace vextor {
namespace {

using testing::GuestFixture;
using Write = GuestFixture::Write;
namespace layout = guest_layout;

// Drives the guest options dialog against an in-memory game whose person table starts out free. A
// test places persons, sets option fields and calls ModifyGuests, or queues a script that clicks
// through DoModal. It then compares the recorded game writes, in order and with address, size and
// outcome, against an exact list, and checks the bytes, message and boxes that result. The
// ModifyGuests loops build a new fixture per pass, because bytes that already hold their value are
// not sent again.
constexpr std::uint32_t kHappy = layout::kHappiness, kEnergy = layout::kEnergy,
                        kNausea = layout::kNausea, kMacho = layout::kMacho1, kCash = layout::kCash,
                        kWaiting = layout::kWaitingCounter;

// Type 1 is required before the role counts. Roles 1 to 11 are staff, role 0 and roles from 16 up
// are guests, and 12 to 15 and 20 are neither.
TEST(PersonTests, RecordTypeAndRoleDecide) {
    struct Case {
        std::uint8_t type, role;
        int guest, staff;
    };
    // The last rows carry roles that would pass under type 1, so {2, 1} proves that a staff role
    // alone is not enough.
    const Case cases[] = {
        {1, 0, 1, 0},  {1, 1, 0, 1},     {1, 11, 0, 1},  {1, 12, 0, 0}, {1, 15, 0, 0},
        {1, 16, 1, 0}, {1, 20, 0, 0},    {1, 255, 1, 0}, {1, 21, 1, 0}, {0, 0, 0, 0},
        {2, 1, 0, 0},  {0xFF, 16, 0, 0}, {3, 255, 0, 0},
    };
    // Case i goes into record i, so the loop index later selects both the expected result and the
    // record.
    GuestFixture game;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        game.PutPerson(static_cast<int>(i), cases[i].role, cases[i].type);
    }
    CheckedWriter writer;
    // The copy is made after the persons are placed, since the predicates read the copy and not
    // the game.
    const CRegionCopy table(writer, layout::kPersonTable, layout::kPersonTableEnd);
    ASSERT_TRUE(table.Loaded());
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(::testing::Message()
                     << "type " << int{cases[i].type} << " role " << int{cases[i].role});
        // The predicates take an offset from the start of the copy, not a game address, so record
        // 3 is three strides in.
        const std::uint32_t offset = layout::kPersonStride * static_cast<std::uint32_t>(i);
        EXPECT_EQ(CGuestOptionsDlg::IsGuest(table, offset), cases[i].guest);
        EXPECT_EQ(CGuestOptionsDlg::IsStaff(table, offset), cases[i].staff);
    }
    // A record the copy does not hold (here: a copy that could not be read) fails both.
    game.host.MakeUnreadable(game.At(layout::kPersonTable), 1);
    // Record 0 was a guest and record 1 staff in the loop above, so a result of 0 here comes from
    // the failed copy and not from the records.
    const CRegionCopy unread(writer, layout::kPersonTable, layout::kPersonTableEnd);
    EXPECT_EQ(CGuestOptionsDlg::IsGuest(unread, 0), 0);
    EXPECT_EQ(CGuestOptionsDlg::IsStaff(unread, layout::kPersonStride), 0);
}

struct OptionCase {
    const char* name;
    // A pointer to member lets one loop switch on a different option field in each case.
    std::int32_t CGuestOptionsDlg::*option;
    std::vector<std::pair<std::uint32_t, std::size_t>> writes;  // field, size
};

// Records 0 and 3 are guests by roles 0 and 16, with a staff member and a role 20 person between
// them. The write list is compared whole, so a single write to record 1 or 2 fails the case.
TEST(ModifyGuests, EachOptionWritesItsBytesToGuestsOnly) {
    const OptionCase cases[] = {
        {"Make Happy", &CGuestOptionsDlg::m_bMakeHappy, {{kHappy, 2}}},
        {"Make Energetic", &CGuestOptionsDlg::m_bMakeEnergetic, {{kEnergy, 2}}},
        {"Reduce Nausea", &CGuestOptionsDlg::m_bReduceNausea, {{kNausea, 2}}},
        {"Reduce Hunger", &CGuestOptionsDlg::m_bReduceHunger, {{layout::kHunger, 1}}},
        {"Reduce Thirst", &CGuestOptionsDlg::m_bReduceThirst, {{layout::kThirst, 1}}},
        {"Reduce Bathroom", &CGuestOptionsDlg::m_bReduceBathroom, {{layout::kBathroom, 1}}},
        {"Make Macho", &CGuestOptionsDlg::m_bMakeMacho, {{kMacho, 2}}},
        {"Make Rich", &CGuestOptionsDlg::m_bMakeRich, {{kCash, 4}}},
        // Guest 0 walks (state 0); guest 3 queues and gets its patience.
        {"Make Patient", &CGuestOptionsDlg::m_bMakePatient, {}},
    };
    for (const OptionCase& c : cases) {
        SCOPED_TRACE(c.name);
        GuestFixture game;
        game.PutGuest(0);
        game.PutPerson(1, 5);                             // staff
        game.PutPerson(2, 20);                            // neither
        game.PutPerson(3, 16, 1, layout::kStateQueuing);  // guest
        // 0x10 lies below 0x7F, the level Make Patient raises a queuing guest to, so that case
        // must write happiness as well as the waiting counter.
        game.Set8(3, kHappy, 0x10);
        CGuestOptionsDlg guests;
        guests.*c.option = 1;

        guests.ModifyGuests();

        std::vector<Write> expected;
        // The walk goes through the table in ascending order, so the writes of record 0 come
        // before those of record 3.
        for (int k : {0, 3}) {
            for (const auto& [field, size] : c.writes) {
                expected.push_back(game.W(k, field, size));
            }
        }
        // Make Patient depends on the guest's state, so the same list cannot serve both guests.
        // Its expected writes are set here for record 3 alone.
        if (c.option == &CGuestOptionsDlg::m_bMakePatient) {
            expected = {game.W(3, kHappy, 2), game.W(3, kWaiting, 4)};
        }
        EXPECT_EQ(game.GameWrites(), expected);
        EXPECT_EQ(game.MessageText(), "Guests Modified");
        EXPECT_TRUE(game.ui.Boxes().empty());
    }
}

// With every option on, this pins the order of the writes and which neighbouring fields share one
// transfer. The guest must be queuing, or the waiting counter would not be written.
TEST(ModifyGuests, AllOptionsInTheirOrderWithValues) {
    GuestFixture game;
    game.PutGuest(7, layout::kStateQueuing);
    game.PutPerson(8, 2);  // staff: untouched
    CGuestOptionsDlg guests;
    for (auto option : {&CGuestOptionsDlg::m_bMakeHappy, &CGuestOptionsDlg::m_bMakeEnergetic,
                        &CGuestOptionsDlg::m_bReduceNausea, &CGuestOptionsDlg::m_bReduceHunger,
                        &CGuestOptionsDlg::m_bReduceThirst, &CGuestOptionsDlg::m_bReduceBathroom,
                        &CGuestOptionsDlg::m_bMakeMacho, &CGuestOptionsDlg::m_bMakeRich,
                        &CGuestOptionsDlg::m_bMakePatient}) {
        guests.*option = 1;
    }

    guests.ModifyGuests();

    // Happiness, energy, then nausea to bathroom (one ascending run), macho, cash, and Make
    // Patient's waiting counter; its raise of happiness is skipped under Make Happy.
    EXPECT_EQ(game.GameWrites(), (std::vector<Write>{game.W(7, kHappy, 2), game.W(7, kEnergy, 2),
                                                     game.W(7, kNausea, 5), game.W(7, kMacho, 2),
                                                     game.W(7, kCash, 4), game.W(7, kWaiting, 4)}));
    // Plain offsets check the layout constants along with the values. Energy at 0x38 lies just
    // below happiness at 0x3A but is written after it, so the two pairs stay separate writes. The
    // five bytes from 0x3C to 0x40 are the single nausea to bathroom run.
    const std::pair<std::uint32_t, std::uint8_t> bytes[] = {
        {0x3A, 0xFF}, {0x3B, 0xFF}, {0x38, 0xFE}, {0x39, 0xFE}, {0x3C, 0}, {0x3D, 0},
        {0x3E, 0xFF}, {0x3F, 0xFF}, {0x40, 0},    {0x43, 0xF0}, {0x44, 3},
    };
    for (const auto& [field, value] : bytes) {
        EXPECT_EQ(game.At8(7, field), value) << std::hex << field;
    }
    EXPECT_EQ(game.At32(7, kCash), 10000u);
    EXPECT_EQ(game.At32(7, kWaiting), 0u);
    // The staff record still holds the fill byte, which confirms in memory what the write list
    // says.
    EXPECT_EQ(game.At8(8, kHappy), GuestFixture::kFill);
    EXPECT_EQ(game.MessageText(), "Guests Modified");
}

// State 6 gets a happiness floor of 0x7F and a cleared waiting counter, state 8 gets the floor
// only, and the other states tried get nothing.
TEST(ModifyGuests, MakePatientByStateAndHappiness) {
    struct Case {
        std::uint8_t state, happiness;
        bool makeHappy;
        std::vector<std::pair<std::uint32_t, std::size_t>> writes;
        std::uint8_t happinessAfter;
    };
    // In state 6, happiness 0x40 is below 0x7F, so the pair and the counter are written. At
    // exactly 0x7F there is nothing to raise and only the counter goes out. In state 8, 0x90 stays
    // as it is and is not lowered to the floor.
    const Case cases[] = {
        {6, 0x40, false, {{kHappy, 2}, {kWaiting, 4}}, 0x7F},
        {8, 0x40, false, {{kHappy, 2}}, 0x7F},  // waiting counter untouched
        {8, 0x90, false, {}, 0x90},
        {6, 0x7F, false, {{kWaiting, 4}}, 0x7F},
        {0, 0x40, false, {}, 0x40},
        {3, 0x10, false, {}, 0x10},
        {6, 0x40, true, {{kHappy, 2}, {kWaiting, 4}}, 0xFF},  // Make Happy wins
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "state " << int{c.state} << " happiness "
                                          << int{c.happiness} << " happy " << c.makeHappy);
        GuestFixture game;
        game.PutGuest(0, c.state);
        game.Set8(0, kHappy, c.happiness);
        CGuestOptionsDlg guests;
        guests.m_bMakePatient = 1;
        // With both options on, happiness must be written once, straight to 0xFF, with no earlier
        // write of 0x7F.
        guests.m_bMakeHappy = c.makeHappy;

        guests.ModifyGuests();

        std::vector<Write> expected;
        for (const auto& [field, size] : c.writes) {
            expected.push_back(game.W(0, field, size));
        }
        EXPECT_EQ(game.GameWrites(), expected);
        EXPECT_EQ(game.At8(0, kHappy), c.happinessAfter);
        // Happiness is written as two equal bytes, so the second must match the first, or keep the
        // fill when no happiness write is expected. The empty() test has to come first, because
        // writes[0] does not exist for an empty list.
        EXPECT_EQ(game.At8(0, kHappy + 1), c.writes.empty() || c.writes[0].first != kHappy
                                               ? GuestFixture::kFill
                                               : c.happinessAfter);
        if (c.state != 6) {
            // Four untouched fill bytes of 0x55 read back as this value.
            EXPECT_EQ(game.At32(0, kWaiting), 0x55555555u);
        }
    }
}

// The timer option alone is no reason to write. It must also survive the call, since only a
// failure switches it off.
TEST(ModifyGuests, NoEffectOptionReadsOnceWritesNothingAndStaysSilent) {
    for (std::int32_t timer : {0, 1}) {
        SCOPED_TRACE(timer);
        GuestFixture game;
        game.PutGuest(0);
        // Drops the transfers recorded so far, so the read count below belongs to ModifyGuests
        // alone.
        game.host.ClearTransfers();
        CGuestOptionsDlg guests;
        guests.m_bSetOnTimer = timer;

        guests.ModifyGuests();

        EXPECT_TRUE(game.GameWrites().empty());
        EXPECT_EQ(game.host.ReadCount(), 1u);  // the whole table in one read
        EXPECT_EQ(game.MessagesStarted(), 0);
        EXPECT_EQ(guests.m_bSetOnTimer, timer);
    }
}

// Under the timer option a successful pass applies its changes without a message and leaves the
// timer on for the next one.
TEST(ModifyGuests, TimerOptionSilencesTheMessage) {
    GuestFixture game;
    game.PutGuest(0);
    CGuestOptionsDlg guests;
    guests.m_bMakeRich = 1;
    guests.m_bSetOnTimer = 1;

    guests.ModifyGuests();

    EXPECT_EQ(game.At32(0, kCash), 10000u);
    EXPECT_EQ(game.MessagesStarted(), 0);
    EXPECT_EQ(guests.m_bSetOnTimer, 1);
}

TEST(ModifyGuests, RefusedWriteStopsReportsOnceAndEndsTheTimer) {
    // Two guests, two writes each (happiness pair, cash): the n-th write is refused.
    for (std::size_t refused = 1; refused <= 4; ++refused) {
        SCOPED_TRACE(refused);
        GuestFixture game;
        game.PutGuest(0);
        game.PutGuest(1);
        CGuestOptionsDlg guests;
        guests.m_bMakeHappy = 1;
        guests.m_bMakeRich = 1;
        guests.m_bSetOnTimer = 1;
        // Write numbers start at 1, so the loop refuses each of the four writes in turn.
        game.host.FailWriteNumber(refused);

        guests.ModifyGuests();

        const std::vector<Write> all = {game.W(0, kHappy, 2), game.W(0, kCash, 4),
                                        game.W(1, kHappy, 2), game.W(1, kCash, 4)};
        // The refused write is itself recorded, so it belongs in the list. With refused at 3, both
        // writes of guest 0 succeed, the happiness pair of guest 1 is marked as failed, and its
        // cash is never tried.
        std::vector<Write> expected(all.begin(), all.begin() + refused);
        expected.back().ok = false;
        EXPECT_EQ(game.GameWrites(), expected);
        EXPECT_EQ(game.BoxesCaptioned("Error"), 1);
        EXPECT_EQ(game.MessagesStarted(), 0);
        // Ending the timer keeps a failing operation from raising the same box on every tick.
        EXPECT_EQ(guests.m_bSetOnTimer, 0);
        // What was written before the refusal stays.
        EXPECT_EQ(game.At8(0, kHappy), refused > 1 ? 0xFF : GuestFixture::kFill);
    }
}

// A missing game window gives a warning rather than the error box of a refused write. The timer is
// cleared, but the chosen option stays set for a later try.
TEST(ModifyGuests, GameNotRunningWarnsOnceAndEndsTheTimer) {
    GuestFixture game;
    game.PutGuest(0);
    game.host.RemoveWindow();
    CGuestOptionsDlg guests;
    guests.m_bMakeHappy = 1;
    guests.m_bSetOnTimer = 1;

    guests.ModifyGuests();

    EXPECT_EQ(game.BoxesCaptioned("Warning"), 1);
    EXPECT_EQ(game.ui.Boxes().size(), 1u);
    EXPECT_EQ(guests.m_bSetOnTimer, 0);
    EXPECT_EQ(guests.m_bMakeHappy, 1);
    EXPECT_TRUE(game.GameWrites().empty());
}

// An unreadable record differs from a refused write: guests on both sides of it are still changed,
// no box appears and the closing message is shown.
TEST(ModifyGuests, UnreadableRecordIsPassedOverAndTheWalkGoesOn) {
    GuestFixture game;
    for (int k = 0; k < 3; ++k) {
        game.PutGuest(k);
    }
    game.host.MakeUnreadable(game.At(GuestFixture::Record(1)), layout::kPersonStride);
    CGuestOptionsDlg guests;
    guests.m_bMakeHappy = 1;

    guests.ModifyGuests();

    EXPECT_EQ(game.GameWrites(), (std::vector<Write>{game.W(0, kHappy, 2), game.W(2, kHappy, 2)}));
    EXPECT_TRUE(game.ui.Boxes().empty());
    EXPECT_EQ(game.MessageText(), "Guests Modified");
}

// Happiness already holds 0xFF in both bytes, so it is not sent. Nausea and thirst do change, and
// hunger between them goes along in one write of 2 + 1 + 1 = 4 bytes although it already holds its
// value.
TEST(ModifyGuests, BytesThatAlreadyHoldTheValueAreNotSentAgain) {
    GuestFixture game;
    game.PutGuest(0);
    game.Set8(0, kHappy, 0xFF);
    game.Set8(0, kHappy + 1, 0xFF);
    game.Set8(0, layout::kHunger, 0xFF);  // inside the nausea..bathroom run
    CGuestOptionsDlg guests;
    guests.m_bMakeHappy = 1;
    guests.m_bReduceNausea = 1;
    guests.m_bReduceHunger = 1;
    guests.m_bReduceThirst = 1;

    guests.ModifyGuests();
    EXPECT_EQ(game.GameWrites(), (std::vector<Write>{game.W(0, kNausea, 4)}));

    game.host.ClearTransfers();
    // The first call left all the bytes at their targets, so an identical second call has nothing
    // to send.
    guests.ModifyGuests();
    EXPECT_TRUE(game.GameWrites().empty());
}

TEST(GuestOptionsDialog, TemplateHoldsTheTenBoxesAndTheButtons) {
    const fw::DialogTemplate& t = GuestOptionsTemplate();
    EXPECT_EQ(t.id, 131);
    EXPECT_EQ(t.rect.width, 186);
    EXPECT_EQ(t.rect.height, 118);
    EXPECT_FALSE(t.titleBar);
    int boxes = 0;
    for (const fw::ControlTemplate& c : t.controls) {
        boxes += c.kind == fw::ControlKind::CheckBox;
    }
    // Nine guest options and the timer option.
    EXPECT_EQ(boxes, 10);
    EXPECT_EQ(t.controls.at(0).text, "Modify");
    EXPECT_EQ(t.controls.at(0).kind, fw::ControlKind::DefPushButton);
    EXPECT_EQ(t.controls.at(1).text, "Cancel");
}

TEST(GuestOptionsDialog, ClicksStoreAtOnceCancelKeepsThemModifyApplies) {
    GuestFixture game;
    game.PutGuest(0);
    CGuestOptionsDlg guests;
    guests.m_bMakeMacho = 1;  // shown ticked, cleared by the script below

    // The script is queued first because DoModal runs it in place of a user. It captures the
    // dialog object by reference, so it can look at the fields between clicks.
    game.ui.QueueDialogScript([&](fw::Dialog& d) {
        EXPECT_EQ(d.GetCheck(IDC_MAKE_MACHO), 1);
        d.UserClicked(IDC_MAKE_MACHO);
        d.UserClicked(IDC_MAKE_RICH);
        EXPECT_EQ(guests.m_bMakeRich, 1);  // stored by the click itself
        EXPECT_EQ(guests.m_bMakeMacho, 0);
        d.UserClicked(fw::kIdCancel);
        return fw::kIdCancel;
    });
    guests.DoModal();
    EXPECT_EQ(guests.m_bMakeRich, 1);
    // Cancel keeps the stored options but must not apply them to the game.
    EXPECT_TRUE(game.GameWrites().empty());

    // The next showing starts from the stored options; Modify applies them.
    game.ui.QueueDialogScript([&](fw::Dialog& d) {
        EXPECT_EQ(d.GetCheck(IDC_MAKE_RICH), 1);
        EXPECT_EQ(d.GetCheck(IDC_MAKE_MACHO), 0);
        // Ticking the timer box before Modify is what makes the pass below silent.
        d.UserClicked(IDC_GUESTS_ON_TIMER);
        d.UserClicked(fw::kIdOk);
        return fw::kIdOk;
    });
    guests.DoModal();
    EXPECT_EQ(guests.m_bSetOnTimer, 1);
    EXPECT_EQ(game.At32(0, kCash), 10000u);
    EXPECT_EQ(game.MessagesStarted(), 0);  // silent under the timer option
}

// One box is clicked per pass and then all ten fields are compared, so a box tied to the wrong
// field shows up both in its own field and in the one it changed.
TEST(GuestOptionsDialog, EachBoxFollowsItsOwnField) {
    const std::pair<int, std::int32_t CGuestOptionsDlg::*> boxes[] = {
        {IDC_MAKE_HAPPY, &CGuestOptionsDlg::m_bMakeHappy},
        {IDC_MAKE_ENERGETIC, &CGuestOptionsDlg::m_bMakeEnergetic},
        {IDC_REDUCE_HUNGER, &CGuestOptionsDlg::m_bReduceHunger},
        {IDC_REDUCE_THIRST, &CGuestOptionsDlg::m_bReduceThirst},
        {IDC_REDUCE_BATHROOM, &CGuestOptionsDlg::m_bReduceBathroom},
        {IDC_GUESTS_ON_TIMER, &CGuestOptionsDlg::m_bSetOnTimer},
        {IDC_REDUCE_NAUSEA, &CGuestOptionsDlg::m_bReduceNausea},
        {IDC_MAKE_RICH, &CGuestOptionsDlg::m_bMakeRich},
        {IDC_MAKE_MACHO, &CGuestOptionsDlg::m_bMakeMacho},
        {IDC_MAKE_PATIENT, &CGuestOptionsDlg::m_bMakePatient},
    };
    GuestFixture game;
    for (const auto& [id, field] : boxes) {
        SCOPED_TRACE(id);
        CGuestOptionsDlg guests;
        // The copy id = id is there because lambdas could not capture a structured binding before
        // C++20.
        game.ui.QueueDialogScript([&, id = id](fw::Dialog& d) {
            d.UserClicked(id);
            return fw::kIdCancel;
        });
        guests.DoModal();
        for (const auto& [otherId, other] : boxes) {
            EXPECT_EQ(guests.*other, otherId == id ? 1 : 0) << otherId;
        }
    }
}

}  // namespace
}  // namespace vextor
