#pragma once

#include <cstdint>

#include "sim/ParkModel.h"

namespace vextor::sim {

// Fills a zeroed park data block (layout::kParkBlockSize bytes) with a plausible park for the
// edition, seed and size. The first map element carries the alternative park base marker
// unless that marker is omitted.
void BuildParkBlock(std::uint8_t* park, const ImageOptions& options);

}  // namespace vextor::sim
