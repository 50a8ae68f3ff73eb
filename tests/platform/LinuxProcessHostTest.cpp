// The real host on a forked child's memory; no display needed.

#include "platform/LinuxProcessHost.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/PagedChild.h"
#include "platform/PtracePoke.h"

namespace vextor {
namespace {

using testing::PagedChild;

std::vector<std::uint8_t> ReadBack(LinuxProcessHost& host, ProcessHandle process,
                                   std::uint32_t address, std::size_t size) {
    std::vector<std::uint8_t> out(size);
    if (!host.Read(process, address, out.data(), size)) {
        out.clear();
    }
    return out;
}

// Bytes written by `bytes` at `address`, the pattern everywhere else around it.
std::vector<std::uint8_t> Expected(std::uint32_t from, std::size_t size, std::uint32_t address,
                                   const std::vector<std::uint8_t>& bytes) {
    std::vector<std::uint8_t> out = PagedChild::Pattern(from, size);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        out[address - from + i] = bytes[i];
    }
    return out;
}

class LinuxProcessHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(child.Ready()) << "the child could not map its pages";
        process = host.OpenProcess(child.Pid());
        ASSERT_NE(process, kNoProcess) << "errno " << host.LastOpenError();
    }
    void TearDown() override { host.Close(process); }

    PagedChild child;
    LinuxProcessHost host;
    ProcessHandle process = kNoProcess;
};

TEST_F(LinuxProcessHostTest, ReadsTheChildsPagesAtTheirAddresses) {
    EXPECT_EQ(host.LastOpenError(), 0);
    EXPECT_EQ(ReadBack(host, process, PagedChild::kBase, PagedChild::kEnd - PagedChild::kBase),
              PagedChild::Pattern(PagedChild::kBase, PagedChild::kEnd - PagedChild::kBase));
    EXPECT_EQ(ReadBack(host, process, PagedChild::kCodeAddress + 3, 5),
              PagedChild::Pattern(PagedChild::kCodeAddress + 3, 5));
}

TEST_F(LinuxProcessHostTest, WritesLandExactlyIncludingTheReadOnlyPage) {
    struct Case {
        const char* what;
        std::uint32_t address;
        std::vector<std::uint8_t> bytes;
    };
    const std::vector<Case> cases = {
        {"one byte, data page", PagedChild::kBase + 5, {0xAB}},
        {"code page", PagedChild::kCodeAddress + 0x11, {0xE9, 0x00, 0x00, 0x00, 0x00}},
        {"into the code page", PagedChild::kCodeAddress - 3, {1, 2, 3, 4, 5, 6}},
        {"out of the code page", PagedChild::kCodeAddress + PagedChild::kPageSize - 2, {7, 8, 9}},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(host.Write(process, c.address, c.bytes.data(), c.bytes.size())) << c.what;
        const std::uint32_t from = c.address - 4;
        const std::size_t size = c.bytes.size() + 8;
        EXPECT_EQ(ReadBack(host, process, from, size), Expected(from, size, c.address, c.bytes))
            << c.what;
        // Put the pattern back so the cases do not see each other's bytes.
        const auto pattern = PagedChild::Pattern(c.address, c.bytes.size());
        ASSERT_TRUE(host.Write(process, c.address, pattern.data(), pattern.size()));
    }
}

TEST_F(LinuxProcessHostTest, ARangeReachingUnmappedMemoryFailsButTheHandleStaysUsable) {
    std::vector<std::uint8_t> buffer(32);
    // Partly mapped: the bytes that exist would arrive, but a short transfer is a failure.
    EXPECT_FALSE(host.Read(process, PagedChild::kEnd - 16, buffer.data(), buffer.size()));
    EXPECT_FALSE(host.Write(process, PagedChild::kEnd - 16, buffer.data(), buffer.size()));
    EXPECT_FALSE(host.Read(process, PagedChild::kBase - 8, buffer.data(), 4));
    EXPECT_EQ(ReadBack(host, process, PagedChild::kEnd - 16, 16),
              PagedChild::Pattern(PagedChild::kEnd - 16, 16));
}

TEST_F(LinuxProcessHostTest, EveryTransferFailsOnceTheProcessHasEnded) {
    child.End();
    std::uint8_t byte = 0x5A;
    EXPECT_FALSE(host.Read(process, PagedChild::kBase, &byte, 1));
    EXPECT_FALSE(host.Write(process, PagedChild::kBase, &byte, 1));
    EXPECT_FALSE(host.Read(process, PagedChild::kCodeAddress, &byte, 1));
    EXPECT_FALSE(host.Write(process, PagedChild::kCodeAddress, &byte, 1));
}

