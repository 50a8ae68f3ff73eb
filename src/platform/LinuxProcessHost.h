#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string_view>

#include "platform/ProcessHost.h"

namespace vextor {

// The real host on Linux: windows through X11 (the game runs under Wine or is parksim),
// memory through /proc/PID/mem, which can also write the game's read-only code pages.
class LinuxProcessHost : public ProcessHost {
public:
    LinuxProcessHost();
    ~LinuxProcessHost() override;
    LinuxProcessHost(const LinuxProcessHost&) = delete;
    LinuxProcessHost& operator=(const LinuxProcessHost&) = delete;

    std::optional<std::uint32_t> FindWindowProcess(std::string_view title) override;
    ProcessHandle OpenProcess(std::uint32_t pid) override;
    int LastOpenError() const override { return m_lastOpenError; }
    bool Read(ProcessHandle process, std::uint32_t address, void* buffer,
              std::size_t size) override;
    bool Write(ProcessHandle process, std::uint32_t address, const void* buffer,
               std::size_t size) override;
    void Close(ProcessHandle process) override;

private:
    struct OpenProcessState {
        int fd = -1;
        std::uint32_t pid = 0;
        bool dead = false;  // the process ended: every later transfer fails
    };
    OpenProcessState* Find(ProcessHandle process);
    bool PokeWithPtrace(OpenProcessState& state, std::uint32_t address, const void* buffer,
                        std::size_t size);

    int m_lastOpenError = 0;
    ProcessHandle m_nextHandle = 1;
    std::map<ProcessHandle, OpenProcessState> m_open;
};

}  // namespace vextor
