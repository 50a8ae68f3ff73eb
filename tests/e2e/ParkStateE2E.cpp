// Park state through the trainer's real menu against a ticking parksim: the weather set from
// Park > Set Weather > Stormy and the clock held by Park > Freeze Time, checked in parksim's
// memory.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "app/resources/ShellDialogs.h"
#include "e2e/LiveGame.h"
#include "e2e/support/E2ESupport.h"
#include "gamelink/GameProcess.h"
#include "sim/GameLayout.h"

namespace vextor {
namespace {

using namespace e2e;

constexpr std::uint32_t kDate = 0x0;
constexpr std::uint32_t kTime = 0x2;
constexpr std::uint32_t kOpenByte = 0x19883C;
constexpr std::uint32_t kWeatherBlock = 0x1F432E;
constexpr std::uint32_t kWeatherRefresh = 0xAAA88C;

// The clock's advance per second of parksim: a month (65536) in about 30 s.
constexpr std::uint32_t kTimePerSecond = 65536 / 30;

class ParkStateE2E : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(HasDisplay()) << "these tests need an X display (scripts/test starts one)";
        parksim = std::make_unique<ChildProcess>(BinPath("parksim"));
        ASSERT_TRUE(parksim->Started()) << parksim->StartError();
        auto gamePid = WaitForWindowPid(kGameWindowTitle, 15s);
        ASSERT_TRUE(gamePid.has_value()) << "parksim's window never showed";
        ASSERT_EQ(*gamePid, static_cast<std::uint32_t>(parksim->Pid()));
        ASSERT_TRUE(game.Open(*gamePid, sim::Edition::UK))
            << "cannot open parksim: errno " << game.LastOpenError();

        trainer = std::make_unique<ChildProcess>(BinPath("vextor-trainer"));
        ASSERT_TRUE(trainer->Started()) << trainer->StartError();
        ASSERT_TRUE(WaitForWindowPid(kTrainerTitle, 15s).has_value());
        trainerWindow = WindowId(kTrainerTitle);
        ASSERT_FALSE(trainerWindow.empty());
        // First contact: discovery has run once the trainer announces itself in the game.
        ASSERT_TRUE(WaitFor([&] { return GameShows("Vextor Trainer Initialized"); }, 30s))
            << "the trainer never reached parksim";
    }
    std::vector<std::uint8_t> Read(std::uint32_t offset, std::size_t size) {
        return game.Read(offset, size);
    }
    std::uint32_t Value(std::uint32_t offset, std::size_t width) {
        return game.Value(offset, width);
    }
    bool GameShows(const std::string& text) { return game.Shows(text); }
    void ChooseFromParkMenu(const std::vector<std::string>& path) { ChooseFromMenu(0, path); }
    // The same from menu `bar` of the menu bar (0 Park ... 4 Special).
    void ChooseFromMenu(std::size_t bar, const std::vector<std::string>& path) {
        e2e::ChooseFromMenu(trainerWindow, bar, path);
    }

    LiveGame game;
    std::unique_ptr<ChildProcess> parksim;
    std::unique_ptr<ChildProcess> trainer;
    std::string trainerWindow;
};

TEST_F(ParkStateE2E, StormyWeatherAndFrozenTimeFromTheMenu) {
    const auto before = Read(kWeatherBlock, 10);

    ChooseFromParkMenu({"Set Weather", "Stormy"});
    ASSERT_TRUE(WaitFor([&] { return GameShows("Stormy Weather"); }, 10s));
    const auto weather = Read(kWeatherBlock, 10);
    // Pairs A, C and D set; B (temperature) and E (rain) left as parksim had them.
    EXPECT_EQ(weather[0], 5);
    EXPECT_EQ(weather[1], 5);
    EXPECT_EQ(weather[4], 2);
    EXPECT_EQ(weather[5], 2);
    EXPECT_EQ(weather[6], 2);
    EXPECT_EQ(weather[7], 2);
    EXPECT_EQ(weather[2], before[2]);
    std::uint32_t refresh = 0;
    ASSERT_TRUE(game.ReadAbsolute(kWeatherRefresh, &refresh, 4));
    EXPECT_EQ(refresh, 0x0069F97Fu);

    // The clock runs on its own until frozen.
    const std::uint16_t dateBefore = static_cast<std::uint16_t>(Value(kDate, 2));
    ChooseFromParkMenu({"Freeze Time"});
    ASSERT_TRUE(WaitFor([&] { return GameShows("Time Frozen"); }, 10s));
    const std::uint16_t date = static_cast<std::uint16_t>(Value(kDate, 2));
    EXPECT_LE(date - dateBefore, 1);

    // Held about every second: over six seconds the time of day keeps falling back to 0 and
    // never gets further than a little over a second's worth.
    std::uint32_t highest = 0;
    int fallsBack = 0;
    std::uint32_t last = Value(kTime, 4);
    for (int sample = 0; sample < 60; ++sample) {
        std::this_thread::sleep_for(100ms);
        const std::uint32_t now = Value(kTime, 4);
        highest = std::max(highest, now);
        fallsBack += now < last;
        last = now;
    }
    EXPECT_GE(fallsBack, 3);
    EXPECT_LT(highest, 3 * kTimePerSecond);
    EXPECT_EQ(Value(kDate, 2), date);
    EXPECT_EQ(Read(kWeatherBlock, 1)[0], 5);

    const std::string shot = TakeScreenshot("park-state", kParksimTitle);
    EXPECT_FALSE(shot.empty());
}

