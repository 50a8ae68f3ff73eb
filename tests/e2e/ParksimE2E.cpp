// parksim as the trainer meets it: a separate process whose window is found by title and whose
// memory holds the game image at the game's own addresses.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "e2e/support/E2ESupport.h"
#include "gamelink/MessageSlot.h"
#include "platform/LinuxProcessHost.h"
#include "platform/MemoryProcessHost.h"
#include "platform/X11WindowSearch.h"
#include "sim/GameLayout.h"
#include "sim/HostMemory.h"
#include "sim/ParkModel.h"
#include "sim/SavedPark.h"
#include "support/ProcMaps.h"

// Last: Xlib's macros (None, Bool, Status) would break the test framework's headers.
#include <X11/Xlib.h>

namespace vextor {
namespace {

using namespace e2e;
using Bytes = std::vector<std::uint8_t>;

// The refusal test expects this exit status both for bad options and for park files that cannot be
// used. What differs between the two is whether the usage text is printed.
constexpr int kExitBadInput = 2;
// Goes into the colour byte of the message slot for the screenshot only. No assertion checks the
// colour.
constexpr std::uint8_t kAquaColourCode = 0x9A;

// Windows are found by title alone, so the test's own process id keeps runs that share a display
// apart. In process 4242, "ticking" gives "Parksim ticking 4242". Within one process `what` has to
// differ between games that are open together.
std::string UniqueTitle(const std::string& what) {
    return "Parksim " + what + " " + std::to_string(::getpid());
}

// The bytes the game image holds for `options` in this process, after the park model has been
// set up on it the way parksim sets it up.
struct ExpectedImage {
    // Stays empty, with a codeBase of 0, if the image has no executable region.
    Bytes code;
    std::uint32_t codeBase = 0;
    // Holds kParkBlockSize bytes starting at parkBase.
    Bytes park;
    std::uint32_t parkBase = 0;
};

// Builds the image in memory, lets a ParkModel work on it and copies out what is there afterwards.
// No tick is run here, so the result can only be compared with a parksim started with --paused and
// the same options. A null parkBlock keeps the generated park.
ExpectedImage InProcessImage(const sim::ImageOptions& options, const Bytes* parkBlock = nullptr) {
    sim::GameImage image = sim::BuildGameImage(options);
    MemoryProcessHost host;
    sim::LoadGameImage(host, image);
    ExpectedImage expected;
    expected.parkBase = image.parkBase;
    if (parkBlock) {
        // The given block has to go in after LoadGameImage, which would otherwise put the
        // generated park over it, and before the model is built, so that the model meets the same
        // bytes as in a parksim that loaded the file.
        std::memcpy(host.Bytes(image.parkBase, parkBlock->size()), parkBlock->data(),
                    parkBlock->size());
    }
    sim::HostMemory memory(host);
    sim::ParkModel model(memory, options.edition, options.seed);
    // The result is not used. The call comes before the copying below so that anything the model
    // writes to the image counts as expected.
    model.Snapshot();
    for (const sim::ImageRegion& region : image.regions) {
        if (region.executable) {
            expected.codeBase = region.base;
            // Taken from the host and not from region.bytes, so that changes made since loading
            // are included.
            const std::uint8_t* bytes = host.Bytes(region.base, region.bytes.size());
            expected.code.assign(bytes, bytes + region.bytes.size());
        }
    }
    const std::uint8_t* park = host.Bytes(image.parkBase, sim::layout::kParkBlockSize);
    expected.park.assign(park, park + sim::layout::kParkBlockSize);
    return expected;
}

// Reads `size` bytes at `address` of process `pid` through the trainer's own process host.
Bytes ReadGame(std::uint32_t pid, std::uint32_t address, std::size_t size) {
    // Each call opens and closes its own handle, so reads share no state and a caller needs only
    // the process id.
    LinuxProcessHost host;
    const ProcessHandle process = host.OpenProcess(pid);
    if (process == kNoProcess) {
        // The fatal ASSERT macros need a function that returns void, so the failure is recorded
        // here and the test runs on with an empty vector. Callers have to cope with that, as the
        // size check in `ticks` does.
        ADD_FAILURE() << "cannot open process " << pid << ": errno " << host.LastOpenError();
        return {};
    }
    Bytes bytes(size);
    // The outcome is kept so that the handle is closed on success and failure alike.
    const bool ok = host.Read(process, address, bytes.data(), size);
    host.Close(process);
    if (!ok) {
        ADD_FAILURE() << "cannot read " << size << " bytes at " << std::hex << address;
        return {};
    }
    return bytes;
}

// The permissions ("r-xp", "rw-p") of the mapping of `pid` that holds `address`.
std::string PermissionsAt(pid_t pid, std::uint32_t address) {
    return testing::MappingPermissions("/proc/" + std::to_string(pid) + "/maps", address);
}

// What a window manager's close button sends.
bool CloseWindow(const std::string& title) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        return false;
    }
    const auto window = FindX11Window(display, title, false);
    bool sent = false;
    if (window) {
        // A WM_DELETE_WINDOW message only asks the program to close, which leaves it to end by
        // itself with an exit code the test can check. Killing the client would not show that.
        XEvent event = {};
        event.xclient.type = ClientMessage;
        event.xclient.window = window->id;
        event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
        // Format 32 makes Xlib take the data from the `l` array of longs, which is why the fields
        // below are set there.
        event.xclient.format = 32;
        event.xclient.data.l[0] =
            static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        // With an empty event mask the X server delivers the event to the client that created the
        // window. A nonzero result means the request was put together, not that parksim acted on
        // it, so the caller still has to wait for the exit.
        sent = XSendEvent(display, window->id, False, NoEventMask, &event) != 0;
        XFlush(display);
    }
    XCloseDisplay(display);
    return sent;
}

