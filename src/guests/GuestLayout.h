#pragma once

#include <array>
#include <cstdint>

namespace vextor::guest_layout {

// The game's person table and the bytes of a record the trainer reads and writes (park-relative
// addresses, little-endian). Guests and staff share the table.

inline constexpr std::uint32_t kPersonTable = 0x60014;
inline constexpr std::uint32_t kPersonStride = 0x100;
inline constexpr int kPersonCount = 5000;
inline constexpr std::uint32_t kPersonTableEnd = kPersonTable + kPersonStride * kPersonCount;

constexpr std::uint32_t PersonRecord(int k) {
    return kPersonTable + kPersonStride * static_cast<std::uint32_t>(k);
}

// Offsets within a record.
inline constexpr std::uint32_t kRecordType = 0x00;  // 1 = a person
inline constexpr std::uint8_t kPersonType = 1;
inline constexpr std::uint32_t kState = 0x2B;
inline constexpr std::uint8_t kStateQueuing = 6;  // the waiting counter counts only here
inline constexpr std::uint8_t kStateWaiting = 8;
inline constexpr std::uint32_t kRole = 0x2D;
// Roles: 0 and 16..255 except 20 are guests; 1..11 staff; 12..15 and 20 neither.
inline constexpr std::uint8_t kGuestRole = 0;
inline constexpr std::uint8_t kFirstStaffRole = 1;
inline constexpr std::uint8_t kLastStaffRole = 11;
inline constexpr std::uint8_t kFirstGuestGroupRole = 16;
inline constexpr std::uint8_t kNeitherRole = 20;

inline constexpr std::uint32_t kEnergy = 0x38;     // pair
inline constexpr std::uint32_t kHappiness = 0x3A;  // pair
inline constexpr std::uint32_t kNausea = 0x3C;     // pair
inline constexpr std::uint32_t kHunger = 0x3E;     // 255 fed
inline constexpr std::uint32_t kThirst = 0x3F;     // 255 quenched
inline constexpr std::uint32_t kBathroom = 0x40;   // 0 no need
inline constexpr std::uint32_t kMacho1 = 0x43;
inline constexpr std::uint32_t kMacho2 = 0x44;
inline constexpr std::uint32_t kWaitingCounter = 0x7A;  // 4 bytes
inline constexpr std::uint32_t kCash = 0xA0;            // 4 bytes, tenths of a dollar
inline constexpr std::uint32_t kGoHome = 0xC8;
inline constexpr std::uint32_t kRiot1 = 0xC9;
inline constexpr std::uint32_t kCombustion = 0xCA;
inline constexpr std::uint32_t kRiot2 = 0xF3;

// Values the guest options write.
inline constexpr std::uint8_t kHappy = 0xFF;
inline constexpr std::uint8_t kEnergetic = 0xFE;
inline constexpr std::uint8_t kNoNausea = 0;
inline constexpr std::uint8_t kFed = 0xFF;
inline constexpr std::uint8_t kQuenched = 0xFF;
inline constexpr std::uint8_t kNoBathroomNeed = 0;
inline constexpr std::uint8_t kMacho1Value = 0xF0;
inline constexpr std::uint8_t kMacho2Value = 3;
inline constexpr std::uint32_t kRichCash = 10000;
inline constexpr std::uint8_t kPatientHappiness = 0x7F;  // raised to this when below it
inline constexpr std::uint32_t kWaitingCleared = 0;

// Values the events write.
inline constexpr std::uint8_t kGoingHome = 1;
inline constexpr std::uint8_t kStarving = 0;
inline constexpr std::uint8_t kParched = 0;
inline constexpr std::uint8_t kSick = 0xFF;
inline constexpr std::uint8_t kDesperate = 0xFF;
inline constexpr std::uint8_t kRiot1Value = 2;
inline constexpr std::uint8_t kRiot2Value = 9;
inline constexpr std::uint8_t kBurning = 4;
inline constexpr std::uint8_t kCalm = 0;
inline constexpr std::uint8_t kFastStaff = 0xFF;

// Guest arrival byte: a tram writes its size here.
inline constexpr std::uint32_t kGuestArrival = 0x199545;
inline constexpr std::uint8_t kHugeTram = 255;
inline constexpr std::uint8_t kLargeTram = 75;
inline constexpr std::uint8_t kMediumTram = 50;
inline constexpr std::uint8_t kSmallTram = 16;

// Power Surge: the lift hill speed byte (ride_layout::kLiftSpeedOffset) during a surge and
// after it, and the launch speed of three ride types.
inline constexpr std::uint8_t kSurgeLiftSpeed = 0x1F;
inline constexpr std::uint8_t kNormalLiftSpeed = 2;
struct SurgeSpeed {
    std::uint8_t rideType;
    std::uint8_t launchSpeed;
};
inline constexpr std::array<SurgeSpeed, 3> kSurgeSpeeds{{
    {12, 120},  // "Whoa Belly"
    {18, 50},   // "Chairlift"
    {42, 150},  // "Roller Coaster"
}};

}  // namespace vextor::guest_layout
