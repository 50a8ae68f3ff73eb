// The command line against a live parksim: commands without a window, the game absent, dialog
// fields, the status readout, --stay, a running trainer taking requests on its socket, and the
// hotkey file's keys pressed while the game's window has the focus.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/CommandServices.h"
#include "app/Json.h"
#include "e2e/support/E2ESupport.h"
#include "e2e/support/LiveGame.h"
#include "e2e/support/StatusCheck.h"
#include "gamelink/GameProcess.h"
#include "park/ParkLayout.h"
#include "platform/LocalSocket.h"
#include "sim/ParkModel.h"

namespace vextor {
namespace {

using namespace e2e;
namespace layout = park_layout;

constexpr char kParksimTitle[] = "RollerCoaster Tycoon";
constexpr char kTrainerTitle[] = "Vextor Trainer v2.2";
constexpr char kNotRunning[] =
    "Warning: Rollercoaster Tycoon Is Not Running or Cannot Be Detected!";
// The person table: 5000 records of 256 bytes.
constexpr std::uint32_t kPersonTable = 0x60014;
constexpr std::size_t kPersonTableSize = 5000 * 256;
// The clock's advance per second of parksim: a month (65536) in about 30 s.
constexpr std::uint32_t kTimePerSecond = 65536 / 30;

// The outcome of one finished run. An exit of -1 means that the process did not start or did not
// end in time.
struct Cli {
    int exit = -1;
    std::string out;
    std::string err;
};

// A file that cannot be opened reads as an empty string.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The search resumes one character after each hit, so overlapping hits count: "aa" is found twice
// in "aaa".
int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++n;
    }
    return n;
}