// The other park-state items on the live game: the park closes and opens again, the date goes
// back to March 1st, and Freeze Weather holds the weather just set, each confirmed in the game.
TEST_F(ParkStateE2E, OpenCloseParkDateAndFreezeWeatherFromTheMenu) {
    const bool open = Value(kOpenByte, 1) != 0;
    ChooseFromParkMenu({"Park Operations", "Open/Close Park"});
    ASSERT_TRUE(
        WaitFor([&] { return GameShows(open ? "Park Now Closed" : "Park Now Open"); }, 10s));
    EXPECT_EQ(Value(kOpenByte, 1) != 0, !open);
    ChooseFromParkMenu({"Park Operations", "Open/Close Park"});
    ASSERT_TRUE(
        WaitFor([&] { return GameShows(open ? "Park Now Open" : "Park Now Closed"); }, 10s));
    EXPECT_EQ(Value(kOpenByte, 1) != 0, open);

    ASSERT_GT(Value(kDate, 2), 1u) << "parksim starts later than March 1st of the first year";
    ChooseFromParkMenu({"Park Settings", "Set Date to March 1st"});
    ASSERT_TRUE(WaitFor([&] { return GameShows("Date Reset"); }, 10s));
    EXPECT_LE(Value(kDate, 2), 1u);  // a month at most has passed since

    ChooseFromParkMenu({"Set Weather", "Sunny"});
    ASSERT_TRUE(WaitFor([&] { return GameShows("Sunny Weather"); }, 10s));
    ChooseFromParkMenu({"Freeze Weather"});
    ASSERT_TRUE(WaitFor([&] { return GameShows("Weather Frozen"); }, 10s));
    const auto weather = Read(kWeatherBlock, 10);
    for (int pair = 0; pair < 5; ++pair) {
        EXPECT_EQ(weather[2 * pair], weather[2 * pair + 1]) << "pair " << pair;
    }
    EXPECT_EQ(weather[0], 0);
    EXPECT_EQ(weather[2], 0x22);

    std::this_thread::sleep_for(1s);  // parksim shows the new message on its next ticks
    const std::string shot = TakeScreenshot("park-state-menu", kParksimTitle);
    EXPECT_FALSE(shot.empty());
}

// The rest of the Park menu on the live game through the real menu and dialogs: the cash held
// at $5,000,000 by its code patch while parksim keeps spending, the entry fee typed into its
// dialog, the park options dialog mowing on its timer setting, and a custom message in Green.
TEST_F(ParkStateE2E, CashEntryFeeParkOptionsAndACustomMessageFromTheMenu) {
    namespace layout = sim::layout;
    ChooseFromParkMenu({"Freeze Cash"});
    ASSERT_TRUE(WaitFor([&] { return GameShows("Cash Frozen at $5,000,000"); }, 10s));
    for (int sample = 0; sample < 20; ++sample) {
        std::this_thread::sleep_for(100ms);
        ASSERT_EQ(Value(layout::kCash, 4), 50'000'000u) << "sample " << sample;
    }

    auto typeInto = [&](const char* dialog, const std::vector<std::string>& keys) {
        if (!WaitFor([&] { return !WindowId(dialog).empty(); }, 10s)) {
            TakeScreenshot("park-menu-no-dialog");
            FAIL() << "no dialog " << dialog;
        }
        XdoTool({"windowfocus", "--sync", WindowId(dialog)});
        std::this_thread::sleep_for(300ms);
        for (const std::string& k : keys) {
            if (k.rfind("type:", 0) == 0) {
                XdoTool({"type", "--delay", "40", k.substr(5)});
            } else {
                XdoTool({"key", "--delay", "80", k});
            }
        }
    };

    // The field has the focus when the dialog opens; Return is Modify.
    ChooseFromParkMenu({"Park Settings", "Set Entry Fee..."});
    // Modify has the focus first (the template's first tab stop); the field is two Tabs on.
    typeInto("Set Park Entry Fee", {"Tab", "Tab", "ctrl+a", "type:150"});
    TakeScreenshot("park-entry-fee-dialog", "Set Park Entry Fee");
    typeInto("Set Park Entry Fee", {"Return"});
    ASSERT_TRUE(WaitFor([&] { return GameShows("Park Admission Fee Modified"); }, 10s));
    EXPECT_EQ(Value(layout::kEntryFee, 2), 150u);

    // From Modify, two Tabs reach Mow Grass; two more pass Water Gardens and the disabled Clear
    // Paths to the timer box. A run on the timer is silent, so the mown grass is what shows it.
    auto longGrass = [&] {
        const auto list = Read(layout::kMapElements, 0x60008 - layout::kMapElements);
        int count = 0;
        for (std::size_t e = 0; e + 8 <= list.size(); e += 8) {
            const std::uint8_t type = list[e];
            if ((type == 0x00 || type == 0x01 || type == 0x80 || type == 0x81) &&
                list[e + layout::kLandGrass] >= 3) {
                ++count;
            }
        }
        return count;
    };
    ASSERT_GT(longGrass(), 100);
    ChooseFromParkMenu({"Modify Park Options..."});
    typeInto("Park Options", {"Tab", "Tab", "space", "Tab", "Tab", "space"});
    TakeScreenshot("park-options-dialog", "Park Options");
    typeInto("Park Options", {"Return"});
    ASSERT_TRUE(WaitFor([&] { return longGrass() == 0; }, 10s)) << longGrass() << " long";

    // Special > Add Custom Message...: line 1 has the focus first; Green is two rows above
    // Purple in the list.
    ChooseFromMenu(4, {"Add Custom Message..."});
    typeInto("Add Custom Message",
             {"type:Hello from the trainer", "Tab", "type:Enjoy the park", "Tab", "Up", "Up"});
    TakeScreenshot("park-custom-message-dialog", "Add Custom Message");
    typeInto("Add Custom Message", {"Return"});
    ASSERT_TRUE(WaitFor(
        [&] { return GameShows(std::string("Hello from the trainer\x05") + "Enjoy the park"); },
        10s));
    EXPECT_EQ(Read(layout::kMessageSlot + layout::kMessageColour, 1)[0], 0x92);
    // Still held, a few seconds on.
    EXPECT_EQ(Value(layout::kCash, 4), 50'000'000u);

    std::this_thread::sleep_for(1s);  // parksim shows the new message on its next ticks
    const std::string shot = TakeScreenshot("park-menu", kParksimTitle);
    EXPECT_FALSE(shot.empty());
}

