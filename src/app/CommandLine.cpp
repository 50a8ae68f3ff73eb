/*
 * Turns command-line arguments into a request, a text to print or a refusal, and turns a request
 * back into arguments. ParseCommandLine looks for help and version first, then walks the options
 * from left to right, and checks last which of them go together. The order of arguments matters,
 * because dialog values and the button attach to the latest menu command before them. Parsing
 * stops at the first problem with the usage exit code, so a partly read request is not run.
 * RequestArguments writes forms that the parser reads back, and UsageText fits the help to what
 * the platform can do.
 */
#include "app/CommandLine.h"

#include <string_view>

#include "app/resources/ShellDialogs.h"
#include "platform/LocalSocket.h"
#include "platform/TerminationPipe.h"
#include "platform/X11HotKeys.h"

namespace vextor {

namespace {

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
// These take no value, so the parser steps over the option alone and leaves the next argument to
// be read.
constexpr std::string_view kToolkitFlags[] = {"reverse", "widgetcount", "nograb",
                                              "dograb",  "sync",        "testability"};

// Compared letter for letter, so "UK" is refused.
constexpr std::string_view kEditions[] = {"uk", "us", "de", "nl"};

// The option's name without its dashes and any "=value".
std::string_view OptionName(std::string_view arg) {
    // Both "-style=x" and "--style" give "style". The argument must not be empty, which IsOption
    // ensures, and it must outlive the returned view, which points into it.
    arg.remove_prefix(arg.rfind("--", 0) == 0 ? 2 : 1);
    return arg.substr(0, arg.find('='));
}

// The array's length is deduced, so a name can be added to a list without changing a count.
template <std::size_t N>
bool Contains(const std::string_view (&names)[N], std::string_view name) {
    for (std::string_view n : names) {
        if (n == name) {
            return true;
        }
    }
    return false;
}

// Clears the run flag as well as setting the exit code, so the caller gets an outcome that only
// needs printing.
CommandLineOutcome Refused(const std::string& message) {
    CommandLineOutcome outcome;
    outcome.run = false;
    outcome.exitCode = kExitUsage;
    outcome.err = std::string(kProgramName) + ": " + message + "\n" + "Try '" + kProgramName +
                  " --help' for the options.\n";
    return outcome;
}

CommandLineOutcome UsageError(const std::string& bad) {
    // Chooses the wording only. A lone "-" is reported as an unexpected argument, in line with
    // IsOption.
    const bool looksLikeOption = bad.size() > 1 && bad[0] == '-';
    return Refused((looksLikeOption ? "unknown option '" : "unexpected argument '") + bad + "'");
}

// An empty string and a lone "-" are not options, so they can serve as the path after --list.
bool IsOption(const std::string& arg) {
    return arg.size() > 1 && arg[0] == '-';
}

}  // namespace

// Gathers the platform's answers in one value, so UsageText can be given any combination without
// asking the platform itself.
CommandLinePlatform ThisCommandLinePlatform() {
    return {LocalSocketsAvailable(), GlobalHotKeysAvailable(),
            std::string(TerminationRequestText())};
}

std::string UsageText(const CommandLinePlatform& platform) {
    // Both wordings of a choice bring their own line breaks, because the text is wrapped by hand.
    // A changed sentence has to be wrapped again in each of them.
    const bool served = platform.runningTrainerTakesRequests;
    return std::string("Usage: ") + kProgramName +
           " [OPTION]...\n"
           "\n"
           "Runs beside Rollercoaster Tycoon (Loopy Landscapes) and changes the running game.\n"
           "Without options it shows its window in the top-right corner of the screen" +
           (served ? "; a\n"
                     "second start brings the running trainer's window to the front instead.\n"
                   : ".\n") +
           "\n" +
           (served
                ? "Commands without the window (sent to the running trainer when there is one, so "
                  "its\n"
                  "check marks and freezes stay the one truth; run here otherwise):\n"
                : "Commands without the window (run here, in a trainer of their own: a trainer\n"
                  "that already runs takes no requests on this platform):\n") +
           "  --do PATH          run the menu command PATH, e.g. \"Park > Set Weather > Sunny\"\n"
           "                     (letter case, '&' and a trailing \"...\" do not matter; '>' or\n"
           "                     '/' between levels; the last levels alone, or the command's\n"
           "                     number from --list, do too); give --do again for more\n"
           "  --set NAME=VALUE   in the dialog the last --do opens, set the field NAME (its\n"
           "                     caption, or the text that labels it) to VALUE: on/off for check\n"
           "                     boxes, a choice (or its first letters) for radio groups, lists\n"
           "                     and combo boxes, a row's text for spinner lists, text for edit\n"
           "                     fields\n"
           "  --press CAPTION    press this button of that dialog instead of its default one\n"
           "                     (Modify / OK)\n"
           "  --edition uk|us|de|nl\n"
           "                     the game's edition, when the trainer cannot find the park data\n"
           "                     and asks for it\n"
           "  --yes              answer OK when a command asks before it goes on\n"
           "  --stay             after the --do commands, keep running without a window so the\n"
           "                     freezes they turned on stay in force, until " +
           platform.stopRequests +
           "\n"
           "  --list [PATH]      every menu command: path, number, whether it is enabled and\n"
           "                     checked, [dialog] for those that open one" +
           (platform.hotKeys ? ", and its hotkey;" : ";") +
           " with\n"
           "                     PATH, the fields of the dialog it opens and their values now\n"
           "  --status           whether the game runs, and the park: cash, rating, guests,\n"
           "                     date, weather, open or closed, entry fee, code freezes\n"
           "  --json             --list and --status as JSON\n"
           "  --audit            log every write to the game (address, length, region, command)\n"
           "                     on stderr\n"
           "  -h, --help         show this text and exit\n"
           "  -v, --version      show the program's version and exit\n"
           "\n"
           "Exit codes: 0 all commands succeeded; 1 a command failed (an \"Error\" or other\n"
           "box, printed on stderr as \"Error: ...\"); 2 usage (an unknown option, a path or "
           "field\n"
           "that matches nothing, a bad value: no command ran); 3 the game is not running or\n"
           "cannot be opened.\n"
           "\n"
           "Examples:\n"
           "  vextor-trainer --do \"Park > Set Weather > Sunny\"\n"
           "  vextor-trainer --do \"Park > Freeze Cash\" --do \"Park > Freeze Time\" --stay\n"
           "  vextor-trainer --do \"Peeps > Modify Guest Options...\" --set \"Make Happy=on\"\n"
           "  vextor-trainer --list \"Rides > Modify Ride Options...\"\n"
           "  vextor-trainer --status --json\n"
           "\n" +
           (platform.hotKeys
                ? "Hotkeys: lines like \"Ctrl+Alt+C = Park > Freeze Cash\" in\n"
                  "$XDG_CONFIG_HOME/vextor-trainer/hotkeys.conf (~/.config/...) work while the "
                  "trainer\n"
                  "runs, whichever window has the focus. "
                : "") +
           "Each in-game confirmation is also printed.\n";
}

// With strict set, the toolkit's options are refused like any unknown one; otherwise they are
// skipped, together with their values, and leave no trace in the request.
CommandLineOutcome ParseCommandLine(const std::vector<std::string>& args, bool strict) {
    CommandLineOutcome outcome;
    // A pass of its own, so help is given even when another argument is wrong: "--bogus --help"
    // prints the help. Between help and version, the one that stands first wins.
    for (const std::string& arg : args) {
        if (arg == "--help" || arg == "-h") {
            outcome.run = false;
            outcome.out = UsageText();
            return outcome;
        }
        if (arg == "--version" || arg == "-v") {
            outcome.run = false;
            outcome.out = std::string(kTrainerTitle) + "\n";
            return outcome;
        }
    }
    CommandLineRequest& r = outcome.request;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Options take their values themselves further down, so a plain argument met here belongs
        // to none of them.
        if (!IsOption(arg)) {
            return UsageError(arg);
        }
        const std::string_view name = OptionName(arg);
        // The first '=' ends the option's name. In "--set=Cash=5" it is at index 5, which leaves
        // "Cash=5" as the value, to be split again below.
        const std::size_t eq = arg.find('=');
        // The trainer's own options need both dashes. "-do" is not read as "--do" and ends as an
        // unknown option.
        const bool twoDashes = arg.rfind("--", 0) == 0;
        // The option's value: after '=' or the next argument.
        auto value = [&](std::string* out) {
            // Nothing after the '=' still counts as a value, the empty text.
            if (eq != std::string::npos) {
                *out = arg.substr(eq + 1);
                return true;
            }
            // The next argument is taken even when it starts with a dash. Moving i past it keeps
            // the loop from reading it a second time.
            if (i + 1 < args.size()) {
                *out = args[++i];
                return true;
            }
            return false;
        };
        std::string v;
        if (twoDashes && name == "do") {
            if (!value(&v)) {
                return Refused("--do needs a menu path");
            }
            r.steps.push_back({v, {}, std::nullopt});
        } else if (twoDashes && name == "set") {
            if (!value(&v)) {
                return Refused("--set needs NAME=VALUE");
            }
            // There must be a step to attach the value to, as steps.back() on an empty list is
            // undefined.
            if (r.steps.empty()) {
                return Refused("--set belongs to the dialog of a --do before it");
            }
            const std::size_t split = v.find('=');
            // Splits at the first '=', so "Text=a=b" sets "Text" to "a=b". An empty name is
            // refused, while "Text=" is allowed and sets the empty text.
            if (split == std::string::npos || split == 0) {
                return Refused("--set '" + v + "' is not NAME=VALUE");
            }
            r.steps.back().sets.emplace_back(v.substr(0, split), v.substr(split + 1));
        } else if (twoDashes && name == "press") {
            if (!value(&v)) {
                return Refused("--press needs a button's caption");
            }
            if (r.steps.empty()) {
                return Refused("--press belongs to the dialog of a --do before it");
            }
            // Values may repeat within a step, but only one button can be kept for it.
            if (r.steps.back().press) {
                return Refused("one --press per --do");
            }
            r.steps.back().press = v;
        } else if (twoDashes && name == "edition") {
            // A missing value and an unknown edition get the same message. When the option is
            // repeated, the last one counts.
            if (!value(&v) || !Contains(kEditions, v)) {
                return Refused("--edition takes uk, us, de or nl");
            }
            r.edition = v;
        } else if (twoDashes && name == "list") {
            r.list = true;
            if (eq != std::string::npos) {
                // The path is optional, so the next argument is taken only if it is not an option
                // itself: "--list --json" lists everything as JSON. A path that starts with a dash
                // has to be joined with '='.
                r.listPath = arg.substr(eq + 1);
            } else if (i + 1 < args.size() && !IsOption(args[i + 1])) {
                r.listPath = args[++i];
            }
        } else if (twoDashes && eq == std::string::npos && name == "audit") {
            // The plain switches are matched only without '='. "--audit=1" or "--json=1" falls
            // through to the refusal of unknown options.
            r.audit = true;
        } else if (twoDashes && eq == std::string::npos &&
                   (name == "status" || name == "json" || name == "stay" || name == "yes" ||
                    name == "raise")) {
            (name == "status" ? r.status
             : name == "json" ? r.json
             : name == "stay" ? r.stay
             : name == "yes"  ? r.yes
                              : r.raise) = true;
        } else if (!strict && Contains(kToolkitOptionsWithValue, name)) {
            // Without '=', the toolkit's value is the next argument. It is skipped too, or "-style
            // fusion" would be refused because of "fusion". If nothing follows, the step past the
            // end just finishes the loop.
            if (eq == std::string::npos) {
                ++i;  // its value
            }
        } else if (strict || !Contains(kToolkitFlags, name)) {
            return UsageError(arg);
        }
    }
    // Counts kinds of work, not options: three --do are one mode. None at all is allowed and is
    // the plain start.
    const int modes = (r.steps.empty() ? 0 : 1) + (r.list ? 1 : 0) + (r.status ? 1 : 0);
    if (modes > 1) {
        return Refused("--do, --list and --status go one at a time");
    }
    // This also refuses --json together with --do, since neither --list nor --status is then set.
    if (r.json && !r.list && !r.status) {
        return Refused("--json goes with --list or --status");
    }
    if (r.stay && (r.list || r.status)) {
        return Refused("--stay goes with --do");
    }
    return outcome;
}

