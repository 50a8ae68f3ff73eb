/*
 * Runs command-line requests without a window and answers the questions a start with the window
 * has to settle first. A request with a command in it is offered to a trainer that already runs;
 * when none can be reached, an app is built here and the request runs on it. With --stay the
 * process then loops, serving the heartbeat, sockets and hotkeys until asked to end. The exit code
 * comes from whichever side ran the request.
 */
#include "app/CommandLineMain.h"

#include <cstdlib>
#include <iostream>

#include "app/AuditLog.h"
#include "app/CliUiHost.h"
#include "app/CommandServices.h"
#include "app/HotKeyFile.h"
#include "app/VextorTrainerApp.h"
#include "fw/EventSources.h"
#include "platform/TerminationPipe.h"
#include "platform/X11WindowSearch.h"

namespace vextor {

namespace {

void Print(const RunResult& r) {
    std::cout << r.out << std::flush;
    std::cerr << r.err << std::flush;
}

// Reads the bindings without grabbing a key, which is enough for --list to show them. If two
// bindings name the same command, the later one replaces the earlier in the map.
CommandKeys KeysOfFile() {
    if (!GlobalHotKeysAvailable()) {
        return {};
    }
    HotKeyFile file = LoadHotKeyFile();
    CommandKeys keys;
    for (const HotKeyBinding& b : file.bindings) {
        keys.byCommand[b.command.id] = b.key.text;
    }
    keys.problems = file.problems;
    return keys;
}

// --stay: the heartbeat keeps the freezes on, requests and hotkeys are served, every box and
// confirmation is printed as it comes, until a request to end (SIGINT or SIGTERM; Ctrl+C on
// Windows).
int Stay(CVextorTrainerApp& app, const CommandLineRequest& request) {
    const int signals = TerminationPipeFd();
    CCommandServices services(app);
    services.Listen();
    services.GrabHotKeys();
    fw::PollEventSources& events = fw::DefaultEvents();
    // Without a pipe the loop still ends, but it notices the request only when the current wait
    // runs out.
    if (signals >= 0) {
        events.Watch(signals, [] { DrainTerminationPipe(); });
    }
    CCliUiHost host(request.edition, request.yes);
    CCliRunScope scope(host);
    host.PrintConfirmations(true);
    std::cout << kProgramName << ": staying (the freezes stay on) until "
              << TerminationRequestText() << std::endl;
    while (!TerminationRequested() && !app.QuitRequested()) {
        app.RunHeartbeat();
        services.OnIdle();
        std::cout << host.Out() << std::flush;
        std::cerr << host.Err() << std::flush;
        // The texts are emptied after printing so that the next pass prints only what was added
        // since.
        host.Out().clear();
        host.Err().clear();
        // A request to end may arrive while the heartbeat or a served command runs; testing again
        // here saves one more wait.
        if (TerminationRequested()) {
            break;
        }
        events.WaitAndDispatch(app.IdleWaitMilliseconds());
    }
    if (signals >= 0) {
        events.Unwatch(signals);
    }
    std::cout << kProgramName << ": stopped" << std::endl;
    return kExitOk;
}

}  // namespace

int RunWithoutWindow(const CommandLineRequest& request) {
    // Install the handlers before anything runs, so an early request to end ends cleanly.
    if (request.stay) {
        TerminationPipeFd();
    }
    CommandLineRequest toSend = request;
    // Answer() refuses a request with --stay, so the flag is taken off and this process decides
    // about staying itself.
    toSend.stay = false;
    if (!toSend.steps.empty() || toSend.list || toSend.status || toSend.raise) {
        // No result means no trainer was reached, and the request runs here. A trainer that was
        // reached but gave no usable reply yields a failed result instead, so the commands are not
        // run a second time.
        if (std::optional<RunResult> sent = SendToRunningTrainer(toSend)) {
            Print(*sent);
            if (request.audit) {
                std::cerr << kProgramName
                          << ": --audit: the running trainer made the writes; start it with "
                             "--audit to see them"
                          << std::endl;
            }
            if (request.stay) {
                std::cout << kProgramName
                          << ": the running trainer keeps the freezes on; not staying" << std::endl;
            }
            return sent->exitCode;
        }
    }
    if (request.raise) {
        std::cerr << kProgramName << ": no trainer is running" << std::endl;
        return kExitFailed;
    }
    CVextorTrainerApp app;
    if (request.audit) {
        EnableWriteAudit(app, std::cerr);
    }
    if (!toSend.steps.empty() || toSend.list || toSend.status) {
        RunResult result = RunRequest(app, toSend, KeysOfFile());
        Print(result);
        // Staying begins only after a request that ended with kExitOk; otherwise its code is the
        // exit code.
        if (!request.stay || result.exitCode != kExitOk) {
            return result.exitCode;
        }
    }
    return Stay(app, request);
}

bool RaiseRunningTrainer() {
    CommandLineRequest raise;
    raise.raise = true;
    std::optional<RunResult> sent = SendToRunningTrainer(raise);
    return sent && sent->exitCode == kExitOk;
}

bool CanShowWindow(const std::vector<std::string>& args) {
    for (const std::string& arg : args) {
        if (arg == "-platform" || arg == "--platform" || arg.rfind("-platform=", 0) == 0 ||
            arg.rfind("--platform=", 0) == 0) {
            return true;
        }
    }
    for (const char* name : {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        // A variable set to an empty string counts as not set, and the X display is tried next.
        if (value != nullptr && *value != '\0') {
            return true;
        }
    }
    X11Connection display;
    return display.Get() != nullptr;
}

std::string NoDisplayText() {
    return std::string(kProgramName) +
           ": cannot show the window: no display (DISPLAY is not set or the X display does not "
           "open). The commands without a window work: see --help (--do, --list, --status).\n";
}

}  // namespace vextor
