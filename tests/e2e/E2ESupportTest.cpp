// The helpers the end-to-end tests stand on; these need no display.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "e2e/support/E2ESupport.h"

namespace vextor::e2e {
namespace {

// Gone, or a zombie waiting for its new parent to reap it.
bool ProcessGone(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    // A pid that has been reaped has no stat file, so the open fails and getline with it.
    if (!std::getline(stat, line)) {
        return true;
    }
    // The command name sits in parentheses and may itself hold spaces or ')', so the search runs
    // from the right. In "12 (a) b) Z 1" the last ')' is the one after b, and the state letter is
    // two characters on.
    const auto close = line.rfind(')');
    return close != std::string::npos && close + 2 < line.size() && line[close + 2] == 'Z';
}

TEST(ChildProcessTest, PassesArgumentsAndEnvironmentAndCollectsStdout) {
    // Set in the test's own environment, where a child would normally inherit it. The script's
    // ${...-unset} prints "unset" only for a variable that is absent, so an empty one would fail
    // the test.
    setenv("VEXTOR_E2E_DROPPED", "still here", 1);
    // After "sh -c script" the next argument becomes $0, hence the second "sh"; "first arg" is
    // then $1, and its space shows that arguments are not split.
    ChildProcess child(
        "sh",
        {"-c", "echo \"$1|$VEXTOR_E2E_ADDED|${VEXTOR_E2E_DROPPED-unset}\"; echo ready", "sh",
         "first arg"},
        {"VEXTOR_E2E_ADDED=added"}, {"VEXTOR_E2E_DROPPED"});
    // Cleared before the first ASSERT, which could return early and leave the variable to later
    // tests.
    unsetenv("VEXTOR_E2E_DROPPED");
    ASSERT_TRUE(child.Started()) << child.StartError();
    EXPECT_TRUE(child.WaitForLine("ready", 10s));
    EXPECT_EQ(child.Wait(10s), 0);
    EXPECT_EQ(child.FinalOutput(), "first arg|added|unset\nready\n");
    // A line must match whole.
    EXPECT_FALSE(child.WaitForLine("read", 100ms));
}

TEST(ChildProcessTest, ReportsExitCodesSignalsAndStartFailures) {
    // In the last case the shell signals itself and so dies without an exit code; the expected
    // status is then 128 + 15 = 143, as shells report it.
    const struct {
        const char* script;
        int status;
    } cases[] = {
        {"exit 0", 0},
        {"exit 7", 7},
        {"kill -TERM $$", 128 + SIGTERM},
    };
    for (const auto& c : cases) {
        ChildProcess child("sh", {"-c", c.script});
        EXPECT_EQ(child.Wait(10s), c.status) << c.script;
        EXPECT_FALSE(child.Running()) << c.script;
    }
    ChildProcess missing("/nonexistent/program");
    EXPECT_FALSE(missing.Started());
    EXPECT_NE(missing.StartError().find("/nonexistent/program"), std::string::npos);
    EXPECT_EQ(missing.Wait(100ms), std::nullopt);
}

TEST(ChildProcessTest, WaitTimesOutAndTerminateEndsTheChild) {
    ChildProcess child("sleep", {"30"});
    ASSERT_TRUE(child.Started());
    EXPECT_EQ(child.Wait(100ms), std::nullopt);
    EXPECT_TRUE(child.Running());
    child.Terminate();
    EXPECT_EQ(child.Wait(10s), 128 + SIGTERM);
    // A line that never comes: the child has ended, so the wait gives up.
    EXPECT_FALSE(child.WaitForLine("ready", 10s));
}

TEST(ChildProcessTest, DestructionEndsTheChildAndWhatItStarted) {
    pid_t grandchild = 0;
    pid_t pid = 0;
    {
        // The shell prints the pid of its background sleep, then stays in wait, so both processes
        // are alive when the scope ends.
        ChildProcess child("sh", {"-c", "sleep 30 & echo $!; wait"});
        ASSERT_TRUE(child.Started());
        pid = child.Pid();
        // The newline shows that the whole pid has arrived; stoi on a partial number would give
        // another process's pid.
        ASSERT_TRUE(WaitFor([&] { return child.Output().find('\n') != std::string::npos; }, 10s));
        grandchild = std::stoi(child.Output());
    }
    // Checked once, since the child must be gone when the destructor returns. The grandchild gets
    // a new parent that reaps it in its own time, so that check polls.
    EXPECT_TRUE(ProcessGone(pid));
    EXPECT_TRUE(WaitFor([&] { return ProcessGone(grandchild); }, 5s));
}

TEST(CommandTest, RunsToTheEndOrGivesUp) {
    CommandResult done = RunCommand("sh", {"-c", "echo out; exit 3"});
    EXPECT_EQ(done.exitCode, 3);
    EXPECT_EQ(done.output, "out\n");
    CommandResult slow = RunCommand("sleep", {"30"}, 200ms);
    // The same -1 as for a program that cannot start, so exitCode alone does not tell the two
    // apart.
    EXPECT_EQ(slow.exitCode, -1);
    CommandResult missing = RunCommand("/nonexistent/program", {});
    EXPECT_EQ(missing.exitCode, -1);
}

// The processor time of a process that works grows, also when its name holds ") " itself; a
// process that is not there gives -1.
TEST(CpuTicksTest, GrowsWithWorkAndAMissingProcessGivesMinusOne) {
    // Linux thread names take at most 16 bytes with the terminator.
    char name[16] = {};
    prctl(PR_GET_NAME, name);
    prctl(PR_SET_NAME, "odd) name 1 2");
    const long long start = CpuTicks(getpid());
    ASSERT_GE(start, 0);
    // volatile keeps the compiler from removing the loop that burns processor time.
    volatile unsigned sink = 0;
    EXPECT_TRUE(WaitFor(
        [&] {
            for (unsigned i = 0; i < 10'000'000; ++i) {
                sink = sink + i;
            }
            return CpuTicks(getpid()) > start;
        },
        20s, 0ms));
    prctl(PR_SET_NAME, name);

    ChildProcess gone("true", {});
    ASSERT_TRUE(gone.Started());
    EXPECT_EQ(gone.Wait(5s), 0);
    EXPECT_EQ(CpuTicks(gone.Pid()), -1);
}

TEST(ScreenshotSupportTest, DirectoryComesFromTheEnvironmentAndAFailedShotGivesNoPath) {
    // The pid keeps runs at the same time out of each other's directories.
    const std::string base = ::testing::TempDir() + "vextor_e2e_shots_" + std::to_string(getpid());
    const std::string nested = base + "/a/b";
    setenv("VEXTOR_SCREENSHOT_DIR", nested.c_str(), 1);
    EXPECT_EQ(ScreenshotDir("/unused"), nested);
    struct stat info {};
    EXPECT_EQ(stat(nested.c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    unsetenv("VEXTOR_SCREENSHOT_DIR");
    EXPECT_EQ(ScreenshotDir(base), base + "/screenshots");

    // "false" stands in for an xshot that could not take the picture.
    EXPECT_EQ(TakeScreenshotWith("false", nested, "shot"), "");
    // "true" writes no file, so the path is returned on the command's success, not on a picture
    // being there.
    EXPECT_EQ(TakeScreenshotWith("true", nested, "shot"), nested + "/shot.png");
    std::filesystem::remove_all(base);
}

}  // namespace
}  // namespace vextor::e2e
