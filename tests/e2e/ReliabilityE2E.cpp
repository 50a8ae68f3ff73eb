// Bad input and a vanishing desktop, on the real programs: parksim refuses every kind of bad
// park file at once with one line naming it, and the trainer and parksim end with status 1 and
// one line when the X server goes away.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <signal.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/helpers/FakeGame.h"
#include "e2e/support/E2ESupport.h"
#include "gamelink/Discovery.h"
#include "gamelink/GameProcess.h"
#include "gamelink/MessageSlot.h"
#include "platform/LinuxProcessHost.h"
#include "sim/ParkModel.h"
#include "sim/SavedPark.h"

namespace vextor {
namespace {

using namespace e2e;
using Bytes = std::vector<std::uint8_t>;

constexpr int kExitBadInput = 2;
constexpr std::uint32_t kVersion = 120001;

std::string WriteFile(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return path;
}

// A coded stream with the checksum a saved game of kVersion carries.
Bytes Sealed(Bytes coded) {
    const std::uint32_t stored = sim::SavedParkChecksum(coded) + kVersion;
    for (int i = 0; i < 4; ++i) {
        coded.push_back(static_cast<std::uint8_t>(stored >> (8 * i)));
    }
    return coded;
}

// Lines of a program's output, without the toolkit's note about its runtime directory.
std::vector<std::string> Lines(const std::string& output) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < output.size()) {
        const std::size_t end = output.find('\n', at);
        std::string line = output.substr(at, end == std::string::npos ? end : end - at);
        if (!line.empty() && line.find("XDG_RUNTIME_DIR") == std::string::npos) {
            lines.push_back(line);
        }
        at = end == std::string::npos ? output.size() : end + 1;
    }
    return lines;
}

TEST(ReliabilityE2E, ParksimRefusesEveryBadParkFileAtOnceInOneLine) {
    const std::string dir = MakeTempDir("reliability-e2e", "bad-parks");
    const Bytes good = sim::EncodeSavedPark(
        {sim::SavedParkKind::SavedGame, kVersion, Bytes(sim::kSavedParkBlockSize, 3)});
    ASSERT_FALSE(good.empty());
    Bytes wrongChecksum = good;
    wrongChecksum.back() ^= 0x40;
    std::mt19937 random(7);
    Bytes noise(200000);
    std::generate(noise.begin(), noise.end(), [&] { return static_cast<std::uint8_t>(random()); });
    // Runs of 129 bytes well past the park's size.
    Bytes expanding;
    for (std::size_t n = 0; n < sim::kSavedParkBlockSize / 129 + 100; ++n) {
        expanding.push_back(0x80);
        expanding.push_back(0x11);
    }
    const std::string fifo = dir + "/waiting.fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string unreadable = WriteFile(dir + "/locked.sv4", good);
    ::chmod(unreadable.c_str(), 0);
    const bool asRoot = ::geteuid() == 0;  // root reads a file whatever its mode

    struct Case {
        std::string path;
        const char* reason;
    };
    std::vector<Case> cases = {
        {WriteFile(dir + "/truncated.sv4", Bytes(good.begin(), good.begin() + good.size() / 2)),
         "checksum"},
        {WriteFile(dir + "/short.sv4", Sealed(sim::RunLengthEncode(Bytes(1000, 1)))), "decodes to"},
        {WriteFile(dir + "/random.sv4", noise), "checksum"},
        {WriteFile(dir + "/expanding.sv4", Sealed(expanding)), "decodes to more than"},
        {WriteFile(dir + "/checksum.sv4", wrongChecksum), "checksum does not match"},
        {dir, "Is a directory"},
        {"/dev/null", "a device, not a park file"},
        {fifo, "a FIFO, not a park file"},
        {dir + "/missing.sv4", "No such file or directory"},
    };
    if (!asRoot) {
        cases.push_back({unreadable, "Permission denied"});
    }
    for (const Case& c : cases) {
        const CommandResult result = RunCommand(
            "/bin/sh", {"-c", "exec \"$0\" \"$@\" 2>&1", BinPath("parksim"), "--park", c.path},
            20s);
        const std::vector<std::string> lines = Lines(result.output);
        EXPECT_EQ(result.exitCode, kExitBadInput) << c.path << "\n" << result.output;
        ASSERT_EQ(lines.size(), 1u) << c.path << "\n" << result.output;
        EXPECT_NE(lines[0].find(c.path), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(c.reason), std::string::npos) << lines[0];
    }
    std::filesystem::remove_all(dir);
}