// More of the Park menu on the live game: Keep Park Tidy stops the litter, Win Current Scenario
// marks the scenario won (and freezes a rating below 700), Enable All Scenarios patches the
// lock, Fix Park clears the game's mark of money it did not make, and Renew Park Data leaves only
// the homepage address among the messages, which Clear Messages then wipes.
TEST_F(ParkStateE2E, TidyScenarioFixRenewAndClearFromTheMenu) {
    namespace layout = sim::layout;
    ChooseFromParkMenu({"Park Operations", "Keep Park Tidy"});
    ASSERT_TRUE(WaitFor([&] { return GameShows("Guests Will Not Vomit or Litter"); }, 10s));
    std::this_thread::sleep_for(500ms);
    const std::uint32_t litter = Value(layout::kLitterCount, 2);
    std::this_thread::sleep_for(3s);
    EXPECT_LE(Value(layout::kLitterCount, 2), litter);  // handymen may sweep, nobody drops

    const bool ratingLow = Value(layout::kParkRating, 2) < 700;
    ChooseFromParkMenu({"Scenarios", "Win Current Scenario"});
    ASSERT_TRUE(WaitFor([&] { return GameShows("Winning Scenario"); }, 10s));
    EXPECT_EQ(Value(layout::kScenarioObjective, 2), layout::kScenarioWon);
    if (ratingLow) {
        EXPECT_EQ(Value(layout::kParkRating, 2), 999u);
    }
    ChooseFromParkMenu({"Scenarios", "Enable All Scenarios"});
    ASSERT_TRUE(WaitFor([&] { return GameShows("All Scenarios Enabled"); }, 10s));

    // Money from outside (written here, as another tool would) marks the park; Fix Park clears
    // the mark.
    const std::uint32_t money = 12'345'670;
    ASSERT_TRUE(game.Write(layout::kCash, &money, 4));
    ASSERT_TRUE(WaitFor([&] { return (Value(layout::kParkFlagsHigh, 1) & 1) != 0; }, 10s));
    ChooseFromParkMenu({"Fix Park"});
    ASSERT_TRUE(WaitFor([&] { return GameShows("Park Has Been Fixed"); }, 10s));
    EXPECT_EQ(Value(layout::kParkFlagsHigh, 1), 0u);

    ChooseFromParkMenu({"Park Settings", "Renew Park Data"});
    ASSERT_TRUE(WaitFor([&] { return GameShows(HomepageAddress()); }, 10s));
    EXPECT_LE(Value(kDate, 2), 1u);
    EXPECT_FALSE(GameShows("Park Has Been Fixed"));  // the older messages are gone
    std::this_thread::sleep_for(1s);
    TakeScreenshot("park-renewed", kParksimTitle);

    ChooseFromMenu(4, {"Clear Messages"});
    ASSERT_TRUE(WaitFor([&] { return !GameShows(HomepageAddress()); }, 10s));
    std::this_thread::sleep_for(1s);
    EXPECT_FALSE(TakeScreenshot("park-messages-cleared", kParksimTitle).empty());
}

}  // namespace
}  // namespace vextor
