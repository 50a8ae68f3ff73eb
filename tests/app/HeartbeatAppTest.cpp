// The application's heartbeat wired to its toggles and members.
#include <gtest/gtest.h>

#include <cstring>

#include "app/HeartbeatFixture.h"
#include "app/VextorTrainerApp.h"
#include "app/resources/CommandIds.h"
#include "park/ParkLayout.h"

namespace vextor {
namespace {

using testing::HeartbeatFixture;
namespace layout = park_layout;

struct AppHeartbeat : HeartbeatFixture {
    AppHeartbeat() {
        // The first idle call only sets the clock marks.
        app.OnIdle(0);
    }
    std::uint32_t TimeOfDay() {
        std::uint32_t value;
        std::memcpy(&value, game.Park(layout::kTime, 4), 4);
        return value;
    }
    void SetTimeOfDay(std::uint32_t value) { std::memcpy(game.Park(layout::kTime, 4), &value, 4); }
    // Moves the clock on and makes one idle call.
    void IdleAt(std::uint32_t t) {
        clock.now = t;
        app.OnIdle(0);
    }

    CVextorTrainerApp app;
};

TEST(HeartbeatApp, FreezeTimeHoldsTheTimeEverySecondWhileOn) {
    AppHeartbeat a;
    a.SetTimeOfDay(0x1234);
    a.IdleAt(5000);
    EXPECT_EQ(a.TimeOfDay(), 0x1234u);  // toggle off: untouched

    a.app.m_bFreezeTime = 1;
    a.IdleAt(5001);
    EXPECT_EQ(a.TimeOfDay(), 0u);
    a.SetTimeOfDay(0x55);
    a.IdleAt(6001);
    EXPECT_EQ(a.TimeOfDay(), 0x55u);  // not a whole interval since the hold
    a.IdleAt(6002);
    EXPECT_EQ(a.TimeOfDay(), 0u);
    EXPECT_LE(a.app.IdleWaitMilliseconds(), 1001);
    EXPECT_TRUE(a.game.ui.Boxes().empty());
}

TEST(HeartbeatApp, FreezeWeatherCopiesTheWeatherEveryTwentySeconds) {
    AppHeartbeat a;
    const auto& pair = layout::kWeatherPairs[0];
    *a.game.Park(pair.first) = 7;
    *a.game.Park(pair.second) = 2;
    a.app.m_bFreezeWeather = 1;
    a.IdleAt(20000);
    EXPECT_EQ(*a.game.Park(pair.second), 2);
    a.IdleAt(20001);
    EXPECT_EQ(*a.game.Park(pair.second), 7);
}

TEST(HeartbeatApp, HomeTimeChoosesItsCommandAgainEveryTwentySeconds) {
    AppHeartbeat a;
    int chosen = 0;
    a.app.OnCommand(ID_HOME_TIME, [&chosen] { ++chosen; });
    a.IdleAt(30000);
    EXPECT_EQ(chosen, 0);
    a.app.m_bHomeTime = 1;
    a.IdleAt(30001);
    EXPECT_EQ(chosen, 1);
    a.IdleAt(50001);
    EXPECT_EQ(chosen, 1);
    a.IdleAt(50002);
    EXPECT_EQ(chosen, 2);
}

// The park's timed tasks: Fix Park always and silently every 200 s, the advertisements every
// 400 s while frozen, the park options every 2000 s while their timer box is set.
TEST(HeartbeatApp, ParkTasksRunOnTheirIntervals) {
    constexpr std::uint32_t kFixByte = 0x19883D;
    constexpr std::uint32_t kCampaign = 0x19955A;
    constexpr std::uint32_t kGrass = 0x10 + 6;
    AppHeartbeat a;
    auto arrange = [&a] {
        *a.game.Park(kFixByte) = 1;
        *a.game.Park(kCampaign) = 2;
        *a.game.Park(0x10) = 0x00;  // a land element
        *a.game.Park(kGrass) = 5;
    };
    arrange();
    a.app.m_bFreezeAdvertisements = 1;
    a.app.m_parkOptions.m_bMowGrass = 1;
    a.app.m_parkOptions.m_bSetOnTimer = 1;

    a.IdleAt(200000);
    EXPECT_EQ(*a.game.Park(kFixByte), 1);
    a.IdleAt(200001);
    EXPECT_EQ(*a.game.Park(kFixByte), 0);
    EXPECT_EQ(*a.game.Park(kCampaign), 2);
    a.IdleAt(400001);
    EXPECT_EQ(*a.game.Park(kCampaign), 6);
    EXPECT_EQ(*a.game.Park(kGrass), 5);
    a.IdleAt(2000001);
    EXPECT_EQ(*a.game.Park(kGrass), 0);
    // Every run silent: no message was started, no box shown.
    EXPECT_EQ(*a.game.Park(0x1F4338), 0);
    EXPECT_TRUE(a.game.ui.Boxes().empty());

    // Conditions off: only Fix Park goes on.
    arrange();
    a.app.m_bFreezeAdvertisements = 0;
    a.app.m_parkOptions.m_bSetOnTimer = 0;
    a.IdleAt(4000002);
    EXPECT_EQ(*a.game.Park(kFixByte), 0);
    EXPECT_EQ(*a.game.Park(kCampaign), 2);
    EXPECT_EQ(*a.game.Park(kGrass), 5);
}

TEST(HeartbeatApp, TimedParkOptionsSwitchThemselvesOffWithTheGameGone) {
    AppHeartbeat a;
    a.app.m_parkOptions.m_bSetOnTimer = 1;
    a.game.host.EndProcess();
    a.game.host.RemoveWindow();
    // A fresh accessor for the options (g_game stays as it was).
    a.IdleAt(2000001);
    EXPECT_EQ(a.app.m_parkOptions.m_bSetOnTimer, 0);
}

TEST(HeartbeatApp, AnIdleProgramWithNothingFrozenWakesOnlyToLookAtTheGame) {
    AppHeartbeat a;
    // Fix Park waits 200 s and the rows not built yet wait for nothing; the game is looked at
    // once a second, so a game that went is noticed without any event.
    EXPECT_EQ(a.app.IdleWaitMilliseconds(), CHeartbeat::kGoneCheckMs);
    a.app.m_bFreezeTime = 1;
    a.IdleAt(500);
    EXPECT_EQ(a.app.IdleWaitMilliseconds(), 501);
}

}  // namespace
}  // namespace vextor
