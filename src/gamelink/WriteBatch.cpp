/*
 * Collects bytes in one buffer and hands them to the writer in order, on a full batch, an explicit
 * Send or destruction.
 */
#include "gamelink/WriteBatch.h"

namespace vextor {

void CWriteBatch::Add(std::uint32_t address, const std::uint8_t* bytes, std::size_t size) {
    if (!m_game.ok()) {
        return;
    }
    m_pending.push_back({address, m_bytes.size(), size});
    m_bytes.insert(m_bytes.end(), bytes, bytes + size);
    if (m_pending.size() >= kWritesPerBatch) {
        Send();
    }
}

bool CWriteBatch::Send() {
    if (m_pending.empty()) {
        return m_game.ok();
    }
    std::vector<WriteRequest> writes;
    writes.reserve(m_pending.size());
    for (const Pending& p : m_pending) {
        // Pointers are taken only now, because growing m_bytes in Add may move it; it must stay
        // filled until WriteInOrder returns.
        writes.push_back({p.address, m_bytes.data() + p.offset, p.size});
    }
    m_pending.clear();
    const bool sent = m_game.WriteInOrder(writes.data(), writes.size());
    m_bytes.clear();
    return sent;
}

}  // namespace vextor