// Gives each test a private directory for socket, configuration and stderr files. Tests start
// parksim and, if they need one, a trainer with a window; Run then starts a short-lived trainer,
// which hands its request to a running one when it finds the socket and does the work itself
// otherwise. Results are checked both in the printed text and in the game's memory, which the test
// reads on its own through live.
class CommandLineE2E : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(HasDisplay()) << "these tests need an X display (scripts/test starts one)";
        // mkdtemp writes the chosen name over the X characters, so this has to be a writable
        // array.
        char pattern[] = "/tmp/vextor-cli-e2e-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        // The XDG specification wants a runtime directory that only its owner can enter, hence
        // mode 0700.
        ASSERT_EQ(chmod(dir.c_str(), 0700), 0);
        ASSERT_EQ(mkdir((dir + "/config").c_str(), 0700), 0);
        ASSERT_EQ(mkdir((dir + "/config/vextor-trainer").c_str(), 0700), 0);
    }
    // The directory goes last because the trainer's socket and stderr file are in it.
    void TearDown() override {
        trainer.reset();
        parksim.reset();
        live.Close();
        RunCommand("rm", {"-rf", dir});
    }

    // The environment of every trainer this test starts: a runtime and a configuration
    // directory of its own, so no other trainer's socket or hotkeys are met.
    std::vector<std::string> Env() const {
        return {"XDG_RUNTIME_DIR=" + dir, "XDG_CONFIG_HOME=" + dir + "/config"};
    }
    // The tests take this file's presence as the sign that a trainer is listening, and its absence
    // as the sign of an orderly end.
    std::string SocketPath() const { return dir + "/" + CommandSocketName(); }

    void StartParksim(const std::vector<std::string>& args = {}) {
        parksim = std::make_unique<ChildProcess>(BinPath("parksim"), args);
        ASSERT_TRUE(parksim->Started()) << parksim->StartError();
        // The pid is taken from the window, so live is opened only once the game has its window
        // up. The edition given to live must fit the one parksim runs, as it decides where the
        // park's data is read.
        auto pid = WaitForWindowPid(kGameWindowTitle, 15s);
        ASSERT_TRUE(pid.has_value()) << "parksim's window never showed";
        ASSERT_TRUE(live.Open(*pid, sim::Edition::UK))
            << "cannot open parksim: errno " << live.LastOpenError();
    }

    // Runs the trainer to its end: stdout, and stderr through a file.
    Cli Run(const std::vector<std::string>& args, std::vector<std::string> unsetEnv = {}) {
        const std::string errFile = dir + "/err-" + std::to_string(++runs);
        // The first argument after the script becomes $0, here the trainer's path, and the rest
        // become "$@", so menu paths with blanks and > reach the trainer unsplit. exec puts the
        // trainer in the shell's place, which makes the child's pid, signals and exit code the
        // trainer's own.
        std::vector<std::string> shArgs = {"-c", "exec \"$0\" \"$@\" 2>\"" + errFile + "\"",
                                           BinPath("vextor-trainer")};
        shArgs.insert(shArgs.end(), args.begin(), args.end());
        ChildProcess child("/bin/sh", shArgs, Env(), std::move(unsetEnv));
        Cli result;
        if (!child.Started()) {
            ADD_FAILURE() << child.StartError();
            return result;
        }
        // A run that hangs past the minute becomes -1, a code no test expects, so it fails there
        // instead of blocking the suite.
        result.exit = child.Wait(60s).value_or(-1);
        result.out = child.FinalOutput();
        result.err = ReadFile(errFile);
        return result;
    }

    // The trainer with its window, its stderr in a file; waits for its socket.
    void StartTrainer(const std::vector<std::string>& args = {}) {
        trainerErr = dir + "/trainer-err";
        std::vector<std::string> shArgs = {"-c", "exec \"$0\" \"$@\" 2>\"" + trainerErr + "\"",
                                           BinPath("vextor-trainer")};
        shArgs.insert(shArgs.end(), args.begin(), args.end());
        trainer = std::make_unique<ChildProcess>("/bin/sh", shArgs, Env());
        ASSERT_TRUE(trainer->Started()) << trainer->StartError();
        ASSERT_TRUE(WaitForWindowPid(kTrainerTitle, 15s).has_value());
        // The window alone is not enough to go on: a Run started before the socket exists would
        // find no trainer to hand over to and would act as a trainer of its own.
        ASSERT_TRUE(WaitFor([&] { return access(SocketPath().c_str(), F_OK) == 0; }, 15s))
            << "the trainer never listened on " << SocketPath();
    }

    std::vector<std::uint8_t> Read(std::uint32_t offset, std::size_t size) {
        return live.Read(offset, size);
    }
    std::uint32_t Value(std::uint32_t offset, std::size_t width) {
        return live.Value(offset, width);
    }
    // The first byte of the first weather pair; the tests see 5 here after Stormy and 0 after
    // Sunny.
    std::uint8_t WeatherKind() { return Read(layout::kWeatherPairs.front().first, 1)[0]; }

    // The --list entry of `path` as JSON, through whatever answers (the running trainer or a
    // run of its own).
    JsonValue ListEntry(const std::string& path) {
        // Works only when stdout is pure JSON holding an array at the top. If the path is not
        // listed the test fails and an empty value comes back, which is why callers assert that a
        // member exists before they dereference it.
        Cli list = Run({"--list", "--json"});
        EXPECT_EQ(list.exit, 0) << list.err;
        std::string error;
        std::optional<JsonValue> json = ParseJson(list.out, &error);
        EXPECT_TRUE(json && json->AsArray()) << error;
        if (json && json->AsArray()) {
            for (const JsonValue& item : *json->AsArray()) {
                if (*item.Get("path")->String() == path) {
                    return item;
                }
            }
        }
        ADD_FAILURE() << "no command " << path;
        return {};
    }

    std::string dir;
    int runs = 0;
    LiveGame live;
    std::unique_ptr<ChildProcess> parksim;
    std::unique_ptr<ChildProcess> trainer;
    std::string trainerErr;
};

TEST_F(CommandLineE2E, DoWritesTheGameAndExitsWithTheGameAbsentWithThree) {
    // This run comes before StartParksim on purpose: code 3 stands for the absent game, apart from
    // 2 for a request that cannot be understood.
    Cli absent = Run({"--do", "Park > Set Weather > Sunny"});
    EXPECT_EQ(absent.exit, 3);
    EXPECT_NE(absent.err.find(kNotRunning), std::string::npos) << absent.err;

    StartParksim();
    Cli stormy = Run({"--do", "Park > Set Weather > Stormy"});
    EXPECT_EQ(stormy.exit, 0) << stormy.err;
    EXPECT_NE(stormy.out.find("Stormy Weather\n"), std::string::npos) << stormy.out;
    EXPECT_EQ(WeatherKind(), 5);
    Cli sunny = Run({"--do", "Park > Set Weather > Sunny"});
    EXPECT_EQ(sunny.exit, 0) << sunny.err;
    // Success leaves stderr empty, since the confirmation text goes to stdout.
    EXPECT_EQ(sunny.err, "");
    const auto block = Read(layout::kWeatherPairs.front().first, 4);
    EXPECT_EQ(block, (std::vector<std::uint8_t>{0, 0, 0x22, 0x22}));

    // A dialog's field by its label, then its Modify; a bad value changes nothing.
    const std::string fee = "Park > Park Settings > Set Entry Fee...";
    Cli set = Run({"--do", fee, "--set", "Admission Price=150"});
    EXPECT_EQ(set.exit, 0) << set.err;
    EXPECT_EQ(Value(layout::kEntryFee, 2), 150u);
    // The dot makes "1.5" fail as digits. Reading the fee again shows that the refusal comes
    // before any write, so the 150 set above is still there.
    Cli bad = Run({"--do", fee, "--set", "Admission Price=1.5"});
    EXPECT_EQ(bad.exit, 2);
    EXPECT_NE(bad.err.find("it takes digits"), std::string::npos) << bad.err;
    EXPECT_EQ(Value(layout::kEntryFee, 2), 150u);

    // The menu has no such item. The error has to help the user on by naming paths that do exist,
    // of which Sunny is looked for.
    Cli unknown = Run({"--do", "Park > Set Weather > Windy"});
    EXPECT_EQ(unknown.exit, 2);
    EXPECT_NE(unknown.err.find("Park > Set Weather > Sunny"), std::string::npos) << unknown.err;
}