// A parksim started with `args` plus a title of its own, waited for until its window shows.
class RunningParksim {
public:
    RunningParksim(const std::string& title, std::vector<std::string> args) : m_title(title) {
        // The title is added to this object's own copy of the arguments, so a test's case table is
        // not changed.
        args.push_back("--title");
        args.push_back(title);
        m_process = std::make_unique<ChildProcess>(BinPath("parksim"), std::move(args));
    }

    // The window's owner, once the window is there.
    std::optional<std::uint32_t> WaitForWindow() {
        // Reports a failed start at once instead of polling 20 seconds for a window that cannot
        // come.
        if (!m_process->Started()) {
            ADD_FAILURE() << m_process->StartError();
            return std::nullopt;
        }
        return WaitForWindowPid(m_title, 20s);
    }

    ChildProcess& Process() { return *m_process; }

private:
    std::string m_title;
    // Held by pointer because the arguments must be completed in the constructor body before the
    // process is created.
    std::unique_ptr<ChildProcess> m_process;
};

class ParksimE2E : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes the test framework skip the test body, so no parksim is
        // started without a display.
        ASSERT_TRUE(HasDisplay()) << "these tests need an X display (scripts/test starts one)";
    }
};

// Each case states its settings twice, as arguments for parksim and as options for the image built
// here, and the two must be changed together. The cases also cover both ways to give a value,
// "--seed 7" and "--seed=99".
TEST_F(ParksimE2E, PausedGameHoldsTheInProcessImageAtTheGameAddresses) {
    struct Case {
        const char* what;
        std::vector<std::string> args;
        sim::ImageOptions options;
    };
    sim::ImageOptions german;
    german.edition = sim::Edition::German;
    german.seed = 99;
    german.size = sim::ParkSize::Large;
    // 16 is the highest number the option accepts; the refusal test below tries 17.
    german.omittedSignatures = {3, 16};
    sim::ImageOptions uk;
    uk.seed = 7;
    const Case cases[] = {
        {"uk", {"--paused", "--seed", "7"}, uk},
        {"german large",
         {"--paused", "--edition", "de", "--seed=99", "--size", "large", "--omit-signature", "3",
          "--omit-signature", "16"},
         german},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RunningParksim game(UniqueTitle(c.what), c.args);
        const auto pid = game.WaitForWindow();
        ASSERT_TRUE(pid.has_value()) << "no parksim window";
        // The window must belong to the child just started, or the reads below would examine some
        // other process.
        EXPECT_EQ(*pid, static_cast<std::uint32_t>(game.Process().Pid()));

        const ExpectedImage expected = InProcessImage(c.options);
        EXPECT_EQ(expected.parkBase, sim::ParkBaseOf(c.options.edition));
        // Comparing inside EXPECT_TRUE keeps the raw bytes out of the failure message.
        EXPECT_TRUE(ReadGame(*pid, expected.parkBase, expected.park.size()) == expected.park)
            << "park data block differs";
        EXPECT_TRUE(ReadGame(*pid, expected.codeBase, expected.code.size()) == expected.code)
            << "code region differs";
        // Code must be readable and executable but not writable, park data writable but not
        // executable, and both mappings private.
        EXPECT_EQ(PermissionsAt(game.Process().Pid(), expected.codeBase), "r-xp");
        EXPECT_EQ(PermissionsAt(game.Process().Pid(), expected.parkBase), "rw-p");

        game.Process().Terminate();
        EXPECT_EQ(game.Process().Wait(10s), 0) << "SIGTERM should end parksim cleanly";
    }
}

