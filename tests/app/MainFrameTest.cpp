/*
 * Checks the main window that the application builds in InitInstance: its place, its frame style,
 * what its view paints, and the state of the application after idle calls and the About command.
 * Each test makes a GameFixture first and the app second, then reads the frame back through the
 * fixture's ui. The frame and its view are reached only after InitInstance has succeeded, which is
 * why that call is an ASSERT and not an EXPECT.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/VextorTrainerApp.h"
#include "app/resources/Menu.h"
#include "fw/FrameWindow.h"
#include "gamelink/GameFixture.h"

namespace vextor {
namespace {

// The left edge is the screen width less the window's 300 pixels, but not below zero: 1920 gives
// 1620, while 200 would give -100 and is held at 0.
TEST(MainFrameTest, TheWindowSitsInTheTopRightCornerOfThePrimaryScreen) {
    struct Case {
        int screenWidth;
        int x;
    };
    for (const Case& c : {Case{1920, 1620}, Case{1024, 724}, Case{300, 0}, Case{200, 0}}) {
        testing::GameFixture game;
        // Set before InitInstance, which places the window.
        game.ui.SetScreenWidth(c.screenWidth);
        CVextorTrainerApp app;
        ASSERT_TRUE(app.InitInstance());
        fw::FrameWindow* frame = game.ui.Frame();
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(app.MainFrame(), frame);
        EXPECT_EQ(frame->geometry.x, c.x) << c.screenWidth;
        EXPECT_EQ(frame->geometry.y, 0);
        EXPECT_EQ(frame->geometry.width, 300);
        EXPECT_EQ(frame->geometry.height, 45);
    }
}

TEST(MainFrameTest, CaptionStyleMenuAndIcon) {
    testing::GameFixture game;
    CVextorTrainerApp app;
    ASSERT_TRUE(app.InitInstance());
    fw::FrameWindow* frame = game.ui.Frame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->caption, "Vextor Trainer v2.2");
    EXPECT_TRUE(frame->style.caption);
    EXPECT_TRUE(frame->style.systemMenu);
    EXPECT_TRUE(frame->style.sizingBorder);
    EXPECT_TRUE(frame->style.minimizeBox);
    EXPECT_FALSE(frame->style.maximizeBox);
    // Compares addresses, so MainMenu has to return the same object at each call.
    EXPECT_EQ(frame->menu, &MainMenu());
    EXPECT_EQ(frame->iconResource, "icon128");
    ASSERT_NE(frame->view, nullptr);
}

class RecordingPaint : public fw::PaintContext {
public:
    struct Call {
        std::string bitmap;
        fw::PixelRect source, target;
    };
    bool StretchBitmap(const std::string& bitmap, fw::PixelRect source,
                       fw::PixelRect target) override {
        calls.push_back({bitmap, source, target});
        return false;  // the picture is missing: painting goes on regardless
    }
    std::vector<Call> calls;
};

// The paint context reports failure each time, and the second paint must still ask for the
// picture. The 250 by 250 source goes to 680 by 400, larger than the window and not in proportion.
TEST(MainFrameTest, TheViewPaintsThePictureStretchedOnEveryPaint) {
    testing::GameFixture game;
    CVextorTrainerApp app;
    ASSERT_TRUE(app.InitInstance());
    RecordingPaint dc;
    game.ui.Frame()->view->OnPaint(dc);
    game.ui.Frame()->view->OnPaint(dc);
    ASSERT_EQ(dc.calls.size(), 2u);
    for (const RecordingPaint::Call& call : dc.calls) {
        EXPECT_EQ(call.bitmap, "bitmap138.png");
        EXPECT_EQ(call.source.x, 0);
        EXPECT_EQ(call.source.y, 0);
        EXPECT_EQ(call.source.width, 250);
        EXPECT_EQ(call.source.height, 250);
        EXPECT_EQ(call.target.x, 0);
        EXPECT_EQ(call.target.y, 0);
        EXPECT_EQ(call.target.width, 680);
        EXPECT_EQ(call.target.height, 400);
    }
}

TEST(MainFrameTest, IdleAlwaysAsksForMoreAndTheAboutBoxLeavesTheAppCurrent) {
    testing::GameFixture game;
    CVextorTrainerApp app;
    ASSERT_TRUE(app.InitInstance());
    EXPECT_TRUE(app.OnIdle(0));
    EXPECT_TRUE(app.OnIdle(5));
    app.DispatchCommand(57664);
    // The About dialog has opened and closed by now, and the current application must still be
    // this one.
    EXPECT_EQ(fw::App::Current(), &app);
}

}  // namespace
}  // namespace vextor
