#include <X11/Xlib.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "e2e/support/E2ESupport.h"
#include "platform/LinuxProcessHost.h"

namespace vextor::e2e {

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

std::string ScreenshotDir(const std::string& buildDir) {
    const char* fromEnv = std::getenv("VEXTOR_SCREENSHOT_DIR");
    std::string dir = (fromEnv && *fromEnv) ? fromEnv : buildDir + "/screenshots";
    // Create each missing level.
    for (std::size_t at = 1; at <= dir.size(); ++at) {
        if (at == dir.size() || dir[at] == '/') {
            mkdir(dir.substr(0, at).c_str(), 0755);
        }
    }
    return dir;
}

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
