/*
 * Holds a constant table of the places a write may land and finds the one that contains a given
 * write whole. A row is stored as an offset from the park base, an offset from an address table
 * entry or a plain game address, and becomes a game address only when a query is made, so answers
 * change as g_addressTable is filled in. StartOf and SizeOf resolve a row; WriteRegionOf scans the
 * rows in order and returns the name of the first that fits.
 */
#include "gamelink/WriteRegions.h"

#include <array>

namespace vextor {

namespace {

using Anchor = WriteRegion::Anchor;

// Turns an inclusive range into an offset and a size, hence the + 1: the entry fee, 0x198840 to
// 0x198841, gets size 2. `first` must not exceed `last`, since the subtraction is unsigned.
constexpr WriteRegion Park(std::string_view name, std::uint32_t first, std::uint32_t last) {
    return {name, Anchor::Park, ENTRY_PARK_BASE, first, last - first + 1};
}
// Takes a size, not a last byte as Park does.
constexpr WriteRegion Site(std::string_view name, AddressEntryIndex entry, std::uint32_t offset,
                           std::uint32_t size) {
    return {name, Anchor::Entry, entry, offset, size};
}

// Park-relative ranges are inclusive of both ends, as the game's layout lists them.
constexpr std::array kRegions{
    Park("date and time", 0x000000, 0x000005),
    Park("map element list", 0x000010, 0x060007),
    Park("person table", 0x060014, 0x198813),
    Park("park open and fix-park bytes", 0x19883C, 0x19883D),
    Park("entry fee", 0x198840, 0x198841),
    Park("unlocked vehicle data", 0x198857, 0x198857),
    Park("unlocked ride types", 0x19885C, 0x198866),
    Park("unlocked vehicles", 0x19887C, 0x198887),
    Park("unlocked ride block", 0x19889C, 0x1989E7),
    Park("unlocked scenery", 0x199028, 0x1990A9),
    Park("park rating", 0x199108, 0x199109),
    Park("guest arrivals", 0x199545, 0x199545),
    Park("scenario and advertising fields", 0x199550, 0x19955F),
    Park("renew field 1", 0x199BA0, 0x199BA1),
    Park("unlocked research", 0x199C22, 0x199C23),
    Park("water colour", 0x199C99, 0x199C99),
    Park("unlocked research list", 0x199CA0, 0x199CAE),
    Park("renew field 3", 0x19A49C, 0x19A49D),
    Park("banner table", 0x19B57C, 0x19B89B),
    Park("custom ride names", 0x1A189C, 0x1A389B),
    Park("ride table", 0x1A38A0, 0x1C963F),
    Park("renew field 2", 0x1F06A4, 0x1F06A5),
    Park("weather block", 0x1F432E, 0x1F4337),
    Park("message slot and area", 0x1F4338, 0x1F829F),
    WriteRegion{"weather refresh", Anchor::Absolute, ENTRY_PARK_BASE, 0xAAA88C, 4},
    Site("breakdown code", ENTRY_BREAKDOWN_CODE, 0, 8),
    Site("park rating store code", ENTRY_RATING_STORE_CODE, 0, 6),
    Site("litter jump", ENTRY_LITTER_JUMP, 0, 1),
    Site("scenario lock code", ENTRY_SCENARIO_LOCK_CODE, 0, 5),
    Site("scenario lock code +0x10", ENTRY_SCENARIO_LOCK_CODE, 0x10, 1),
    Site("cash update code", ENTRY_CASH_UPDATE_CODE, 0, 12),
    Site("reliability code", ENTRY_RELIABILITY_CODE, 0, 9),
    Site("reliability code +16", ENTRY_RELIABILITY_CODE, 16, 2),
    Site("lift hill speed byte", ENTRY_LIFT_SPEED_CODE, 2, 1),
    Site("height limit table", ENTRY_HEIGHT_LIMIT_TABLE, 0, 85 * 8),
    // The show name slots take their lengths from the table's own text lengths (below).
    Site("show name 1", ENTRY_SHOW_NAME_1, 0, 0),
    Site("show name 2", ENTRY_SHOW_NAME_2, 0, 0),
    Site("show name 3", ENTRY_SHOW_NAME_3, 0, 0),
    Site("show name 4", ENTRY_SHOW_NAME_4, 0, 0),
    Site("show name 5", ENTRY_SHOW_NAME_5, 0, 0),
    Site("show name 6", ENTRY_SHOW_NAME_6, 0, 0),
    Site("show name 7", ENTRY_SHOW_NAME_7, 0, 0),
};

// Relies on the seven show name entries being consecutive in AddressEntryIndex.
bool IsShowName(AddressEntryIndex entry) {
    return entry >= ENTRY_SHOW_NAME_1 && entry <= ENTRY_SHOW_NAME_7;
}

// The region's start as a game address now, or nothing while its anchor is not located. A
// show name slot below the park-relative limit names no show text and is never a write site.
std::optional<std::uint64_t> StartOf(const WriteRegion& region) {
    switch (region.anchor) {
        case Anchor::Absolute:
            return region.offset;
        case Anchor::Park: {
            const std::uint32_t base = g_addressTable[ENTRY_PARK_BASE].address;
            if (base == 0) {
                return std::nullopt;
            }
            // Widened before the addition, so a high base plus an offset cannot wrap round to a
            // low address.
            return std::uint64_t{base} + region.offset;
        }
        case Anchor::Entry: {
            const std::uint32_t at = g_addressTable[region.entry].address;
            if (at == 0 || (IsShowName(region.entry) && at < PARK_RELATIVE_LIMIT)) {
                return std::nullopt;
            }
            return std::uint64_t{at} + region.offset;
        }
    }
    return std::nullopt;
}

std::uint32_t SizeOf(const WriteRegion& region) {
    if (region.anchor == Anchor::Entry && IsShowName(region.entry)) {
        // The rows of these slots carry size 0, which no write of one byte or more would fit, so
        // the length is taken from the address table at each query.
        return g_addressTable[region.entry].textLength;
    }
    return region.size;
}

}  // namespace

std::span<const WriteRegion> WriteRegions() {
    return kRegions;
}

std::optional<std::string_view> WriteRegionOf(std::uint32_t address, std::size_t size) {
    // The sum is 64-bit: 2 bytes at 0xFFFFFFFF end at 0x100000001, where a 32-bit sum would give 1
    // and pass the end test below.
    const std::uint64_t end = std::uint64_t{address} + size;
    for (const WriteRegion& region : kRegions) {
        const auto start = StartOf(region);
        // One row must hold both ends. Four bytes at park offset 0x1F4336 fit neither the weather
        // block, which ends at 0x1F4337, nor the message area that starts right after it.
        if (start && address >= *start && end <= *start + SizeOf(region)) {
            return region.name;
        }
    }
    return std::nullopt;
}

}  // namespace vextor
