#pragma once

#include <cstdint>
#include <map>
#include <ostream>
#include <string>

#include "platform/ProcessHost.h"

namespace vextor {

// A process host that passes everything to another one and logs each write it is asked for:
// the game's process id, the address, the length, the region of the write-region table that
// holds it (or that none does), the command that made it and whether the game took it.
//
//   audit: pid 4242 write 0x00AAA88C 4 bytes (weather refresh) by "Park > Set Weather > Sunny"
class CAuditingProcessHost : public ProcessHost {
public:
    CAuditingProcessHost(ProcessHost& inner, std::ostream& log) : m_inner(inner), m_log(log) {}

    // The command that the next writes belong to; "idle" between commands (the heartbeat).
    void SetCommand(std::string command) { m_command = std::move(command); }

    std::optional<std::uint32_t> FindWindowProcess(std::string_view title) override {
        return m_inner.FindWindowProcess(title);
    }
    ProcessHandle OpenProcess(std::uint32_t pid) override;
    int LastOpenError() const override { return m_inner.LastOpenError(); }
    bool Read(ProcessHandle process, std::uint32_t address, void* buffer,
              std::size_t size) override {
        return m_inner.Read(process, address, buffer, size);
    }
    bool Write(ProcessHandle process, std::uint32_t address, const void* buffer,
               std::size_t size) override;
    void Close(ProcessHandle process) override;
    bool HasEnded(ProcessHandle process) override { return m_inner.HasEnded(process); }
    // The writes go to the inner host as one batch (its own way of sending them); each is
    // logged, the ones after the first that did not go through as refused.
    std::size_t WriteInOrder(ProcessHandle process, const WriteRequest* writes,
                             std::size_t count) override;

    static constexpr char kIdle[] = "idle";

private:
    void Log(ProcessHandle process, std::uint32_t address, std::size_t size, bool ok);

    ProcessHost& m_inner;
    std::ostream& m_log;
    std::string m_command = kIdle;
    std::map<ProcessHandle, std::uint32_t> m_pids;
};

}  // namespace vextor
