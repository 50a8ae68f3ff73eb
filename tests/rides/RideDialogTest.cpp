// The ride options dialog without a display: the ride list, the spinner lists, the freeze
// boxes and Modify.
#include <gtest/gtest.h>

#include <functional>

#include "RideFixture.h"
#include "rides/RideOptionsDlg.h"

namespace vextor {
namespace {

using testing::RideFixture;
using Write = RideFixture::Write;

constexpr std::uint32_t kDate = 0x0000;

// Rides in slots 1 and 3 (slots 0 and 2 free), a shop in slot 5; the date counter at 800.
class RideDialog : public RideFixture {
public:
    RideDialog() {
        PutRide(1, 23, 1);  // Log Flume 1
        PutRide(3, 22, 2);  // Go Karts 2
        PutRide(5, 34, 1);  // Balloon Stall 1
        SetValue(kDate, 2, 800);
        Set(3, 0x01, 1, 35);
        Set(3, 0x04, 1, 12);
        Set(3, 0x78, 1, 4);
        Set(3, 0x79, 1, 2);
        Set(3, 0x80, 1, 40);
        Set(3, 0xF0, 2, 650);
        Set(3, 0xF2, 2, 420);
        Set(3, 0xF4, 2, 310);
        Set(3, 0x130, 2, 800 - 8 * 3);
    }
    // Opens the dialog and lets `user` act; the code the script ends with when it leaves the
    // dialog open is Cancel.
    void Open(std::function<void(CRideOptionsDlg&)> user) {
        ui.QueueDialogScript([user](fw::Dialog& d) {
            user(static_cast<CRideOptionsDlg&>(d));
            return fw::kIdCancel;
        });
        dialog.DoModal();
    }
    CRideOptionsDlg dialog;
};

TEST(RideOptionsTemplate, ControlsAndLists) {
    const fw::DialogTemplate& t = RideOptionsTemplate();
    EXPECT_EQ(t.id, 134);
    EXPECT_EQ(t.rect.width, 229);
    EXPECT_EQ(t.rect.height, 254);
    EXPECT_FALSE(t.titleBar);
    int spinners = 0, checks = 0, combos = 0;
    for (const auto& c : t.controls) {
        spinners += c.kind == fw::ControlKind::SpinnerList;
        checks += c.kind == fw::ControlKind::CheckBox;
        combos += c.kind == fw::ControlKind::ComboBox;
    }
    EXPECT_EQ(spinners, 7);
    EXPECT_EQ(checks, 5);
    EXPECT_EQ(combos, 3);
}

TEST(RideOptionsDialog, FillsEveryListAndMapsRowsToSlotsPastFreeSlots) {
    RideDialog game;
    game.Open([&](CRideOptionsDlg& d) {
        ASSERT_EQ(d.Control(IDC_RIDE_LIST).rows,
                  (std::vector<std::string>{"Log Flume 1", "Go Karts 2", "Balloon Stall 1"}));
        EXPECT_EQ(d.RowSlots(), (std::vector<int>{1, 3, 5}));
        EXPECT_EQ(d.Control(IDC_VEHICLE).rows.size(), 88u);
        EXPECT_EQ(d.Control(IDC_MODE).rows.size(), 33u);
        struct Row {
            int id, row;
            const char* text;
        };
        const Row rows[] = {
            {IDC_TRAINS, 12, "12"},         {IDC_CARS, 100, "100"},
            {IDC_LAUNCH_SPEED, 3, "6"},     {IDC_LAUNCH_SPEED, 4, "9"},
            {IDC_LAUNCH_SPEED, 254, "571"}, {IDC_EXCITEMENT, 0, "0.00"},
            {IDC_EXCITEMENT, 650, "6.50"},  {IDC_NAUSEA, 2000, "20.00"},
            {IDC_INTENSITY, 5, "0.05"},     {IDC_RIDE_AGE, 2000, "2000"},
        };
        for (const Row& r : rows) {
            EXPECT_EQ(d.Control(r.id).rows.at(static_cast<std::size_t>(r.row)), r.text) << r.id;
        }
        EXPECT_EQ(d.Control(IDC_LAUNCH_SPEED).rows.size(), 255u);
        EXPECT_EQ(d.Control(IDC_RIDE_AGE).rows.size(), 2001u);
        EXPECT_EQ(d.Control(IDC_EXCITEMENT).itemHeight, 15);
        for (int row = 0; row < 255; ++row) {
            EXPECT_EQ(d.Control(IDC_LAUNCH_SPEED).rows[static_cast<std::size_t>(row)],
                      std::to_string(LaunchSpeedText(row)));
        }
        // Choosing the second row edits slot 3, not slot 1.
        d.UserSelected(IDC_RIDE_LIST, 1);
        EXPECT_EQ(d.State().currentRide, 3);
        EXPECT_EQ(d.GetCurSel(IDC_VEHICLE), 35);
        EXPECT_EQ(d.GetCurSel(IDC_MODE), 12);
        EXPECT_EQ(d.GetTopIndex(IDC_TRAINS), 4);
        EXPECT_EQ(d.GetTopIndex(IDC_CARS), 2);
        EXPECT_EQ(d.GetTopIndex(IDC_LAUNCH_SPEED), 40);
        EXPECT_EQ(d.GetTopIndex(IDC_EXCITEMENT), 650);
        EXPECT_EQ(d.GetTopIndex(IDC_INTENSITY), 420);
        EXPECT_EQ(d.GetTopIndex(IDC_NAUSEA), 310);
        EXPECT_EQ(d.GetTopIndex(IDC_RIDE_AGE), 3);
    });
    EXPECT_TRUE(game.GameWrites().empty());  // Cancel writes nothing
}

TEST(RideOptionsDialog, GameNotRunningLeavesTheRideListEmptyAndModifyWritesNothing) {
    RideDialog game;
    game.host.RemoveWindow();
    game.Open([&](CRideOptionsDlg& d) {
        EXPECT_TRUE(d.Control(IDC_RIDE_LIST).rows.empty());
        EXPECT_EQ(d.Control(IDC_EXCITEMENT).rows.size(), 2001u);
        d.UserClicked(fw::kIdOk);
    });
    EXPECT_EQ(game.BoxesCaptioned("Warning"), 2);  // at opening and at Modify
    EXPECT_TRUE(game.GameWrites().empty());
}

TEST(RideOptionsDialog, PrefixSearchFromTheRowAfterTheCurrentOneAnyCaseWrapping) {
    RideDialog game;
    game.PutRide(7, 23,
                 2);  // Log Flume 2: rows Log Flume 1, Go Karts 2, Balloon Stall 1, Log Flume 2
    game.Open([&](CRideOptionsDlg& d) {
        d.UserEditedText(IDC_RIDE_LIST, "lOG");
        EXPECT_EQ(d.State().currentRide, 1);  // no ride yet: from the first row
        EXPECT_EQ(d.GetCurSel(IDC_RIDE_LIST), 0);
        d.UserEditedText(IDC_RIDE_LIST, "log");
        EXPECT_EQ(d.State().currentRide, 7);  // the next match after the current row
        d.UserEditedText(IDC_RIDE_LIST, "Log F");
        EXPECT_EQ(d.State().currentRide, 1);  // wraps to the top
        d.UserEditedText(IDC_RIDE_LIST, "Zebra");
        EXPECT_EQ(d.State().currentRide, 1);                     // no match: nothing changes
        d.UserEditedText(IDC_RIDE_LIST, "go karts 2 and more");  // only 9 characters count
        EXPECT_EQ(d.State().currentRide, 3);
        EXPECT_EQ(d.GetTopIndex(IDC_EXCITEMENT), 650);  // the found ride is loaded at once
        // Vehicle: the search starts after the current vehicle code (35 "Go Karts").
        d.UserEditedText(IDC_VEHICLE, "steel");
        EXPECT_EQ(d.GetCurSel(IDC_VEHICLE), 55);
        d.UserEditedText(IDC_VEHICLE, "STEEL R");
        EXPECT_EQ(d.GetCurSel(IDC_VEHICLE), 0);
        d.UserEditedText(IDC_MODE, "race");
        EXPECT_EQ(d.GetCurSel(IDC_MODE), 12);
        d.UserEditedText(IDC_MODE, "");
        EXPECT_EQ(d.GetCurSel(IDC_MODE), 12);
    });
}

TEST(RideOptionsDialog, ModifyWritesTheNineFieldsInOrderThenConfirms) {
    RideDialog game;
    game.Open([&](CRideOptionsDlg& d) {
        d.UserSelected(IDC_RIDE_LIST, 1);
        d.UserSelected(IDC_VEHICLE, 19);
        d.UserScrolled(IDC_TRAINS, 12);
        d.UserScrolled(IDC_LAUNCH_SPEED, 254);
        d.UserScrolled(IDC_EXCITEMENT, 2000);
        d.UserScrolled(IDC_RIDE_AGE, 10);
        game.host.ClearTransfers();
        d.UserClicked(fw::kIdOk);
        EXPECT_TRUE(d.IsEnded());
    });
    const std::uint32_t r = RideFixture::Field(3, 0);
    const std::vector<Write> expected = {
        {game.At(r + 0x01), 1, true}, {game.At(r + 0x04), 1, true}, {game.At(r + 0x78), 1, true},
        {game.At(r + 0x79), 1, true}, {game.At(r + 0x80), 2, true}, {game.At(r + 0xF0), 2, true},
        {game.At(r + 0xF2), 2, true}, {game.At(r + 0xF4), 2, true}, {game.At(r + 0x130), 2, true},
    };
    EXPECT_EQ(game.GameWrites(), expected);
    EXPECT_EQ(game.Get(3, 0x01, 1), 19u);
    EXPECT_EQ(game.Get(3, 0x78, 1), 12u);
    EXPECT_EQ(game.Get(3, 0x80, 2), 254u);
    EXPECT_EQ(game.Get(3, 0xF0, 2), 2000u);
    EXPECT_EQ(game.Get(3, 0xF2, 2), 420u);
    EXPECT_EQ(game.Get(3, 0x130, 2), 800u - 80u);
    EXPECT_EQ(game.MessageText(), "Ride Modified");
    EXPECT_EQ(game.dialog.State().freezes[3].excitement, 2000);
    EXPECT_EQ(game.dialog.State().freezes[3].age, 10);
}

TEST(RideOptionsDialog, ModifyStopsAtTheFailedWriteAndKeepsTheFreezeTableAsItWas) {
    for (std::size_t failing = 1; failing <= 9; ++failing) {
        RideDialog game;
        game.Open([&](CRideOptionsDlg& d) {
            d.UserSelected(IDC_RIDE_LIST, 1);
            d.UserClicked(IDC_FREEZE_NAUSEA);
            d.UserScrolled(IDC_EXCITEMENT, 700);
            game.host.ClearTransfers();
            game.host.FailWriteNumber(failing);
            d.UserClicked(fw::kIdOk);
        });
        const auto writes = game.GameWrites();
        ASSERT_EQ(writes.size(), failing) << failing;
        EXPECT_FALSE(writes.back().ok);
        EXPECT_EQ(game.BoxesCaptioned("Error"), 1) << failing;
        EXPECT_EQ(game.MessagesStarted(), 0) << failing;
        EXPECT_EQ(game.dialog.State().freezes[3].excitement, 0) << failing;
        EXPECT_EQ(game.dialog.m_bFreezeActive, 0) << failing;
    }
}

TEST(RideOptionsDialog, ModifyWithoutARideWritesNothingAndShowsNothing) {
    RideDialog game;
    game.Open([&](CRideOptionsDlg& d) {
        d.UserScrolled(IDC_EXCITEMENT, 700);
        d.UserClicked(fw::kIdOk);
    });
    EXPECT_TRUE(game.GameWrites().empty());
    EXPECT_EQ(game.MessagesStarted(), 0);
}

// A value read from the game that its list cannot show is written back as it was unless the
// user scrolled that list.
TEST(RideOptionsDialog, UntouchedFieldsWithoutARowKeepTheirValue) {
    RideDialog game;
    game.Set(3, 0x78, 1, 13);      // 13 trains
    game.Set(3, 0x80, 1, 255);     // launch speed without a row
    game.Set(3, 0xF0, 2, 2150);    // excitement above 20.00
    game.Set(3, 0xF4, 2, 0xFFFF);  // nausea 0xFFFF
    game.Set(3, 0x130, 2, 830);    // built after the date counter: age -3
    game.Set(3, 0x01, 1, 90);      // vehicle code past the table
    game.Open([&](CRideOptionsDlg& d) {
        d.UserSelected(IDC_RIDE_LIST, 1);
        EXPECT_EQ(d.GetCurSel(IDC_VEHICLE), -1);
        d.UserScrolled(IDC_NAUSEA, 500);  // the user did move this one
        d.UserClicked(fw::kIdOk);
    });
    EXPECT_EQ(game.Get(3, 0x78, 1), 13u);
    EXPECT_EQ(game.Get(3, 0x80, 2), 255u);
    EXPECT_EQ(game.Get(3, 0xF0, 2), 2150u);
    EXPECT_EQ(game.Get(3, 0xF4, 2), 500u);
    EXPECT_EQ(game.Get(3, 0x130, 2), 830u);
    EXPECT_EQ(game.Get(3, 0x01, 1), 90u);
    EXPECT_EQ(game.Get(3, 0xF2, 2), 420u);
}

TEST(RideOptionsDialog, FreezeBoxesWaitForARideAndTheirClicksOutliveCancel) {
    RideDialog game;
    game.Open([&](CRideOptionsDlg& d) {
        for (int id : {IDC_FREEZE_EXCITEMENT, IDC_FREEZE_INTENSITY, IDC_FREEZE_NAUSEA,
                       IDC_FREEZE_AGE, IDC_APPLY_TO_ALL}) {
            EXPECT_FALSE(d.Control(id).enabled) << id;
            d.UserClicked(id);  // refused while no ride is current
        }
        d.UserSelected(IDC_RIDE_LIST, 1);
        for (int id : {IDC_FREEZE_EXCITEMENT, IDC_FREEZE_INTENSITY, IDC_FREEZE_NAUSEA,
                       IDC_FREEZE_AGE, IDC_APPLY_TO_ALL}) {
            EXPECT_TRUE(d.Control(id).enabled) << id;
        }
        d.UserClicked(IDC_FREEZE_EXCITEMENT);
        d.UserClicked(IDC_APPLY_TO_ALL);  // copies slot 3's flags to every record
        d.UserClicked(IDC_FREEZE_AGE);    // afterwards: slot 3 only
    });
    const auto& freezes = game.dialog.State().freezes;
    EXPECT_EQ(game.dialog.m_bApplyToAll, 1);
    for (int slot : {0, 3, 200, 254}) {
        EXPECT_NE(freezes[static_cast<std::size_t>(slot)].freezeExcitement, 0) << slot;
        EXPECT_EQ(freezes[static_cast<std::size_t>(slot)].freezeAge != 0, slot == 3) << slot;
    }
    EXPECT_EQ(game.dialog.m_bFreezeActive, 0);  // only Modify recomputes it
    EXPECT_TRUE(game.GameWrites().empty());

    // The next opening: no ride, unticked boxes, box 1060 as it was; unticking it clears all.
    game.Open([&](CRideOptionsDlg& d) {
        EXPECT_EQ(d.GetCheck(IDC_FREEZE_EXCITEMENT), 0);
        EXPECT_EQ(d.GetCheck(IDC_APPLY_TO_ALL), 1);
        EXPECT_EQ(d.State().currentRide, kNoRide);
        d.UserSelected(IDC_RIDE_LIST, 0);
        EXPECT_EQ(d.GetCheck(IDC_FREEZE_EXCITEMENT), 1);  // slot 1 got the copied flag
        d.UserClicked(IDC_APPLY_TO_ALL);
        EXPECT_EQ(d.GetCheck(IDC_FREEZE_EXCITEMENT), 1);  // still shown until another ride
    });
    for (const auto& f : game.dialog.State().freezes) {
        EXPECT_EQ(f.freezeExcitement | f.freezeIntensity | f.freezeNausea | f.freezeAge, 0);
    }
}

TEST(RideOptionsDialog, ModifyWithApplyToAllGivesEveryRecordTheValuesAndStartsTheFreeze) {
    RideDialog game;
    game.Open([&](CRideOptionsDlg& d) {
        d.UserSelected(IDC_RIDE_LIST, 1);
        d.UserClicked(IDC_FREEZE_INTENSITY);
        d.UserClicked(IDC_APPLY_TO_ALL);
        d.UserScrolled(IDC_INTENSITY, 999);
        d.UserClicked(fw::kIdOk);
    });
    for (const auto& f : game.dialog.State().freezes) {
        EXPECT_EQ(f.intensity, 999);
        EXPECT_EQ(f.excitement, 650);
        EXPECT_NE(f.freezeIntensity, 0);
    }
    EXPECT_EQ(game.dialog.m_bFreezeActive, 1);
}

}  // namespace
}  // namespace vextor
