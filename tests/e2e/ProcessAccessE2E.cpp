// The real process host against a stand-in game: a separate process with the game image's pages
// at 0x400000 and a window titled like the game's, found through the X server.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "e2e/helpers/FakeGame.h"
#include "e2e/support/E2ESupport.h"
#include "gamelink/GameProcess.h"
#include "platform/LinuxProcessHost.h"

namespace vextor {
namespace {

using namespace e2e;
namespace fg = e2e::fake_game;

std::vector<std::uint8_t> Pattern(std::uint32_t address, std::size_t size) {
    std::vector<std::uint8_t> out(size);
    for (std::size_t i = 0; i < size; ++i) {
        out[i] = fg::PatternByte(address + static_cast<std::uint32_t>(i));
    }
    return out;
}

bool IsPng(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    char signature[8] = {};
    in.read(signature, sizeof signature);
    return in && std::string(signature, 8) == "\x89PNG\r\n\x1a\n";
}

class ProcessAccessE2E : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(HasDisplay()) << "these tests need an X display (scripts/test starts one)";
        game = std::make_unique<ChildProcess>(HelperPath("fake_game"));
        ASSERT_TRUE(game->Started()) << game->StartError();
        ASSERT_TRUE(game->WaitForLine(fg::kReadyLine, 10s)) << "fake_game never got ready";
    }

    // Ends the stand-in and waits until it is gone.
    void EndGame() {
        game->Terminate();
        ASSERT_EQ(game->Wait(10s), 0);
    }

    std::unique_ptr<ChildProcess> game;
};

TEST_F(ProcessAccessE2E, FindsTheWindowOwnerIgnoringLetterCase) {
    // The helper's title is "RollerCoaster Tycoon"; the trainer asks for "Rollercoaster Tycoon".
    auto pid = WaitForWindowPid(kGameWindowTitle, 10s);
    ASSERT_TRUE(pid.has_value());
    EXPECT_EQ(*pid, static_cast<std::uint32_t>(game->Pid()));

    LinuxProcessHost host;
    for (const char* other : {"Rollercoaster Tycoon 2", "Rollercoaster", ""}) {
        EXPECT_FALSE(host.FindWindowProcess(other).has_value()) << other;
    }
    EXPECT_FALSE(TakeScreenshot("process_access_fake_game").empty());
}

TEST_F(ProcessAccessE2E, ReadsAndWritesTheGameUntilItEnds) {
    LinuxProcessHost host;
    auto pid = WaitForWindowPid(kGameWindowTitle, 10s);
    ASSERT_TRUE(pid.has_value());
    const ProcessHandle process = host.OpenProcess(*pid);
    ASSERT_NE(process, kNoProcess) << "open failed: errno " << host.LastOpenError();

    // The whole image in one block, then a short read inside the code page.
    std::vector<std::uint8_t> image(fg::kEnd - fg::kBase);
    ASSERT_TRUE(host.Read(process, fg::kBase, image.data(), image.size()));
    EXPECT_EQ(image, Pattern(fg::kBase, image.size()));
    std::uint8_t word[4];
    ASSERT_TRUE(host.Read(process, fg::kCodeAddress + 10, word, sizeof word));
    EXPECT_EQ(std::vector<std::uint8_t>(word, word + 4), Pattern(fg::kCodeAddress + 10, 4));

    // Writes into a data page, the read-only code page, and across the boundary between them.
    struct Case {
        const char* what;
        std::uint32_t address;
        std::vector<std::uint8_t> bytes;
    };
    const std::vector<Case> cases = {
        {"data page", fg::kBase + 0x20, {0xDE, 0xAD, 0xBE, 0xEF}},
        {"code page", fg::kCodeAddress + 0x101, {0x90, 0x90, 0xC3}},
        {"across pages", fg::kCodeAddress - 2, {1, 2, 3, 4}},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(host.Write(process, c.address, c.bytes.data(), c.bytes.size())) << c.what;
        std::vector<std::uint8_t> back(c.bytes.size() + 2);
        ASSERT_TRUE(host.Read(process, c.address - 1, back.data(), back.size())) << c.what;
        EXPECT_EQ(back.front(), fg::PatternByte(c.address - 1)) << c.what << ": byte before";
        EXPECT_EQ(std::vector<std::uint8_t>(back.begin() + 1, back.end() - 1), c.bytes) << c.what;
        EXPECT_EQ(back.back(),
                  fg::PatternByte(c.address + static_cast<std::uint32_t>(c.bytes.size())))
            << c.what << ": byte after";
    }

    // A range running past the end of the image moves nothing and fails; the handle stays good.
    std::vector<std::uint8_t> past(16);
    EXPECT_FALSE(host.Read(process, fg::kEnd - 8, past.data(), past.size()));
    EXPECT_TRUE(host.Read(process, fg::kBase, word, sizeof word));

    EndGame();
    std::uint8_t value = 0x55;
    EXPECT_FALSE(host.Read(process, fg::kBase, &value, 1));
    EXPECT_FALSE(host.Write(process, fg::kBase, &value, 1));
    EXPECT_FALSE(host.Read(process, fg::kCodeAddress, word, sizeof word));
    EXPECT_FALSE(host.FindWindowProcess(kGameWindowTitle).has_value());
    host.Close(process);
}

