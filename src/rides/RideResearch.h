#pragma once

#include <array>
#include <cstdint>

#include "rides/RideLayout.h"

namespace vextor::ride_layout {

// The bytes written at kResearchBlock by All Rides and Attractions.
extern const std::array<std::uint8_t, kResearchBlockSize> kResearchBlockBytes;

}  // namespace vextor::ride_layout
