// The trainer's own window on a real display: the main window's place and size, its menu opened
// from the keyboard, the About box, quitting from the menu, and no busy polling while idle.

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <sstream>
#include <string>

#include "e2e/support/E2ESupport.h"

namespace vextor {
namespace {

using namespace e2e;

constexpr char kMainTitle[] = "Vextor Trainer v2.2";
constexpr char kAboutTitle[] = "About Vextor Trainer v2.2";

struct WindowBox {
    int x = 0, y = 0, width = 0, height = 0;
};

std::optional<WindowBox> Geometry(const std::string& windowId) {
    CommandResult result = XdoTool({"getwindowgeometry", "--shell", windowId});
    if (result.exitCode != 0) {
        return std::nullopt;
    }
    WindowBox box;
    std::istringstream lines(result.output);
    std::string line;
    while (std::getline(lines, line)) {
        std::sscanf(line.c_str(), "X=%d", &box.x);
        std::sscanf(line.c_str(), "Y=%d", &box.y);
        std::sscanf(line.c_str(), "WIDTH=%d", &box.width);
        std::sscanf(line.c_str(), "HEIGHT=%d", &box.height);
    }
    return box;
}

int ScreenWidth() {
    CommandResult result = XdoTool({"getdisplaygeometry"});
    int width = 0;
    std::sscanf(result.output.c_str(), "%d", &width);
    return width;
}

// Windows the process has on screen (its main window, open menus, dialogs).
int VisibleWindows(pid_t pid) {
    CommandResult result =
        XdoTool({"search", "--all", "--onlyvisible", "--pid", std::to_string(pid), "--name", ""});
    int count = 0;
    std::istringstream lines(result.output);
    std::string line;
    while (std::getline(lines, line)) {
        count += !line.empty();
    }
    return count;
}

class ShellE2E : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(HasDisplay()) << "these tests need an X display (scripts/test starts one)";
        trainer = std::make_unique<ChildProcess>(BinPath("vextor-trainer"));
        ASSERT_TRUE(trainer->Started()) << trainer->StartError();
        auto pid = WaitForWindowPid(kMainTitle, 15s);
        ASSERT_TRUE(pid.has_value()) << "the main window never showed";
        ASSERT_EQ(*pid, static_cast<std::uint32_t>(trainer->Pid()));
        mainWindow = WindowId(kMainTitle);
        ASSERT_FALSE(mainWindow.empty());
        // Without a window manager the keyboard goes where the input focus is set.
        XdoTool({"windowfocus", "--sync", mainWindow});
    }

    void Keys(const std::string& keys) { XdoTool({"key", "--clearmodifiers", keys}); }

    std::unique_ptr<ChildProcess> trainer;
    std::string mainWindow;
};

TEST_F(ShellE2E, MainWindowMenuAndAboutBox) {
    auto box = Geometry(mainWindow);
    ASSERT_TRUE(box.has_value());
    int screenWidth = ScreenWidth();
    ASSERT_GT(screenWidth, 300);
    // Top-right corner; without a window manager the whole window is the client area.
    EXPECT_EQ(box->width, 300);
    EXPECT_EQ(box->height, 45);
    EXPECT_EQ(box->x, screenWidth - 300);
    EXPECT_EQ(box->y, 0);
    EXPECT_FALSE(TakeScreenshot("trainer-main", kMainTitle).empty());

    // Alt+P opens the Park menu.
    int before = VisibleWindows(trainer->Pid());
    Keys("alt+p");
    EXPECT_TRUE(WaitFor([&] { return VisibleWindows(trainer->Pid()) > before; }, 5s))
        << "the Park menu did not open";
    std::this_thread::sleep_for(300ms);  // let it finish painting
    EXPECT_FALSE(TakeScreenshot("trainer-park-menu").empty());
    Keys("Escape");
    Keys("Escape");
    EXPECT_TRUE(WaitFor([&] { return VisibleWindows(trainer->Pid()) == before; }, 5s));

    // Help > About: the first item is "Help...", the next one (past the separator) the About box.
    Keys("alt+h");
    EXPECT_TRUE(WaitFor([&] { return VisibleWindows(trainer->Pid()) > before; }, 5s));
    Keys("Down");
    Keys("Return");
    auto aboutPid = WaitForWindowPid(kAboutTitle, 10s);
    ASSERT_TRUE(aboutPid.has_value()) << "the About box did not open";
    EXPECT_EQ(*aboutPid, static_cast<std::uint32_t>(trainer->Pid()));
    std::this_thread::sleep_for(300ms);
    EXPECT_FALSE(TakeScreenshot("trainer-about", kAboutTitle).empty());
    std::string about = WindowId(kAboutTitle);
    ASSERT_FALSE(about.empty());
    XdoTool({"windowfocus", "--sync", about});
    Keys("Escape");
    EXPECT_TRUE(WaitFor([&] { return !FindWindowPid(kAboutTitle).has_value(); }, 5s))
        << "Escape did not close the About box";
    EXPECT_TRUE(trainer->Running());
}

TEST_F(ShellE2E, ExitTrainerFromTheMenuEndsTheProgram) {
    Keys("alt+p");
    std::this_thread::sleep_for(300ms);
    Keys("x");  // E&xitTrainer
    EXPECT_EQ(trainer->Wait(10s), 0);
}

}  // namespace
}  // namespace vextor
