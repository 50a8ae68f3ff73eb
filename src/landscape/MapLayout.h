#pragma once

#include <cstdint>

namespace vextor::map_layout {

// The game's map element list: 8-byte elements from park-relative kFirstElement; a walk moves
// on to an element only while its address is below kWalkLimit, so the last element a walk can
// reach begins at kLastElement. An element of eight zero bytes ends the list.
inline constexpr std::uint32_t kFirstElement = 0x10;
inline constexpr std::uint32_t kElementSize = 8;
inline constexpr std::uint32_t kWalkLimit = 0x60007;
inline constexpr std::uint32_t kLastElement = 0x60000;
// One past the last byte any walk can touch: the region a walk reads in one block.
inline constexpr std::uint32_t kListEnd = kLastElement + kElementSize;

// Bytes of an element.
inline constexpr std::uint32_t kType = 0;
inline constexpr std::uint32_t kFlags = 1;
inline constexpr std::uint32_t kBaseHeight = 2;
inline constexpr std::uint32_t kTopHeight = 3;
inline constexpr std::uint32_t kObject = 4;  // scenery: the object number
inline constexpr std::uint32_t kByte5 = 5;   // land: water height (low five bits); path: addition
inline constexpr std::uint32_t kByte6 = 6;   // land: grass length
inline constexpr std::uint32_t kByte7 = 7;   // land: ownership; path: litter bin contents

// Flags byte: the last element of its tile.
inline constexpr std::uint8_t kEndOfTile = 0x80;
// Type bytes.
inline constexpr std::uint8_t kSceneryMask = 0x3C;
inline constexpr std::uint8_t kSceneryType = 0x0C;
inline constexpr std::uint8_t kPathFirst = 4;
inline constexpr std::uint8_t kPathLast = 7;
inline constexpr std::uint8_t kPlainPath = 4;
inline constexpr std::uint8_t kBannerType = 0x1C;
// Written over the type byte of an element the removal step has vacated.
inline constexpr std::uint8_t kVacated = 0xFF;
// Own All Land: the element after a plain path that keeps its land from being owned.
inline constexpr std::uint8_t kWallType = 0x14;

// Land: Flatten Land's heights and its water bits; Own All Land's ownership value.
inline constexpr std::uint8_t kFlatHeight = 0x18;
inline constexpr std::uint8_t kFlatSlope = 0;
inline constexpr std::uint8_t kWaterHeightMask = 0x1F;  // byte 5; the high three bits: terrain
inline constexpr std::uint8_t kOwnedLand = 0x20;
// Path: Build Roads' surface.
inline constexpr std::uint8_t kRoadSurface = 0x40;

// Banner elements (type byte exactly kBannerType).
inline constexpr std::uint32_t kBannerIndex = 4;     // the banner's record in the banner table
inline constexpr std::uint32_t kBannerPosition = 5;  // 0..3 on its tile
inline constexpr std::uint32_t kBannerMask = 6;      // entry mask; 0xFF lets guests through

// Begin Special Build Mode searches the offsets (address - kFirstElement) for which
// offset + kBeginSearchReach stays below kWalkLimit: the elements kFirstElement..kBeginLast.
inline constexpr std::uint32_t kBeginSearchReach = 0x200E0;
inline constexpr std::uint32_t kBeginLast = 0x3FF30;

// The water colour byte: 0 the game's own colour, anything else the other one.
inline constexpr std::uint32_t kWaterColour = 0x199C99;

}  // namespace vextor::map_layout
