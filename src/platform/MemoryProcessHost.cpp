/*
 * Simulates one process and its window in plain containers: a map from base address to bytes, sets
 * of open and ended handles, and a log of transfers. A caller finds the window's pid, opens it for
 * a handle, then reads or writes through that handle. A transfer must get past the handle check
 * and the fault countdowns, has its whole range checked, is copied piece by piece across adjacent
 * regions, and is logged whether it worked or not. Adding regions, ending the process and arming
 * faults change the state those steps consult.
 */
#include "platform/MemoryProcessHost.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace vextor {

namespace {
constexpr char kDefaultTitle[] = "RollerCoaster Tycoon";

// A function-local static is built on first use, so a check can be installed even during static
// initialisation. Each host copies it when constructed, so a later change leaves existing hosts
// alone.
MemoryProcessHost::WriteCheck& DefaultWriteCheck() {
    static MemoryProcessHost::WriteCheck check;
    return check;
}
}  // namespace

MemoryProcessHost::MemoryProcessHost()
    : m_windowTitle(kDefaultTitle), m_writeCheck(DefaultWriteCheck()) {}

void MemoryProcessHost::SetDefaultWriteCheck(WriteCheck check) {
    DefaultWriteCheck() = std::move(check);
}

void MemoryProcessHost::AddRegion(std::uint32_t base, std::size_t size, std::uint8_t fill) {
    AddRegion(base, std::vector<std::uint8_t>(size, fill));
}

void MemoryProcessHost::AddRegion(std::uint32_t base, std::vector<std::uint8_t> bytes) {
    // Ends are kept in 64 bits so a region reaching the top of the 32-bit space does not wrap to a
    // small end.
    const std::uint64_t end = std::uint64_t{base} + bytes.size();
    for (const auto& [start, data] : m_regions) {
        const std::uint64_t otherEnd = std::uint64_t{start} + data.size();
        // Ranges are half-open: with 0x1000 to 0x1010 present, a base of 0x1010 passes because
        // 0x1010 < 0x1010 is false.
        if (base < otherEnd && start < end) {
            throw std::invalid_argument("MemoryProcessHost: overlapping regions");
        }
    }
    m_regions[base] = std::move(bytes);
}

std::uint8_t* MemoryProcessHost::Bytes(std::uint32_t address, std::size_t size) {
    // Gives the first region starting above the address, so the one before it is the only
    // candidate to hold it; begin() means none starts at or below.
    auto it = m_regions.upper_bound(address);
    if (it == m_regions.begin()) {
        return nullptr;
    }
    --it;
    const std::uint64_t offset = address - it->first;
    if (offset + size > it->second.size()) {
        // A range crossing into the next region is only reachable through transfers.
        return nullptr;
    }
    return it->second.data() + offset;
}

std::vector<std::pair<std::uint32_t, std::size_t>> MemoryProcessHost::Regions() const {
    std::vector<std::pair<std::uint32_t, std::size_t>> out;
    for (const auto& [base, data] : m_regions) {
        out.emplace_back(base, data.size());
    }
    return out;
}

void MemoryProcessHost::SetWindow(std::string title, std::uint32_t pid) {
    m_windowTitle = std::move(title);
    m_pid = pid;
}

void MemoryProcessHost::RemoveWindow() {
    m_windowTitle.reset();
}

void MemoryProcessHost::EndProcess() {
    m_ended = true;
    // Cleared so that a process left lingering earlier can no longer be opened.
    m_lingering = false;
    m_windowTitle.reset();
}

void MemoryProcessHost::EndProcessWindowLingering() {
    m_ended = true;
    m_lingering = true;
}

void MemoryProcessHost::StartNewProcess(std::uint32_t pid, bool oldKeepsRunning) {
    // Must run before m_ended is reset below: handles on a process that had already ended stay
    // dead even with oldKeepsRunning.
    if (!oldKeepsRunning || m_ended) {
        m_endedHandles.insert(m_openHandles.begin(), m_openHandles.end());
    }
    m_regions.clear();
    m_unreadable.clear();
    m_ended = false;
    m_lingering = false;
    m_windowTitle = kDefaultTitle;
    m_pid = pid;
}

void MemoryProcessHost::FailWriteNumber(std::size_t n) {
    m_failWriteCountdown = n;
}
void MemoryProcessHost::FailReadNumber(std::size_t n) {
    m_failReadCountdown = n;
}

void MemoryProcessHost::ShortWriteNumber(std::size_t n) {
    m_shortWriteCountdown = n;
}
void MemoryProcessHost::ShortReadNumber(std::size_t n) {
    m_shortReadCountdown = n;
}

void MemoryProcessHost::MakeUnreadable(std::uint32_t address, std::size_t size) {
    m_unreadable.emplace_back(address, size);
}

void MemoryProcessHost::RefuseOpen(int error) {
    m_refuseOpen = error;
}

std::size_t MemoryProcessHost::WriteCount() const {
    std::size_t n = 0;
    for (const auto& t : m_transfers) {
        n += t.kind == TransferKind::Write;
    }
    return n;
}

std::size_t MemoryProcessHost::ReadCount() const {
    // The log holds two kinds, so whatever is not a write is a read; failed transfers count too.
    return m_transfers.size() - WriteCount();
}