TEST_F(CommandLineE2E, StatusJsonMatchesTheGamesMemory) {
    // The trainer and the test read the game at different moments, so the values must stand still
    // between the two for the comparison to hold.
    StartParksim({"--paused"});
    Cli status = Run({"--status", "--json"});
    ASSERT_EQ(status.exit, 0) << status.err;
    std::string error;
    std::optional<JsonValue> json = ParseJson(status.out, &error);
    ASSERT_TRUE(json.has_value()) << error << "\n" << status.out;
    ExpectStatusMatchesGame(*json, live);
    // Ties the readout to the process this test started, not merely to some game.
    EXPECT_EQ(*json->Get("game")->Get("pid")->Number(), parksim->Pid());
    EXPECT_FALSE(*json->Get("freezes")->Get("cash")->Bool());
}

TEST_F(CommandLineE2E, GuestOptionsFieldsChangeTheGuests) {
    StartParksim({"--paused"});
    const std::string path = "Peeps > Modify Guest Options...";
    // The whole table is compared, 1,280,000 bytes, so a change in any record will do. That proves
    // something only in a paused park, where guests do not change by themselves.
    const auto before = Read(kPersonTable, kPersonTableSize);
    Cli happy = Run({"--do", path, "--set", "Make Happy=on"});
    EXPECT_EQ(happy.exit, 0) << happy.err;
    EXPECT_NE(Read(kPersonTable, kPersonTableSize), before) << "no guest changed";
    Cli bad = Run({"--do", path, "--set", "Make Happy=very"});
    EXPECT_EQ(bad.exit, 2);
    EXPECT_NE(bad.err.find("on or off"), std::string::npos) << bad.err;
}

TEST_F(CommandLineE2E, StayHoldsTheClockUntilSigterm) {
    StartParksim();
    const std::string errFile = dir + "/stay-err";
    // Run would wait for the process to end, so the staying trainer is started directly and kept
    // while the test looks at the game.
    ChildProcess stay("/bin/sh",
                      {"-c", "exec \"$0\" \"$@\" 2>\"" + errFile + "\"", BinPath("vextor-trainer"),
                       "--do", "Park > Freeze Time", "--stay"},
                      Env());
    ASSERT_TRUE(stay.Started());
    // The line is printed after the commands have run, so "Time Frozen" must already be in the
    // output when the wait returns.
    ASSERT_TRUE(stay.WaitForLine(
        "vextor-trainer: staying (the freezes stay on) until SIGINT or SIGTERM", 20s))
        << stay.Output() << ReadFile(errFile);
    EXPECT_NE(stay.Output().find("Time Frozen\n"), std::string::npos);
    // Held about every second: never more than a little over a second's worth of time.
    std::uint32_t highest = 0;
    // Thirty samples 100 ms apart cover about three seconds. At 2184 units a second a free clock
    // would gain some 6550 in that time, well past the limit of 4368 below, while a held one is
    // set back before it gets there.
    for (int sample = 0; sample < 30; ++sample) {
        std::this_thread::sleep_for(100ms);
        highest = std::max(highest, Value(layout::kTime, 4));
    }
    EXPECT_LT(highest, 2 * kTimePerSecond);
    // It serves the socket meanwhile: its own check mark answers.
    const JsonValue item = ListEntry("Park > Freeze Time");
    ASSERT_NE(item.Get("checked"), nullptr);
    EXPECT_TRUE(*item.Get("checked")->Bool());

    stay.Terminate();
    // SIGTERM is the normal way out of --stay, so it must give exit code 0, remove the socket and
    // leave nothing on stderr.
    EXPECT_EQ(stay.Wait(10s), 0);
    EXPECT_NE(access(SocketPath().c_str(), F_OK), 0) << "the socket stayed behind";
    EXPECT_EQ(ReadFile(errFile), "");
}

