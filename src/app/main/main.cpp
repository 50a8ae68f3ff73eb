#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/CommandLineMain.h"
#include "app/VextorTrainerApp.h"
#include "fw/qt/QtHost.h"

int main(int argc, char** argv) {
    // --help, --version and the commands without a window need no display, so they are answered
    // before the toolkit starts.
    std::vector<std::string> args(argv + 1, argv + argc);
    vextor::CommandLineOutcome early = vextor::ParseCommandLine(args, false);
    if (!early.run) {
        std::cout << early.out;
        std::cerr << early.err;
        return early.exitCode;
    }
    if (!early.request.Window()) {
        return vextor::RunWithoutWindow(early.request);
    }
    // One trainer with its window: a second start brings the first to the front.
    if (vextor::RaiseRunningTrainer()) {
        std::cout << "vextor-trainer: already running; its window was brought to the front\n";
        return vextor::kExitOk;
    }
    if (!vextor::CanShowWindow(args)) {
        std::cerr << vextor::NoDisplayText();
        return vextor::kExitFailed;
    }
    // Built after static initialisation, so the shared game accessor outlives it.
    vextor::CVextorTrainerApp app;
    app.EnableCommandServices();
    app.SetCommandLine(&argc, argv);
    int code = vextor::fw::qt::RunQtApplication(app, argc, argv);
    return app.CommandLineExitCode().value_or(code);
}