TEST_F(ParksimE2E, LoadsASavedParkIntoTheParkDataBlock) {
    const std::string dir = MakeTempDir("parksim-e2e", "park-file");

    // A scrambled scenario made from the generated park with marks of its own.
    sim::ImageOptions options;
    // Must match the --seed given to parksim below, because the expected image is built from these
    // options.
    options.seed = 3;
    Bytes block = InProcessImage(options).park;
    // The marks below are written at fixed offsets, so a shorter block must stop the test here.
    ASSERT_EQ(block.size(), sim::kSavedParkBlockSize);
    const char mark[] = "loaded from a scenario file";
    std::memcpy(block.data() + 0x100000, mark, sizeof mark);
    // XOR with a nonzero value changes this byte whatever it held: 0x00 becomes 0x5A and 0x5A
    // becomes 0x00. Together with the mark in the last byte it covers where the scrambled part
    // starts and where the block ends.
    block[sim::kScrambleStart] ^= 0x5A;
    block[sim::kSavedParkBlockSize - 1] = 0xC3;
    const Bytes file = sim::EncodeSavedPark({sim::SavedParkKind::Scenario, 120001, block});
    ASSERT_FALSE(file.empty());
    const std::string path = dir + "/marked.sc4";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before parksim opens it.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()),
               static_cast<std::streamsize>(file.size()));

    RunningParksim game(UniqueTitle("park file"), {"--paused", "--seed", "3", "--park", path});
    const auto pid = game.WaitForWindow();
    ASSERT_TRUE(pid.has_value()) << "no parksim window";
    const ExpectedImage expected = InProcessImage(options, &block);
    EXPECT_TRUE(ReadGame(*pid, expected.parkBase, expected.park.size()) == expected.park)
        << "park data block is not the file's";
    game.Process().Terminate();
    EXPECT_EQ(game.Process().Wait(10s), 0);
    std::filesystem::remove_all(dir);
}

TEST_F(ParksimE2E, TickingGameMovesOnShowsItselfAndEndsOnWindowClose) {
    const std::string title = UniqueTitle("ticking");
    RunningParksim game(title, {"--seed", "11"});
    const auto pid = game.WaitForWindow();
    ASSERT_TRUE(pid.has_value()) << "no parksim window";
    // Both the old and the extended window name carry the title.
    const CommandResult names = RunCommand("xprop", {"-name", title, "WM_NAME", "_NET_WM_NAME"});
    // The type in brackets matters: without it, this search would also match inside the
    // _NET_WM_NAME line.
    EXPECT_NE(names.output.find("WM_NAME(STRING) = \"" + title + "\""), std::string::npos)
        << names.output;
    EXPECT_NE(names.output.find("_NET_WM_NAME(UTF8_STRING) = \"" + title + "\""), std::string::npos)
        << names.output;

    // No --edition is passed, so this relies on parksim running the UK edition by default.
    const std::uint32_t tickCounter = sim::ParkBaseOf(sim::Edition::UK) + sim::layout::kTickCounter;
    auto ticks = [&]() {
        // The counter is put together from little-endian bytes, so 2C 01 00 00 gives 300. The top
        // byte is widened to unsigned first, since shifting it as an int could run into the sign
        // bit. A failed read counts as 0.
        const Bytes bytes = ReadGame(*pid, tickCounter, 4);
        return bytes.size() == 4 ? bytes[0] | bytes[1] << 8 | bytes[2] << 16 |
                                       static_cast<std::uint32_t>(bytes[3]) << 24
                                 : 0u;
    };
    const std::uint32_t first = ticks();
    // Progress is measured from the first reading, since the counter may have moved before the
    // window was found: from 40, it must reach 45 within ten seconds.
    EXPECT_TRUE(WaitFor([&]() { return ticks() >= first + 5; }, 10s))
        << "the park does not move on: " << first << " then " << ticks();

    // A two-line aqua message in the game's slot, as the trainer writes one, for the picture.
    Bytes message(sim::layout::kMessageText + sim::layout::kMessageTextSize, 0);
    message[sim::layout::kMessageKind] = message_slot::kKindValue;
    message[sim::layout::kMessageColour] = kAquaColourCode;
    // The escape stops after \x05 because "i" is not a hex digit. A following letter from a to f
    // would become part of it.
    const char text[] = "Message from the parksim test\x05in aqua, on two lines";
    std::memcpy(message.data() + sim::layout::kMessageText, text, sizeof text);
    {
        LinuxProcessHost host;
        const ProcessHandle process = host.OpenProcess(*pid);
        ASSERT_NE(process, kNoProcess);
        // The buffer starts at the slot's first byte, so the kMessage offsets used above count
        // from the slot and one write covers header and text.
        EXPECT_TRUE(host.Write(process,
                               sim::ParkBaseOf(sim::Edition::UK) + sim::layout::kMessageSlot,
                               message.data(), message.size()));
        host.Close(process);
    }
    // A moment for the model to take the message up and the view to redraw.
    std::this_thread::sleep_for(1500ms);
    const std::string shot = TakeScreenshot("parksim", title);
    EXPECT_FALSE(shot.empty()) << "no screenshot";

    ASSERT_TRUE(CloseWindow(title));
    EXPECT_EQ(game.Process().Wait(10s), 0) << "closing the window should end parksim cleanly";
}

