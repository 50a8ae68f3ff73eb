#include "platform/LinuxProcessHost.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/PtracePoke.h"
#include "platform/X11WindowSearch.h"

namespace vextor {

namespace {

// Errors of a refused forced write to a read-only page: the kernel's "could not access"
// (EIO), or a policy refusal. A write to an unmapped page also gives EIO; the ptrace retry
// then fails the same way.
bool MayBeRefusedForcedWrite(int error) {
    return error == EIO || error == EPERM || error == EACCES || error == EFAULT;
}

enum class Outcome { Done, Failed, Ended };

// Moves every byte or reports why not. 0 bytes for a non-empty request on /proc/PID/mem means
// the process's memory is gone: it ended.
template <typename Step>
Outcome TransferAll(std::size_t size, Step step) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = step(done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return Outcome::Failed;
        }
        if (n == 0) {
            return Outcome::Ended;
        }
        done += static_cast<std::size_t>(n);
    }
    return Outcome::Done;
}

// A descriptor that tells when the process ends, whatever becomes of its process id later.
int OpenPidFd(std::uint32_t pid) {
#ifdef SYS_pidfd_open
    return static_cast<int>(syscall(SYS_pidfd_open, static_cast<pid_t>(pid), 0));
#else
    (void)pid;
    return -1;
#endif
}

// Without a pid descriptor: the process has ended when its /proc entry is gone or it is a
// zombie waiting for its parent.
bool ProcEntryEnded(std::uint32_t pid) {
    const std::string path = "/proc/" + std::to_string(pid) + "/stat";
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return true;
    }
    char text[512];
    const ssize_t n = read(fd, text, sizeof text - 1);
    close(fd);
    if (n <= 0) {
        return true;
    }
    text[n] = '\0';
    // "pid (name) S ...": the state follows the last ')', as the name may hold one.
    const std::string stat(text);
    const std::size_t nameEnd = stat.rfind(')');
    return nameEnd == std::string::npos || nameEnd + 2 >= stat.size() || stat[nameEnd + 2] == 'Z' ||
           stat[nameEnd + 2] == 'X';
}

void CloseState(const auto& state) {
    close(state.fd);
    if (state.pidFd >= 0) {
        close(state.pidFd);
    }
}

}  // namespace

LinuxProcessHost::LinuxProcessHost() = default;

LinuxProcessHost::~LinuxProcessHost() {
    for (auto& [handle, state] : m_open) {
        CloseState(state);
    }
}

std::optional<std::uint32_t> LinuxProcessHost::FindWindowProcess(std::string_view title) {
    auto window = FindX11Window(m_x11.Get(), title, true);
    if (!window || m_x11.Lost()) {
        return std::nullopt;
    }
    return window->pid;
}

ProcessHandle LinuxProcessHost::OpenProcess(std::uint32_t pid) {
    if (pid == 0) {
        m_lastOpenError = ESRCH;
        return kNoProcess;
    }
    const std::string path = "/proc/" + std::to_string(pid) + "/mem";
    const int fd = open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        // No /proc entry means no such process.
        m_lastOpenError = errno == ENOENT ? ESRCH : errno;
        return kNoProcess;
    }
    m_lastOpenError = 0;
    const ProcessHandle handle = m_nextHandle++;
    m_open[handle] = OpenProcessState{fd, OpenPidFd(pid), pid, false};
    return handle;
}

LinuxProcessHost::OpenProcessState* LinuxProcessHost::Find(ProcessHandle process) {
    auto it = m_open.find(process);
    if (it == m_open.end() || it->second.dead) {
        return nullptr;
    }
    return &it->second;
}

bool LinuxProcessHost::Read(ProcessHandle process, std::uint32_t address, void* buffer,
                            std::size_t size) {
    OpenProcessState* state = Find(process);
    if (state == nullptr) {
        return false;
    }
    auto* out = static_cast<unsigned char*>(buffer);
    const Outcome outcome = TransferAll(size, [&](std::size_t done) {
        return pread(state->fd, out + done, size - done, off_t{address} + off_t(done));
    });
    if (outcome == Outcome::Ended) {
        state->dead = true;
    }
    return outcome == Outcome::Done;
}

bool LinuxProcessHost::Write(ProcessHandle process, std::uint32_t address, const void* buffer,
                             std::size_t size) {
    OpenProcessState* state = Find(process);
    if (state == nullptr) {
        return false;
    }
    const auto* in = static_cast<const unsigned char*>(buffer);
    std::size_t written = 0;
    const Outcome outcome = TransferAll(size, [&](std::size_t done) {
        const ssize_t n = WriteMem(state->fd, in + done, size - done, off_t{address} + off_t(done));
        written = done + (n > 0 ? static_cast<std::size_t>(n) : 0);
        return n;
    });
    if (outcome == Outcome::Done) {
        return true;
    }
    if (outcome == Outcome::Ended) {
        state->dead = true;
        return false;
    }
    if (!MayBeRefusedForcedWrite(errno)) {
        return false;
    }
    // The rest of the range, from the first byte that did not go through.
    return PokeWithPtrace(state->pid, address + static_cast<std::uint32_t>(written), in + written,
                          size - written);
}

ssize_t LinuxProcessHost::WriteMem(int fd, const void* buffer, std::size_t size, off_t offset) {
    return pwrite(fd, buffer, size, offset);
}

bool LinuxProcessHost::PokeWithPtrace(std::uint32_t pid, std::uint32_t address, const void* buffer,
                                      std::size_t size) {
    return PtracePokeBytes(pid, address, buffer, size);
}

void LinuxProcessHost::Close(ProcessHandle process) {
    auto it = m_open.find(process);
    if (it == m_open.end()) {
        return;
    }
    CloseState(it->second);
    m_open.erase(it);
}

bool LinuxProcessHost::HasEnded(ProcessHandle process) {
    auto it = m_open.find(process);
    if (it == m_open.end()) {
        return true;
    }
    OpenProcessState& state = it->second;
    if (!state.dead) {
        if (state.pidFd >= 0) {
            pollfd ready{state.pidFd, POLLIN, 0};
            state.dead = poll(&ready, 1, 0) > 0;
        } else {
            state.dead = ProcEntryEnded(state.pid);
        }
    }
    return state.dead;
}

}  // namespace vextor
