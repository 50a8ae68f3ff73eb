#pragma once

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

namespace vextor::testing {

// The permissions ("r-xp", "rw-p") of the mapping that holds `address` in a maps file such as
// /proc/self/maps or /proc/PID/maps; "unmapped" when no mapping holds it.
inline std::string MappingPermissions(const std::string& mapsPath, std::uintptr_t address) {
    std::ifstream maps(mapsPath);
    std::string line;
    while (std::getline(maps, line)) {
        std::istringstream fields(line);
        std::string range, permissions;
        fields >> range >> permissions;
        const auto dash = range.find('-');
        const unsigned long start = std::stoul(range.substr(0, dash), nullptr, 16);
        const unsigned long end = std::stoul(range.substr(dash + 1), nullptr, 16);
        if (address >= start && address < end) {
            return permissions;
        }
    }
    return "unmapped";
}

}  // namespace vextor::testing