TEST_F(CommandLineE2E, ARunningTrainerTakesTheRequestsAndKeepsTheOneTruth) {
    StartParksim();
    StartTrainer();
    // A check mark set through the socket is the window's own: a run of its own would not know
    // it.
    Cli freeze = Run({"--do", "Park > Freeze Weather"});
    EXPECT_EQ(freeze.exit, 0) << freeze.err;
    EXPECT_NE(freeze.out.find("Weather Frozen"), std::string::npos) << freeze.out;
    // The list is asked for by a second process, so the mark can be there only if the window's
    // trainer ran the freeze and also answers this request.
    JsonValue item = ListEntry("Park > Freeze Weather");
    ASSERT_NE(item.Get("checked"), nullptr);
    EXPECT_TRUE(*item.Get("checked")->Bool());
    // The window's own Park menu, open, for the screenshot: Freeze Weather has its mark.
    const std::string trainerWindow = WindowId(kTrainerTitle);
    // The keys up to the Escapes serve the picture alone and no expectation rests on them. The
    // pauses give the menu time to be drawn, and the two Escapes back out of the menu and its bar.
    XdoTool({"windowfocus", "--sync", trainerWindow});
    XdoTool({"key", "--clearmodifiers", "alt"});
    std::this_thread::sleep_for(200ms);
    XdoTool({"key", "Down"});
    std::this_thread::sleep_for(500ms);
    TakeScreenshot("command_line_check_mark_from_the_socket");
    XdoTool({"key", "Escape", "Escape"});

    // Two requests at once both get their answer.
    Cli first, second;
    std::thread a([&] { first = Run({"--do", "Park > Set Weather > Rainy"}); });
    std::thread b([&] { second = Run({"--status"}); });
    a.join();
    b.join();
    EXPECT_EQ(first.exit, 0) << first.err;
    EXPECT_NE(first.out.find("Rainy Weather"), std::string::npos);
    EXPECT_EQ(second.exit, 0) << second.err;
    EXPECT_NE(second.out.find("Park rating: "), std::string::npos) << second.out;

    // A garbage line gets an error reply, and the trainer goes on.
    const int fd = ConnectLocal(SocketPath());
    // Talks to the socket directly, since the trainer's own command line would never send such a
    // line.
    ASSERT_GE(fd, 0);
    ASSERT_TRUE(WriteAll(fd, "this is not a request\n"));
    std::string reply;
    // The reply is read until the trainer closes the connection, so it is complete when it is
    // parsed.
    EXPECT_TRUE(ReadToEnd(fd, reply, 10000));
    CloseFd(fd);
    std::optional<JsonValue> json = ParseJson(reply, nullptr);
    ASSERT_TRUE(json.has_value()) << reply;
    // A reply carries the exit code and stderr text that the asking process is to pass on; 2 is
    // also the code for a bad command line.
    EXPECT_EQ(*json->Get("exit")->Number(), 2);
    EXPECT_NE(json->Get("err")->String()->find("not understood"), std::string::npos);
    // Proves that the bad line has not stopped the trainer from serving later requests.
    EXPECT_EQ(Run({"--do", "Park > Set Weather > Sunny"}).exit, 0);

    // A second start with the window brings the first to the front and ends.
    Cli again = Run({});
    // Finding another trainer is no failure, so the second start ends with 0 and says why on
    // stdout.
    EXPECT_EQ(again.exit, 0) << again.err;
    EXPECT_NE(again.out.find("already running"), std::string::npos) << again.out;
    EXPECT_TRUE(trainer->Running());
    TakeScreenshot("command_line_running_trainer");

    // Ending the window removes the socket.
    trainer->Terminate();
    // Only the end itself is required here, not a particular exit code.
    EXPECT_TRUE(trainer->Wait(10s).has_value());
    EXPECT_NE(access(SocketPath().c_str(), F_OK), 0) << "the socket stayed behind";
}

