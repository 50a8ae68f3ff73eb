#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "gamelink/AddressTable.h"

namespace vextor {

// Every place in the game that the trainer may write, and nothing else: the named areas of the
// park data block, the code sites and data that the address table locates, and the fixed
// absolute addresses. The in-memory game of the tests checks each write against this table,
// and `--audit` names the region of each write it logs.
struct WriteRegion {
    enum class Anchor {
        Park,      // `offset` is park-relative (the park base is added)
        Absolute,  // `offset` is a game address as it stands
        Entry,     // `offset` is from the address located for `entry`
    };
    std::string_view name;
    Anchor anchor;
    AddressEntryIndex entry;  // Entry anchors only
    std::uint32_t offset;
    std::uint32_t size;
};

// The table, in the order of the game's memory within each anchor.
std::span<const WriteRegion> WriteRegions();

// The region that holds every byte of a write of `size` bytes at game address `address`
// (after the park-relative rule), judged with the address table as it stands now: an entry's
// sites count only once it is located, and park regions only once the park base is known.
// Nothing when some byte lies outside every region.
std::optional<std::string_view> WriteRegionOf(std::uint32_t address, std::size_t size);

}  // namespace vextor
