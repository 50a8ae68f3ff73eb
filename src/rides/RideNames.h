#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace vextor {

// The trainer's fixed texts for the codes the game keeps as bare numbers in its ride records.
inline constexpr int kRideTypeNameCount = 85;  // ride types 0..84
inline constexpr int kVehicleNameCount = 88;   // vehicle codes 0..87
inline constexpr int kModeNameCount = 33;      // operating modes 0..32

// The name of ride type 0..84; nothing for a type beyond the table.
std::optional<std::string_view> RideTypeName(int type);
// The rows of the vehicle and operating mode boxes, in code order.
std::span<const std::string_view> VehicleNames();
std::span<const std::string_view> ModeNames();

}  // namespace vextor
