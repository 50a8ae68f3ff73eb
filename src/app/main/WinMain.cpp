// The Windows program: the same application object on the Win32 host.

#include "fw/win32/WinApi.h"

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/VextorTrainerApp.h"
#include "fw/win32/Win32Host.h"

namespace {

// A program without a console of its own writes --help and --version to the console it was
// started from, when there is one and its output is not redirected.
void UseParentConsole() {
    HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    if (out != nullptr && out != INVALID_HANDLE_VALUE) {
        return;
    }
    if (AttachConsole(ATTACH_PARENT_PROCESS)) {
        std::freopen("CONOUT$", "w", stdout);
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
    // Built after static initialisation, so the shared game accessor outlives it.
    vextor::CVextorTrainerApp app;
    app.SetCommandLine(&argc, argv);
    int code = vextor::fw::win32::RunWin32Application(app);
    return app.CommandLineExitCode().value_or(code);
}
