#pragma once

#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace vextor {

// Runs a request of the command line without a window: sent to the running trainer when one
// answers on its socket, else here (with --stay, kept running until a request to end, taking
// requests and hotkeys itself where the platform has them). Prints what the run printed; gives
// the exit code.
int RunWithoutWindow(const CommandLineRequest& request);

// Asks a trainer that already runs to bring its window to the front; true when one answered.
bool RaiseRunningTrainer();

// True when the toolkit will find a display: the X display named by DISPLAY opens, Wayland is
// named, or the toolkit is told to use another platform (-platform, QT_QPA_PLATFORM).
bool CanShowWindow(const std::vector<std::string>& args);
// The message for a start with the window but without a display.
std::string NoDisplayText();

}  // namespace vextor
