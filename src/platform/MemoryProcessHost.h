#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/ProcessHost.h"

namespace vextor {

// An in-memory game for tests: sparse address ranges with their bytes, one window and one
// process, with faults to inject. Every transfer is recorded so tests can check counts and order.
class MemoryProcessHost : public ProcessHost {
public:
    enum class TransferKind { Read, Write };
    struct Transfer {
        TransferKind kind;
        std::uint32_t address;
        std::size_t size;
        bool ok;
    };

    // Sees every write asked of the host (address after the park-relative rule, size), before
    // any fault decides its outcome: the tests' write-region audit.
    using WriteCheck = std::function<void(std::uint32_t address, std::size_t size)>;

    MemoryProcessHost();

    // The check every new host starts with (the test programs install the audit here), and
    // this host's own; an empty check sees nothing.
    static void SetDefaultWriteCheck(WriteCheck check);
    void SetWriteCheck(WriteCheck check) { m_writeCheck = std::move(check); }

    // Memory: a region of `size` bytes at `base` (zero-filled), or with the given bytes.
    // Regions must not overlap; adjacent regions read and write as one range.
    void AddRegion(std::uint32_t base, std::size_t size, std::uint8_t fill = 0);
    void AddRegion(std::uint32_t base, std::vector<std::uint8_t> bytes);
    // Direct access to the game's bytes (no transfer recorded). nullptr unless the whole range
    // lies in existing regions of one run.
    std::uint8_t* Bytes(std::uint32_t address, std::size_t size);
    // Each region's base and size, in address order.
    std::vector<std::pair<std::uint32_t, std::size_t>> Regions() const;

    // The game's window; the default is "RollerCoaster Tycoon" owned by pid 4242.
    void SetWindow(std::string title, std::uint32_t pid);
    void RemoveWindow();

    // Faults.
    void EndProcess();  // window gone, every later transfer fails
    // The process has ended but its window is still listed for a moment: it can still be
    // opened, as a process waiting for its parent can, yet every transfer fails.
    void EndProcessWindowLingering();
    // The game was started again: a new process `pid` owns the window, with no memory until
    // the test adds regions. Handles on the old process fail from now on, unless
    // `oldKeepsRunning` (two games at once: the old handles still reach the same memory).
    void StartNewProcess(std::uint32_t pid, bool oldKeepsRunning = false);
    void FailWriteNumber(std::size_t n);  // the n-th write from now on fails (1 = the next)
    void FailReadNumber(std::size_t n);   // likewise for reads
    // The n-th write (read) from now on moves only the first half of its bytes and fails, as a
    // transfer cut short by the kernel does.
    void ShortWriteNumber(std::size_t n);
    void ShortReadNumber(std::size_t n);
    void MakeUnreadable(std::uint32_t address, std::size_t size);
    void RefuseOpen(int error);  // window found, open fails with this errno; 0 clears

    // What happened.
    const std::vector<Transfer>& Transfers() const { return m_transfers; }
    void ClearTransfers() { m_transfers.clear(); }
    std::size_t WriteCount() const;
    std::size_t ReadCount() const;
    // Calls of WriteInOrder (each of its writes is recorded as a transfer of its own).
    std::size_t WriteBatches() const { return m_writeBatches; }
    std::size_t WindowSearches() const { return m_windowSearches; }
    std::size_t OpenHandles() const { return m_openHandles.size(); }
    std::size_t OpensMade() const { return m_opensMade; }

    // ProcessHost
    std::optional<std::uint32_t> FindWindowProcess(std::string_view title) override;
    ProcessHandle OpenProcess(std::uint32_t pid) override;
    int LastOpenError() const override { return m_lastOpenError; }
    bool Read(ProcessHandle process, std::uint32_t address, void* buffer,
              std::size_t size) override;
    bool Write(ProcessHandle process, std::uint32_t address, const void* buffer,
               std::size_t size) override;
    void Close(ProcessHandle process) override;
    bool HasEnded(ProcessHandle process) override;
    std::size_t WriteInOrder(ProcessHandle process, const WriteRequest* writes,
                             std::size_t count) override;

private:
    bool Usable(ProcessHandle process) const;
    bool Readable(std::uint32_t address, std::size_t size) const;
    bool Record(TransferKind kind, std::uint32_t address, std::size_t size, bool ok);

    std::map<std::uint32_t, std::vector<std::uint8_t>> m_regions;
    std::vector<std::pair<std::uint32_t, std::size_t>> m_unreadable;
    std::optional<std::string> m_windowTitle;
    std::uint32_t m_pid = 4242;
    bool m_ended = false;
    bool m_lingering = false;  // ended, window still there
    int m_refuseOpen = 0;
    int m_lastOpenError = 0;
    std::size_t m_failWriteCountdown = 0;
    std::size_t m_failReadCountdown = 0;
    std::size_t m_shortWriteCountdown = 0;
    std::size_t m_shortReadCountdown = 0;
    std::size_t m_windowSearches = 0;
    std::size_t m_opensMade = 0;
    std::size_t m_writeBatches = 0;
    ProcessHandle m_nextHandle = 1;
    std::set<ProcessHandle> m_openHandles;
    std::set<ProcessHandle> m_endedHandles;  // opened on a process that has ended since
    std::vector<Transfer> m_transfers;
    WriteCheck m_writeCheck;
};

}  // namespace vextor