TEST_F(ParksimE2E, RefusesBadOptionsAndParkFilesWithUsageAndCodeTwo) {
    const std::string dir = MakeTempDir("parksim-e2e", "bad-options");
    const std::string damaged = dir + "/damaged.sv4";
    std::ofstream(damaged, std::ios::binary) << "not a park at all";

    struct Case {
        std::vector<std::string> args;
        const char* says;  // part of the message
        bool usage;        // the usage text follows
    };
    // Several values sit just past a limit: 4294967296 is 2^32, one more than 32 bits hold, and 17
    // and -1 lie either side of the range 0 to 16.
    const Case cases[] = {
        {{"--bogus"}, "unknown option '--bogus'", true},
        {{"stray"}, "unexpected argument 'stray'", true},
        {{"--seed"}, "--seed needs a value", true},
        {{"--seed", "12x"}, "--seed needs a whole number", true},
        {{"--seed", "-1"}, "--seed needs a whole number", true},
        {{"--seed", "4294967296"}, "--seed needs a whole number", true},
        {{"--omit-signature", "17"}, "from 0 to 16", true},
        {{"--omit-signature", "-1"}, "from 0 to 16", true},
        {{"--edition", "fr"}, "unknown edition 'fr'", true},
        {{"--size", "huge"}, "unknown size 'huge'", true},
        {{"--title", ""}, "--title needs a non-empty title", true},
        {{"--paused=yes"}, "--paused takes no value", true},
        {{"--park", dir + "/missing.sv4"}, "missing.sv4: No such file or directory", false},
        {{"--park", dir}, "Is a directory", false},
        {{"--park", damaged}, "damaged.sv4", false},
    };
    for (const Case& c : cases) {
        // The shell folds stderr into the captured output.
        std::vector<std::string> args = {"-c", "exec \"$0\" \"$@\" 2>&1", BinPath("parksim")};
        // The program path becomes "$0" and these become "$@", so the shell passes each argument
        // on unsplit, even the empty title. Because of exec, the exit code is parksim's own.
        args.insert(args.end(), c.args.begin(), c.args.end());
        const CommandResult result = RunCommand("/bin/sh", args, 20s);
        const std::string what = c.args[0] + (c.args.size() > 1 ? " " + c.args[1] : "");
        EXPECT_EQ(result.exitCode, kExitBadInput) << what << "\n" << result.output;
        EXPECT_NE(result.output.find(c.says), std::string::npos) << what << "\n" << result.output;
        // Checks both directions: the usage text must be there for bad options and absent for bad
        // park files.
        EXPECT_EQ(result.output.find("Usage: parksim") != std::string::npos, c.usage)
            << what << "\n"
            << result.output;
    }

    // Runs without the shell's folding of stderr, unlike the refusals above.
    const CommandResult help = RunCommand(BinPath("parksim"), {"--help"}, 20s);
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.output.find("--omit-signature N"), std::string::npos) << help.output;
    for (const char* version : {"--version", "-v"}) {
        const CommandResult shown = RunCommand(BinPath("parksim"), {version}, 20s);
        EXPECT_EQ(shown.exitCode, 0) << version;
        // Compares the whole output, so an extra line or a missing newline fails too.
        EXPECT_EQ(shown.output, "parksim 2.2, the simulated game of Vextor Trainer v2.2\n");
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace vextor
