#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "gamelink/GameWrites.h"

namespace vextor {

class CWriteBatch;

// One region of game memory read in a single call, for a walk over a table or the map: the
// walk decides from this copy, and each write goes to the game through the operation's writer
// and into the copy, so later decisions see what the walk itself changed. Nothing read here
// outlives the operation that made it.
//
//   CheckedWriter game;
//   CRegionCopy table(game, kTableStart, kTableEnd);
//   if (!table.Loaded()) { game.Fail(); return; }   // unreadable: report, write nothing
//   for (...) if (table.Byte(a) == x) table.Write8(a, y);
//
// With a batch the writes are queued in it in the walk's order and kept in the copy at once;
// they reach the game when the batch is sent, and a refused one stops the operation there as a
// single write would. A write then gives true unless the operation has already stopped.
class CRegionCopy {
public:
    // Reads [start, end) (game addresses as the writer takes them: park-relative or absolute)
    // in one call; a failed read leaves the copy unloaded. Nothing is read when the writer has
    // stopped.
    CRegionCopy(CheckedWriter& game, std::uint32_t start, std::uint32_t end,
                CWriteBatch* batch = nullptr);

    // True when the region was read.
    bool Loaded() const { return m_loaded; }
    std::uint32_t Start() const { return m_start; }
    std::uint32_t End() const { return m_start + static_cast<std::uint32_t>(m_bytes.size()); }
    // True when [address, address + size) lies inside the region.
    bool Contains(std::uint32_t address, std::size_t size = 1) const;

    // Values of the copy (little-endian); an address outside the region gives 0.
    std::uint8_t Byte(std::uint32_t address) const;
    std::uint16_t U16(std::uint32_t address) const;
    std::uint32_t U32(std::uint32_t address) const;
    // The copy's bytes from `address`, or null outside the region.
    const std::uint8_t* Data(std::uint32_t address) const;

    // A write to the game through the writer, kept in the copy when the game took it. A write
    // that does not lie inside the region is refused as a failure (reported once), so a walk
    // can never write outside what it read.
    bool Write8(std::uint32_t address, std::uint32_t value);
    bool Write16(std::uint32_t address, std::uint32_t value);
    bool Write32(std::uint32_t address, std::uint32_t value);
    bool WriteBytes(std::uint32_t address, const void* buffer, std::size_t size);

    // Changes the copy alone, for a step whose bytes are sent later as one block.
    void Set8(std::uint32_t address, std::uint8_t value);

private:
    bool Keep(std::uint32_t address, const void* buffer, std::size_t size, bool sent);
    bool Queue(std::uint32_t address, const void* buffer, std::size_t size);
    void Refuse();

    CheckedWriter& m_game;
    CWriteBatch* m_batch;
    std::uint32_t m_start;
    std::vector<std::uint8_t> m_bytes;
    bool m_loaded = false;
};

}  // namespace vextor