// A display of the test's own, ended under the running programs.
TEST(ReliabilityE2E, TheDisplayGoingAwayEndsBothProgramsWithOneLine) {
    // The server picks a free display number and writes it on its standard output.
    ChildProcess xvfb(
        "Xvfb", {"-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp", "-noreset"});
    ASSERT_TRUE(xvfb.Started()) << xvfb.StartError();
    ASSERT_TRUE(WaitFor([&] { return xvfb.Output().find('\n') != std::string::npos; }, 10s));
    const std::string display = ":" + xvfb.Output().substr(0, xvfb.Output().find('\n'));
    const std::string socket = "/tmp/.X11-unix/X" + display.substr(1);
    ASSERT_TRUE(WaitFor([&] { return std::filesystem::exists(socket) || !xvfb.Running(); }, 10s));
    ASSERT_TRUE(xvfb.Running());
    const std::vector<std::string> env = {"DISPLAY=" + display, "QT_QPA_PLATFORM=xcb"};
    const std::string logDir = MakeTempDir("reliability-e2e", "display");
    const std::string parksimLog = logDir + "/parksim.log";
    const std::string trainerLog = logDir + "/trainer.log";
    ChildProcess parksim("/bin/sh", {"-c", "exec \"$0\" 2>\"$1\"", BinPath("parksim"), parksimLog},
                         env);
    ChildProcess trainer(
        "/bin/sh", {"-c", "exec \"$0\" 2>\"$1\"", BinPath("vextor-trainer"), trainerLog}, env);
    ASSERT_TRUE(parksim.Started() && trainer.Started());
    std::this_thread::sleep_for(3s);  // both have their windows up and are idle
    ASSERT_TRUE(parksim.Running());
    ASSERT_TRUE(trainer.Running());

    xvfb.Kill();
    EXPECT_EQ(parksim.Wait(10s), 1);
    EXPECT_EQ(trainer.Wait(10s), 1);
    for (const std::string& log : {parksimLog, trainerLog}) {
        std::ifstream in(log);
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        const std::vector<std::string> lines = Lines(text);
        ASSERT_EQ(lines.size(), 1u) << log << ":\n" << text;
        EXPECT_NE(lines[0].find("X11 connection broke"), std::string::npos) << lines[0];
    }
    std::filesystem::remove_all(logDir);
}

// The text in a game's message slot, read through the real process host.
std::string SlotText(pid_t pid, sim::Edition edition) {
    LinuxProcessHost host;
    const ProcessHandle game = host.OpenProcess(static_cast<std::uint32_t>(pid));
    if (game == kNoProcess) {
        return {};
    }
    char text[message_slot::kTextAreaSize + 1] = {};
    host.Read(game, sim::ParkBaseOf(edition) + message_slot::kText, text,
              message_slot::kTextAreaSize);
    host.Close(game);
    return text;
}

// A game stopped with SIGSTOP does not answer its window, but its memory can still be read and
// written: the trainer finds it, runs discovery through it and announces itself in it, without
// waiting on it.
TEST(ReliabilityE2E, AStoppedGameIsFoundAndWrittenWithoutWaitingOnIt) {
    ASSERT_TRUE(HasDisplay());
    ChildProcess parksim(BinPath("parksim"), {"--edition", "us"});
    ASSERT_TRUE(WaitForWindowPid(kGameWindowTitle, 15s).has_value());
    ASSERT_EQ(::kill(parksim.Pid(), SIGSTOP), 0);
    ChildProcess trainer(BinPath("vextor-trainer"));
    EXPECT_TRUE(WaitFor(
        [&] { return SlotText(parksim.Pid(), sim::Edition::US) == "Vextor Trainer Initialized"; },
        30s));
    EXPECT_TRUE(trainer.Running());
    ::kill(parksim.Pid(), SIGCONT);
}

