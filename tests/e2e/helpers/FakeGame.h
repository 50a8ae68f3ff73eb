#pragma once

#include <cstddef>
#include <cstdint>

// What the fake_game helper holds in memory, shared by the helper and the tests that read it.
namespace vextor::e2e::fake_game {

// A few pages at the game image's usual address; the code page is read-only and executable like
// the game's own code, so writing it needs a forced write.
inline constexpr std::uint32_t kBase = 0x400000;
inline constexpr std::size_t kPageSize = 4096;
inline constexpr std::size_t kPages = 4;
inline constexpr std::size_t kCodePage = 1;  // index of the PROT_READ|PROT_EXEC page
inline constexpr std::uint32_t kCodeAddress = kBase + kCodePage * kPageSize;
inline constexpr std::uint32_t kEnd = kBase + kPages * kPageSize;

// The byte the helper puts at `address` (kBase <= address < kEnd): varies within a page and
// between pages, so a read at the wrong place or of the wrong length shows.
constexpr std::uint8_t PatternByte(std::uint32_t address) {
    const std::uint32_t offset = address - kBase;
    return static_cast<std::uint8_t>((offset * 31u + 7u) ^ (offset >> 8));
}

inline constexpr char kDefaultTitle[] = "RollerCoaster Tycoon";
// Printed on its own line once the memory is filled and the window is mapped.
inline constexpr char kReadyLine[] = "ready";

}  // namespace vextor::e2e::fake_game
