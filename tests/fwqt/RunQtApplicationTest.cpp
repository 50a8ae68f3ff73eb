/*
 * Runs whole application lifetimes through RunQtApplication and checks the exit code, the calls
 * made on the application and the clean-up afterwards. A scripted application counts its start,
 * idle and exit calls and queues an action for when the event loop is running. That action ends
 * the run by quitting, by closing the main window, or by quitting while a dialog is open. Since
 * the run blocks, the checks on its outcome come after it returns.
 */
#include "fw/qt/QtHost.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QMainWindow>
#include <QTimer>

#include <functional>

#include "fw/Dialog.h"
#include "fw/FrameWindow.h"
#include "fw/UiHost.h"
#include "fw/qt/QtUiHost.h"
#include "fwqt/QtTestSupport.h"

namespace vextor::fw::qt {
namespace {

// An application whose start-up shows a frame (or fails), then plays `afterStart`.
class ScriptedApp : public App {
public:
    bool InitInstance() override {
        ++inits;
        // Looked up during start-up because the Qt host is only current while the run lasts.
        hostWasQt = dynamic_cast<QtUiHost*>(&Ui()) != nullptr;
        // Leaves before the frame is shown, so a failed start has no window to clean up.
        if (!startOk) {
            return false;
        }
        frame.caption = "Scripted";
        frame.geometry = {0, 0, 300, 45};
        Ui().ShowFrame(frame);
        if (afterStart) {
            // A zero delay puts the action off until events are processed, so it plays after
            // InitInstance has returned and not in the middle of start-up.
            QTimer::singleShot(0, afterStart);
        }
        return true;
    }
    bool OnIdle(long) override {
        ++idles;
        return true;
    }
    int ExitInstance() override {
        ++exits;
        // Differs from the 1 of a failed start, so the tests can tell which path gave the code.
        return 5;
    }

    bool startOk = true;
    std::function<void()> afterStart;
    FrameWindow frame;
    bool hostWasQt = false;
    int inits = 0, exits = 0, idles = 0;
};

// Hidden main windows are passed over, because a closed one may still exist while it waits for
// deletion.
QMainWindow* VisibleMainWindow() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* main = qobject_cast<QMainWindow*>(w); main && main->isVisible()) {
            return main;
        }
    }
    return nullptr;
}

class RunQtApplicationTest : public ::testing::Test {
protected:
    void SetUp() override { fwqt_test::QtApp(); }
    int Run(ScriptedApp& app) {
        // Static because Qt needs argc and argv to stay valid for as long as a QApplication uses
        // them.
        static int argc = 1;
        static char name[] = "fwqt_tests";
        static char* argv[] = {name, nullptr};
        return RunQtApplication(app, argc, argv);
    }
};

// A failed start gives 1 and skips ExitInstance, as that call is paired with a successful start
// only.
TEST_F(RunQtApplicationTest, FailedStartEndsWithoutAWindow) {
    ScriptedApp app;
    app.startOk = false;
    UiHost* before = &Ui();
    EXPECT_EQ(Run(app), 1);
    EXPECT_EQ(app.inits, 1);
    EXPECT_EQ(app.exits, 0);
    EXPECT_TRUE(app.hostWasQt);
    EXPECT_EQ(VisibleMainWindow(), nullptr);
    EXPECT_EQ(&Ui(), before) << "the previous host is back";
}

TEST_F(RunQtApplicationTest, QuitAndClosingTheWindowEndTheRunAlike) {
    struct Case {
        const char* name;
        std::function<void(ScriptedApp&)> end;
    };
    const Case cases[] = {
        {"App::Quit", [](ScriptedApp& app) { app.Quit(); }},
        {"closing the main window",
         [](ScriptedApp&) {
             QMainWindow* main = VisibleMainWindow();
             ASSERT_NE(main, nullptr);
             main->close();
         }},
    };
    // Each way of ending gets a fresh application, so the counters start from zero.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedApp app;
        bool windowShown = false;
        // Capturing by reference works because Run does not return until the action has ended the
        // run.
        app.afterStart = [&] {
            windowShown = VisibleMainWindow() != nullptr;
            // Let the idle hook run once before the end.
            QTimer::singleShot(50, [&] { c.end(app); });
        };
        EXPECT_EQ(Run(app), 5) << "the run gives ExitInstance's code";
        EXPECT_TRUE(windowShown);
        EXPECT_EQ(app.exits, 1);
        EXPECT_GE(app.idles, 1);
        EXPECT_EQ(VisibleMainWindow(), nullptr);
    }
}

TEST_F(RunQtApplicationTest, QuitFromInsideARunningDialogEndsTheRunCleanly) {
    static const DialogTemplate t{901,
                                  "Open",
                                  {0, 0, 100, 40},
                                  true,
                                  true,
                                  "MS Sans Serif",
                                  8,
                                  {{ControlKind::DefPushButton, kIdOk, "OK", {10, 10, 40, 14}}}};
    ScriptedApp app;
    Dialog dialog(t);
    int result = 0;
    app.afterStart = [&] {
        // Armed before DoModal, which blocks: the timer then fires inside the dialog's own loop,
        // so the quit has to end both loops.
        QTimer::singleShot(50, [&] { app.Quit(); });
        result = dialog.DoModal();
    };
    EXPECT_EQ(Run(app), 5);
    // DoModal has to return before the run can, so the result is already set here.
    EXPECT_EQ(result, kIdCancel) << "a dialog cut short by the end of the run counts as cancelled";
    EXPECT_EQ(app.exits, 1);
    EXPECT_EQ(VisibleMainWindow(), nullptr);
}

}  // namespace
}  // namespace vextor::fw::qt