TEST_F(ProcessAccessE2E, GameAccessorConnectsReadsAndWrites) {
    ASSERT_TRUE(WaitForWindowPid(kGameWindowTitle, 10s).has_value());
    CGameProcess game1;
    ASSERT_TRUE(game1.Connect(false));
    EXPECT_TRUE(game1.IsOpen());

    // Little-endian values from the pattern; the image lies above the park-relative range, so
    // its addresses are used as they stand.
    const auto bytes = Pattern(fg::kBase + 8, 4);
    const std::uint32_t expected = bytes[0] | bytes[1] << 8 | bytes[2] << 16 | bytes[3] << 24;
    EXPECT_EQ(game1.Read32(fg::kBase + 8), expected);
    ASSERT_TRUE(game1.Write32(fg::kCodeAddress + 4, 0x11223344));
    EXPECT_EQ(game1.Read32(fg::kCodeAddress + 4), 0x11223344u);
    EXPECT_EQ(game1.Read8(fg::kCodeAddress + 7), 0x11);
    const std::uint8_t patch[] = {0xEB, 0xFE};
    ASSERT_TRUE(game1.WriteBytes(fg::kCodeAddress + 0x200, patch, sizeof patch));
    EXPECT_EQ(game1.Read16(fg::kCodeAddress + 0x200), 0xFEEB);

    EndGame();
    EXPECT_EQ(game1.Read32(fg::kBase + 8), 0u);
    EXPECT_FALSE(game1.Write8(fg::kBase, 1));
    // The accessor notices that the game has ended, lets it go and finds no game now.
    EXPECT_FALSE(game1.Connect(false));
    EXPECT_FALSE(game1.IsOpen());
    EXPECT_FALSE(game1.Write32(fg::kCodeAddress, 0));

    // A new accessor cannot find the game any more.
    CGameProcess game2;
    EXPECT_FALSE(game2.Connect(false));
}

