#pragma once

#include <cstdint>

#include "sim/ParkModel.h"

namespace vextor::sim {

// Seeds that are multiples of kUnknownTypeSeedStep give the park one closed slot of ride type
// kUnknownRideType, a type the game's name table lacks: the first free slot from
// kUnknownTypeSlot on.
inline constexpr std::uint32_t kUnknownTypeSeedStep = 97;
inline constexpr std::uint8_t kUnknownRideType = 97;
inline constexpr int kUnknownTypeSlot = 41;

// Fills a zeroed park data block (layout::kParkBlockSize bytes) with a plausible park for the
// edition, seed and size. The first map element carries the alternative park base marker
// unless that marker is omitted.
void BuildParkBlock(std::uint8_t* park, const ImageOptions& options);

}  // namespace vextor::sim
