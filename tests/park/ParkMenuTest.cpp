// The park-state items through the application's command map and menu-state handlers.
#include <gtest/gtest.h>

#include "ParkFixture.h"
#include "app/VextorTrainerApp.h"
#include "app/resources/CommandIds.h"
#include "fw/App.h"

namespace vextor {
namespace {

using testing::ParkFixture;

// Offset from the park base of the byte that the Open/Close command flips and the caption is
// chosen from. Zero is closed, anything else is open.
constexpr std::uint32_t kOpenByte = 0x19883C;

// Runs the menu-state handler on a fresh CommandUI. An empty result means the handler set no text,
// so the menu keeps the caption it had.
std::optional<std::string> CaptionOf(CVextorTrainerApp& app, int id) {
    fw::CommandUI ui(id);
    app.UpdateCommandUI(ui);
    return ui.Text();
}

// Three outcomes are possible: checked, unchecked, or empty when no handler touched the mark.
// Comparing with false therefore demands an explicit uncheck.
std::optional<bool> CheckOf(CVextorTrainerApp& app, int id) {
    fw::CommandUI ui(id);
    app.UpdateCommandUI(ui);
    return ui.Check();
}

// The ids are written as plain numbers, so renumbering a constant cannot go unnoticed when it
// leaves one of these ids without a handler.
TEST(ParkMenu, EveryParkStateItemHasAHandler) {
    ParkFixture game;
    CVextorTrainerApp app;
    for (int id : {32783, 32802, 32803, 32804, 32805, 32801, 32798, 32815}) {
        EXPECT_TRUE(app.HasCommandHandler(id)) << id;
    }
}

TEST(ParkMenu, OpenCloseParkTogglesAndEndsHomeTime) {
    ParkFixture game;
    CVextorTrainerApp app;
    app.m_bHomeTime = 1;

    // The open byte is 0 in a new fixture, so this first toggle opens the park.
    ASSERT_TRUE(app.DispatchCommand(ID_OPEN_CLOSE_PARK));

    EXPECT_EQ(game.Byte(kOpenByte), 1);
    EXPECT_EQ(game.MessageText(), "Park Now Open");
    EXPECT_EQ(app.m_bHomeTime, 0);
}

TEST(ParkMenu, OpenCloseParkEndsHomeTimeWithTheGameAbsent) {
    ParkFixture game;
    game.host.RemoveWindow();
    CVextorTrainerApp app;
    app.m_bHomeTime = 1;

    app.DispatchCommand(ID_OPEN_CLOSE_PARK);

    EXPECT_EQ(app.m_bHomeTime, 0);
    EXPECT_EQ(game.BoxesCaptioned("Warning"), 1);
}

// The caption names the action the command would take, not the present state: a closed park offers
// "Open Park". The steps share one application, which shows that the caption recovers once the
// window is back.
TEST(ParkMenu, OpenCloseParkCaptionFollowsTheGame) {
    ParkFixture game;
    CVextorTrainerApp app;
    game.host.RemoveWindow();
    EXPECT_EQ(CaptionOf(app, ID_OPEN_CLOSE_PARK), std::nullopt);  // the caption stays
    game.host.SetWindow("Rollercoaster Tycoon", 4242);
    EXPECT_EQ(CaptionOf(app, ID_OPEN_CLOSE_PARK), "Open Park");
    *game.Park(kOpenByte) = 3;
    EXPECT_EQ(CaptionOf(app, ID_OPEN_CLOSE_PARK), "Close Park");
    EXPECT_TRUE(game.ui.Boxes().empty());
}

TEST(ParkMenu, WeatherItemsSetTheirWeatherAndSayWhich) {
    const std::pair<int, const char*> items[] = {
        {ID_WEATHER_SUNNY, "Sunny Weather"},
        {ID_WEATHER_RAINY, "Rainy Weather"},
        {ID_WEATHER_STORMY, "Stormy Weather"},
        {ID_WEATHER_NIGHT, "Night Time"},
    };
    // Runs parallel to the items above, so both lists must keep the same order: sunny 0, rainy 4,
    // stormy 5, night 2.
    const std::uint8_t pairA[] = {0, 4, 5, 2};
    int i = 0;
    for (const auto& [id, message] : items) {
        SCOPED_TRACE(message);
        ParkFixture game;
        *game.Park(0x1F432E) = 0xEE;
        CVextorTrainerApp app;
        app.DispatchCommand(id);
        // The byte was preset to 0xEE, so sunny's 0 cannot pass unless it was really written. The
        // index advances once per item because the macro evaluates its arguments once.
        EXPECT_EQ(game.Byte(0x1F432E), pairA[i++]);
        EXPECT_EQ(game.MessageText(), message);
    }
}

// The pointer to member lets one loop body check either toggle through the same sequence of on,
// then off.
TEST(ParkMenu, FreezeItemsToggleAndCarryTheirCheckMark) {
    struct Item {
        int id;
        std::int32_t CVextorTrainerApp::*toggle;
        const char* on;
        const char* off;
    };
    const Item items[] = {
        {ID_FREEZE_TIME, &CVextorTrainerApp::m_bFreezeTime, "Time Frozen", "Time Unfrozen"},
        {ID_FREEZE_WEATHER, &CVextorTrainerApp::m_bFreezeWeather, "Weather Frozen",
         "Weather Unfrozen"},
    };
    for (const Item& item : items) {
        SCOPED_TRACE(item.on);
        ParkFixture game;
        CVextorTrainerApp app;
        EXPECT_EQ(CheckOf(app, item.id), false);

        app.DispatchCommand(item.id);
        EXPECT_EQ(app.*item.toggle, 1);
        EXPECT_EQ(CheckOf(app, item.id), true);
        EXPECT_EQ(game.MessageText(), item.on);

        // Drops the transfers made while freezing, so the last check covers the unfreeze alone.
        // The message text is read from game memory and is not affected.
        game.host.ClearTransfers();
        app.DispatchCommand(item.id);
        EXPECT_EQ(app.*item.toggle, 0);
        EXPECT_EQ(CheckOf(app, item.id), false);
        EXPECT_EQ(game.MessageText(), item.off);
        EXPECT_TRUE(game.GameWrites().empty());
    }
}

TEST(ParkMenu, FreezeItemWithTheGameAbsentWarnsAndStaysUnchecked) {
    for (int id : {ID_FREEZE_TIME, ID_FREEZE_WEATHER}) {
        SCOPED_TRACE(id);
        ParkFixture game;
        game.host.RemoveWindow();
        CVextorTrainerApp app;
        app.DispatchCommand(id);
        // The sum is zero only if neither flag was set, so one check serves both ids.
        EXPECT_EQ(app.m_bFreezeTime + app.m_bFreezeWeather, 0);
        EXPECT_EQ(CheckOf(app, id), false);
        ASSERT_EQ(game.ui.Boxes().size(), 1u);
        EXPECT_EQ(game.ui.Boxes()[0].caption, "Warning");
    }
}

TEST(ParkMenu, SetDateToMarchFirstResetsTheDate) {
    ParkFixture game;
    game.SetValue(0x0, 2, 0x77);
    // A type byte of 0xFF marks a ride slot as free. The fixture's zeros would otherwise count as
    // rides in use, because 0 is a valid type.
    for (int slot = 0; slot < 255; ++slot) {
        *game.Park(0x1A38A0 + 608 * slot) = 0xFF;
    }
    CVextorTrainerApp app;
    app.DispatchCommand(ID_SET_DATE_MARCH_1ST);
    EXPECT_EQ(game.Value(0x0, 2), 0u);
    EXPECT_EQ(game.MessageText(), "Date Reset");
}

}  // namespace
}  // namespace vextor
