#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "sim/ParkModel.h"
#include "sim/parksim/Options.h"

namespace vextor::parksim {

inline constexpr int kExitMapFailed = 1;
inline constexpr int kExitBadInput = 2;

// What every parksim does before it places the game's image (Linux maps it, Windows copies it
// into its pinned sections): the command line, then the image built for it with the park file's
// data block in place when one was given.
struct Start {
    std::optional<int> exitCode;  // set: end the run now with this code
    Options options;
    sim::GameImage image;
};

// --help and --version print to `out` and end the run with 0; bad options and a park file that
// cannot be used are named on `err` and end it with kExitBadInput.
Start PrepareStart(const std::vector<std::string>& arguments, const std::string& program,
                   std::ostream& out, std::ostream& err);

}  // namespace vextor::parksim