// Gives the steps in their order, each followed by its own values and button, because the parser
// attaches those to the latest --do. The arguments are rebuilt from the request, so toolkit
// options that were skipped do not come back.
std::vector<std::string> RequestArguments(const CommandLineRequest& r) {
    std::vector<std::string> args;
    for (const DoStep& step : r.steps) {
        // The path goes as an argument of its own, which the parser takes whole, even with a
        // leading dash or an '=' in it.
        args.insert(args.end(), {"--do", step.path});
        for (const auto& [name, value] : step.sets) {
            // Joining is undone by the split at the first '='. That holds because a name that came
            // from the parser contains no '='.
            args.insert(args.end(), {"--set", name + "=" + value});
        }
        if (step.press) {
            args.insert(args.end(), {"--press", *step.press});
        }
    }
    if (r.list) {
        // The path has to follow directly, since the parser looks for it only in the next
        // argument.
        args.push_back("--list");
        if (r.listPath) {
            args.push_back(*r.listPath);
        }
    }
    // The order of these switches does not matter to the parser. The audit switch is not among
    // them, so it is not passed on.
    const std::pair<bool, const char*> flags[] = {{r.status, "--status"},
                                                  {r.json, "--json"},
                                                  {r.stay, "--stay"},
                                                  {r.yes, "--yes"},
                                                  {r.raise, "--raise"}};
    for (const auto& [on, flag] : flags) {
        if (on) {
            args.push_back(flag);
        }
    }
    if (r.edition) {
        args.insert(args.end(), {"--edition", *r.edition});
    }
    return args;
}

}  // namespace vextor
