/*
 * Visits the matching records of the person table and gathers the visitor's edits into few writes.
 * Set8 and Set32 pass through Queue, which drops unchanged values and grows a run of adjacent
 * bytes; Flush stores the run in the region copy and adds it to the batch that WalkPersons sends.
 */
#include "guests/PersonWalk.h"

#include <cstring>
#include <optional>

#include "guests/GuestOptionsDlg.h"

namespace vextor {

namespace layout = guest_layout;

std::uint8_t CPersonRecord::Byte(std::uint32_t field) const {
    // Queued bytes come first, because the copy receives them only in Flush.
    if (m_runSize != 0 && field >= m_runStart && field - m_runStart < m_runSize) {
        return m_run[field - m_runStart];
    }
    return m_copy.Byte(m_record + field);
}

void CPersonRecord::Set8(std::uint32_t field, std::uint8_t value) {
    Queue(field, &value, 1);
}

void CPersonRecord::Set32(std::uint32_t field, std::uint32_t value) {
    // Lowest byte first, as the game stores it: 10000 (0x2710) becomes 10 27 00 00.
    const std::uint8_t bytes[4] = {
        static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
        static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
    Queue(field, bytes, sizeof bytes);
}

void CPersonRecord::Queue(std::uint32_t field, const std::uint8_t* bytes, std::size_t size) {
    if (field + size > layout::kPersonStride || !m_copy.Contains(m_record + field, size)) {
        // A field outside the record is a layout error; the region copy refuses it.
        Flush();
        m_copy.WriteBytes(m_record + field, bytes, size);
        return;
    }
    bool same = true;
    for (std::size_t i = 0; i < size; ++i) {
        same = same && Byte(field + static_cast<std::uint32_t>(i)) == bytes[i];
    }
    const bool continues = m_runSize != 0 && field == m_runStart + m_runSize;
    // An unchanged value that continues a run is still added, so the bytes after it can join the
    // same write.
    if (same && !continues) {
        return;  // the game already holds it
    }
    if (!continues) {
        Flush();
        m_runStart = field;
    }
    // The check at the top keeps field + size within the stride, which is also the size of m_run.
    std::memcpy(m_run.data() + (field - m_runStart), bytes, size);
    m_runSize += size;
}

void CPersonRecord::Flush() {
    if (m_runSize == 0) {
        return;
    }
    const std::size_t size = m_runSize;
    m_runSize = 0;
    const std::uint32_t address = m_record + m_runStart;
    for (std::size_t i = 0; i < size; ++i) {
        // Updating the copy lets later reads see the value and lets Queue drop a repeat of it.
        m_copy.Set8(address + static_cast<std::uint32_t>(i), m_run[i]);
    }
    m_batch.Add(address, m_run.data(), size);
}

namespace {

bool Passes(const CRegionCopy& copy, PersonTest test, std::uint32_t recordOffset) {
    return test == PersonTest::Guest ? CGuestOptionsDlg::IsGuest(copy, recordOffset) != 0
                                     : CGuestOptionsDlg::IsStaff(copy, recordOffset) != 0;
}

}  // namespace

void WalkPersons(CheckedWriter& game, PersonTest test,
                 const std::function<void(CPersonRecord&)>& visit) {
    CRegionCopy table(game, layout::kPersonTable, layout::kPersonTableEnd);
    CWriteBatch batch(game);
    for (int k = 0; k < layout::kPersonCount && game.ok(); ++k) {
        const std::uint32_t record = layout::PersonRecord(k);
        // Declared before `person` so that it is destroyed after it: the person's destructor
        // flushes into this copy.
        std::optional<CRegionCopy> own;
        const CRegionCopy* copy = &table;
        if (!table.Loaded()) {
            own.emplace(game, record, record + layout::kPersonStride);
            copy = &*own;
        }
        if (!Passes(*copy, test, record - layout::kPersonTable)) {
            continue;
        }
        CPersonRecord person(own ? *own : table, batch, record);
        visit(person);
    }
    // Each person has flushed by the end of its own iteration, so the last record's run is already
    // in the batch.
    batch.Send();
}

}  // namespace vextor
