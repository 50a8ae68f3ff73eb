// The ride table as the trainer reads it: classes, display names, ages.
#include "rides/RideTable.h"

#include "rides/RideNames.h"

namespace vextor {

namespace layout = ride_layout;

// Sorts ride types into classes, converts between build dates and ages, and gives access by slot
// to a single bulk copy of the ride table. A walk makes the copy, checks Loaded, decides from the
// copied fields and writes through Put8 or Put16, which call the game only where a value differs.
layout::RideClass RideClassOf(std::uint32_t type) {
    switch (type & 0xFF) {
        case 34:
        case 35:
        case 43:
        case 57:
        case 78:
            return layout::RIDE_CLASS_SHOP;
        case 28:
        case 29:
        case 30:
        case 31:
        case 32:
        case 45:
        case 48:
        case 55:
        case 56:
        case 58:
        case 80:
        case 82:
        case 83:
        case 84:
            return layout::RIDE_CLASS_DINING;
        case 36:
            return layout::RIDE_CLASS_BATHROOM;
        default:
            // Any known type not listed above counts as a ride, so a new shop or stall type needs
            // its own case.
            return (type & 0xFF) < layout::kRideTypeCount ? layout::RIDE_CLASS_RIDE
                                                          : layout::RIDE_CLASS_NONE;
    }
}

// Widening to 32 bits lets the difference go below zero: date 100 and build date 60 give 5, date
// 10 and build date 30 give -20 / 8 = -2. The largest result, 8191, fits in 16 bits.
std::int16_t RideAge(std::uint16_t date, std::uint16_t buildDate) {
    const std::int32_t difference = std::int32_t{date} - std::int32_t{buildDate};
    return static_cast<std::int16_t>(difference / layout::kDatesPerAge);
}

// Unsigned arithmetic makes the wrap well defined: date 10 and age 5 give -30, stored as 65506. It
// does not fully undo RideAge: a ride built at 57 has age 5 at date 100, but comes back as 60.
std::uint16_t BuildDateForAge(std::uint16_t date, std::int32_t age) {
    return static_cast<std::uint16_t>(static_cast<std::uint32_t>(date) -
                                      static_cast<std::uint32_t>(layout::kDatesPerAge * age));
}

// Both choices end at kRideTableEnd and differ only in where they start. Fields are looked up by
// game address, so the accessors work the same either way.
CRideTableCopy::CRideTableCopy(CheckedWriter& game, bool withNames)
    : m_copy(game, withNames ? layout::kCustomNames : layout::kRideTable, layout::kRideTableEnd) {}

std::uint8_t CRideTableCopy::Byte(int slot, std::uint32_t field) const {
    return m_copy.Byte(layout::RideRecord(slot) + field);
}

std::uint16_t CRideTableCopy::U16(int slot, std::uint32_t field) const {
    return m_copy.U16(layout::RideRecord(slot) + field);
}

std::uint32_t CRideTableCopy::U32(int slot, std::uint32_t field) const {
    return m_copy.U32(layout::RideRecord(slot) + field);
}

// The selector decides: the default one gives the type's name plus the ride's number, any other is
// the index of a custom name slot.
std::string CRideTableCopy::DisplayName(int slot) const {
    const std::uint8_t selector = Byte(slot, layout::kRideNameSelector);
    if (selector == layout::kDefaultNameSelector) {
        const std::uint8_t type = Type(slot);
        const std::string number = std::to_string(Byte(slot, layout::kRideNumber));
        if (auto name = RideTypeName(type)) {
            return std::string(*name) + " " + number;
        }
        // A type the name table does not know still gets a row that says what it is.
        return "Unknown ride type " + std::to_string(type) + " " + number;
    }
    std::string name;
    const std::uint32_t start = layout::kCustomNames + layout::kCustomNameSize * selector;
    // A name that fills its slot has no closing zero, so the slot size also ends the loop.
    for (std::uint32_t j = 0; j < layout::kCustomNameSize; ++j) {
        const std::uint8_t c = m_copy.Byte(start + j);
        if (c == 0) {
            break;
        }
        name.push_back(static_cast<char>(c));
    }
    return name;
}

bool CRideTableCopy::Put8(int slot, std::uint32_t field, std::uint8_t value) {
    // The Loaded test matters: without it, a chance match in a copy that was never filled would
    // skip a needed write and still report success.
    if (Byte(slot, field) == value && m_copy.Loaded()) {
        return true;
    }
    return m_copy.Write8(layout::RideRecord(slot) + field, value);
}

bool CRideTableCopy::Put16(int slot, std::uint32_t field, std::uint16_t value) {
    if (U16(slot, field) == value && m_copy.Loaded()) {
        return true;
    }
    return m_copy.Write16(layout::RideRecord(slot) + field, value);
}

}  // namespace vextor
