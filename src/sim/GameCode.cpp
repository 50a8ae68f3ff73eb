/*
 * Reads the simulated game's memory to tell which code patches are in place, and sorts scenery
 * objects and names rides from park data. Each patch query gets its edition's address from
 * CodeSite, asks GameMemory for the bytes there and compares them with the patched form. A null
 * pointer counts as not patched. Nothing here writes to game memory or keeps state between calls.
 */
#include <algorithm>
#include <cstring>

#include "sim/Bytes.h"
#include "sim/GameTexts.h"
#include "sim/ModelState.h"

namespace vextor::sim {

using namespace layout;

namespace {
bool AllNops(const std::uint8_t* code, int size) {
    return std::all_of(code, code + size, [](std::uint8_t b) { return b == kNop; });
}
}  // namespace

// Yields 0 where the edition lacks the place. The German cash code is special-cased because its
// table entry is 0.
std::uint32_t CodeSite(Edition edition, int site) {
    if (site == SITE_CASH_UPDATE_CODE && edition == Edition::German) {
        return kGermanCashCode;
    }
    return kSiteAddress[site][static_cast<std::size_t>(edition)];
}

// Writes *constant only when it returns true.
bool CashCodeFrozen(GameMemory& memory, Edition edition, std::int32_t* constant) {
    const std::uint8_t* code = memory.At(CodeSite(edition, SITE_CASH_UPDATE_CODE), kCashCodeSize);
    // Loading a constant in place of the mixing makes every update give that constant.
    if (code == nullptr || code[0] != kMovEaxImm32 || !AllNops(code + 5, kCashCodeSize - 5)) {
        return false;
    }
    *constant = static_cast<std::int32_t>(Get32(code + 1));
    return true;
}

bool RatingStoreDisabled(GameMemory& memory, Edition edition) {
    const std::uint8_t* code =
        memory.At(CodeSite(edition, SITE_RATING_STORE_CODE), kRatingStoreSize);
    return code != nullptr && AllNops(code, kRatingStoreSize);
}

bool LitterDisabled(GameMemory& memory, Edition edition) {
    const std::uint8_t* code = memory.At(CodeSite(edition, SITE_LITTER_JUMP), 1);
    return code != nullptr && code[0] == kLitterJumpNever;
}

// Both stretches must be blanked; *reliability stays untouched otherwise.
bool RidesReliable(GameMemory& memory, Edition edition, int* reliability) {
    const std::uint8_t* first =
        memory.At(CodeSite(edition, SITE_BREAKDOWN_CODE), kBreakdownCodeSize);
    const std::uint8_t* second =
        memory.At(CodeSite(edition, SITE_RELIABILITY_CODE), kReliabilityImmediate + 2);
    if (first == nullptr || second == nullptr || !AllNops(first, kBreakdownCodeSize) ||
        !AllNops(second, kReliabilityCodeSize)) {
        return false;
    }
    // The immediate is the reliability the patched code hands every ride, percent in its high byte.
    *reliability = std::min(100, static_cast<int>(second[kReliabilityImmediate + 1]));
    return true;
}

bool ScenariosUnlocked(GameMemory& memory, Edition edition) {
    const std::uint32_t site = CodeSite(edition, SITE_SCENARIO_LOCK_CODE);
    if (site == 0) {
        return false;
    }
    const std::uint8_t* code = memory.At(site, kScenarioLockSize);
    return code != nullptr &&
           std::equal(kScenarioUnlockedStart.begin(), kScenarioUnlockedStart.end(), code);
}

// Returns 0 when the byte can't be read.
int LiftHillSpeed(GameMemory& memory, Edition edition) {
    const std::uint8_t* code =
        memory.At(CodeSite(edition, SITE_LIFT_SPEED_CODE) + kLiftSpeedOffset, 1);
    return code == nullptr ? 0 : code[0];
}

namespace {
// Both ends are inclusive, so a range such as 0x66 to 0x66 matches one object.
template <std::size_t N>
bool InRanges(std::uint8_t object, const std::array<ObjectRange, N>& ranges) {
    return std::any_of(ranges.begin(), ranges.end(), [object](const ObjectRange& r) {
        return object >= r.first && object <= r.last;
    });
}
}  // namespace

bool IsTree(std::uint8_t o) {
    return InRanges(o, kTreeObjectRanges);
}

bool IsFlower(std::uint8_t o) {
    return InRanges(o, kFlowerObjectRanges);
}

bool IsShrubOrFlower(std::uint8_t o) {
    return InRanges(o, kShrubObjectRanges) || IsFlower(o);
}

// The slot isn't range-checked, so callers must keep it within the ride table.
std::string RideName(const std::uint8_t* park, int slot) {
    const std::uint8_t* ride = park + kRides + kRideStride * slot;
    const std::uint8_t selector = ride[kRideNameSelector];
    if (selector == kDefaultName) {
        std::string type = RideTypeName(ride[kRideType]);
        if (type.empty()) {
            type = "Ride";
        }
        return type + " " + std::to_string(ride[kRideNumber]);
    }
    const char* text =
        reinterpret_cast<const char*>(park + kCustomNames + kCustomNameSize * selector);
    // A name filling all 32 bytes has no terminator, so the length is bounded to stay out of the
    // next slot.
    return std::string(text, strnlen(text, kCustomNameSize));
}

}  // namespace vextor::sim
