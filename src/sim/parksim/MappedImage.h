#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sim/ParkModel.h"

namespace vextor::parksim {

// The game's image mapped at its own addresses in this process, so another process sees the
// same bytes at the same addresses the real game uses. Code is read and execute only.
class MappedImage final : public sim::GameMemory {
public:
    MappedImage() = default;
    ~MappedImage() override;
    MappedImage(const MappedImage&) = delete;
    MappedImage& operator=(const MappedImage&) = delete;

    // Maps every region without replacing anything already there; on failure nothing stays
    // mapped and `error` says which address range was in the way.
    bool Map(const sim::GameImage& image, std::string& error);
    void Unmap();

    std::uint8_t* At(std::uint32_t address, std::size_t size) override;

private:
    struct Span {
        std::uintptr_t start = 0;
        std::size_t length = 0;
    };
    struct Region {
        std::uint32_t base = 0;
        std::size_t size = 0;
    };
    std::vector<Span> m_spans;      // what was mmapped, page aligned
    std::vector<Region> m_regions;  // the image's regions, for At()
};

}  // namespace vextor::parksim
