/*
 * Forks a process whose memory contents are known in advance, so reads and writes of another
 * process can be checked against PatternByte. The constructor returns once the child has filled
 * and protected its pages or the attempt has failed, and Ready() tells which. The child reports
 * over one pipe, then blocks on the other until its write end closes or a signal kills it.
 */
#pragma once

#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace vextor::testing {

// A forked child holding a few pages at a fixed low address, like the game's image: page 1 is
// read-only and executable, the others writable; every byte holds PatternByte(address). The
// child waits until the test lets it go or kills it.
class PagedChild {
public:
    static constexpr std::uint32_t kBase = 0x400000;
    static constexpr std::size_t kPageSize = 4096;
    static constexpr std::size_t kPages = 3;
    static constexpr std::uint32_t kCodeAddress = kBase + kPageSize;
    static constexpr std::uint32_t kEnd = kBase + kPages * kPageSize;

    // Mixing in the higher offset bits makes the pages differ: they start with 0x05, 0x15 and
    // 0x25, so a read from the wrong page shows.
    static std::uint8_t PatternByte(std::uint32_t address) {
        const std::uint32_t offset = address - kBase;
        return static_cast<std::uint8_t>((offset * 13u + 5u) ^ (offset >> 8));
    }
    static std::vector<std::uint8_t> Pattern(std::uint32_t address, std::size_t size) {
        std::vector<std::uint8_t> out(size);
        for (std::size_t i = 0; i < size; ++i) {
            out[i] = PatternByte(address + static_cast<std::uint32_t>(i));
        }
        return out;
    }

    PagedChild() {
        int ready[2];
        int hold[2];
        if (pipe(ready) != 0 || pipe(hold) != 0) {
            return;
        }
        const pid_t pid = fork();
        if (pid == 0) {
            close(ready[0]);
            // If the child kept this write end, its own read on hold would never see end of file.
            close(hold[1]);
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            RunChild(ready[1], hold[0]);
        }
        // With the parent's copy closed, a child that exits early makes the read below return 0
        // instead of blocking.
        close(ready[1]);
        close(hold[0]);
        m_hold = hold[1];
        char byte = 0;
        if (pid > 0 && read(ready[0], &byte, 1) == 1 && byte == 'r') {
            m_pid = pid;
        } else if (pid > 0) {
            waitpid(pid, nullptr, 0);
        }
        close(ready[0]);
    }
    ~PagedChild() {
        if (m_hold >= 0) {
            close(m_hold);
        }
        if (m_pid > 0) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
    }
    PagedChild(const PagedChild&) = delete;
    PagedChild& operator=(const PagedChild&) = delete;

    bool Ready() const { return m_pid > 0; }
    std::uint32_t Pid() const { return static_cast<std::uint32_t>(m_pid); }

    // Ends the child and reaps it.
    void End() {
        // Needs Ready() to be true, because kill takes -1 as every process it may signal.
        // Resetting m_pid afterwards keeps the destructor from signalling a reaped pid.
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }

    // The scheduler state letter from /proc/PID/stat ('S' sleeping, 't' traced, 'T' stopped).
    char State() const {
        std::ifstream stat("/proc/" + std::to_string(m_pid) + "/stat");
        std::string line;
        std::getline(stat, line);
        // The process name sits in parentheses and may itself contain ')' or spaces, so the last
        // ')' is the reliable mark: "7 (a) b) S 1" gives 'S'.
        const auto close = line.rfind(')');
        return close == std::string::npos || close + 2 >= line.size() ? '?' : line[close + 2];
    }

private:
    [[noreturn]] static void RunChild(int ready, int hold) {
        void* want = reinterpret_cast<void*>(std::uintptr_t{kBase});
        void* got = mmap(want, kPages * kPageSize, PROT_READ | PROT_WRITE,
                         MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED_NOREPLACE, -1, 0);
        // Kernels that don't know MAP_FIXED_NOREPLACE treat the address as a hint, so this
        // comparison catches a mapping placed elsewhere as well as MAP_FAILED.
        if (got != want) {
            _exit(3);
        }
        auto* bytes = static_cast<std::uint8_t*>(got);
        for (std::uint32_t i = 0; i < kPages * kPageSize; ++i) {
            bytes[i] = PatternByte(kBase + i);
        }
        if (mprotect(bytes + kPageSize, kPageSize, PROT_READ | PROT_EXEC) != 0) {
            _exit(4);
        }
        if (write(ready, "r", 1) != 1) {
            _exit(5);
        }
        char byte;
        while (read(hold, &byte, 1) > 0) {
        }
        _exit(0);
    }

    pid_t m_pid = -1;
    int m_hold = -1;
};

}  // namespace vextor::testing
