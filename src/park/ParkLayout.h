#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "rides/RideLayout.h"

namespace vextor::park_layout {

// Park-wide state in the game's park data block (park-relative addresses, little-endian).

// The game date counter (2 bytes); 0 is March 1st of the first year.
inline constexpr std::uint32_t kDate = 0x0000;
inline constexpr std::uint16_t kFirstDate = 0;
// The time of day within the date (4 bytes); Freeze Time keeps it at 0.
inline constexpr std::uint32_t kTime = 0x0002;
inline constexpr std::uint32_t kHeldTime = 0;

// Park open byte: 0 closed; any other value counts as open; the trainer opens with 1.
inline constexpr std::uint32_t kOpenByte = 0x19883C;
inline constexpr std::uint8_t kParkClosed = 0;
inline constexpr std::uint8_t kParkOpen = 1;

// The weather block: five pairs of bytes; the game keeps both bytes of a pair equal when the
// weather is settled.
struct WeatherPair {
    std::uint32_t first;
    std::uint32_t second;
};
inline constexpr int kWeatherPairCount = 5;
inline constexpr std::array<WeatherPair, kWeatherPairCount> kWeatherPairs{{
    {0x1F432E, 0x1F432F},  // A
    {0x1F4330, 0x1F4331},  // B
    {0x1F4332, 0x1F4333},  // C
    {0x1F4334, 0x1F4335},  // D
    {0x1F4336, 0x1F4337},  // E
}};

// Absolute game address that makes the game pick up a changed weather block (4 bytes).
inline constexpr std::uint32_t kWeatherRefresh = 0xAAA88C;
inline constexpr std::uint32_t kWeatherRefreshValue = 0x0069F97F;

// A fixed weather: the value written to both bytes of each pair A..E, or nothing where the
// set leaves the pair alone.
using WeatherSet = std::array<std::optional<std::uint8_t>, kWeatherPairCount>;
inline constexpr std::nullopt_t kLeave = std::nullopt;
inline constexpr WeatherSet kSunny{0x00, 0x22, 0x00, 0x00, 0x00};
inline constexpr WeatherSet kRainy{0x04, kLeave, 0x00, 0x01, 0x01};
inline constexpr WeatherSet kStormy{0x05, kLeave, 0x02, 0x02, kLeave};
inline constexpr WeatherSet kNight{0x02, 0x15, kLeave, 0x02, 0x00};

// The ride table is the rides subsystem's layout; the park's ride reset walks it too.
using ride_layout::kFreeRideSlot;
using ride_layout::kRideBuildDate;
using ride_layout::kRideCount;
using ride_layout::kRideStride;
using ride_layout::kRideTable;
using ride_layout::kRideType;
using ride_layout::RideRecord;

struct RideField {
    std::uint32_t offset;
    int width;
    std::uint32_t value;
};
// What a full reset writes into every ride in use, in this order.
inline constexpr std::array<RideField, 12> kRideFullReset{{
    {kRideBuildDate, 2, 0},
    {0x100, 4, 0},
    {0x104, 4, 0},
    {0x164, 4, 0},
    {0x160, 4, 0},
    {0x108, 1, 0},
    {0x147, 1, 100},
    {0x0D4, 1, 0},
    {0x0FA, 1, 0},
    {0x132, 2, 0},
    {0x149, 1, 0},
    {0x168, 1, 0},
}};

// Cash, rating and entry fee.
inline constexpr std::uint32_t kParkRating = 0x199108;  // 2 bytes, 0..999
inline constexpr std::uint16_t kFrozenRating = 999;
inline constexpr std::uint32_t kEntryFee = 0x198840;  // 2 bytes, tenths of a dollar
inline constexpr std::int32_t kEntryFeeMin = 0;
inline constexpr std::int32_t kEntryFeeMax = 10000;  // also what an out-of-range fee becomes

// Code patches at address-table entries. Cash (entry 4, 12 bytes): load 50,000,000 into the
// accumulator and skip the game's mixing, or the game's own bytes.
inline constexpr std::array<std::uint8_t, 12> kCashFrozen{0xB8, 0x80, 0xF0, 0xFA, 0x02, 0x90,
                                                          0x90, 0x90, 0x90, 0x90, 0x90, 0x90};
inline constexpr std::array<std::uint8_t, 12> kCashRestored{0x35, 0x5A, 0x3C, 0x7E, 0x19, 0xC1,
                                                            0xC0, 0x0D, 0x2B, 0xC3, 0x70, 0x51};
// Rating store (entry 1, 6 bytes): "mov [0x00AA b3 b2], ax", or six no-operations. b2 and b3 are
// the low two bytes of the rating's own absolute address.
inline constexpr std::uint8_t kNop = 0x90;
inline constexpr int kRatingStoreSize = 6;
inline constexpr std::array<std::uint8_t, kRatingStoreSize> kRatingFrozen{kNop, kNop, kNop,
                                                                          kNop, kNop, kNop};
inline constexpr std::uint8_t kRatingStoreOp0 = 0x66;
inline constexpr std::uint8_t kRatingStoreOp1 = 0xA3;
inline constexpr std::uint8_t kRatingStoreByte4 = 0xAA;
inline constexpr std::uint8_t kRatingStoreByte5 = 0x00;
inline constexpr int kRatingStoreLow = 2;   // b2
inline constexpr int kRatingStoreHigh = 3;  // b3
inline constexpr std::array<std::uint8_t, kRatingStoreSize> RatingRestored(std::uint8_t b2,
                                                                           std::uint8_t b3) {
    return {kRatingStoreOp0, kRatingStoreOp1, b2, b3, kRatingStoreByte4, kRatingStoreByte5};
}
// Scenario lock (entry 3): five bytes at the site, one at + 0x10. No undo.
inline constexpr std::array<std::uint8_t, 5> kScenarioUnlock{0x90, 0x90, 0x33, 0xC9, 0x89};
inline constexpr std::uint32_t kScenarioUnlockSecond = 0x10;
inline constexpr std::uint8_t kScenarioUnlockSecondValue = 0x22;
// Litter jump (entry 2, 1 byte): the game's conditional jump, or always jump (no litter).
inline constexpr std::uint8_t kLitterJumpGame = 0x74;
inline constexpr std::uint8_t kLitterJumpTidy = 0xEB;

// Scenario state.
inline constexpr std::uint32_t kScenarioObjective = 0x199550;  // 2 bytes
inline constexpr std::uint16_t kScenarioWon = 0x0806;
inline constexpr std::uint32_t kScenarioDeadline = 0x199558;  // 2 bytes
inline constexpr std::uint16_t kRatingToWin = 700;            // below it the rating is frozen

// Advertising campaigns: one byte each, 0 = not running.
inline constexpr std::uint32_t kCampaigns = 0x19955A;
inline constexpr int kCampaignCount = 6;
inline constexpr std::uint8_t kCampaignRenewed = 6;
inline constexpr std::uint8_t kCampaignCancelled = 0;

// The byte Fix Park clears (the game's mark of money it did not make).
inline constexpr std::uint32_t kFixByte = 0x19883D;

// Renew Park Data, in this order after the date, rides and messages (address, width, value).
using ParkField = RideField;
inline constexpr std::array<ParkField, 3> kRenewFields{{
    {0x199BA0, 2, 0},
    {0x1F06A4, 2, 1},
    {0x19A49C, 2, 0},
}};

// Upkeep of the map elements (bytes of map_layout's elements). A path element's addition byte:
// 0 none, 1..7 intact, the same + 7 broken; 3 is the litter bin.
inline constexpr std::uint8_t kAdditionFirstIntact = 1;
inline constexpr std::uint8_t kAdditionLastIntact = 7;
inline constexpr std::uint8_t kAdditionBrokenStep = 7;
inline constexpr std::uint8_t kAdditionFirstBroken = kAdditionFirstIntact + kAdditionBrokenStep;
inline constexpr std::uint8_t kAdditionLastBroken = kAdditionLastIntact + kAdditionBrokenStep;
inline constexpr std::uint8_t kLitterBin = 3;
inline constexpr std::uint8_t kBinEmptied = 0xFF;   // a path's byte 7 at a litter bin
inline constexpr std::uint8_t kGrassMown = 0;       // a land element's byte 6
inline constexpr std::uint8_t kFlowersWatered = 0;  // a flower scenery element's byte 5

}  // namespace vextor::park_layout
