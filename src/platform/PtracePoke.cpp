#include "platform/PtracePoke.h"

#include <sys/ptrace.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>

namespace vextor {

namespace {

constexpr std::size_t kWord = sizeof(long);

bool Fail(int* error, int value) {
    if (error != nullptr) {
        *error = value;
    }
    return false;
}

// Waits for the tracee's stop; gives the signal to hand back on detach (0 for none), or -1
// when the process ended instead.
int WaitForStop(pid_t pid) {
    while (true) {
        int status = 0;
        const pid_t r = waitpid(pid, &status, __WALL);
        if (r < 0) {
            if (errno == EINTR) {
                continue;
            }
            return -1;
        }
        if (WIFEXITED(status) || WIFSIGNALED(status)) {
            return -1;
        }
        if (WIFSTOPPED(status)) {
            // The interrupt's own stop carries the event in the high bits; any other stop is a
            // signal on its way to the process, to be delivered when we let go.
            if ((status >> 16) == PTRACE_EVENT_STOP) {
                return 0;
            }
            return WSTOPSIG(status);
        }
    }
}

bool PokeWords(pid_t pid, std::uint64_t address, const std::uint8_t* bytes, std::size_t size,
               int* error) {
    const std::uint64_t end = address + size;
    for (std::uint64_t word = address & ~std::uint64_t{kWord - 1}; word < end; word += kWord) {
        std::uint8_t current[kWord];
        const bool partial = word < address || word + kWord > end;
        if (partial) {
            errno = 0;
            const long peeked = ptrace(PTRACE_PEEKDATA, pid, reinterpret_cast<void*>(word), 0);
            if (errno != 0) {
                return Fail(error, errno);
            }
            std::memcpy(current, &peeked, kWord);
        }
        for (std::size_t i = 0; i < kWord; ++i) {
            const std::uint64_t at = word + i;
            if (at >= address && at < end) {
                current[i] = bytes[at - address];
            }
        }
        long value = 0;
        std::memcpy(&value, current, kWord);
        if (ptrace(PTRACE_POKEDATA, pid, reinterpret_cast<void*>(word),
                   reinterpret_cast<void*>(value)) != 0) {
            return Fail(error, errno);
        }
    }
    return true;
}

}  // namespace

bool PtracePokeBytes(std::uint32_t pid, std::uint32_t address, const void* buffer, std::size_t size,
                     int* error) {
    if (pid == 0) {
        return Fail(error, ESRCH);
    }
    if (size == 0) {
        return true;
    }
    const auto target = static_cast<pid_t>(pid);
    // Seize and interrupt rather than attach: no SIGSTOP is queued that the game could see.
    if (ptrace(PTRACE_SEIZE, target, 0, 0) != 0) {
        return Fail(error, errno);
    }
    if (ptrace(PTRACE_INTERRUPT, target, 0, 0) != 0) {
        const int cause = errno;
        ptrace(PTRACE_DETACH, target, 0, 0);
        return Fail(error, cause);
    }
    const int pending = WaitForStop(target);
    if (pending < 0) {
        return Fail(error, ESRCH);
    }
    int cause = 0;
    const bool ok =
        PokeWords(target, address, static_cast<const std::uint8_t*>(buffer), size, &cause);
    ptrace(PTRACE_DETACH, target, 0, reinterpret_cast<void*>(static_cast<long>(pending)));
    if (!ok) {
        return Fail(error, cause);
    }
    return true;
}

}  // namespace vextor
