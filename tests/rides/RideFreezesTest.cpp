// Frozen ride values written back by the idle heartbeat.
#include <gtest/gtest.h>

#include "RideFixture.h"
#include "rides/RideOptionsDlg.h"

namespace vextor {
namespace {

using testing::RideFixture;

// Freezes are set through the dialog as a user does: choose the ride, tick, Modify.
class FrozenRides : public RideFixture {
public:
    FrozenRides() {
        SetValue(0x0000, 2, 1000);
        PutRide(2, 5);   // ride
        PutRide(4, 36);  // bathroom
        PutRide(6, 13);  // ride
    }
    // Freezes excitement (and age) of the ride in list row `row` at the given values.
    void Freeze(int row, int excitement, int age) {
        ui.QueueDialogScript([=](fw::Dialog& d) {
            d.UserSelected(IDC_RIDE_LIST, row);
            d.UserClicked(IDC_FREEZE_EXCITEMENT);
            d.UserClicked(IDC_FREEZE_AGE);
            d.UserScrolled(IDC_EXCITEMENT, excitement);
            d.UserScrolled(IDC_RIDE_AGE, age);
            d.UserClicked(fw::kIdOk);
            return fw::kIdOk;
        });
        dialog.DoModal();
    }
    CRideOptionsDlg dialog;
};

TEST(ReapplyRideFreezes, WritesFrozenRidesOnlyAndPassesOverOtherClassesAndFreeSlots) {
    FrozenRides game;
    game.Freeze(0, 700, 2);  // slot 2
    game.Freeze(1, 300, 0);  // slot 4, the bathroom: frozen, but never applied
    ASSERT_EQ(game.dialog.m_bFreezeActive, 1);
    // The game drifts; the bathroom and a ride built later in a frozen free slot too.
    game.Set(2, 0xF0, 2, 650);
    game.Set(4, 0xF0, 2, 111);
    game.SetValue(0x0000, 2, 1016);
    game.host.ClearTransfers();
    game.dialog.ReapplyRideFreezes();
    EXPECT_EQ(game.Get(2, 0xF0, 2), 700u);
    EXPECT_EQ(game.Get(2, 0x130, 2), 1016u - 16u);  // age 2 at today's date
    EXPECT_EQ(game.Get(4, 0xF0, 2), 111u);
    EXPECT_EQ(game.Get(6, 0xF0, 2), 0u);
    EXPECT_EQ(game.host.ReadCount(), 2u);  // the table and the date
    EXPECT_EQ(game.GameWrites().size(), 2u);
    EXPECT_EQ(game.dialog.m_bFreezeActive, 1);
    // Nothing drifted: nothing to send.
    game.host.ClearTransfers();
    game.dialog.ReapplyRideFreezes();
    EXPECT_TRUE(game.GameWrites().empty());
    EXPECT_TRUE(game.ui.Boxes().empty());
}

TEST(ReapplyRideFreezes, AFailedWriteOrAGameThatWentAwayEndsTheFreeze) {
    {
        FrozenRides game;
        game.Freeze(0, 700, 2);
        game.Freeze(2, 800, 1);
        game.Set(2, 0xF0, 2, 1);
        game.Set(6, 0xF0, 2, 1);
        game.host.ClearTransfers();
        game.host.FailWriteNumber(1);
        game.dialog.ReapplyRideFreezes();
        EXPECT_EQ(game.GameWrites().size(), 1u);  // stopped at the refusal
        EXPECT_EQ(game.Get(6, 0xF0, 2), 1u);
        EXPECT_EQ(game.BoxesCaptioned("Error"), 1);
        EXPECT_EQ(game.dialog.m_bFreezeActive, 0);
    }
    {
        FrozenRides game;
        game.Freeze(0, 700, 2);
        game.host.RemoveWindow();
        game.dialog.ReapplyRideFreezes();
        EXPECT_EQ(game.BoxesCaptioned("Warning"), 1);
        EXPECT_EQ(game.dialog.m_bFreezeActive, 0);
    }
    {
        FrozenRides game;
        game.Freeze(0, 700, 2);
        game.host.ClearTransfers();
        game.host.FailReadNumber(1);  // the table cannot be read
        game.dialog.ReapplyRideFreezes();
        EXPECT_TRUE(game.GameWrites().empty());
        EXPECT_EQ(game.BoxesCaptioned("Error"), 1);
        EXPECT_EQ(game.dialog.m_bFreezeActive, 0);
    }
}

TEST(ReapplyRideFreezes, FlagsCopiedToEveryRecordReachOnlyTheRideClassSlots) {
    FrozenRides game;
    game.ui.QueueDialogScript([](fw::Dialog& d) {
        d.UserSelected(IDC_RIDE_LIST, 0);
        d.UserClicked(IDC_FREEZE_NAUSEA);
        d.UserClicked(IDC_APPLY_TO_ALL);
        d.UserScrolled(IDC_NAUSEA, 444);
        d.UserClicked(fw::kIdOk);
        return fw::kIdOk;
    });
    game.dialog.DoModal();
    for (int slot = 0; slot < 255; ++slot) {
        game.Set(slot, 0xF4, 2, 1);
    }
    game.dialog.ReapplyRideFreezes();
    for (int slot = 0; slot < 255; ++slot) {
        EXPECT_EQ(game.Get(slot, 0xF4, 2), slot == 2 || slot == 6 ? 444u : 1u) << slot;
    }
}

TEST(ReapplyRideFreezes, ModifyWithoutFlagsEndsTheFreeze) {
    FrozenRides game;
    game.Freeze(0, 700, 2);
    ASSERT_EQ(game.dialog.m_bFreezeActive, 1);
    game.Freeze(0, 700, 2);  // the two clicks untick both boxes again
    EXPECT_EQ(game.dialog.m_bFreezeActive, 0);
}

}  // namespace
}  // namespace vextor
