/*
 * Holds a region's bytes in a vector and turns an address into an index only after Contains has
 * accepted it. Writes take one of two paths: without a batch they go straight to the writer and
 * Keep updates the copy on success; with one, Queue adds them to the batch and updates the copy at
 * once. Refuse stops the operation for a write outside the region.
 */
#include "gamelink/RegionCopy.h"

#include <cstring>

#include "gamelink/WriteBatch.h"

namespace vextor {

CRegionCopy::CRegionCopy(CheckedWriter& game, std::uint32_t start, std::uint32_t end,
                         CWriteBatch* batch)
    : m_game(game), m_batch(batch), m_start(start) {
    // An empty or reversed range leaves the copy unloaded; Contains is then false for every
    // address, so a write would be refused.
    if (end <= start || !game.ok()) {
        return;
    }
    m_bytes.resize(end - start);
    m_loaded = game.ReadBytes(start, m_bytes.data(), m_bytes.size());
    if (!m_loaded) {
        m_bytes.clear();
    }
}

// Compares by subtraction, so address + size is never formed and cannot wrap; size is tested first
// to keep the difference from going below zero. With 16 bytes from 0x100, address 0x10E passes for
// size 2 (14 <= 14) and fails for size 4 (14 <= 12).
bool CRegionCopy::Contains(std::uint32_t address, std::size_t size) const {
    return m_loaded && address >= m_start && size <= m_bytes.size() &&
           address - m_start <= m_bytes.size() - size;
}

// Only the first byte is checked, so the caller must stay below End(). The vector is not resized
// after construction, so later writes to the copy show through the pointer.
const std::uint8_t* CRegionCopy::Data(std::uint32_t address) const {
    return Contains(address) ? m_bytes.data() + (address - m_start) : nullptr;
}

std::uint8_t CRegionCopy::Byte(std::uint32_t address) const {
    return Contains(address) ? m_bytes[address - m_start] : 0;
}

std::uint16_t CRegionCopy::U16(std::uint32_t address) const {
    if (!Contains(address, 2)) {
        return 0;
    }
    const std::uint8_t* p = m_bytes.data() + (address - m_start);
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

std::uint32_t CRegionCopy::U32(std::uint32_t address) const {
    if (!Contains(address, 4)) {
        return 0;
    }
    const std::uint8_t* p = m_bytes.data() + (address - m_start);
    // Each byte is widened before its shift: as an int, a byte of 0x80 or more shifted by 24 would
    // not fit.
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

void CRegionCopy::Set8(std::uint32_t address, std::uint8_t value) {
    if (Contains(address)) {
        m_bytes[address - m_start] = value;
    }
}

// Callers have already checked Contains. The write itself ran while the arguments were evaluated,
// and `sent` is its result.
bool CRegionCopy::Keep(std::uint32_t address, const void* buffer, std::size_t size, bool sent) {
    if (sent) {
        std::memcpy(m_bytes.data() + (address - m_start), buffer, size);
    }
    return sent;
}

bool CRegionCopy::Queue(std::uint32_t address, const void* buffer, std::size_t size) {
    if (!m_game.ok()) {
        return false;
    }
    // Queued first: the bytes may come from the copy itself.
    m_batch->Add(address, static_cast<const std::uint8_t*>(buffer), size);
    std::memmove(m_bytes.data() + (address - m_start), buffer, size);
    // Add sends when the batch fills up and that send may be refused, so the state is asked again;
    // the copy keeps the new bytes either way.
    return m_game.ok();
}

void CRegionCopy::Refuse() {
    // The writes queued before the refused one still reach the game, as single writes would.
    if (m_batch != nullptr) {
        m_batch->Send();
    }
    // Fail comes last because a stopped writer would skip the batch; if the send was itself
    // refused, this reports nothing more.
    m_game.Fail();
}

bool CRegionCopy::Write8(std::uint32_t address, std::uint32_t value) {
    const std::uint8_t b = static_cast<std::uint8_t>(value);
    return WriteBytes(address, &b, 1);
}

bool CRegionCopy::Write16(std::uint32_t address, std::uint32_t value) {
    if (!Contains(address, 2)) {
        Refuse();
        return false;
    }
    const std::uint8_t b[2] = {static_cast<std::uint8_t>(value),
                               static_cast<std::uint8_t>(value >> 8)};
    if (m_batch != nullptr) {
        return Queue(address, b, 2);
    }
    return Keep(address, b, 2, m_game.Write16(address, value));
}

bool CRegionCopy::Write32(std::uint32_t address, std::uint32_t value) {
    if (!Contains(address, 4)) {
        Refuse();
        return false;
    }
    // Low byte first, as U32 reads it: 0x12345678 becomes 78 56 34 12.
    const std::uint8_t b[4] = {
        static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
        static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
    if (m_batch != nullptr) {
        return Queue(address, b, 4);
    }
    return Keep(address, b, 4, m_game.Write32(address, value));
}

bool CRegionCopy::WriteBytes(std::uint32_t address, const void* buffer, std::size_t size) {
    if (!Contains(address, size)) {
        Refuse();
        return false;
    }
    if (m_batch != nullptr) {
        return Queue(address, buffer, size);
    }
    if (size == 1) {
        const auto value = *static_cast<const std::uint8_t*>(buffer);
        return Keep(address, buffer, 1, m_game.Write8(address, value));
    }
    return Keep(address, buffer, size, m_game.WriteBytes(address, buffer, size));
}

}  // namespace vextor
