#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace vextor {

// An open game process as the host knows it; 0 is "no process".
using ProcessHandle = std::uintptr_t;
inline constexpr ProcessHandle kNoProcess = 0;

// One write of a batch: `size` bytes from `buffer` at `address`.
struct WriteRequest {
    std::uint32_t address;
    const void* buffer;
    std::size_t size;
};

// The operating-system seam for reaching another process: the window search, opening the
// owner, moving bytes and closing. A transfer succeeds only when every byte asked for moved.
class ProcessHost {
public:
    virtual ~ProcessHost() = default;

    // Process id of the owner of the first top-level window whose title equals `title`,
    // ignoring ASCII letter case. Nothing when there is no display or no such window.
    virtual std::optional<std::uint32_t> FindWindowProcess(std::string_view title) = 0;

    // Opens a process for reading and writing. kNoProcess on failure; LastOpenError() then
    // gives the cause as an errno value (EACCES/EPERM when the kernel refuses access).
    virtual ProcessHandle OpenProcess(std::uint32_t pid) = 0;
    virtual int LastOpenError() const = 0;

    virtual bool Read(ProcessHandle process, std::uint32_t address, void* buffer,
                      std::size_t size) = 0;
    virtual bool Write(ProcessHandle process, std::uint32_t address, const void* buffer,
                       std::size_t size) = 0;
    virtual void Close(ProcessHandle process) = 0;
    // True once the process that `process` was opened on has ended, even while the handle is
    // still held. A host that cannot tell says false: its handles then fail only at the next
    // transfer.
    virtual bool HasEnded(ProcessHandle /*process*/) { return false; }

    // Makes the writes in their order, in as few calls as the platform allows, and stops at the
    // first one that does not go through; gives how many went through in full. The base makes
    // one Write per request.
    virtual std::size_t WriteInOrder(ProcessHandle process, const WriteRequest* writes,
                                     std::size_t count);
};

// True when two window titles are equal ignoring ASCII letter case, the rule of every host's
// window search (the game's window is "RollerCoaster Tycoon", the trainer asks for
// "Rollercoaster Tycoon").
bool TitlesMatch(std::string_view a, std::string_view b);

// The host the program talks to: the real one in the program, an in-memory one in tests.
ProcessHost& CurrentProcessHost();
// Installs `host` (not owned) and returns the previous one; nullptr restores the default.
ProcessHost* SetCurrentProcessHost(ProcessHost* host);

}  // namespace vextor
