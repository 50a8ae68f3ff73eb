// The Windows program: the same application object on the Win32 host.

#include "fw/win32/WinApi.h"

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/CommandLineMain.h"
#include "app/VextorTrainerApp.h"
#include "fw/win32/Win32Host.h"

namespace {

bool Redirected(DWORD stream) {
    HANDLE handle = GetStdHandle(stream);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE;
}

// A program without a console of its own writes to the console it was started from, when there
// is one: each stream that is not redirected goes there. Attached, it also gets that console's
// Ctrl+C, Ctrl+Break and closing, which end --stay.
void UseParentConsole() {
    const bool out = Redirected(STD_OUTPUT_HANDLE);
    const bool err = Redirected(STD_ERROR_HANDLE);
    if (!AttachConsole(ATTACH_PARENT_PROCESS)) {
        return;
    }
    if (!out) {
        std::freopen("CONOUT$", "w", stdout);
    }
    if (!err) {
        std::freopen("CONOUT$", "w", stderr);
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    vextor::CommandLineOutcome early = vextor::ParseCommandLine(args, true);
    if (!early.run) {
        UseParentConsole();
        std::cout << early.out << std::flush;
        std::cerr << early.err << std::flush;
        return early.exitCode;
    }
    if (!early.request.Window()) {
        UseParentConsole();
        return vextor::RunWithoutWindow(early.request);
    }
    // Built after static initialisation, so the shared game accessor outlives it.
    vextor::CVextorTrainerApp app;
    app.SetCommandLine(&argc, argv);
    int code = vextor::fw::win32::RunWin32Application(app);
    return app.CommandLineExitCode().value_or(code);
}
