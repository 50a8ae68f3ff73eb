// The game killed and started again while the trainer runs with Freeze Time on: one warning at
// most, then the trainer finds the new game (another seed, another edition) by itself,
// announces itself there, holds its clock, and the menu's commands work without any box.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "e2e/LiveGame.h"
#include "e2e/support/E2ESupport.h"
#include "gamelink/Discovery.h"
#include "gamelink/GameProcess.h"

namespace vextor {
namespace {

using namespace e2e;

constexpr std::uint32_t kTime = 0x2;
// The clock's advance per second of parksim: a month (65536) in about 30 s.
constexpr std::uint32_t kTimePerSecond = 65536 / 30;

// The trainer's visible boxes captioned `caption`, by window id.
std::vector<std::string> Boxes(const std::string& caption) {
    const CommandResult found =
        XdoTool({"search", "--onlyvisible", "--name", "^" + caption + "$"}, 5s);
    std::vector<std::string> ids;
    std::istringstream lines(found.output);
    for (std::string id; std::getline(lines, id);) {
        if (!id.empty()) {
            ids.push_back(id);
        }
    }
    return ids;
}

// Over a few seconds the time of day keeps falling back to 0 and never gets much further than
// a second's worth: the trainer holds the clock.
void ExpectClockHeld(LiveGame& game) {
    std::uint32_t highest = 0;
    int fallsBack = 0;
    std::uint32_t last = game.Value(kTime, 4);
    for (int sample = 0; sample < 50; ++sample) {
        std::this_thread::sleep_for(100ms);
        const std::uint32_t now = game.Value(kTime, 4);
        highest = std::max(highest, now);
        fallsBack += now < last;
        last = now;
    }
    EXPECT_GE(fallsBack, 2);
    EXPECT_LT(highest, 3 * kTimePerSecond);
}

std::unique_ptr<ChildProcess> StartParksim(const std::vector<std::string>& args) {
    auto parksim = std::make_unique<ChildProcess>(BinPath("parksim"), args);
    EXPECT_TRUE(parksim->Started()) << parksim->StartError();
    return parksim;
}

TEST(ReconnectE2E, GameKilledAndStartedAgainWithFreezeTimeOn) {
    ASSERT_TRUE(HasDisplay()) << "these tests need an X display (scripts/test starts one)";
    auto parksim = StartParksim({"--seed", "1", "--edition", "uk"});
    auto gamePid = WaitForWindowPid(kGameWindowTitle, 15s);
    ASSERT_TRUE(gamePid.has_value()) << "parksim's window never showed";
    LiveGame game;
    ASSERT_TRUE(game.Open(*gamePid, sim::Edition::UK)) << "errno " << game.LastOpenError();

    ChildProcess trainer(BinPath("vextor-trainer"));
    ASSERT_TRUE(trainer.Started()) << trainer.StartError();
    ASSERT_TRUE(WaitForWindowPid(kTrainerTitle, 15s).has_value());
    const std::string trainerWindow = WindowId(kTrainerTitle);
    ASSERT_FALSE(trainerWindow.empty());
    ASSERT_TRUE(WaitFor([&] { return game.Shows(kDiscoveryDoneMessage); }, 30s));
    ChooseFromParkMenu(trainerWindow, {"Freeze Time"});
    ASSERT_TRUE(WaitFor([&] { return game.Shows("Time Frozen"); }, 10s));

    // The game is killed. Within ten seconds at most one "Warning" box, never an "Error".
    game.Close();
    parksim->Kill();
    EXPECT_TRUE(parksim->Wait(5s).has_value());
    std::size_t mostWarnings = 0;
    std::string warning;
    for (int sample = 0; sample < 50; ++sample) {
        std::this_thread::sleep_for(200ms);
        const auto boxes = Boxes("Warning");
        mostWarnings = std::max(mostWarnings, boxes.size());
        if (!boxes.empty() && warning.empty()) {
            warning = boxes[0];
            EXPECT_FALSE(TakeScreenshot("reconnect-warning").empty());
        }
        EXPECT_TRUE(Boxes("Error").empty());
    }
    EXPECT_LE(mostWarnings, 1u);
    ASSERT_FALSE(warning.empty()) << "the freeze never said that the game had gone";
    // Dismissed, it does not come back while the game stays away.
    XdoTool({"windowfocus", "--sync", warning});
    XdoTool({"key", "Return"});
    ASSERT_TRUE(WaitFor([] { return Boxes("Warning").empty(); }, 5s));
    std::this_thread::sleep_for(3s);
    EXPECT_TRUE(Boxes("Warning").empty());
    EXPECT_TRUE(trainer.Running());

    // Another seed and another edition: the park base is elsewhere.
    parksim = StartParksim({"--seed", "7", "--edition", "us"});
    gamePid = WaitForWindowPid(kGameWindowTitle, 15s);
    ASSERT_TRUE(gamePid.has_value()) << "the second parksim's window never showed";
    ASSERT_TRUE(game.Open(*gamePid, sim::Edition::US)) << "errno " << game.LastOpenError();
    ASSERT_TRUE(WaitFor([&] { return game.RecordText(0) == kDiscoveryDoneMessage; }, 10s))
        << "the trainer did not announce itself in the new game; its slot: " << game.RecordText(0);
    ExpectClockHeld(game);
    std::this_thread::sleep_for(500ms);  // parksim draws the message on its next ticks
    EXPECT_FALSE(TakeScreenshot("reconnect-new-game", kParksimTitle).empty());

    // A command through the menu works, without any box.
    ChooseFromParkMenu(trainerWindow, {"Set Weather", "Sunny"});
    ASSERT_TRUE(WaitFor([&] { return game.Shows("Sunny Weather"); }, 10s));
    const auto weather = game.Read(0x1F432E, 10);
    EXPECT_EQ(weather[0], 0);
    EXPECT_EQ(weather[2], 0x22);
    std::this_thread::sleep_for(1s);
    EXPECT_TRUE(Boxes("Warning").empty());
    EXPECT_TRUE(Boxes("Error").empty());
    EXPECT_FALSE(TakeScreenshot("reconnect-sunny").empty());
}

}  // namespace
}  // namespace vextor
