#pragma once

#include <sys/types.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string_view>

#include "platform/ProcessHost.h"
#include "platform/X11WindowSearch.h"

namespace vextor {

// The real host on Linux: windows through X11 (the game runs under Wine or is parksim),
// memory through /proc/PID/mem, which can also write the game's read-only code pages. Where
// the kernel refuses such a forced write, that one write goes through ptrace instead.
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
    bool HasEnded(ProcessHandle process) override;
    // Batches through process_vm_writev (LinuxWriteInOrder.cpp); a write the call cannot make
    // (a read-only code page) takes Write's way.
    std::size_t WriteInOrder(ProcessHandle process, const WriteRequest* writes,
                             std::size_t count) override;

protected:
    // The raw writes, separate so tests can stand in for a kernel that refuses forced writes
    // through /proc/PID/mem. Each has pwrite's contract (bytes written, or -1 with errno).
    virtual ssize_t WriteMem(int fd, const void* buffer, std::size_t size, off_t offset);
    virtual bool PokeWithPtrace(std::uint32_t pid, std::uint32_t address, const void* buffer,
                                std::size_t size);

private:
    struct OpenProcessState {
        int fd = -1;
        int pidFd = -1;  // readable once the process has ended; -1 where the kernel has none
        std::uint32_t pid = 0;
        bool dead = false;  // the process ended: every later transfer fails
    };
    OpenProcessState* Find(ProcessHandle process);

    int m_lastOpenError = 0;
    ProcessHandle m_nextHandle = 1;
    std::map<ProcessHandle, OpenProcessState> m_open;
    X11Connection m_x11;
};

}  // namespace vextor