// The end of the game is told without a transfer, also while the ended process waits for its
// parent to reap it (its /proc entry is still there then).
TEST_F(LinuxProcessHostTest, TellsThatTheProcessHasEndedBeforeItIsReaped) {
    EXPECT_FALSE(host.HasEnded(process));
    kill(static_cast<pid_t>(child.Pid()), SIGKILL);
    for (int i = 0; i < 200 && child.State() != 'Z'; ++i) {
        usleep(10000);
    }
    ASSERT_EQ(child.State(), 'Z');
    EXPECT_TRUE(host.HasEnded(process));
    EXPECT_TRUE(host.HasEnded(process + 100));  // a handle the host does not know
}

TEST_F(LinuxProcessHostTest, UnknownAndClosedHandlesMoveNothing) {
    std::uint8_t byte = 0;
    EXPECT_FALSE(host.Read(process + 100, PagedChild::kBase, &byte, 1));
    EXPECT_FALSE(host.Write(kNoProcess, PagedChild::kBase, &byte, 1));

    const ProcessHandle second = host.OpenProcess(child.Pid());
    ASSERT_NE(second, kNoProcess);
    EXPECT_NE(second, process);
    host.Close(second);
    EXPECT_FALSE(host.Read(second, PagedChild::kBase, &byte, 1));
    host.Close(second);  // a second close is harmless
    // The other handle on the same process is unaffected.
    EXPECT_TRUE(host.Read(process, PagedChild::kBase, &byte, 1));
}

TEST(LinuxProcessHostOpen, NoSuchProcessGivesEsrch) {
    // pid 0 is never a process; the other lies above the kernel's largest pid.
    for (std::uint32_t pid : {0u, 0x7FFFFFF0u}) {
        LinuxProcessHost host;
        EXPECT_EQ(host.OpenProcess(pid), kNoProcess) << pid;
        EXPECT_EQ(host.LastOpenError(), ESRCH) << pid;
    }
}

TEST(LinuxProcessHostOpen, AnotherUsersProcessIsRefusedWithItsCause) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "needs root to drop to another user";
    }
    PagedChild child;
    ASSERT_TRUE(child.Ready());
    const pid_t probe = fork();
    if (probe == 0) {
        // As nobody, the root-owned child's memory is out of reach under any ptrace rules.
        if (setgid(65534) != 0 || setuid(65534) != 0) {
            _exit(100);
        }
        LinuxProcessHost host;
        const bool opened = host.OpenProcess(child.Pid()) != kNoProcess;
        _exit(opened ? 101 : host.LastOpenError());
    }
    ASSERT_GT(probe, 0);
    int status = 0;
    ASSERT_EQ(waitpid(probe, &status, 0), probe);
    ASSERT_TRUE(WIFEXITED(status));
    const int error = WEXITSTATUS(status);
    EXPECT_TRUE(error == EACCES || error == EPERM) << "exit " << error;
}

// Stands in for a kernel that refuses forced writes through /proc/PID/mem: the first
// `allowed` bytes of each write go through, then the write fails with `error`.
class RefusingHost : public LinuxProcessHost {
public:
    RefusingHost(int error, std::size_t allowed) : m_error(error), m_allowed(allowed) {}
    int ptraceWrites = 0;

protected:
    ssize_t WriteMem(int fd, const void* buffer, std::size_t size, off_t offset) override {
        if (m_passed < m_allowed) {
            const std::size_t n = std::min(size, m_allowed - m_passed);
            const ssize_t done = LinuxProcessHost::WriteMem(fd, buffer, n, offset);
            m_passed += done > 0 ? static_cast<std::size_t>(done) : 0;
            return done;
        }
        m_passed = 0;
        errno = m_error;
        return -1;
    }
    bool PokeWithPtrace(std::uint32_t pid, std::uint32_t address, const void* buffer,
                        std::size_t size) override {
        ++ptraceWrites;
        return LinuxProcessHost::PokeWithPtrace(pid, address, buffer, size);
    }

private:
    int m_error;
    std::size_t m_allowed;
    std::size_t m_passed = 0;
};

