#include "app/CommandLine.h"

#include <string_view>

#include "app/resources/ShellDialogs.h"

namespace vextor {

namespace {
constexpr char kProgramName[] = "vextor-trainer";
constexpr int kUsageExitCode = 2;
constexpr char kAuditOption[] = "--audit";

// The toolkit's own options (with one dash or two), which it takes out of the command line
// itself; the first group takes a value.
constexpr std::string_view kToolkitOptionsWithValue[] = {"platform",
                                                         "platformpluginpath",
                                                         "platformtheme",
                                                         "plugin",
                                                         "qwindowgeometry",
                                                         "qwindowicon",
                                                         "qwindowtitle",
                                                         "session",
                                                         "display",
                                                         "geometry",
                                                         "style",
                                                         "stylesheet",
                                                         "name",
                                                         "title",
                                                         "visual",
                                                         "fn",
                                                         "font",
                                                         "bg",
                                                         "background",
                                                         "fg",
                                                         "foreground",
                                                         "btn",
                                                         "button",
                                                         "im",
                                                         "inputstyle",
                                                         "qmljsdebugger"};
constexpr std::string_view kToolkitFlags[] = {"reverse", "widgetcount", "nograb",
                                              "dograb",  "sync",        "testability"};

// The option's name without its dashes and any "=value".
std::string_view OptionName(std::string_view arg) {
    arg.remove_prefix(arg.rfind("--", 0) == 0 ? 2 : 1);
    return arg.substr(0, arg.find('='));
}

template <std::size_t N>
bool Contains(const std::string_view (&names)[N], std::string_view name) {
    for (std::string_view n : names) {
        if (n == name) {
            return true;
        }
    }
    return false;
}

// The first option that neither we nor the toolkit know, or nullptr. Checked before the toolkit
// starts, so that a mistyped option gets the usage text even where no display can be opened.
const std::string* FirstUnknownOption(const std::vector<std::string>& args) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg.size() < 2 || arg[0] != '-') {
            continue;  // positional arguments are judged once the toolkit has taken its own
        }
        const std::string_view name = OptionName(arg);
        if (arg == kAuditOption) {
            continue;
        }
        if (Contains(kToolkitOptionsWithValue, name)) {
            if (arg.find('=') == std::string::npos) {
                ++i;  // its value
            }
        } else if (!Contains(kToolkitFlags, name)) {
            return &arg;
        }
    }
    return nullptr;
}

CommandLineOutcome UsageError(const std::string& bad) {
    CommandLineOutcome outcome;
    const bool looksLikeOption = bad.size() > 1 && bad[0] == '-';
    outcome.run = false;
    outcome.exitCode = kUsageExitCode;
    outcome.err = std::string(kProgramName) + ": " +
                  (looksLikeOption ? "unknown option '" : "unexpected argument '") + bad + "'\n" +
                  UsageText();
    return outcome;
}
}  // namespace

std::string UsageText() {
    return std::string("Usage: ") + kProgramName +
           " [--help | --version] [--audit]\n"
           "\n"
           "Runs beside Rollercoaster Tycoon (Loopy Landscapes) and changes the running game.\n"
           "Without arguments it shows its window in the top-right corner of the screen.\n"
           "\n"
           "  --help     show this text and exit\n"
           "  --version  show the program's version and exit\n"
           "  --audit    log every write to the game (address, length, command) to stderr\n";
}

CommandLineOutcome ParseCommandLine(const std::vector<std::string>& args, bool strict) {
    CommandLineOutcome outcome;
    for (const std::string& arg : args) {
        if (arg == "--help") {
            outcome.run = false;
            outcome.out = UsageText();
            return outcome;
        }
        if (arg == "--version") {
            outcome.run = false;
            outcome.out = std::string(kTrainerTitle) + "\n";
            return outcome;
        }
    }
    std::vector<std::string> rest;
    for (const std::string& arg : args) {
        if (arg == kAuditOption) {
            outcome.audit = true;
        } else {
            rest.push_back(arg);
        }
    }
    if (!strict) {
        const std::string* unknown = FirstUnknownOption(rest);
        return unknown ? UsageError(*unknown) : outcome;
    }
    if (rest.empty()) {
        return outcome;
    }
    return UsageError(rest.front());
}

}  // namespace vextor
