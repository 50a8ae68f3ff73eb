#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vextor {

// The program's name in its messages.
inline constexpr char kProgramName[] = "vextor-trainer";

// Exit codes of every run, window or not.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;  // a command failed: an "Error" or other box
inline constexpr int kExitUsage = 2;   // an unknown option, a path or field that matches nothing
inline constexpr int kExitNoGame = 3;  // the game is not running or cannot be opened

// One --do with the dialog fields and the button that go with it.
struct DoStep {
    std::string path;
    std::vector<std::pair<std::string, std::string>> sets;  // --set NAME=VALUE, in order
    std::optional<std::string> press;                       // --press CAPTION
};

// What the command line asks for beyond the window.
struct CommandLineRequest {
    std::vector<DoStep> steps;
    bool list = false;
    std::optional<std::string> listPath;
    bool status = false;
    bool json = false;
    bool stay = false;
    bool yes = false;                    // answer OK to the questions commands ask
    std::optional<std::string> edition;  // uk, us, de or nl
    bool raise = false;                  // a second start asks the running trainer to show itself
    bool audit = false;                  // log every write this process makes on stderr

    // Nothing but the window.
    bool Window() const { return steps.empty() && !list && !status && !stay && !raise; }
};

// What the command line asks for.
struct CommandLineOutcome {
    bool run = true;  // go on (window or request); otherwise exit with exitCode
    int exitCode = 0;
    std::string out;  // text for standard output
    std::string err;  // text for standard error
    CommandLineRequest request;
};

// What the command line of a platform has beyond the commands every platform runs.
struct CommandLinePlatform {
    bool runningTrainerTakesRequests = true;         // a running trainer serves other starts
    bool hotKeys = true;                             // the hotkey file's keys work desktop-wide
    std::string stopRequests = "SIGINT or SIGTERM";  // what ends --stay
};

// This build's, from the platform's seams.
CommandLinePlatform ThisCommandLinePlatform();

std::string UsageText(const CommandLinePlatform& platform = ThisCommandLinePlatform());

// `args` are the arguments after the program's name. --help and --version (-h, -v) win wherever
// they stand. When `strict` (the toolkit has taken its own options out) any other argument is
// an error; otherwise the toolkit's own options are left for it.
CommandLineOutcome ParseCommandLine(const std::vector<std::string>& args, bool strict);

// The arguments that give `request` again (for sending it to a running trainer).
std::vector<std::string> RequestArguments(const CommandLineRequest& request);

}  // namespace vextor
