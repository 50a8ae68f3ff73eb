// The Rides menu through the application: routing, the open/close captions and toggles, and
// the ride freezes on the idle heartbeat.
#include <gtest/gtest.h>

#include "RideFixture.h"
#include "app/HeartbeatFixture.h"
#include "app/VextorTrainerApp.h"
#include "app/resources/CommandIds.h"

namespace vextor {
namespace {

using testing::RideFixture;

// Runs the ride commands through a whole CVextorTrainerApp against an in-memory park and compares
// three outcomes: bytes in the ride table, the message text and the menu caption. Captions come
// from asking the app to update a command, with "(unchanged)" reported when no text was set.
// Dialog scripts and non-default warning answers are queued on the fixture before the command that
// uses them is dispatched. The timing test replaces the clock, so the heartbeat runs at chosen
// instants.
std::string Caption(CVextorTrainerApp& app, int id) {
    fw::CommandUI ui(id);
    app.UpdateCommandUI(ui);
    return ui.Text().value_or("(unchanged)");
}

class RideMenu : public ::testing::Test {
protected:
    // Slots 0 to 3 get one facility of each class, in the order ride, shop, dining, bathroom; the
    // Case rows of the toggle test refer to them by these slot numbers.
    RideMenu() {
        game.PutRide(0, 5);
        game.PutRide(1, 34);
        game.PutRide(2, 28);
        game.PutRide(3, 36);
    }
    // Declared before app, so the park exists while the app is constructed and outlives it on
    // destruction.
    RideFixture game;
    CVextorTrainerApp app;
};

TEST_F(RideMenu, EveryRidesItemIsHandled) {
    for (int id :
         {ID_MODIFY_RIDE_OPTIONS, ID_RIDES_FREE, ID_RIDES_10_MIN_INSPECTIONS, ID_RIDES_NEW,
          ID_OPEN_CLOSE_RIDES, ID_OPEN_CLOSE_SHOPS, ID_OPEN_CLOSE_DINING, ID_OPEN_CLOSE_BATHROOMS,
          ID_RIDES_RELIABLE, ID_REMOVE_HEIGHT_RESTRICTIONS, ID_ALL_RIDES_AND_ATTRACTIONS,
          ID_LIFT_HILL_SPEED_INCREASE, ID_LIFT_HILL_SPEED_DECREASE}) {
        EXPECT_TRUE(app.HasCommandHandler(id)) << id;
    }
    game.ui.QueueDialogScript([](fw::Dialog& d) {
        EXPECT_EQ(d.Template().id, 134);
        return fw::kIdCancel;
    });
    app.DispatchCommand(ID_MODIFY_RIDE_OPTIONS);
    EXPECT_EQ(game.ui.DialogsRun(), 1u);
}

TEST_F(RideMenu, OpenCloseCommandsFlipTheirToggleCaptionAndMessage) {
    struct Case {
        int id, slot;
        const char *openCaption, *closeCaption, *opened, *closed;
    };
    const Case cases[] = {
        {ID_OPEN_CLOSE_RIDES, 0, "Open All Rides", "Close All Rides", "All Rides Now Open",
         "All Rides Now Closed"},
        {ID_OPEN_CLOSE_SHOPS, 1, "Open All Shops", "Close All Shops", "All Shops Now Open",
         "All Shops Now Closed"},
        {ID_OPEN_CLOSE_DINING, 2, "Open All Dining Facilities", "Close All Dining Facilities",
         "Dining Facilities Now Open", "Dining Facilities Now Closed"},
        {ID_OPEN_CLOSE_BATHROOMS, 3, "Open All Bathrooms", "Close All Bathrooms",
         "All Bathrooms Now Open", "All Bathrooms Now Closed"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Caption(app, c.id), c.openCaption);
        app.DispatchCommand(c.id);  // rides: the warning is answered OK
        // The byte at 0x21 is 1 for open and 0 for closed. Each command is sent twice, so its
        // toggle ends the round where it began.
        EXPECT_EQ(game.Get(c.slot, 0x21, 1), 1u);
        EXPECT_EQ(game.MessageText(), c.opened);
        EXPECT_EQ(Caption(app, c.id), c.closeCaption);
        app.DispatchCommand(c.id);
        EXPECT_EQ(game.Get(c.slot, 0x21, 1), 0u);
        EXPECT_EQ(game.MessageText(), c.closed);
        EXPECT_EQ(Caption(app, c.id), c.openCaption);
    }
    EXPECT_EQ(game.BoxesCaptioned("Warning"), 1);  // only opening rides asks
    // Cancel at the warning: no message, the toggle stays.
    game.ui.QueueAnswer(fw::MsgResult::Cancel);
    // Blanks the message left by the last round of the loop; an empty text after the cancelled
    // command then shows that it wrote none.
    game.SetValue(0x1F4345, 1, 0);
    app.DispatchCommand(ID_OPEN_CLOSE_RIDES);
    EXPECT_EQ(game.Get(0, 0x21, 1), 0u);
    EXPECT_EQ(game.MessageText(), "");
    EXPECT_EQ(Caption(app, ID_OPEN_CLOSE_RIDES), "Open All Rides");
}

TEST_F(RideMenu, TheHeartbeatReappliesRideFreezesAboutOnceASecond) {
    testing::FakeTickClock clock;
    g_game.Connect(false);
    g_game.SetInitialised(1);
    game.ui.QueueDialogScript([](fw::Dialog& d) {
        d.UserSelected(IDC_RIDE_LIST, 0);
        d.UserClicked(IDC_FREEZE_EXCITEMENT);
        d.UserScrolled(IDC_EXCITEMENT, 777);
        d.UserClicked(fw::kIdOk);
        return fw::kIdOk;
    });
    app.OnIdle(0);  // the first call sets the task times
    app.DispatchCommand(ID_MODIFY_RIDE_OPTIONS);
    ASSERT_EQ(app.m_rideOptions.m_bFreezeActive, 1);
    game.Set(0, 0xF0, 2, 100);
    clock.now = 1000;
    app.OnIdle(0);
    EXPECT_EQ(game.Get(0, 0xF0, 2), 100u);  // not more than 1000 ms yet
    clock.now = 1001;
    app.OnIdle(0);
    EXPECT_EQ(game.Get(0, 0xF0, 2), 777u);
    game.Set(0, 0xF0, 2, 100);
    // The write at 1001 began a new interval: 1500 is only 499 ms later and too early, while 2100
    // is 1099 ms later and due.
    clock.now = 1500;
    app.OnIdle(0);
    EXPECT_EQ(game.Get(0, 0xF0, 2), 100u);
    clock.now = 2100;
    app.OnIdle(0);
    EXPECT_EQ(game.Get(0, 0xF0, 2), 777u);
}

}  // namespace
}  // namespace vextor