TEST_F(CommandLineE2E, FreezeCashThroughTheRunningTrainerShowsItsCheckMark) {
    StartParksim();
    StartTrainer();
    const std::string path = "Park > Freeze Cash";
    Cli freeze = Run({"--do", path});
    EXPECT_EQ(freeze.exit, 0) << freeze.err;
    // The mark is read back from the same running trainer; a separate process would have only its
    // own toggles to report.
    JsonValue item = ListEntry(path);
    ASSERT_NE(item.Get("checked"), nullptr);
    EXPECT_TRUE(*item.Get("checked")->Bool());
}

TEST_F(CommandLineE2E, AHotkeyRunsItsCommandWhileTheGameHasTheFocus) {
    {
        std::ofstream conf(dir + "/config/vextor-trainer/hotkeys.conf");
        conf << "# test keys\n"
                "Ctrl+Alt+S = Park > Set Weather > Sunny\n"
                "this line is not a binding\n";
    }
    StartParksim();
    StartTrainer();
    // Starts from Stormy, kind 5, so that the hotkey has a visible change to make when it sets 0.
    ASSERT_EQ(Run({"--do", "Park > Set Weather > Stormy"}).exit, 0);
    ASSERT_EQ(WeatherKind(), 5);
    const JsonValue item = ListEntry("Park > Set Weather > Sunny");
    ASSERT_NE(item.Get("key"), nullptr);
    // The binding also reaches the menu listing, which shows that the good line was accepted
    // despite the bad one after it.
    EXPECT_EQ(*item.Get("key")->String(), "Ctrl+Alt+S");

    const std::string gameWindow = WindowId(kParksimTitle);
    ASSERT_FALSE(gameWindow.empty());
    XdoTool({"windowfocus", "--sync", gameWindow});
    XdoTool({"key", "ctrl+alt+s"});
    // The key press returns before the trainer has acted, so the memory is polled rather than read
    // once.
    EXPECT_TRUE(WaitFor([&] { return WeatherKind() == 0; }, 10s)) << "the hotkey did nothing";

    const std::string err = ReadFile(trainerErr);
    EXPECT_EQ(Count(err, "hotkeys.conf:3: not KEY = MENU PATH: \"this line is not a binding\""), 1)
        << err;

    // A second trainer of its own (another runtime directory, so it does not hand over) finds
    // the key held by the first and says so once.
    const std::string otherRuntime = dir + "/other";
    ASSERT_EQ(mkdir(otherRuntime.c_str(), 0700), 0);
    const std::string stayErr = dir + "/stay-err";
    ChildProcess stay(
        "/bin/sh",
        {"-c", "exec \"$0\" \"$@\" 2>\"" + stayErr + "\"", BinPath("vextor-trainer"), "--stay"},
        {"XDG_RUNTIME_DIR=" + otherRuntime, "XDG_CONFIG_HOME=" + dir + "/config"});
    ASSERT_TRUE(stay.WaitForLine(
        "vextor-trainer: staying (the freezes stay on) until SIGINT or SIGTERM", 20s));
    stay.Terminate();
    EXPECT_EQ(stay.Wait(10s), 0);
    const std::string stayErrors = ReadFile(stayErr);
    EXPECT_EQ(Count(stayErrors, "hotkeys.conf:2: Ctrl+Alt+S is held by another program"), 1)
        << stayErrors;
}

TEST_F(CommandLineE2E, WithoutADisplayTheWindowIsRefusedAndTheCommandsStillWork) {
    // Qt may take its platform from any of these, so all three are removed from the child. The
    // test's own process keeps its display, which SetUp asks for.
    const std::vector<std::string> noDisplay = {"DISPLAY", "QT_QPA_PLATFORM", "WAYLAND_DISPLAY"};
    Cli window = Run({}, noDisplay);
    // Code 1 is for a window that cannot be opened; the stray argument below gives 2, as other bad
    // requests do.
    EXPECT_EQ(window.exit, 1);
    EXPECT_NE(window.err.find("no display"), std::string::npos) << window.err;
    Cli help = Run({"-h"}, noDisplay);
    EXPECT_EQ(help.exit, 0);
    EXPECT_NE(help.out.find("Exit codes"), std::string::npos);
    Cli stray = Run({"park.sv4"}, noDisplay);
    EXPECT_EQ(stray.exit, 2);
    EXPECT_NE(stray.err.find("unexpected argument 'park.sv4'"), std::string::npos);
    // Listing the commands needs neither a display nor a running game.
    Cli list = Run({"--list"}, noDisplay);
    EXPECT_EQ(list.exit, 0) << list.err;
    EXPECT_NE(list.out.find("Park > Set Weather > Sunny"), std::string::npos);
}

}  // namespace
}  // namespace vextor
