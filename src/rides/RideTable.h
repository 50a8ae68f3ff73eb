#pragma once

#include <cstdint>
#include <string>

#include "gamelink/RegionCopy.h"
#include "rides/RideLayout.h"

namespace vextor {

// The ride class of a ride type; only the low 8 bits of `type` count.
ride_layout::RideClass RideClassOf(std::uint32_t type);

// A ride's age from the date counter and its build date: the signed difference of the two
// unsigned values, divided by 8 and truncated toward zero, kept in 16 bits.
std::int16_t RideAge(std::uint16_t date, std::uint16_t buildDate);
// The build date that gives age `age` at date `date`, modulo 65536.
std::uint16_t BuildDateForAge(std::uint16_t date, std::int32_t age);

// The ride table (optionally with the custom names before it) read in one call, for a walk
// that decides from the copy and sends only its own writes.
class CRideTableCopy {
public:
    // withNames: also the custom name slots, for display names.
    CRideTableCopy(CheckedWriter& game, bool withNames = false);

    bool Loaded() const { return m_copy.Loaded(); }
    std::uint8_t Type(int slot) const { return Byte(slot, ride_layout::kRideType); }
    bool InUse(int slot) const { return Type(slot) != ride_layout::kFreeRideSlot; }
    ride_layout::RideClass ClassOf(int slot) const { return RideClassOf(Type(slot)); }
    std::uint8_t Byte(int slot, std::uint32_t field) const;
    std::uint16_t U16(int slot, std::uint32_t field) const;
    std::uint32_t U32(int slot, std::uint32_t field) const;

    // The text the ride list shows for slot `slot` (needs the names).
    std::string DisplayName(int slot) const;

    // A field write that the game does not already hold: sent (and kept in the copy), or
    // skipped when the copy shows the value in place, so an unchanged field costs no call.
    bool Put8(int slot, std::uint32_t field, std::uint8_t value);
    bool Put16(int slot, std::uint32_t field, std::uint16_t value);

private:
    CRegionCopy m_copy;
};

}  // namespace vextor
