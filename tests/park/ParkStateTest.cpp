// Open/Close Park, Freeze Time's hold step, and the three commands' not-running behaviour.
#include <gtest/gtest.h>

#include <functional>

#include "ParkFixture.h"
#include "park/ParkCommands.h"
#include "park/ParkOptionsDlg.h"

namespace vextor {
namespace {

using testing::ParkFixture;
using Write = ParkFixture::Write;

// Offset from the park base of the single byte that holds the open state.
constexpr std::uint32_t kOpenByte = 0x19883C;

struct OpenCloseCase {
    std::uint8_t before;
    std::uint8_t after;
    const char* message;
};

// The new value is always exactly 0 or 1 and not an inversion of the old bits: 0x7F becomes 0, not
// 0x80.
TEST(OpenClosePark, TogglesOnTheOpenByteAndConfirms) {
    const OpenCloseCase cases[] = {
        {0, 1, "Park Now Open"},
        {1, 0, "Park Now Closed"},
        {0x7F, 0, "Park Now Closed"},  // any nonzero value counts as open
    };
    for (const OpenCloseCase& c : cases) {
        SCOPED_TRACE(int{c.before});
        ParkFixture game;
        *game.Park(kOpenByte) = c.before;
        CParkOptionsDlg park;

        park.OpenClosePark(true);

        EXPECT_EQ(game.Byte(kOpenByte), c.after);
        // Comparing the whole list pins the address, the width of one byte and the number of
        // writes, so touching the neighbouring byte would fail here.
        EXPECT_EQ(game.GameWrites(), (std::vector<Write>{{game.At(kOpenByte), 1, true}}));
        EXPECT_EQ(game.MessageText(), c.message);
        EXPECT_TRUE(game.ui.Boxes().empty());
    }
}

// With the read refused, the state is taken as closed and the park is opened. The byte was already
// 1 and stays 1, so the message is what tells the cases apart: a successful read would have
// written 0 and said "Park Now Closed".
TEST(OpenClosePark, UnreadableOpenByteCountsAsClosed) {
    ParkFixture game;
    *game.Park(kOpenByte) = 1;
    game.host.FailReadNumber(1);
    CParkOptionsDlg park;

    park.OpenClosePark(true);

    EXPECT_EQ(game.Byte(kOpenByte), 1);
    EXPECT_EQ(game.MessageText(), "Park Now Open");
}

// Closing without the toggle is silent only on success. A refused write raises the error box in
// both modes.
TEST(OpenClosePark, RefusedWriteReportsAndConfirmsNothing) {
    for (bool toggle : {true, false}) {
        SCOPED_TRACE(toggle);
        ParkFixture game;
        game.host.FailWriteNumber(1);
        CParkOptionsDlg park;

        park.OpenClosePark(toggle);

        EXPECT_EQ(game.BoxesCaptioned("Error"), 1);
        EXPECT_EQ(game.MessagesStarted(), 0);
    }
}

// The close is written even when the byte is already 0, so exactly one write is expected for both
// starting values.
TEST(OpenClosePark, WithoutToggleClosesSilentlyWhateverTheState) {
    for (std::uint8_t before : {0, 1}) {
        SCOPED_TRACE(int{before});
        ParkFixture game;
        *game.Park(kOpenByte) = before;
        CParkOptionsDlg park;

        park.OpenClosePark(false);

        EXPECT_EQ(game.Byte(kOpenByte), 0);
        EXPECT_EQ(game.GameWrites(), (std::vector<Write>{{game.At(kOpenByte), 1, true}}));
        EXPECT_EQ(game.MessagesStarted(), 0);
        EXPECT_TRUE(game.ui.Boxes().empty());
    }
}

TEST(OpenCloseParkCommand, EndsHomeTimeWhetherOrNotTheGameIsThere) {
    for (bool gameRunning : {true, false}) {
        SCOPED_TRACE(gameRunning);
        ParkFixture game;
        if (!gameRunning) {
            game.host.RemoveWindow();
        }
        CParkOptionsDlg park;
        // Stands in for the application's flag. The command takes it by reference and must clear
        // it whether or not the park operation gets through.
        std::int32_t homeTime = 1;

        OpenCloseParkCommand(park, homeTime);

        EXPECT_EQ(homeTime, 0);
        // The byte starts at 0, so a running game ends up open and an absent one keeps its 0.
        EXPECT_EQ(game.Byte(kOpenByte), gameRunning ? 1 : 0);
        EXPECT_EQ(game.BoxesCaptioned("Warning"), gameRunning ? 0 : 1);
    }
}

TEST(OpenCloseParkCaption, FollowsTheOpenByteAndStaysWhenTheGameIsAbsent) {
    struct Case {
        const char* name;
        bool running;
        std::uint8_t openByte;
        std::optional<std::string> caption;
    };
    // The absent case holds an open byte of 1, so a caption chosen from the byte despite the
    // missing window would come back as "Close Park" and fail.
    const Case cases[] = {
        {"absent", false, 1, std::nullopt},
        {"closed", true, 0, "Open Park"},
        {"open", true, 1, "Close Park"},
        {"open with another value", true, 0x40, "Close Park"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ParkFixture game;
        *game.Park(kOpenByte) = c.openByte;
        if (!c.running) {
            game.host.RemoveWindow();
        }
        EXPECT_EQ(OpenCloseParkCaption(), c.caption);
        EXPECT_TRUE(game.ui.Boxes().empty());  // never warns
        EXPECT_TRUE(game.GameWrites().empty());
    }
}

TEST(OpenCloseParkCaption, GameEndedAfterContactKeepsTheCaption) {
    ParkFixture game;
    *game.Park(kOpenByte) = 1;
    // Proves that contact was made before the process ends. The next call must then notice the
    // loss itself and return no caption, without a warning.
    ASSERT_EQ(OpenCloseParkCaption(), "Close Park");
    game.host.EndProcess();
    EXPECT_EQ(OpenCloseParkCaption(), std::nullopt);
    EXPECT_TRUE(game.ui.Boxes().empty());
}

// The time of day is four bytes at offsets 2 to 5, between the date at 0 and another byte at 6.
// Both neighbours hold marker values that a misplaced or wider write would destroy.
TEST(HoldTime, ZeroesTheTimeOfDayOnly) {
    ParkFixture game;
    game.SetValue(0x0, 2, 0x1234);      // date
    game.SetValue(0x2, 4, 0xDEADBEEF);  // time of day
    game.SetValue(0x6, 1, 0x5A);        // the byte after it
    CParkOptionsDlg park;

    EXPECT_TRUE(park.HoldTime());

    EXPECT_EQ(game.Value(0x2, 4), 0u);
    EXPECT_EQ(game.Value(0x0, 2), 0x1234u);
    EXPECT_EQ(game.Value(0x6, 1), 0x5Au);
    EXPECT_EQ(game.GameWrites(), (std::vector<Write>{{game.At(0x2), 4, true}}));
    EXPECT_EQ(game.MessagesStarted(), 0);
}

TEST(HoldTime, RefusedWriteReportsAndGivesFalse) {
    ParkFixture game;
    game.host.FailWriteNumber(1);
    CParkOptionsDlg park;
    // The return value tells the caller that the hold failed, in addition to the error box the
    // user sees.
    EXPECT_FALSE(park.HoldTime());
    EXPECT_EQ(game.BoxesCaptioned("Error"), 1);
}

// Every operation connects its own accessor with the warning and writes nothing without the
// game; it also leaves no process handle open behind it.
TEST(ParkStateOperations, GameAbsentWarnsOnceAndWritesNothing) {
    // One dialog object serves every operation, each against a new fixture, so an operation cannot
    // rely on a connection made by an earlier one.
    CParkOptionsDlg park;
    // The hold steps check their own false result inside the lambda, because the shared signature
    // returns nothing.
    const std::pair<const char*, std::function<void()>> ops[] = {
        {"OpenClosePark(true)", [&] { park.OpenClosePark(true); }},
        {"OpenClosePark(false)", [&] { park.OpenClosePark(false); }},
        {"HoldTime", [&] { EXPECT_FALSE(park.HoldTime()); }},
        {"HoldWeather", [&] { EXPECT_FALSE(park.HoldWeather()); }},
        {"ResetDate", [&] { park.ResetDate(); }},
        {"ResetRides(false)", [&] { park.ResetRides(false); }},
        {"ResetRides(true)", [&] { park.ResetRides(true); }},
    };
    for (const auto& [name, op] : ops) {
        SCOPED_TRACE(name);
        ParkFixture game;
        game.host.RemoveWindow();
        op();
        // Transfers include reads, so an empty list means the operation gave up before touching
        // game memory at all.
        EXPECT_TRUE(game.host.Transfers().empty());
        // ASSERT is needed here because the next line indexes the first box.
        ASSERT_EQ(game.ui.Boxes().size(), 1u);
        EXPECT_EQ(game.ui.Boxes()[0].caption, "Warning");
    }
}

TEST(ParkStateOperations, CloseTheirHandleWhenTheyReturn) {
    ParkFixture game;
    CParkOptionsDlg park;
    park.HoldTime();
    park.HoldWeather();
    park.SetWeatherNight();
    park.ResetRides(true);
    EXPECT_EQ(game.host.OpenHandles(), 0u);
    // Four operations give four opens, so each opens the process exactly once. Together with the
    // zero above, this shows that every handle was closed again.
    EXPECT_EQ(game.host.OpensMade(), 4u);
}

}  // namespace
}  // namespace vextor
