// The freezes against the ticking park model: the heartbeat's hold steps keep the clock and the
// weather where the trainer left them while the park moves on around them.
#include <gtest/gtest.h>

#include "TickingPark.h"
#include "app/VextorTrainerApp.h"
#include "app/resources/CommandIds.h"

namespace vextor {
namespace {

using testing::kWeatherA;
using testing::TickingPark;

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
