#include "platform/LinuxProcessHost.h"

#include <cerrno>

namespace vextor {

// Placeholder: the X11 window search and /proc/PID/mem access are still to come.
LinuxProcessHost::LinuxProcessHost() = default;
LinuxProcessHost::~LinuxProcessHost() = default;
std::optional<std::uint32_t> LinuxProcessHost::FindWindowProcess(std::string_view) {
    return std::nullopt;
}
ProcessHandle LinuxProcessHost::OpenProcess(std::uint32_t) {
    m_lastOpenError = ENOSYS;
    return kNoProcess;
}
bool LinuxProcessHost::Read(ProcessHandle, std::uint32_t, void*, std::size_t) {
    return false;
}
bool LinuxProcessHost::Write(ProcessHandle, std::uint32_t, const void*, std::size_t) {
    return false;
}
void LinuxProcessHost::Close(ProcessHandle) {}
LinuxProcessHost::OpenProcessState* LinuxProcessHost::Find(ProcessHandle) {
    return nullptr;
}
bool LinuxProcessHost::PokeWithPtrace(OpenProcessState&, std::uint32_t, const void*, std::size_t) {
    return false;
}

}  // namespace vextor
