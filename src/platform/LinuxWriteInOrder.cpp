// Batched writes on Linux: one process_vm_writev call moves up to IOV_MAX writes, in order.
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <vector>

#include "platform/LinuxProcessHost.h"

namespace vextor {

namespace {

#ifdef IOV_MAX
constexpr std::size_t kMaxWritesPerCall = IOV_MAX;
#else
constexpr std::size_t kMaxWritesPerCall = 1024;
#endif

}  // namespace

std::size_t LinuxProcessHost::WriteInOrder(ProcessHandle process, const WriteRequest* writes,
                                           std::size_t count) {
    OpenProcessState* state = Find(process);
    if (state == nullptr) {
        return 0;
    }
    const pid_t pid = static_cast<pid_t>(state->pid);
    std::vector<iovec> local, remote;
    bool batching = true;
    std::size_t done = 0;
    while (done < count) {
        if (!batching) {
            return done + ProcessHost::WriteInOrder(process, writes + done, count - done);
        }
        const std::size_t n = std::min(count - done, kMaxWritesPerCall);
        local.resize(n);
        remote.resize(n);
        for (std::size_t i = 0; i < n; ++i) {
            const WriteRequest& w = writes[done + i];
            local[i] = {const_cast<void*>(w.buffer), w.size};
            remote[i] = {reinterpret_cast<void*>(static_cast<std::uintptr_t>(w.address)), w.size};
        }
        ssize_t moved = -1;
        do {
            moved = process_vm_writev(pid, local.data(), n, remote.data(), n, 0);
        } while (moved < 0 && errno == EINTR);
        if (moved < 0 && errno == ESRCH) {
            state->dead = true;
            return done;
        }
        if (moved < 0 && errno != EFAULT) {
            batching = false;  // the call is not available here: one write at a time
            continue;
        }
        // The call stops at the first write it cannot make; count those it made in full.
        std::size_t bytes = moved > 0 ? static_cast<std::size_t>(moved) : 0;
        std::size_t full = 0;
        while (full < n && bytes >= writes[done + full].size) {
            bytes -= writes[done + full].size;
            ++full;
        }
        done += full;
        if (full == n) {
            continue;
        }
        // That one takes the single way (it can force read-only pages), then the batch goes on.
        const WriteRequest& w = writes[done];
        if (!Write(process, w.address, w.buffer, w.size)) {
            return done;
        }
        ++done;
    }
    return done;
}

}  // namespace vextor
