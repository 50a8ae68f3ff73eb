#pragma once

#include <array>
#include <cstdint>

namespace vextor::ride_layout {

// The game's ride data. Park-relative addresses (below the park-relative limit) unless said
// otherwise; all values little-endian.

// The ride table: 255 records (slots 0..254) of 0x260 bytes.
inline constexpr std::uint32_t kRideTable = 0x1A38A0;
inline constexpr std::uint32_t kRideStride = 0x260;
inline constexpr int kRideCount = 255;
inline constexpr std::uint32_t kRideTableEnd = kRideTable + kRideStride * kRideCount;

constexpr std::uint32_t RideRecord(int slot) {
    return kRideTable + kRideStride * static_cast<std::uint32_t>(slot);
}

// Fields of a ride record (offsets from the record's start).
inline constexpr std::uint32_t kRideType = 0x000;  // u8; 0xFF free slot
inline constexpr std::uint8_t kFreeRideSlot = 0xFF;
inline constexpr std::uint32_t kRideVehicle = 0x001;  // u8 vehicle code
inline constexpr std::uint32_t kRideMode = 0x004;     // u8 operating mode code
inline constexpr std::uint32_t kRideStatus = 0x021;   // u8
inline constexpr std::uint8_t kRideClosed = 0;
inline constexpr std::uint8_t kRideOpen = 1;
inline constexpr std::uint32_t kRideNameSelector = 0x022;  // u8; 1 default name, k custom slot k
inline constexpr std::uint8_t kDefaultNameSelector = 1;
inline constexpr std::uint32_t kRideNumber = 0x026;        // u8, follows the type name
inline constexpr std::uint32_t kRideHomeTimeTest = 0x05A;  // u32; Home Time closes at 0
inline constexpr std::uint32_t kRideTrains = 0x078;        // u8
inline constexpr std::uint32_t kRideCars = 0x079;          // u8
inline constexpr std::uint32_t kRideLaunchSpeed = 0x080;   // u8 read, u16 written (high byte 0)
inline constexpr std::uint32_t kRidePrice = 0x0E8;         // u16; 0 free
inline constexpr std::uint32_t kRideExcitement = 0x0F0;    // u16 hundredths
inline constexpr std::uint32_t kRideIntensity = 0x0F2;     // u16 hundredths
inline constexpr std::uint32_t kRideNausea = 0x0F4;        // u16 hundredths
inline constexpr std::uint32_t kRideBuildDate = 0x130;     // u16, a value of the date counter
inline constexpr std::uint32_t kRideInspection = 0x14A;    // u8; 0 every 10 minutes
inline constexpr std::uint8_t kInspectEvery10Minutes = 0;
inline constexpr std::uint16_t kFreePrice = 0;

// The game date counter (u16); ride build dates are values of it; an age unit is 8 of it.
inline constexpr std::uint32_t kDateCounter = 0x0000;
inline constexpr int kDatesPerAge = 8;

// Custom ride names: 256 slots of 32 bytes, zero-terminated unless full; they end where the
// ride table begins (4 bytes before it), so one read can take both.
inline constexpr std::uint32_t kCustomNames = 0x1A189C;
inline constexpr std::uint32_t kCustomNameSize = 32;
inline constexpr int kCustomNameCount = 256;

// Ride classes: which bulk commands act on a slot. The values are the open/close argument.
enum RideClass : int {
    RIDE_CLASS_NONE = 0,
    RIDE_CLASS_RIDE = 1,
    RIDE_CLASS_SHOP = 2,
    RIDE_CLASS_DINING = 3,
    RIDE_CLASS_BATHROOM = 4,
};
inline constexpr int kRideTypeCount = 85;  // types 0..84 have names; 85..255 class none

// Home Time shuts shops and dining stalls while this counter (u16) is at most the limit.
inline constexpr std::uint32_t kHomeTimeCounter = 0x198C9C;
inline constexpr std::uint16_t kHomeTimeShopLimit = 10;

// Code and data located by the address table (absolute addresses).
// Lift hill speed: one byte at entry 6 + 2; steps of 2 between the limits.
inline constexpr std::uint32_t kLiftSpeedOffset = 2;
inline constexpr int kLiftSpeedStep = 2;
inline constexpr int kLiftSpeedMaximum = 255;  // a raise that would reach this is refused
inline constexpr int kLiftSpeedMinimum = 2;    // a lowering that would go below is refused
// Make Rides Reliable: no-operations over both breakdown stretches, then the reliability kept.
inline constexpr std::uint8_t kNop = 0x90;
inline constexpr int kBreakdownPatchSize = 8;    // at entry 0
inline constexpr int kReliabilityPatchSize = 9;  // at entry 5
inline constexpr std::uint32_t kReliabilityValueOffset = 16;
inline constexpr std::array<std::uint8_t, 2> kReliabilityValue = {0x00, 0x64};
// Height limits: 85 records of 8 bytes at entry 7, the limit in byte 0; 0xFF lifts it.
inline constexpr int kHeightLimitRecords = 85;
inline constexpr std::uint32_t kHeightLimitStride = 8;
inline constexpr std::uint8_t kNoHeightLimit = 0xFF;

// All Rides and Attractions: the research and availability data, written in this order.
inline constexpr std::uint32_t kAvailableScenery = 0x199028;  // 130 bytes of 0xFF
inline constexpr std::uint32_t kAvailableSceneryEnd = 0x1990AA;
inline constexpr std::uint32_t kAvailableVehicles = 0x19887C;
inline constexpr std::array<std::uint8_t, 12> kAllVehicles = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                                              0xFF, 0xFF, 0xFF, 0xFB, 0xFF, 0x01};
inline constexpr std::uint32_t kAvailableRideTypes = 0x19885C;
inline constexpr std::array<std::uint8_t, 11> kAllRideTypes = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                                               0xFF, 0xFF, 0xEE, 0xFF, 0x1F};
inline constexpr std::uint32_t kResearchBlock = 0x19889C;  // 332 bytes (RideResearch.cpp)
inline constexpr std::size_t kResearchBlockSize = 332;
inline constexpr std::uint32_t kRideCountCheck = 0x199C22;  // u16
inline constexpr std::uint16_t kRideCountCheckValue = 0xFFAD;
inline constexpr std::uint32_t kResearchTail = 0x199CA0;
inline constexpr std::array<std::uint8_t, 15> kResearchTailBytes = {
    0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0xFE, 0xFF, 0xFF, 0xFF, 0x00, 0xFD, 0xFF, 0xFF, 0xFF};
inline constexpr std::uint32_t kResearchLevel = 0x198857;
inline constexpr std::uint8_t kResearchLevelValue = 0x00;

}  // namespace vextor::ride_layout
