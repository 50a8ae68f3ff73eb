#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>

#include "gamelink/RegionCopy.h"
#include "gamelink/WriteBatch.h"
#include "guests/GuestLayout.h"

namespace vextor {

// The writes a walk makes to one person record. Writes are queued in the operation's order; a
// write whose bytes already hold the value is not sent, and writes that continue the previous
// one byte for byte (ascending, within the record) go to the game as one write. The walk's
// writes are kept in its copy of the table and sent in its batch, in order. Reads see the
// walk's own writes.
class CPersonRecord {
public:
    CPersonRecord(CRegionCopy& copy, CWriteBatch& batch, std::uint32_t record)
        : m_copy(copy), m_batch(batch), m_record(record) {}
    ~CPersonRecord() { Flush(); }
    CPersonRecord(const CPersonRecord&) = delete;
    CPersonRecord& operator=(const CPersonRecord&) = delete;

    std::uint8_t Byte(std::uint32_t field) const;
    void Set8(std::uint32_t field, std::uint8_t value);
    void Set32(std::uint32_t field, std::uint32_t value);
    // Sends the queued run.
    void Flush();

private:
    void Queue(std::uint32_t field, const std::uint8_t* bytes, std::size_t size);

    CRegionCopy& m_copy;
    CWriteBatch& m_batch;
    std::uint32_t m_record;
    std::array<std::uint8_t, guest_layout::kPersonStride> m_run{};
    std::uint32_t m_runStart = 0;  // field offset of the run's first byte
    std::size_t m_runSize = 0;
};

enum class PersonTest { Guest, Staff };

// Visits every record that passes `test`, in ascending order, through `game`. The table is read
// in one call; when that read fails each record is read on its own, and a record that cannot
// be read passes neither test. The writes go in batches; the walk stops once the writer has
// stopped (a refused write), and nothing after the refused write reaches the game.
void WalkPersons(CheckedWriter& game, PersonTest test,
                 const std::function<void(CPersonRecord&)>& visit);

}  // namespace vextor
