// The Freeze Weather and Freeze Time commands: on after a successful first hold, off without
// touching the game.
#include <gtest/gtest.h>

#include <functional>

#include "ParkFixture.h"
#include "park/ParkCommands.h"
#include "park/ParkOptionsDlg.h"

namespace vextor {
namespace {

using testing::ParkFixture;

// Puts the weather and time freeze commands through the same five tests, with FreezeCase supplying
// what differs: the command, its two messages, a way to disturb the held value and a way to see
// whether it is held. A test sets the starting toggle, runs the command once and checks the
// toggle, the game's memory and the messages. Switching on needs the game and a successful write;
// switching off changes the toggle in either case.
struct FreezeCase {
    const char* name;
    std::function<void(CParkOptionsDlg&, std::int32_t&)> command;
    const char* frozen;
    const char* unfrozen;
    // Puts the held value out of place in the game, and tells whether it is held again.
    std::function<void(ParkFixture&)> disturb;
    std::function<bool(ParkFixture&)> held;
};

// For weather the low byte is the value that counts: 0x0722 is held again when 0x22 also fills the
// high byte, giving 0x2222. Time is held at 0.
const FreezeCase kCases[] = {
    {"Weather", FreezeWeatherCommand, "Weather Frozen", "Weather Unfrozen",
     [](ParkFixture& g) { g.SetValue(0x1F4330, 2, 0x0722); },  // pair B drifting: 0x22 -> 7
     [](ParkFixture& g) { return g.Value(0x1F4330, 2) == 0x2222; }},
    {"Time", FreezeTimeCommand, "Time Frozen", "Time Unfrozen",
     [](ParkFixture& g) { g.SetValue(0x2, 4, 0x8000); },
     [](ParkFixture& g) { return g.Value(0x2, 4) == 0; }},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in FreezeCase's namespace;
// without it a failing case would be printed as raw bytes.
void PrintTo(const FreezeCase& c, std::ostream* os) {
    *os << c.name;
}

class FreezeCommandTest : public ::testing::TestWithParam<FreezeCase> {};

TEST_P(FreezeCommandTest, OnHoldsOnceAndConfirms) {
    const FreezeCase& c = GetParam();
    ParkFixture game;
    c.disturb(game);
    CParkOptionsDlg park;
    std::int32_t toggle = 0;

    c.command(park, toggle);

    EXPECT_EQ(toggle, 1);
    EXPECT_TRUE(c.held(game));
    EXPECT_EQ(game.MessageText(), c.frozen);
    EXPECT_TRUE(game.ui.Boxes().empty());
}

TEST_P(FreezeCommandTest, OffTouchesNothingButTheMessage) {
    const FreezeCase& c = GetParam();
    ParkFixture game;
    c.disturb(game);
    CParkOptionsDlg park;
    std::int32_t toggle = 1;

    c.command(park, toggle);

    EXPECT_EQ(toggle, 0);
    // The disturbed value must still be there: switching off neither holds it one last time nor
    // puts anything back.
    EXPECT_FALSE(c.held(game));
    EXPECT_TRUE(game.GameWrites().empty());
    EXPECT_EQ(game.host.OpensMade(), 1u);  // g_game, for the message only
    EXPECT_EQ(game.MessageText(), c.unfrozen);
}

TEST_P(FreezeCommandTest, OffWithTheGameAbsentStillTurnsOffSilently) {
    const FreezeCase& c = GetParam();
    ParkFixture game;
    game.host.RemoveWindow();
    CParkOptionsDlg park;
    std::int32_t toggle = 1;

    c.command(park, toggle);

    EXPECT_EQ(toggle, 0);
    EXPECT_TRUE(game.ui.Boxes().empty());
    // With no window there is nowhere to show the message, so the game is not even opened.
    EXPECT_EQ(game.host.OpensMade(), 0u);
}

TEST_P(FreezeCommandTest, OnWithTheGameAbsentWarnsAndStaysOff) {
    const FreezeCase& c = GetParam();
    ParkFixture game;
    game.host.RemoveWindow();
    CParkOptionsDlg park;
    std::int32_t toggle = 0;

    c.command(park, toggle);

    EXPECT_EQ(toggle, 0);
    ASSERT_EQ(game.ui.Boxes().size(), 1u);
    EXPECT_EQ(game.ui.Boxes()[0].caption, "Warning");
    // The missing game is noticed before any read or write is tried.
    EXPECT_TRUE(game.host.Transfers().empty());
}

TEST_P(FreezeCommandTest, OnWithARefusedWriteReportsAndStaysOff) {
    const FreezeCase& c = GetParam();
    ParkFixture game;
    game.host.FailWriteNumber(1);
    CParkOptionsDlg park;
    std::int32_t toggle = 0;

    c.command(park, toggle);

    EXPECT_EQ(toggle, 0);
    EXPECT_EQ(game.BoxesCaptioned("Error"), 1);
    EXPECT_EQ(game.MessagesStarted(), 0);
}

// The generator ends test names in Weather or Time instead of a number. GoogleTest requires such
// names to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Toggles, FreezeCommandTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vextor
