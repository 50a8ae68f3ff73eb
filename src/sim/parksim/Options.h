#pragma once

#include <optional>
#include <string>
#include <vector>

#include "sim/ParkModel.h"

namespace vextor::parksim {

inline constexpr const char* kDefaultTitle = "RollerCoaster Tycoon";
inline constexpr int kFirstSignature = 0;
inline constexpr int kLastSignature = 16;

struct Options {
    sim::ImageOptions image;
    bool paused = false;
    std::string title = kDefaultTitle;
    std::optional<std::string> parkFile;
    bool help = false;
    bool version = false;
};

// The options, or a one-line reason why the command line is not usable.
struct ParsedOptions {
    std::optional<Options> options;
    std::string error;
};

// `arguments` excludes the program name. Values come as the next argument or after '='.
ParsedOptions ParseOptions(const std::vector<std::string>& arguments);
std::string Usage(const std::string& program);
// What --version prints.
std::string VersionText(const std::string& program);

}  // namespace vextor::parksim
