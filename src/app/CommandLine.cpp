#include "app/CommandLine.h"

#include "app/resources/ShellDialogs.h"

namespace vextor {

namespace {
constexpr char kProgramName[] = "vextor-trainer";
constexpr int kUsageExitCode = 2;
}  // namespace

std::string UsageText() {
    return std::string("Usage: ") + kProgramName +
           " [--help | --version]\n"
           "\n"
           "Runs beside Rollercoaster Tycoon (Loopy Landscapes) and changes the running game.\n"
           "Without arguments it shows its window in the top-right corner of the screen.\n"
           "\n"
           "  --help     show this text and exit\n"
           "  --version  show the program's version and exit\n";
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
    if (!strict || args.empty()) {
        return outcome;
    }
    const std::string& bad = args.front();
    bool looksLikeOption = bad.size() > 1 && bad[0] == '-';
    outcome.run = false;
    outcome.exitCode = kUsageExitCode;
    outcome.err = std::string(kProgramName) + ": " +
                  (looksLikeOption ? "unknown option '" : "unexpected argument '") + bad + "'\n" +
                  UsageText();
    return outcome;
}

}  // namespace vextor
