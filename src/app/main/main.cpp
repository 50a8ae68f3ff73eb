#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/VextorTrainerApp.h"
#include "fw/qt/QtHost.h"

int main(int argc, char** argv) {
    // --help and --version need no display, so they are answered before the toolkit starts.
    std::vector<std::string> args(argv + 1, argv + argc);
    vextor::CommandLineOutcome early = vextor::ParseCommandLine(args, false);
    if (!early.run) {
        std::cout << early.out;
        std::cerr << early.err;
        return early.exitCode;
    }
    // Built after static initialisation, so the shared game accessor outlives it.
    vextor::CVextorTrainerApp app;
    app.SetCommandLine(&argc, argv);
    int code = vextor::fw::qt::RunQtApplication(app, argc, argv);
    return app.CommandLineExitCode().value_or(code);
}
