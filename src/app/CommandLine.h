#pragma once

#include <string>
#include <vector>

namespace vextor {

// What the command line asks for.
struct CommandLineOutcome {
    bool run = true;  // start the program; otherwise exit with exitCode
    int exitCode = 0;
    std::string out;     // text for standard output
    std::string err;     // text for standard error
    bool audit = false;  // --audit: log every write to the game on standard error
};

std::string UsageText();

// `args` are the arguments after the program's name. --help and --version win wherever they
// stand. When `strict` (the toolkit has taken its own options out) any other argument is an
// error; otherwise the rest is left for the toolkit.
CommandLineOutcome ParseCommandLine(const std::vector<std::string>& args, bool strict);

}  // namespace vextor