// Two windows titled like the game's: the search takes the one the window manager lists first
// (it lists windows in the order they were first shown) or, without a window manager, the
// lowest in the stacking order; either way the game started first, while it runs.
TEST(ReliabilityE2E, OfTwoGameWindowsTheOneShownFirstIsChosen) {
    ASSERT_TRUE(HasDisplay());
    ChildProcess first(BinPath("parksim"), {"--edition", "uk"});
    ASSERT_TRUE(WaitForWindowPid(kGameWindowTitle, 15s).has_value());
    ChildProcess second(BinPath("parksim"), {"--edition", "us", "--seed", "9"});
    std::this_thread::sleep_for(2s);  // the second window is up as well
    ASSERT_TRUE(second.Running());
    EXPECT_EQ(FindWindowPid(kGameWindowTitle), static_cast<std::uint32_t>(first.Pid()));

    ChildProcess trainer(BinPath("vextor-trainer"));
    EXPECT_TRUE(WaitFor(
        [&] { return SlotText(first.Pid(), sim::Edition::UK) == "Vextor Trainer Initialized"; },
        30s));
    EXPECT_EQ(SlotText(second.Pid(), sim::Edition::US), "");
}

// The visible windows of `pid` whose title is exactly `title` (xdotool's own search ignores
// letter case, and the edition dialog's "VEXTOR TRAINER" must not pass for "Vextor Trainer").
std::vector<std::string> WindowsTitled(pid_t pid, const std::string& title) {
    std::vector<std::string> out;
    const CommandResult found = XdoTool(
        {"search", "--all", "--onlyvisible", "--pid", std::to_string(pid), "--name", "."}, 5s);
    std::istringstream ids(found.output);
    std::string id;
    while (std::getline(ids, id)) {
        const std::string name = XdoTool({"getwindowname", id}, 5s).output;
        if (name.substr(0, name.find('\n')) == title) {
            out.push_back(id);
        }
    }
    return out;
}

// Another program's window titled like the game's: discovery finds none of the game's
// addresses in it, so the trainer asks before anything could be aimed into it. Answered with
// Cancel, nothing is written there (the audit log stays empty) and no edition is asked for.
TEST(ReliabilityE2E, AProgramTitledLikeTheGameIsNotWrittenUnlessTheUserSaysSo) {
    ASSERT_TRUE(HasDisplay());
    namespace fg = e2e::fake_game;
    ChildProcess foreign(HelperPath("fake_game"));
    ASSERT_TRUE(foreign.WaitForLine(fg::kReadyLine, 10s)) << foreign.Output();
    const std::string dir = MakeTempDir("reliability-e2e", "foreign");
    const std::string audit = dir + "/audit.log";
    ChildProcess trainer("/bin/sh",
                         {"-c", "exec \"$0\" --audit 2>\"$1\"", BinPath("vextor-trainer"), audit});
    std::vector<std::string> boxes;
    ASSERT_TRUE(WaitFor(
        [&] {
            boxes = WindowsTitled(trainer.Pid(), kNotTheGameCaption);
            return !boxes.empty();
        },
        20s))
        << "the trainer never asked";
    std::this_thread::sleep_for(500ms);
    TakeScreenshot("foreign-window-question");
    XdoTool({"windowfocus", "--sync", boxes.front()});
    XdoTool({"key", "Escape"});
    EXPECT_TRUE(
        WaitFor([&] { return WindowsTitled(trainer.Pid(), kNotTheGameCaption).empty(); }, 10s));
    std::this_thread::sleep_for(2s);
    EXPECT_TRUE(WindowsTitled(trainer.Pid(), "VEXTOR TRAINER").empty())
        << "the edition was asked for all the same";
    EXPECT_TRUE(trainer.Running());

    LinuxProcessHost host;
    const ProcessHandle process = host.OpenProcess(static_cast<std::uint32_t>(foreign.Pid()));
    ASSERT_NE(process, kNoProcess);
    std::vector<std::uint8_t> bytes(fg::kEnd - fg::kBase);
    ASSERT_TRUE(host.Read(process, fg::kBase, bytes.data(), bytes.size()));
    for (std::uint32_t a = fg::kBase; a < fg::kEnd; ++a) {
        ASSERT_EQ(bytes[a - fg::kBase], fg::PatternByte(a)) << std::hex << a;
    }
    host.Close(process);
    trainer.Terminate();
    trainer.Wait(10s);
    std::ifstream log(audit);
    const std::string written((std::istreambuf_iterator<char>(log)), {});
    EXPECT_EQ(written.find("audit: "), std::string::npos) << written;
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace vextor