TEST(LinuxProcessHostFallback, RefusedWritesGoThroughPtraceFromTheFirstMissingByte) {
    struct Case {
        const char* what;
        int error;
        std::size_t allowed;
        bool viaPtrace;
    };
    const Case cases[] = {
        {"refused outright", EIO, 0, true},
        {"refused after 3 bytes", EIO, 3, true},
        {"refused by policy", EPERM, 0, true},
        {"not a refusal", EBADF, 0, false},
    };
    const std::uint32_t address = PagedChild::kCodeAddress + 0x23;
    const std::vector<std::uint8_t> bytes = {0x90, 0x90, 0x90, 0x90, 0x90, 0xC3, 0xCC};
    for (const auto& c : cases) {
        PagedChild child;
        ASSERT_TRUE(child.Ready());
        RefusingHost host(c.error, c.allowed);
        const ProcessHandle process = host.OpenProcess(child.Pid());
        ASSERT_NE(process, kNoProcess);
        EXPECT_EQ(host.Write(process, address, bytes.data(), bytes.size()), c.viaPtrace) << c.what;
        EXPECT_EQ(host.ptraceWrites, c.viaPtrace ? 1 : 0) << c.what;
        const std::uint32_t from = address - 9;
        const std::size_t size = bytes.size() + 18;
        const auto expected =
            c.viaPtrace ? Expected(from, size, address, bytes) : Expected(from, size, address, {});
        EXPECT_EQ(ReadBack(host, process, from, size), expected) << c.what;
        // Let go of the child: it runs on rather than staying stopped under us.
        EXPECT_NE(child.State(), 't') << c.what;
        EXPECT_NE(child.State(), 'T') << c.what;
        host.Close(process);
    }
}

TEST(PtracePoke, KeepsTheBytesAroundTheRangeInEveryWordItTouches) {
    // Ranges that start and end inside a word, span several words, or fill exactly one.
    const struct {
        std::uint32_t address;
        std::size_t size;
    } cases[] = {
        {PagedChild::kCodeAddress + 1, 1},    {PagedChild::kCodeAddress + 5, 6},
        {PagedChild::kCodeAddress + 0x40, 8}, {PagedChild::kCodeAddress + 0x83, 29},
        {PagedChild::kCodeAddress - 4, 9},
    };
    PagedChild child;
    ASSERT_TRUE(child.Ready());
    LinuxProcessHost reader;
    const ProcessHandle process = reader.OpenProcess(child.Pid());
    ASSERT_NE(process, kNoProcess);
    for (const auto& c : cases) {
        std::vector<std::uint8_t> bytes(c.size);
        for (std::size_t i = 0; i < c.size; ++i) {
            bytes[i] = static_cast<std::uint8_t>(0xF0 - i);
        }
        int error = 0;
        ASSERT_TRUE(PtracePokeBytes(child.Pid(), c.address, bytes.data(), bytes.size(), &error))
            << std::hex << c.address << ": errno " << std::dec << error;
        const std::uint32_t from = c.address - 16;
        const std::size_t size = c.size + 32;
        EXPECT_EQ(ReadBack(reader, process, from, size), Expected(from, size, c.address, bytes))
            << std::hex << c.address;
        const auto pattern = PagedChild::Pattern(c.address, c.size);
        ASSERT_TRUE(PtracePokeBytes(child.Pid(), c.address, pattern.data(), pattern.size()));
    }
    // Let go of the child: it runs on (sleeping or just scheduled), never left stopped.
    EXPECT_NE(child.State(), 't');
    EXPECT_NE(child.State(), 'T');
    reader.Close(process);
}

TEST(PtracePoke, FailsWithTheCause) {
    const std::uint8_t byte = 1;
    int error = 0;
    EXPECT_FALSE(PtracePokeBytes(0x7FFFFFF0u, PagedChild::kBase, &byte, 1, &error));
    EXPECT_EQ(error, ESRCH);

    // Unmapped memory in a live process: refused, and the process is let go.
    PagedChild child;
    ASSERT_TRUE(child.Ready());
    error = 0;
    EXPECT_FALSE(PtracePokeBytes(child.Pid(), PagedChild::kEnd + 0x10000, &byte, 1, &error));
    EXPECT_TRUE(error == EIO || error == EFAULT) << error;
    // Let go of the child: it runs on (sleeping or just scheduled), never left stopped.
    EXPECT_NE(child.State(), 't');
    EXPECT_NE(child.State(), 'T');
}

// Restores an environment variable when the test ends.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : m_name(name) {
        if (const char* old = std::getenv(name)) {
            m_old = old;
        }
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (m_old) {
            setenv(m_name, m_old->c_str(), 1);
        } else {
            unsetenv(m_name);
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

TEST(LinuxProcessHostWindows, NoDisplayFindsNothing) {
    // Unset, empty, and naming a display that does not exist.
    for (const char* display : {static_cast<const char*>(nullptr), "", ":4711"}) {
        ScopedEnv env("DISPLAY", display);
        LinuxProcessHost host;
        EXPECT_FALSE(host.FindWindowProcess("Rollercoaster Tycoon").has_value())
            << (display ? display : "(unset)");
        EXPECT_FALSE(host.FindWindowProcess("Rollercoaster Tycoon").has_value());
    }
}

}  // namespace
}  // namespace vextor
