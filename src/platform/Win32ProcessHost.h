#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/ProcessHost.h"

namespace vextor {

// The real host on Windows: the game's window by title (FindWindow: the exact title, ignoring
// case), its owner opened with full access, memory through ReadProcessMemory and
// WriteProcessMemory, which also write the game's read-only code pages.
class Win32ProcessHost : public ProcessHost {
public:
    std::optional<std::uint32_t> FindWindowProcess(std::string_view title) override;
    ProcessHandle OpenProcess(std::uint32_t pid) override;
    // Always 0: the refused-access hint is about Linux's ptrace rules.
    int LastOpenError() const override { return 0; }
    bool Read(ProcessHandle process, std::uint32_t address, void* buffer,
              std::size_t size) override;
    bool Write(ProcessHandle process, std::uint32_t address, const void* buffer,
               std::size_t size) override;
    void Close(ProcessHandle process) override;
    // The process handle is signalled once the process has ended.
    bool HasEnded(ProcessHandle process) override;
};

}  // namespace vextor
