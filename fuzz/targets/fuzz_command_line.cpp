// The trainer's command line on any arguments (the input split at zero bytes): it runs, or it
// ends with a usage code and says why; --help and --version always win.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/CommandLine.h"

using namespace vextor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const bool strict = data[0] & 1;
    std::vector<std::string> args;
    std::string current;
    for (std::size_t i = 1; i < size; ++i) {
        if (data[i] == 0) {
            args.push_back(current);
            current.clear();
        } else {
            current += static_cast<char>(data[i]);
        }
    }
    args.push_back(current);
    const CommandLineOutcome outcome = ParseCommandLine(args, strict);
    const bool help = std::find(args.begin(), args.end(), "--help") != args.end();
    const bool version = std::find(args.begin(), args.end(), "--version") != args.end();
    if ((help || version) && (outcome.run || outcome.exitCode != 0)) {
        std::abort();
    }
    if (outcome.run && (outcome.exitCode != 0 || !outcome.err.empty())) {
        std::abort();
    }
    if (!outcome.run && outcome.exitCode != 0 && outcome.err.empty()) {
        std::abort();  // a refusal says why
    }
    if (outcome.exitCode != 0 && outcome.exitCode != 2) {
        std::abort();
    }
    return 0;
}
