// First contact between the real trainer and parksim, in both start orders: the trainer finds
// the game, discovers its addresses and announces itself in the game's message slot. The idle
// trainer's processor use is measured and printed (bench/idle_cpu.sh holds it to a limit).

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "e2e/support/E2ESupport.h"
#include "gamelink/Discovery.h"
#include "gamelink/GameProcess.h"
#include "gamelink/MessageSlot.h"
#include "platform/LinuxProcessHost.h"
#include "sim/ParkModel.h"

namespace vextor {
namespace {

using namespace e2e;

constexpr char kTrainerTitle[] = "Vextor Trainer v2.2";

// The two fields must name the same edition: parksim is started with the option, while the test
// finds the park base from the enum value.
struct Edition {
    const char* option;
    sim::Edition edition;
};

// Starts the two programs in whichever order a test wants and reads the game's message slot
// through a process handle of its own, so an announcement is confirmed from the game's memory and
// not from what the trainer says. The handle and park base are set by StartParksim, so SlotText
// has a meaning only after it.
class DiscoveryE2E : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(HasDisplay()) << "these tests need an X display (scripts/test starts one)";
    }
    void TearDown() override {
        // The handle is still kNoProcess when a test failed before parksim was opened.
        if (game != kNoProcess) {
            host.Close(game);
        }
    }

    void StartTrainer() {
        trainer = std::make_unique<ChildProcess>(BinPath("vextor-trainer"));
        // A fatal failure leaves only this helper, so the tests wrap the call in
        // ASSERT_NO_FATAL_FAILURE to stop as well.
        ASSERT_TRUE(trainer->Started()) << trainer->StartError();
        ASSERT_TRUE(WaitForWindowPid(kTrainerTitle, 15s).has_value())
            << "the trainer's window never showed";
    }
    void StartParksim(const Edition& edition, const std::vector<std::string>& extraArgs = {}) {
        std::vector<std::string> args{"--edition", edition.option};
        args.insert(args.end(), extraArgs.begin(), extraArgs.end());
        parksim = std::make_unique<ChildProcess>(BinPath("parksim"), args);
        ASSERT_TRUE(parksim->Started()) << parksim->StartError();
        auto pid = WaitForWindowPid(kGameWindowTitle, 15s);
        ASSERT_TRUE(pid.has_value()) << "parksim's window never showed";
        // The window must belong to the child just started; a parksim left over from another run
        // would otherwise be the one that is read.
        ASSERT_EQ(*pid, static_cast<std::uint32_t>(parksim->Pid()));
        game = host.OpenProcess(*pid);
        ASSERT_NE(game, kNoProcess) << "cannot open parksim: errno " << host.LastOpenError();
        parkBase = sim::ParkBaseOf(edition.edition);
    }

    std::string SlotText() {
        char text[message_slot::kTextAreaSize] = {};
        // A failed read gives an empty text, which lets a polling caller simply try again.
        if (!host.Read(game, parkBase + message_slot::kText, text, sizeof text)) {
            return {};
        }
        // strnlen stops at the end of the buffer even when the slot holds no terminating zero.
        return std::string(text, strnlen(text, sizeof text));
    }
    void ExpectAnnounced() {
        EXPECT_TRUE(WaitFor([&] { return SlotText() == kDiscoveryDoneMessage; }, 10s))
            << "slot holds \"" << SlotText() << "\"";
        // The text stays in the game after the trainer is gone, so the trainer is checked
        // separately.
        EXPECT_TRUE(trainer->Running()) << trainer->FinalOutput();
    }

    LinuxProcessHost host;
    ProcessHandle game = kNoProcess;
    std::uint32_t parkBase = 0;
    std::unique_ptr<ChildProcess> trainer;
    std::unique_ptr<ChildProcess> parksim;
};

TEST_F(DiscoveryE2E, TrainerFirstThenParksimAndTheIdleTrainersProcessorUse) {
    ASSERT_NO_FATAL_FAILURE(StartTrainer());
    // Idle without a game: the trainer retries quietly.
    std::this_thread::sleep_for(1500ms);
    ASSERT_TRUE(trainer->Running());
    ASSERT_NO_FATAL_FAILURE(StartParksim({"us", sim::Edition::US}));
    ExpectAnnounced();
    TakeScreenshot("discovery_trainer_first");

    // Ten seconds with nothing frozen: the trainer should sleep, not poll.
    const long long before = CpuTicks(trainer->Pid());
    const auto start = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(10s);
    const long long after = CpuTicks(trainer->Pid());
    // The time is measured because a sleep can last longer than the ten seconds asked for.
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ASSERT_TRUE(before >= 0 && after >= 0) << "the trainer ended";
    // Ticks become seconds through the system's tick rate: at 100 ticks a second, 5 ticks are 0.05
    // s, which over 10 s is 0.50% of one core.
    const double busy = double(after - before) / double(sysconf(_SC_CLK_TCK));
    std::printf("idle trainer: %.3f s of processor time in %.1f s = %.2f%% of one core\n", busy,
                seconds, 100.0 * busy / seconds);
    RecordProperty("idle_cpu_percent", std::to_string(100.0 * busy / seconds));
}

TEST_F(DiscoveryE2E, ParksimFirstThenTrainer) {
    ASSERT_NO_FATAL_FAILURE(StartParksim({"uk", sim::Edition::UK}));
    // The message must not be there beforehand, or the later check would pass without the trainer
    // doing anything.
    EXPECT_NE(SlotText(), kDiscoveryDoneMessage);
    ASSERT_NO_FATAL_FAILURE(StartTrainer());
    ExpectAnnounced();
}

// Without either park base signature the trainer asks for the edition; Escape closes the dialog
// and the trainer goes on (with the UK defaults), announcing nothing.
TEST_F(DiscoveryE2E, WithoutTheParkBaseTheEditionDialogAsksAndEscapeGoesOn) {
    const std::vector<std::string> withoutParkBase{"--omit-signature", "15", "--omit-signature",
                                                   "16"};
    ASSERT_NO_FATAL_FAILURE(StartParksim(Edition{"uk", sim::Edition::UK}, withoutParkBase));
    ASSERT_NO_FATAL_FAILURE(StartTrainer());
    auto dialogShown = [] {
        // The anchors keep out the main window, whose title goes on with a version after the same
        // words.
        return !XdoTool({"search", "--onlyvisible", "--name", "^VEXTOR TRAINER$"}).output.empty();
    };
    ASSERT_TRUE(WaitFor(dialogShown, 10s)) << "the edition dialog never showed";
    TakeScreenshot("discovery_edition_dialog");
    XdoTool({"key", "Escape"});
    EXPECT_TRUE(WaitFor([&] { return !dialogShown(); }, 5s)) << "Escape did not close it";
    // Leaves time for a late crash or announcement to show before the last two checks.
    std::this_thread::sleep_for(500ms);
    EXPECT_TRUE(trainer->Running());
    EXPECT_NE(SlotText(), kDiscoveryDoneMessage);
}

}  // namespace
}  // namespace vextor
