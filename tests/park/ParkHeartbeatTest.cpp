// The freezes against the ticking park model: the heartbeat's hold steps keep the clock and the
// weather where the trainer left them while the park moves on around them.
#include <gtest/gtest.h>

#include "app/VextorTrainerApp.h"
#include "app/resources/CommandIds.h"
#include "gamelink/GameFixture.h"
#include "platform/TickClock.h"
#include "sim/HostMemory.h"
#include "sim/ParkModel.h"

namespace vextor {
namespace {

constexpr std::uint32_t kDate = 0x0;
constexpr std::uint32_t kWeatherA = 0x1F432E;  // the weather kind: current, then target
constexpr int kTickMs = 1000 / sim::ParkModel::kTicksPerSecond;

class FakeClock : public TickClock {
public:
    std::uint32_t Now() override { return now; }
    std::uint32_t now = 100000;
};

// The in-memory game running the park model, its clock driven by the test, and the trainer's
// idle loop called between ticks.
class TickingPark {
public:
    TickingPark() : fixture(sim::ParkBaseOf(sim::Edition::UK), 0) {
        base = sim::LoadGame(fixture.host);
        model = std::make_unique<sim::ParkModel>(memory, sim::Edition::UK, 1);
        previousClock = SetCurrentTickClock(&clock);
    }
    ~TickingPark() { SetCurrentTickClock(previousClock); }

    void Run(CVextorTrainerApp& app, int seconds) {
        for (int t = 0; t < seconds * sim::ParkModel::kTicksPerSecond; ++t) {
            clock.now += kTickMs;
            model->Tick();
            app.OnIdle(0);
        }
    }
    std::uint8_t Byte(std::uint32_t offset) { return *fixture.host.Bytes(base + offset, 1); }
    std::uint16_t Date() {
        const std::uint8_t* p = fixture.host.Bytes(base + kDate, 2);
        return static_cast<std::uint16_t>(p[0] | p[1] << 8);
    }

    testing::GameFixture fixture;
    sim::HostMemory memory{fixture.host};
    std::uint32_t base = 0;
    std::unique_ptr<sim::ParkModel> model;
    FakeClock clock;
    TickClock* previousClock = nullptr;
};

TEST(FreezeTimeWithTheGame, TheDateStandsWhileFrozenAndMovesOnAfter) {
    TickingPark park;
    CVextorTrainerApp app;
    park.Run(app, 1);  // first contact and discovery
    ASSERT_TRUE(g_game.IsInitialised());
    const std::uint16_t start = park.Date();

    app.DispatchCommand(ID_FREEZE_TIME);
    ASSERT_EQ(app.m_bFreezeTime, 1);
    park.Run(app, 65);  // about two of the game's months
    EXPECT_EQ(park.Date(), start);

    app.DispatchCommand(ID_FREEZE_TIME);
    ASSERT_EQ(app.m_bFreezeTime, 0);
    park.Run(app, 65);
    EXPECT_GE(park.Date(), start + 2);
    EXPECT_TRUE(park.fixture.ui.Boxes().empty());
}

// The game picks a different weather to come next; unfrozen it arrives at the end of the spell,
// frozen the hold step puts the set weather back as the next one first.
TEST(FreezeWeatherWithTheGame, TheSetWeatherIsKeptThroughTheGamesSpells) {
    for (bool frozen : {false, true}) {
        SCOPED_TRACE(frozen);
        TickingPark park;
        CVextorTrainerApp app;
        park.Run(app, 1);
        app.DispatchCommand(ID_WEATHER_STORMY);
        ASSERT_EQ(park.Byte(kWeatherA), 5);
        if (frozen) {
            app.DispatchCommand(ID_FREEZE_WEATHER);
            ASSERT_EQ(app.m_bFreezeWeather, 1);
        }
        *park.fixture.host.Bytes(park.base + kWeatherA + 1, 1) = 2;  // cloudy next
        bool changed = false;
        for (int second = 0; second < 120; ++second) {
            park.Run(app, 1);
            changed = changed || park.Byte(kWeatherA) != 5;
        }
        EXPECT_EQ(changed, !frozen);
        EXPECT_TRUE(park.fixture.ui.Boxes().empty());
    }
}

}  // namespace
}  // namespace vextor
