#pragma once

#include <cstdint>

#include "gamelink/RegionCopy.h"
#include "landscape/MapLayout.h"

namespace vextor::element_list {

// The end of the list in a walk's copy: an element of eight zero bytes. An element outside the
// copy reads as zeros, so a walk can never pass the end of what it read.
inline bool IsEnd(const CRegionCopy& list, std::uint32_t element) {
    return list.U32(element) == 0 && list.U32(element + 4) == 0;
}

// The next element a walk visits after `element`, or 0 when the walk ends there (the next one
// ends the list or lies at or past the walk limit).
inline std::uint32_t Next(const CRegionCopy& list, std::uint32_t element,
                          std::uint32_t step = map_layout::kElementSize) {
    const std::uint32_t next = element + step;
    return next >= map_layout::kWalkLimit || IsEnd(list, next) ? 0 : next;
}

// The same for the walks that test only the next element's first half (its first four bytes
// reading 0 ends them): the Execute walks and the banner search.
inline std::uint32_t NextWhileFirstHalf(const CRegionCopy& list, std::uint32_t element) {
    const std::uint32_t next = element + map_layout::kElementSize;
    return next >= map_layout::kWalkLimit || list.U32(next) == 0 ? 0 : next;
}

}  // namespace vextor::element_list
