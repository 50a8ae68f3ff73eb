#pragma once

// Helpers for the end-to-end tests: real processes under the virtual display that scripts/test
// starts (DISPLAY is exported there). Include as "e2e/support/E2ESupport.h".
//
//   vextor::e2e::ChildProcess game(vextor::e2e::HelperPath("fake_game"));
//   ASSERT_TRUE(game.WaitForLine("ready", 10s)) << game.Output();
//   auto pid = vextor::e2e::WaitForWindowPid("Rollercoaster Tycoon", 10s);
//   vextor::e2e::TakeScreenshot("fake_game_ready");
//   game.Terminate();
//   EXPECT_EQ(game.Wait(5s), 0);

#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace vextor::e2e {

using namespace std::chrono_literals;
using Millis = std::chrono::milliseconds;

// A started program. Its stdout is collected (read it with Output/WaitForLine); its stderr goes
// to the test's stderr. The child gets its own process group and SIGKILL if the test process
// dies; the destructor kills the group (so what the child started goes too) and reaps the child.
class ChildProcess {
public:
    // `program` is a path, or a name looked up in PATH. `env` entries "NAME=value" are added to
    // the test's environment, replacing a variable of the same name; the variables named in
    // `unsetEnv` are removed from it (e.g. {"DISPLAY"}).
    explicit ChildProcess(std::string program, std::vector<std::string> args = {},
                          std::vector<std::string> env = {},
                          std::vector<std::string> unsetEnv = {});
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // False when the program could not be started; StartError() then says why.
    bool Started() const { return m_pid > 0; }
    const std::string& StartError() const { return m_startError; }
    pid_t Pid() const { return m_pid; }

    // True while the child has not exited (reaps it when it has).
    bool Running();
    // Exit status once ended: the exit code, or 128 + signal number when a signal ended it.
    // Nothing while it still runs after `timeout`.
    std::optional<int> Wait(Millis timeout);
    void Terminate();  // SIGTERM to the child
    void Kill();       // SIGKILL to its process group

    // Everything the child wrote to stdout so far.
    std::string Output() const;
    // Waits until a whole stdout line equal to `line` (without the newline) has arrived.
    // False on timeout or when the child ended without writing it.
    bool WaitForLine(std::string_view line, Millis timeout);
    // Once the child has ended: its whole stdout, waiting up to `timeout` for the pipe to drain.
    std::string FinalOutput(Millis timeout = 2s);

private:
    void ReadOutput(int fd);
    bool Reap(bool block);

    pid_t m_pid = -1;
    std::string m_startError;
    std::optional<int> m_status;
    mutable std::mutex m_mutex;
    std::string m_output;
    bool m_outputClosed = false;
    std::atomic<bool> m_stopReader{false};
    std::thread m_reader;
};

// Polls `predicate` every `interval` until it gives true or `timeout` passed; gives its last
// result.
bool WaitFor(const std::function<bool()>& predicate, Millis timeout, Millis interval = 50ms);

// Process id of the owner of the window titled `title` (ASCII case ignored), through the real
// X11 window search; nothing when there is no display or no such window.
std::optional<std::uint32_t> FindWindowPid(std::string_view title);
// The same, waiting up to `timeout` for the window to appear.
std::optional<std::uint32_t> WaitForWindowPid(std::string_view title, Millis timeout);

// True when DISPLAY is set and the display can be opened (trying for up to 2 s).
bool HasDisplay();

// Result of a short command run to its end.
struct CommandResult {
    int exitCode = -1;   // as ChildProcess::Wait; -1 when it did not start or timed out
    std::string output;  // its stdout
};
CommandResult RunCommand(const std::string& program, const std::vector<std::string>& args,
                         Millis timeout = 20s);

// Runs xdotool with `args`, e.g. XdoTool({"search", "--name", "Rollercoaster Tycoon"}).
CommandResult XdoTool(const std::vector<std::string>& args, Millis timeout = 20s);
// The X window, as xdotool names it, of the first window titled exactly `title`; empty when
// there is none.
std::string WindowId(const std::string& title);

// Processor time the process has used so far (user and system), in clock ticks; -1 when it
// cannot be read.
long long CpuTicks(pid_t pid);

// A fresh directory under the system's temporary one, named by `prefix`, `what` and this
// process's id; the test removes it.
std::string MakeTempDir(const std::string& prefix, const std::string& what);

// Directory for screenshots: $VEXTOR_SCREENSHOT_DIR, else <build>/screenshots; created.
std::string ScreenshotDir(const std::string& buildDir);
// Saves a PNG of the screen (or of the one window titled `windowTitle`) as <dir>/<name>.png
// with <build>/bin/xshot; gives the file's path, or an empty string on failure (the reason is
// written to stderr).
std::string TakeScreenshotWith(const std::string& xshotPath, const std::string& dir,
                               const std::string& name, const std::string& windowTitle = {});

#if defined(VEXTOR_BIN_DIR) && defined(VEXTOR_BUILD_DIR)
// Paths of the programs under test, from the test executable's compile definitions.
inline std::string BinPath(const std::string& name) {
    return std::string(VEXTOR_BIN_DIR) + "/" + name;
}
inline std::string TakeScreenshot(const std::string& name, const std::string& windowTitle = {}) {
    return TakeScreenshotWith(BinPath("xshot"), ScreenshotDir(VEXTOR_BUILD_DIR), name, windowTitle);
}
#endif
#if defined(VEXTOR_E2E_HELPER_DIR)
// Path of a helper program built from tests/e2e/helpers/<name>.cpp.
inline std::string HelperPath(const std::string& name) {
    return std::string(VEXTOR_E2E_HELPER_DIR) + "/" + name;
}
#endif

}  // namespace vextor::e2e
