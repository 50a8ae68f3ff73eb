/*
 * Checks the command map and the quit and current-app behaviour of App through a minimal subclass.
 * Handlers are registered by command number, then run by dispatching that number or by passing a
 * CommandUI through the app, which fills in the item's state.
 */
#include <gtest/gtest.h>

#include <vector>

#include "fw/App.h"

namespace vextor::fw {
namespace {

class TestApp : public App {
public:
    bool InitInstance() override { return true; }
};

TEST(AppCommandMapTest, DispatchRunsTheMappedHandlerOnly) {
    TestApp app;
    std::vector<int> ran;
    app.OnCommand(100, [&] { ran.push_back(100); });
    app.OnCommand(101, [&] { ran.push_back(101); });
    app.OnCommand(102, nullptr);  // an empty handler is no handler
    EXPECT_TRUE(app.DispatchCommand(101));
    EXPECT_TRUE(app.DispatchCommand(100));
    EXPECT_FALSE(app.DispatchCommand(102));
    EXPECT_FALSE(app.DispatchCommand(103));
    EXPECT_EQ(ran, (std::vector<int>{101, 100}));
    EXPECT_FALSE(app.HasCommandHandler(102));
}

TEST(AppCommandMapTest, ItemsWithoutAHandlerAreGrayedAndStateHandlersRun) {
    TestApp app;
    int toggle = 1;
    app.OnCommand(200, [] {});
    // The handler reads `toggle` by reference when the update runs; 1 gives a checked item.
    app.OnUpdateCommandUI(200, [&](CommandUI& ui) { ui.SetCheck(toggle == 1); });
    app.OnUpdateCommandUI(201, [](CommandUI& ui) { ui.SetText("Renamed"); });

    CommandUI handled(200);
    app.UpdateCommandUI(handled);
    EXPECT_EQ(handled.Enabled(), true);
    EXPECT_EQ(handled.Check(), true);
    EXPECT_FALSE(handled.Text().has_value());

    // 201 has a state handler but no command handler, so its text changes while the item stays
    // grayed.
    CommandUI unhandled(201);
    app.UpdateCommandUI(unhandled);
    EXPECT_EQ(unhandled.Enabled(), false);
    EXPECT_EQ(unhandled.Text(), "Renamed");
    EXPECT_FALSE(unhandled.Check().has_value());

    CommandUI unknown(202);
    app.UpdateCommandUI(unknown);
    EXPECT_EQ(unknown.Enabled(), false);
}

TEST(AppTest, QuitTellsTheHostAndCurrentIsTheNewestApp) {
    TestApp outer;
    {
        TestApp inner;
        EXPECT_EQ(App::Current(), &inner);
    }
    // The end of the newest app leaves no current one; `outer` is alive but does not take the
    // place back.
    EXPECT_EQ(App::Current(), nullptr);
    int told = 0;
    outer.SetQuitListener([&] { ++told; });
    outer.Quit();
    EXPECT_TRUE(outer.QuitRequested());
    EXPECT_EQ(told, 1);
}

}  // namespace
}  // namespace vextor::fw