// The shared accessor stays connected until static destruction at exit, and closes its handle
// then through the default host; that host must still be there.
TEST_F(ProcessAccessE2E, ExitWithTheSharedAccessorConnectedIsClean) {
    ASSERT_TRUE(WaitForWindowPid(kGameWindowTitle, 10s).has_value());
    const pid_t pid = fork();
    if (pid == 0) {
        const bool connected = g_game.Connect(false) && g_game.Read8(fg::kBase) != 0;
        std::exit(connected ? 0 : 3);
    }
    ASSERT_GT(pid, 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// Windows as different programs and window managers leave them; each case runs its own helper.
TEST(ProcessAccessWindowSearch, FindsTheOwnerWhereverTheTitleAndPidAre) {
    ASSERT_TRUE(HasDisplay());
    struct Case {
        const char* what;
        std::vector<std::string> args;
        bool found;
    };
    const std::vector<Case> cases = {
        {"_NET_WM_NAME wins over WM_NAME", {"--wm-name", "Something Else"}, true},
        {"WM_NAME alone", {"--no-net-wm-name"}, true},
        {"WM_NAME is not looked at when _NET_WM_NAME is set",
         {"--title", "Something Else", "--wm-name", kGameWindowTitle},
         false},
        {"no owner named", {"--no-pid"}, false},
        {"inside frames", {"--frames", "2"}, true},
        // Deeper than any window manager nests its clients: only its client list finds it.
        {"deep, not listed", {"--frames", "6"}, false},
        {"deep, in the client list", {"--frames", "6", "--client-list"}, true},
    };
    for (const auto& c : cases) {
        ChildProcess helper(HelperPath("fake_game"), c.args);
        ASSERT_TRUE(helper.WaitForLine(fg::kReadyLine, 10s)) << c.what;
        LinuxProcessHost host;
        const auto pid = host.FindWindowProcess(kGameWindowTitle);
        if (c.found) {
            EXPECT_EQ(pid, static_cast<std::uint32_t>(helper.Pid())) << c.what;
        } else {
            EXPECT_FALSE(pid.has_value()) << c.what;
        }
        helper.Terminate();
        EXPECT_EQ(helper.Wait(10s), 0) << c.what;
    }
}

TEST(ProcessAccessWindowSearch, WindowsVanishingDuringTheSearchDoNotStopIt) {
    ASSERT_TRUE(HasDisplay());
    ChildProcess helper(HelperPath("fake_game"), {"--churn"});
    ASSERT_TRUE(helper.WaitForLine(fg::kReadyLine, 10s));
    LinuxProcessHost host;
    int found = 0;
    for (int i = 0; i < 200; ++i) {
        found +=
            host.FindWindowProcess(kGameWindowTitle) == static_cast<std::uint32_t>(helper.Pid());
    }
    EXPECT_EQ(found, 200);
    EXPECT_TRUE(helper.Running());
    helper.Terminate();
    EXPECT_EQ(helper.Wait(10s), 0);
}

// Points DISPLAY elsewhere for one test.
class ScopedDisplay {
public:
    explicit ScopedDisplay(const std::string& display) {
        if (const char* old = std::getenv("DISPLAY")) {
            m_old = old;
        }
        setenv("DISPLAY", display.c_str(), 1);
    }
    ~ScopedDisplay() {
        if (m_old.empty()) {
            unsetenv("DISPLAY");
        } else {
            setenv("DISPLAY", m_old.c_str(), 1);
        }
    }
    ScopedDisplay(const ScopedDisplay&) = delete;
    ScopedDisplay& operator=(const ScopedDisplay&) = delete;

private:
    std::string m_old;
};

TEST(ProcessAccessWindowSearch, AServerThatGoesAwayMeansNotFoundNotTheEnd) {
    // A server of this test's own, which it can end while the host holds a connection to it.
    ChildProcess xvfb(
        "Xvfb", {"-displayfd", "1", "-screen", "0", "320x200x24", "-nolisten", "tcp", "-noreset"});
    ASSERT_TRUE(xvfb.Started()) << xvfb.StartError();
    ASSERT_TRUE(WaitFor([&] { return xvfb.Output().find('\n') != std::string::npos; }, 10s));
    const std::string display = ":" + xvfb.Output().substr(0, xvfb.Output().find('\n'));
    ScopedDisplay scoped(display);
    ChildProcess helper(HelperPath("fake_game"));
    ASSERT_TRUE(helper.WaitForLine(fg::kReadyLine, 10s));

    LinuxProcessHost host;
    EXPECT_EQ(host.FindWindowProcess(kGameWindowTitle), static_cast<std::uint32_t>(helper.Pid()));
    xvfb.Kill();
    ASSERT_TRUE(xvfb.Wait(10s).has_value());
    EXPECT_FALSE(host.FindWindowProcess(kGameWindowTitle).has_value());
    EXPECT_FALSE(host.FindWindowProcess(kGameWindowTitle).has_value());
}

TEST_F(ProcessAccessE2E, ScreenshotsOfScreenAndWindowArePngFiles) {
    const std::string screen = TakeScreenshot("process_access_screen");
    ASSERT_FALSE(screen.empty());
    EXPECT_TRUE(IsPng(screen));
    const std::string window = TakeScreenshot("process_access_window", fg::kDefaultTitle);
    ASSERT_FALSE(window.empty());
    EXPECT_TRUE(IsPng(window));

    // Asking for a window that does not exist fails instead of saving the whole screen.
    const std::string missingPath = ScreenshotDir(VEXTOR_BUILD_DIR) + "/missing.png";
    std::remove(missingPath.c_str());
    CommandResult missing =
        RunCommand(BinPath("xshot"), {missingPath, "--window-title", "No Such Window"});
    EXPECT_NE(missing.exitCode, 0);
    std::FILE* file = std::fopen(missingPath.c_str(), "r");
    EXPECT_EQ(file, nullptr);
    if (file != nullptr) {
        std::fclose(file);
    }
}

}  // namespace
}  // namespace vextor
