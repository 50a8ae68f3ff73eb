/*
 * Forwards each write to the inner host first and logs it afterwards, since the line tells the
 * outcome. OpenProcess and Close maintain the map from handle to process id that Log looks up.
 */
#include "gamelink/WriteAudit.h"

#include <cstdio>

#include "gamelink/WriteRegions.h"

namespace vextor {

ProcessHandle CAuditingProcessHost::OpenProcess(std::uint32_t pid) {
    const ProcessHandle process = m_inner.OpenProcess(pid);
    if (process != kNoProcess) {
        m_pids[process] = pid;
    }
    return process;
}

bool CAuditingProcessHost::Write(ProcessHandle process, std::uint32_t address, const void* buffer,
                                 std::size_t size) {
    const bool ok = m_inner.Write(process, address, buffer, size);
    Log(process, address, size, ok);
    return ok;
}

std::size_t CAuditingProcessHost::WriteInOrder(ProcessHandle process, const WriteRequest* writes,
                                               std::size_t count) {
    const std::size_t done = m_inner.WriteInOrder(process, writes, count);
    // The bound takes in the first refused write too: with 5 writes and done 2, entries 0 and 1
    // are logged as taken, 2 as refused, 3 and 4 not at all.
    for (std::size_t i = 0; i < count && i <= done; ++i) {
        Log(process, writes[i].address, writes[i].size, i < done);
    }
    return done;
}

void CAuditingProcessHost::Log(ProcessHandle process, std::uint32_t address, std::size_t size,
                               bool ok) {
    const auto pid = m_pids.find(process);
    const auto region = WriteRegionOf(address, size);
    char at[16];
    std::snprintf(at, sizeof at, "0x%08X", address);
    m_log << "audit: pid " << (pid == m_pids.end() ? 0 : pid->second) << " write " << at << " "
          << size << (size == 1 ? " byte (" : " bytes (")
          << (region ? std::string(*region) : std::string("OUTSIDE every named region"))
          << ") by \"" << m_command << "\"" << (ok ? "" : " refused") << "\n";
    // Flushed after each line, so what was logged is not left in the stream's buffer if the
    // program ends abruptly.
    m_log.flush();
}

void CAuditingProcessHost::Close(ProcessHandle process) {
    // A handle value can be given out again once closed, so its entry is dropped first.
    m_pids.erase(process);
    m_inner.Close(process);
}

}  // namespace vextor
