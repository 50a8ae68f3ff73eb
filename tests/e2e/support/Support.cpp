/*
 * Runs external programs, polls for conditions and reads process and file-system state for the
 * end-to-end tests. WaitFor is the shared timing primitive: the window and display waits hand it a
 * predicate to repeat. The xdotool and screenshot helpers go through RunCommand, which prints a
 * failed start or a timeout to stderr and still returns a result, so callers judge by the exit
 * code or the output.
 */
#include <X11/Xlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include "e2e/support/E2ESupport.h"
#include "platform/LinuxProcessHost.h"

namespace vextor::e2e {

// The predicate runs at least once, even with a zero timeout, and once more after the deadline, so
// a condition met during the last sleep still counts. A call can therefore outlast the timeout by
// about one interval plus the predicate's own time.
bool WaitFor(const std::function<bool()>& predicate, Millis timeout, Millis interval) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (true) {
        if (predicate()) {
            return true;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return predicate();
        }
        std::this_thread::sleep_for(interval);
    }
}

std::optional<std::uint32_t> FindWindowPid(std::string_view title) {
    LinuxProcessHost host;
    return host.FindWindowProcess(title);
}

// The lambda writes each attempt into `pid`, so after a timeout the last, empty, attempt is what
// the caller gets.
std::optional<std::uint32_t> WaitForWindowPid(std::string_view title, Millis timeout) {
    std::optional<std::uint32_t> pid;
    WaitFor(
        [&] {
            pid = FindWindowPid(title);
            return pid.has_value();
        },
        timeout, 100ms);
    return pid;
}

bool HasDisplay() {
    const char* name = std::getenv("DISPLAY");
    if (name == nullptr || *name == '\0') {
        return false;
    }
    // A server that is resetting refuses connections for a moment; give it that moment.
    return WaitFor(
        [name] {
            Display* display = XOpenDisplay(name);
            if (display == nullptr) {
                return false;
            }
            XCloseDisplay(display);
            return true;
        },
        2s, 100ms);
}

CommandResult RunCommand(const std::string& program, const std::vector<std::string>& args,
                         Millis timeout) {
    CommandResult result;
    ChildProcess child(program, args);
    if (!child.Started()) {
        std::cerr << child.StartError() << "\n";
        return result;
    }
    auto status = child.Wait(timeout);
    // No status means the time ran out. The child is killed and given up to five seconds to end
    // before its output is taken; exitCode keeps its initial value.
    if (!status) {
        std::cerr << program << " did not end within " << timeout.count() << " ms\n";
        child.Kill();
        child.Wait(5s);
        result.output = child.Output();
        return result;
    }
    result.exitCode = *status;
    result.output = child.FinalOutput();
    return result;
}

CommandResult XdoTool(const std::vector<std::string>& args, Millis timeout) {
    return RunCommand("xdotool", args, timeout);
}

// The anchors make xdotool match the whole title, which it reads as a regular expression. Of
// several matching windows the first printed is taken; no match gives an empty string.
std::string WindowId(const std::string& title) {
    CommandResult found = XdoTool({"search", "--name", "^" + title + "$"});
    std::istringstream lines(found.output);
    std::string id;
    std::getline(lines, id);
    return id;
}

// Adds user and kernel time, in clock ticks, since the process started. The result is -1 when the
// process is gone or the fields can't be reached.
long long CpuTicks(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    const std::string text((std::istreambuf_iterator<char>(stat)),
                           std::istreambuf_iterator<char>());
    // The command name in parentheses may hold spaces; the numbered fields follow its end.
    const std::size_t close = text.rfind(')');
    // Skipping two characters passes ") ", so "42 (a b) S 1" leaves "S 1" and counting starts at
    // field 3.
    if (close == std::string::npos || close + 2 > text.size()) {
        return -1;
    }
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    long long utime = -1, stime = -1;
    // Field 3 is the state; utime is field 14, stime field 15.
    for (int n = 3; n <= 15 && fields >> field; ++n) {
        if (n == 14) {
            utime = std::stoll(field);
        } else if (n == 15) {
            stime = std::stoll(field);
        }
    }
    return utime < 0 || stime < 0 ? -1 : utime + stime;
}

// The process id keeps test processes running side by side apart. Within one process the same
// prefix and purpose give the same directory, with whatever it already holds.
std::string MakeTempDir(const std::string& prefix, const std::string& what) {
    const auto dir = std::filesystem::temp_directory_path() /
                     (prefix + "-" + what + "-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir.string();
}

std::string ScreenshotDir(const std::string& buildDir) {
    const char* fromEnv = std::getenv("VEXTOR_SCREENSHOT_DIR");
    std::string dir = (fromEnv && *fromEnv) ? fromEnv : buildDir + "/screenshots";
    // Create each missing level.
    for (std::size_t at = 1; at <= dir.size(); ++at) {
        // For "/a/b" this makes "/a" and then "/a/b", the end of the string closing the last
        // level. A level that exists makes mkdir fail, which is ignored.
        if (at == dir.size() || dir[at] == '/') {
            mkdir(dir.substr(0, at).c_str(), 0755);
        }
    }
    return dir;
}

// An empty window title leaves the option out. Returns the path only when the tool exits with 0,
// otherwise an empty string.
std::string TakeScreenshotWith(const std::string& xshotPath, const std::string& dir,
                               const std::string& name, const std::string& windowTitle) {
    const std::string path = dir + "/" + name + ".png";
    std::vector<std::string> args{path};
    if (!windowTitle.empty()) {
        args.push_back("--window-title");
        args.push_back(windowTitle);
    }
    CommandResult result = RunCommand(xshotPath, args, 30s);
    if (result.exitCode != 0) {
        std::cerr << "screenshot " << path << " failed (xshot exit " << result.exitCode << ")\n";
        return {};
    }
    return path;
}

}  // namespace vextor::e2e
