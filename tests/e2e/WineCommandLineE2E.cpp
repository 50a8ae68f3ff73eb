// The Windows trainer's command line under Wine, against the Windows parksim: the requests run
// in the trainer's own process (Windows has no socket to a running trainer and no hotkey
// file), and --stay ends on the console's Ctrl+C. scripts/test builds the Windows programs and
// names their folder in VEXTOR_WINDOWS_BIN_DIR, with a Wine prefix of the build's own in
// WINEPREFIX.
//
// Ctrl+C under Wine: Wine turns SIGINT into the console's Ctrl+C event, but only for a process
// attached to a console, and a windowed program started straight from a Linux shell has none
// (and SIGTERM ends a Wine process at once, without any handler). So --stay is started through
// "wine start /wait /b", whose console the trainer shares; SIGINT to the process group is then
// what Ctrl+C in a terminal sends, and start's exit code is the trainer's.

#include <dirent.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/Json.h"
#include "e2e/support/E2ESupport.h"
#include "e2e/support/LiveGame.h"
#include "e2e/support/StatusCheck.h"
#include "park/ParkLayout.h"
#include "sim/ParkModel.h"

namespace vextor {
namespace {

using namespace e2e;
namespace layout = park_layout;

constexpr char kNotRunning[] =
    "Warning: Rollercoaster Tycoon Is Not Running or Cannot Be Detected!";
constexpr char kStaying[] =
    "vextor-trainer: staying (the freezes stay on) until Ctrl+C, Ctrl+Break or the console's "
    "closing";
constexpr char kStopped[] = "vextor-trainer: stopped";

std::string WindowsProgram(const std::string& name) {
    const char* dir = std::getenv("VEXTOR_WINDOWS_BIN_DIR");
    return dir && *dir ? std::string(dir) + "/" + name : std::string();
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The Windows C runtime writes its text streams with CR LF.
std::string WithoutCarriageReturns(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    return text;
}

// The Linux process of the Windows program `exe` among the processes of group `group`.
pid_t ProcessOfProgram(pid_t group, const std::string& exe) {
    std::unique_ptr<DIR, int (*)(DIR*)> proc(opendir("/proc"), closedir);
    while (dirent* entry = proc ? readdir(proc.get()) : nullptr) {
        const pid_t pid = static_cast<pid_t>(std::atoi(entry->d_name));
        if (pid <= 0 || getpgid(pid) != group) {
            continue;
        }
        // Wine shows the Windows command line: the program's path comes first.
        const std::string cmdline = ReadFile("/proc/" + std::to_string(pid) + "/cmdline");
        const std::string first = cmdline.substr(0, cmdline.find_first_of(std::string(" \0", 2)));
        if (first.size() >= exe.size() &&
            first.compare(first.size() - exe.size(), exe.size(), exe) == 0) {
            return pid;
        }
    }
    return -1;
}

struct Cli {
    int exit = -1;
    std::string out;
    std::string err;
};

class WineCommandLineE2E : public LiveGameTest {
protected:
    void SetUp() override {
        if (WindowsProgram("vextor-trainer.exe").empty()) {
            GTEST_SKIP() << "VEXTOR_WINDOWS_BIN_DIR is not set (scripts/test sets it)";
        }
        ASSERT_TRUE(HasDisplay()) << "these tests need an X display (scripts/test starts one)";
        ASSERT_EQ(RunCommand("wine", {"--version"}).exitCode, 0) << "wine is not installed";
        char pattern[] = "/tmp/vextor-wine-cli-e2e-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        ASSERT_EQ(mkdir((dir + "/config").c_str(), 0700), 0);
        ASSERT_EQ(mkdir((dir + "/config/vextor-trainer").c_str(), 0700), 0);
        // A hotkey file where the Linux trainer would read it: the Windows one has no hotkeys
        // and must not read it.
        std::ofstream(dir + "/config/vextor-trainer/hotkeys.conf")
            << "Ctrl+Alt+S = Park > Set Weather > Sunny\nnot a binding\n";
    }
    void TearDown() override {
        LiveGameTest::TearDown();
        parksim.reset();
        if (!dir.empty()) {
            RunCommand("rm", {"-rf", dir});
        }
    }

    std::vector<std::string> Env() const { return {"XDG_CONFIG_HOME=" + dir + "/config"}; }

    // `launcher` then the Windows trainer with `args`, its stderr through a file; stdout is the
    // child's.
    std::unique_ptr<ChildProcess> StartTrainer(const std::vector<std::string>& launcher,
                                               const std::vector<std::string>& args,
                                               std::string* errFile) {
        *errFile = dir + "/err-" + std::to_string(++runs);
        std::vector<std::string> shArgs = {"-c", "exec \"$0\" \"$@\" 2>\"" + *errFile + "\""};
        shArgs.insert(shArgs.end(), launcher.begin(), launcher.end());
        shArgs.push_back(WindowsProgram("vextor-trainer.exe"));
        shArgs.insert(shArgs.end(), args.begin(), args.end());
        auto child = std::make_unique<ChildProcess>("/bin/sh", shArgs, Env());
        EXPECT_TRUE(child->Started()) << child->StartError();
        return child;
    }

    // Runs the Windows trainer to its end, started straight from the shell.
    Cli Run(const std::vector<std::string>& args) {
        std::string errFile;
        std::unique_ptr<ChildProcess> child = StartTrainer({"wine"}, args, &errFile);
        Cli result;
        if (!child->Started()) {
            return result;
        }
        result.exit = child->Wait(60s).value_or(-1);
        result.out = WithoutCarriageReturns(child->FinalOutput());
        result.err = WithoutCarriageReturns(ReadFile(errFile));
        return result;
    }

    void StartWindowsParksim(std::vector<std::string> args = {}) {
        args.insert(args.begin(), WindowsProgram("parksim.exe"));
        parksim = std::make_unique<ChildProcess>("wine", args);
        ASSERT_TRUE(parksim->Started()) << parksim->StartError();
        OpenStartedGame(sim::Edition::UK, 30s, "parksim.exe");
    }

    std::uint8_t WeatherKind() { return Read(layout::kWeatherPairs.front().first, 1)[0]; }

    std::optional<JsonValue> Json(const Cli& run) {
        std::string error;
        std::optional<JsonValue> json = ParseJson(run.out, &error);
        EXPECT_TRUE(json.has_value()) << error << "\n" << run.out;
        return json;
    }

    std::string dir;
    int runs = 0;
};

TEST_F(WineCommandLineE2E, DoWritesTheGameAndWithoutItExitsWithThree) {
    Cli absent = Run({"--do", "Park > Set Weather > Sunny"});
    EXPECT_EQ(absent.exit, 3);
    EXPECT_NE(absent.err.find(kNotRunning), std::string::npos) << absent.err;
    EXPECT_EQ(absent.out, "");

    StartWindowsParksim();
    Cli stormy = Run({"--do", "Park > Set Weather > Stormy"});
    EXPECT_EQ(stormy.exit, 0) << stormy.err;
    EXPECT_EQ(WeatherKind(), 5);
    Cli sunny = Run({"--do", "Park > Set Weather > Sunny"});
    EXPECT_EQ(sunny.exit, 0) << sunny.err;
    EXPECT_NE(sunny.out.find("Sunny Weather\n"), std::string::npos) << sunny.out;
    EXPECT_EQ(sunny.err, "");
    EXPECT_EQ(Read(layout::kWeatherPairs.front().first, 4),
              (std::vector<std::uint8_t>{0, 0, 0x22, 0x22}));
    EXPECT_TRUE(GameShows("Sunny Weather"));

    // A dialog's field by its label, then its Modify, with every write logged; a bad value is
    // refused before anything is written.
    const std::string fee = "Park > Park Settings > Set Entry Fee...";
    Cli set = Run({"--do", fee, "--set", "Admission Price=150", "--audit"});
    EXPECT_EQ(set.exit, 0) << set.err;
    EXPECT_EQ(Value(layout::kEntryFee, 2), 150u);
    EXPECT_NE(set.err.find("audit: pid "), std::string::npos) << set.err;
    EXPECT_NE(set.err.find("by \"" + fee + "\""), std::string::npos) << set.err;
    EXPECT_EQ(set.err.find("OUTSIDE"), std::string::npos) << set.err;
    Cli bad = Run({"--do", fee, "--set", "Admission Price=1.5"});
    EXPECT_EQ(bad.exit, 2);
    EXPECT_NE(bad.err.find("it takes digits"), std::string::npos) << bad.err;
    EXPECT_EQ(Value(layout::kEntryFee, 2), 150u);
}

TEST_F(WineCommandLineE2E, StatusAndListAsJsonMatchTheGameAndShowNoHotkeys) {
    StartWindowsParksim({"--paused"});
    Cli status = Run({"--status", "--json"});
    ASSERT_EQ(status.exit, 0) << status.err;
    std::optional<JsonValue> json = Json(status);
    ASSERT_TRUE(json.has_value());
    ExpectStatusMatchesGame(*json, game);

    // Every command, and not one with a key: the hotkey file is not read (nor complained of).
    Cli list = Run({"--list", "--json"});
    ASSERT_EQ(list.exit, 0) << list.err;
    EXPECT_EQ(list.err, "");
    std::optional<JsonValue> commands = Json(list);
    ASSERT_TRUE(commands && commands->AsArray());
    bool sunny = false;
    for (const JsonValue& item : *commands->AsArray()) {
        const JsonValue* key = item.Get("key");
        EXPECT_TRUE(key && std::holds_alternative<std::nullptr_t>(key->value))
            << *item.Get("path")->String();
        sunny = sunny || *item.Get("path")->String() == "Park > Set Weather > Sunny";
    }
    EXPECT_TRUE(sunny) << list.out;
}

TEST_F(WineCommandLineE2E, StayHoldsTheClockAndEndsOnCtrlC) {
    StartWindowsParksim();
    std::string errFile;
    std::unique_ptr<ChildProcess> stay =
        StartTrainer({"wine", "start", "/wait", "/b", "/unix"},
                     {"--do", "Park > Freeze Time", "--stay"}, &errFile);
    ASSERT_TRUE(stay->WaitForLine(kStaying, 30s)) << stay->Output() << ReadFile(errFile);
    EXPECT_NE(stay->Output().find("Time Frozen\r\n"), std::string::npos) << stay->Output();

    const pid_t trainer = ProcessOfProgram(stay->Pid(), "vextor-trainer.exe");
    ASSERT_GT(trainer, 0) << "no trainer process in the group";
    const long long cpuBefore = CpuTicks(trainer);
    ExpectClockHeld(game, 6s, 2, kWineHoldSeconds);
    // Asleep until the next due task, not spinning: idle, it takes a tick or two of processor
    // time in those six seconds; a loop that does not wait takes seconds of it (under Wine about
    // half the time, the rest going to Wine's server).
    const long long cpuUsed = CpuTicks(trainer) - cpuBefore;
    EXPECT_LT(cpuUsed, sysconf(_SC_CLK_TCK)) << "ticks of processor time while idle";

    // Ctrl+C in the console, as a terminal sends it to its foreground group.
    ASSERT_EQ(kill(-stay->Pid(), SIGINT), 0);
    EXPECT_EQ(stay->Wait(15s), 0);
    EXPECT_NE(WithoutCarriageReturns(stay->FinalOutput()).find(std::string(kStopped) + "\n"),
              std::string::npos)
        << stay->Output();
    EXPECT_EQ(WithoutCarriageReturns(ReadFile(errFile)), "");
}

}  // namespace
}  // namespace vextor
