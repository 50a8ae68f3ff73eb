#pragma once

#include <cstdint>

namespace vextor::message_slot {

// The game's message slot, park-relative; offsets +0x002..+0x007 are never written.
inline constexpr std::uint32_t kStart = 0x1F4338;
inline constexpr std::uint32_t kKind = kStart + 0x000;      // 1 byte: 8
inline constexpr std::uint32_t kKindHigh = kStart + 0x001;  // 1 byte: 0
inline constexpr std::uint32_t kLayout = kStart + 0x008;    // 2 bytes: 5
inline constexpr std::uint32_t kDuration = kStart + 0x00A;  // 2 bytes: 30
inline constexpr std::uint32_t kColour = kStart + 0x00C;    // 1 byte: colour code
inline constexpr std::uint32_t kText = kStart + 0x00D;      // 128-byte text area
inline constexpr std::uint32_t kTrailer1 = kStart + 0x10C;  // 4 bytes: 0
inline constexpr std::uint32_t kTrailer2 = kStart + 0x110;  // 4 bytes: 0

inline constexpr std::uint8_t kKindValue = 8;
inline constexpr std::uint16_t kLayoutValue = 5;
inline constexpr std::uint16_t kDurationValue = 30;
inline constexpr std::uint8_t kStatusColour = 0x97;  // purple
inline constexpr int kTextAreaSize = 128;
inline constexpr int kStatusTextBytes = 127;  // a status text leaves the area's last byte alone
inline constexpr int kMaxStatusLength = 71;

// The whole message area that Clear Messages wipes, inclusive.
inline constexpr std::uint32_t kAreaStart = kStart;
inline constexpr std::uint32_t kAreaLast = 0x1F829F;

}  // namespace vextor::message_slot
