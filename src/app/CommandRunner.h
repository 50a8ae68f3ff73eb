#pragma once

#include <map>
#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace vextor {

class CVextorTrainerApp;

// What a command-line request printed and how it ended.
struct RunResult {
    int exitCode = kExitOk;
    std::string out;
    std::string err;
};

// The hotkeys bound to commands, by command identifier, and the hotkey file's problems, for
// --list (which prints the problems on stderr too).
struct CommandKeys {
    std::map<int, std::string> byCommand;
    std::vector<std::string> problems;
};

// Runs `request` on `app` without its window: resolves every path and checks every dialog
// field first (a refusal there writes nothing), makes first contact with the game as the idle
// heartbeat does, then runs the commands in order through the command map, stopping at the
// first that fails. The boxes of the run are its error text; the in-game confirmations are its
// output. A running trainer serving a request (`served`) has made first contact in its own
// heartbeat already, and its timed tasks belong to it, not to the request.
RunResult RunRequest(CVextorTrainerApp& app, const CommandLineRequest& request,
                     const CommandKeys& keys, bool served = false);

}  // namespace vextor
