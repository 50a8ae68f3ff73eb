#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sim/ParkModel.h"

namespace vextor::parksim {

// The game's image in this program's own pinned sections: the program is linked at the game's
// base 0x400000 without a dynamic base, its game code section (execute-read) from 0x401000 and
// its game data section after it up to kSectionsEnd, so another process finds the game's bytes at
// the game's addresses. (A fixed-address allocation there is refused: the loader's own
// allocations come first.) The first page is the program's header, as in the game.
class SectionImage final : public sim::GameMemory {
public:
    static constexpr std::uint32_t kImageBase = 0x400000;
    static constexpr std::uint32_t kCodeStart = 0x401000;
    static constexpr std::uint32_t kDataStart = 0x600000;
    static constexpr std::uint32_t kSectionsEnd = 0xB10000;

    // Copies the image's bytes into the sections; false with `error` when this program was not
    // loaded where it must be or a region does not fit.
    bool Place(const sim::GameImage& image, std::string& error);
    std::uint8_t* At(std::uint32_t address, std::size_t size) override;

private:
    struct Region {
        std::uint32_t base = 0;
        std::size_t size = 0;
    };
    std::vector<Region> m_regions;
};

}  // namespace vextor::parksim
