#pragma once

#include <array>
#include <cstdint>

namespace vextor::banner_layout {

// The game's banner table: 100 records of 8 bytes, park-relative.
inline constexpr std::uint32_t kTable = 0x19B57C;
inline constexpr int kCount = 100;
inline constexpr std::uint32_t kStride = 8;
inline constexpr std::uint32_t kTableEnd = kTable + kStride * kCount;
inline constexpr std::uint32_t Record(int i) {
    return kTable + kStride * static_cast<std::uint32_t>(i);
}

// Record bytes.
inline constexpr std::uint32_t kStyle = 0;    // 0..8 as the dialog's rows; kFree for no banner
inline constexpr std::uint32_t kNoEntry = 1;  // 1 No Entry, 0 Entry
inline constexpr std::uint8_t kFree = 0xFF;
inline constexpr int kStyles = 9;
inline constexpr std::uint8_t kNoEntryValue = 1;
inline constexpr std::uint8_t kEntryValue = 0;

// The banner element's entry mask: everything through, or one position's bit cleared.
inline constexpr std::uint8_t kAllThrough = 0xFF;
inline constexpr std::uint8_t kNoEntryDefault = 0xFD;  // for a position outside 0..3
inline constexpr std::array<std::uint8_t, 4> kNoEntryMask = {0xFE, 0xFD, 0xFB, 0xF7};

}  // namespace vextor::banner_layout