std::optional<std::uint32_t> MemoryProcessHost::FindWindowProcess(std::string_view title) {
    ++m_windowSearches;
    if (m_windowTitle && TitlesMatch(*m_windowTitle, title)) {
        return m_pid;
    }
    return std::nullopt;
}

ProcessHandle MemoryProcessHost::OpenProcess(std::uint32_t pid) {
    if ((m_ended && !m_lingering) || pid != m_pid) {
        m_lastOpenError = ESRCH;
        return kNoProcess;
    }
    if (m_refuseOpen != 0) {
        m_lastOpenError = m_refuseOpen;
        return kNoProcess;
    }
    ++m_opensMade;
    m_lastOpenError = 0;
    // Numbers start at 1 and go up without reuse, so a stale handle does not come to mean a newer
    // opening.
    ProcessHandle handle = m_nextHandle++;
    m_openHandles.insert(handle);
    return handle;
}

bool MemoryProcessHost::Usable(ProcessHandle process) const {
    return !m_ended && m_openHandles.count(process) != 0 && m_endedHandles.count(process) == 0;
}

bool MemoryProcessHost::HasEnded(ProcessHandle process) {
    return m_ended || m_endedHandles.count(process) != 0;
}

bool MemoryProcessHost::Readable(std::uint32_t address, std::size_t size) const {
    const std::uint64_t end = std::uint64_t{address} + size;
    for (const auto& [start, length] : m_unreadable) {
        // One shared byte is enough to refuse the read; writes do not consult this list.
        if (address < std::uint64_t{start} + length && start < end) {
            return false;
        }
    }
    return true;
}

bool MemoryProcessHost::Record(TransferKind kind, std::uint32_t address, std::size_t size,
                               bool ok) {
    m_transfers.push_back({kind, address, size, ok});
    return ok;
}

namespace {
// Walks the run of adjacent regions covering [address, address + size), calling `step` for each
// piece; false when any byte is outside every region.
template <typename Regions, typename Step>
bool ForEachPiece(Regions& regions, std::uint32_t address, std::size_t size, Step step) {
    // With regions of 0x10 bytes at 0x1000 and 0x1010, 8 bytes at 0x100C take two passes: offset
    // 0xC with 4 bytes, then 0x1010 with done = 4. A size of 0 skips the loop and succeeds.
    std::uint64_t at = address;
    const std::uint64_t end = at + size;
    std::size_t done = 0;
    while (at < end) {
        auto it = regions.upper_bound(static_cast<std::uint32_t>(at));
        if (it == regions.begin()) {
            return false;
        }
        --it;
        const std::uint64_t offset = at - it->first;
        if (offset >= it->second.size()) {
            return false;
        }
        const std::size_t piece =
            static_cast<std::size_t>(std::min<std::uint64_t>(end - at, it->second.size() - offset));
        step(it->second.data() + offset, done, piece);
        done += piece;
        at += piece;
    }
    return true;
}

// Armed with 3 it gives false, false, true, then rests at 0, which means disarmed, so a fault
// fires once.
bool Countdown(std::size_t& counter) {
    if (counter == 0) {
        return false;
    }
    return --counter == 0;
}
}  // namespace

bool MemoryProcessHost::Read(ProcessHandle process, std::uint32_t address, void* buffer,
                             std::size_t size) {
    // The order matters: a dead handle does not use up the fail countdown, while a read of an
    // unreadable range does.
    if (!Usable(process) || Countdown(m_failReadCountdown) || !Readable(address, size)) {
        return Record(TransferKind::Read, address, size, false);
    }
    // Check the whole range first so a failed read leaves the buffer untouched.
    if (!ForEachPiece(m_regions, address, size, [](std::uint8_t*, std::size_t, std::size_t) {})) {
        return Record(TransferKind::Read, address, size, false);
    }
    // Only transfers that would otherwise succeed get here and advance this countdown. A cut read
    // of 5 bytes copies 2 but is logged with size 5.
    const bool cut = Countdown(m_shortReadCountdown);
    auto* out = static_cast<std::uint8_t*>(buffer);
    ForEachPiece(m_regions, address, cut ? size / 2 : size,
                 [out](std::uint8_t* src, std::size_t done, std::size_t n) {
                     std::memcpy(out + done, src, n);
                 });
    return Record(TransferKind::Read, address, size, !cut);
}

bool MemoryProcessHost::Write(ProcessHandle process, std::uint32_t address, const void* buffer,
                              std::size_t size) {
    if (m_writeCheck) {
        m_writeCheck(address, size);
    }
    if (!Usable(process) || Countdown(m_failWriteCountdown)) {
        return Record(TransferKind::Write, address, size, false);
    }
    // Checked in full before copying, so a write running past the regions changes nothing.
    if (!ForEachPiece(m_regions, address, size, [](std::uint8_t*, std::size_t, std::size_t) {})) {
        return Record(TransferKind::Write, address, size, false);
    }
    const bool cut = Countdown(m_shortWriteCountdown);
    const auto* in = static_cast<const std::uint8_t*>(buffer);
    ForEachPiece(m_regions, address, cut ? size / 2 : size,
                 [in](std::uint8_t* dst, std::size_t done, std::size_t n) {
                     std::memcpy(dst, in + done, n);
                 });
    return Record(TransferKind::Write, address, size, !cut);
}

void MemoryProcessHost::Close(ProcessHandle process) {
    m_openHandles.erase(process);
    m_endedHandles.erase(process);
}

}  // namespace vextor
