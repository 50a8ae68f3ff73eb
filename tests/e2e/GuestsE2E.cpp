// Guests through the trainer's real menu and dialog against a ticking parksim: the guest
// options dialog with Make Happy, Make Rich and Set Selected on Timer (held by the heartbeat
// for a minute), a Huge Tram, a Riot and Stop Disaster, and Home Time, each seen in parksim's
// memory and messages.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "e2e/support/E2ESupport.h"
#include "e2e/support/GuestCensus.h"
#include "e2e/support/LiveGame.h"
#include "guests/GuestLayout.h"

namespace vextor {
namespace {

using namespace e2e;
namespace layout = guest_layout;

constexpr char kDialogTitle[] = "Guest Options";
constexpr std::size_t kPeepsMenu = 1;
constexpr std::size_t kSpecialMenu = 4;

constexpr std::uint32_t kOpenByte = 0x19883C;
constexpr std::uint32_t kGuestsInPark = 0x198C9C;
constexpr std::uint32_t kMapStart = 0x10;
constexpr std::uint32_t kMapEnd = 0x60008;

class GuestsE2E : public LiveGameTest {
protected:
    Guests ReadGuests() { return e2e::ReadGuests(game); }
    // Path additions in their broken form (8 to 14).
    int BrokenPathAdditions() {
        const auto map = Read(kMapStart, kMapEnd - kMapStart);
        int broken = 0;
        for (std::size_t e = 0; e + 8 <= map.size(); e += 8) {
            broken += map[e] >= 4 && map[e] <= 7 && map[e + 5] >= 8 && map[e + 5] <= 14;
        }
        return broken;
    }

    // Clicks a control of the guest options dialog at dialog units (x, y) of its template.
    void ClickDialog(const std::string& window, int x, int y) {
        const CommandResult geometry = XdoTool({"getwindowgeometry", "--shell", window});
        std::map<std::string, int> values;
        std::istringstream lines(geometry.output);
        std::string line;
        while (std::getline(lines, line)) {
            if (const auto eq = line.find('='); eq != std::string::npos) {
                values[line.substr(0, eq)] = std::atoi(line.c_str() + eq + 1);
            }
        }
        const int wx = values["X"], wy = values["Y"];
        const int width = values["WIDTH"], height = values["HEIGHT"];
        ASSERT_GT(width, 0) << geometry.output;
        // The template is 186 x 118 dialog units.
        const int px = wx + x * width / 186;
        const int py = wy + y * height / 118;
        XdoTool({"mousemove", "--sync", std::to_string(px), std::to_string(py)});
        XdoTool({"click", "1"});
        std::this_thread::sleep_for(150ms);
    }
};

TEST_F(GuestsE2E, HappyRichGuestsHeldByTheTimerForAMinute) {
    ChooseFromMenu(kPeepsMenu, {"Modify Guest Options... "});
    ASSERT_TRUE(WaitFor([&] { return !WindowId(kDialogTitle).empty(); }, 10s))
        << "the guest options dialog never showed";
    const std::string dialog = WindowId(kDialogTitle);
    std::this_thread::sleep_for(300ms);
    ClickDialog(dialog, 13 + 20, 20 + 5);   // Make Happy
    ClickDialog(dialog, 101 + 20, 33 + 5);  // Make Rich
    ClickDialog(dialog, 48 + 30, 78 + 5);   // Set Selected on Timer
    EXPECT_FALSE(TakeScreenshot("guest-options-dialog").empty());
    ClickDialog(dialog, 28 + 25, 99 + 7);  // Modify
    ASSERT_TRUE(WaitFor([&] { return WindowId(kDialogTitle).empty(); }, 5s));

    ASSERT_TRUE(WaitFor(
        [&] {
            const Guests g = ReadGuests();
            return g.count > 0 && g.happy > g.count * 9 / 10 && g.rich > g.count * 9 / 10;
        },
        5s))
        << "Modify did not make every guest happy and rich";
    EXPECT_FALSE(GameShows("Guests Modified"));  // silent under the timer option

    // Over a minute of parksim's time the needs and purchases pull the values down and the
    // heartbeat puts them back every 20 s.
    double lowestHappiness = 255, lowestCash = 10000;
    int restored = 0;
    bool drifted = false;
    for (int second = 0; second < 62; ++second) {
        std::this_thread::sleep_for(1s);
        const Guests g = ReadGuests();
        lowestHappiness = std::min(lowestHappiness, g.happiness);
        lowestCash = std::min(lowestCash, g.cash);
        if (g.happy < g.count / 2) {
            drifted = true;
        } else if (drifted && g.happy > g.count * 9 / 10) {
            ++restored;
            drifted = false;
        }
    }
    EXPECT_GE(restored, 2);
    EXPECT_GT(lowestHappiness, 180);
    EXPECT_GT(lowestCash, 9000);
    EXPECT_FALSE(GameShows("Guests Modified"));
    EXPECT_FALSE(TakeScreenshot("guests-happy-rich", kParksimTitle).empty());
}

TEST_F(GuestsE2E, TramRiotStopDisasterAndHomeTimeFromTheMenus) {
    const int before = static_cast<int>(Value(kGuestsInPark, 2));
    ChooseFromMenu(kPeepsMenu, {"Trams", "Huge Tram"});
    ASSERT_TRUE(WaitFor([&] { return GameShows("Huge Tram Has Arrived!"); }, 10s));
    EXPECT_TRUE(
        WaitFor([&] { return static_cast<int>(Value(kGuestsInPark, 2)) > before + 10; }, 10s))
        << "the tram brought nobody";

    const int brokenBefore = BrokenPathAdditions();
    ChooseFromMenu(kSpecialMenu, {"Launch Disaster", "Riot"});
    ASSERT_TRUE(WaitFor([&] { return GameShows("Guests Are Rioting"); }, 10s));
    Guests g = ReadGuests();
    EXPECT_GT(g.rioting, g.count * 9 / 10);
    EXPECT_GT(BrokenPathAdditions(), brokenBefore);
    std::this_thread::sleep_for(1s);
    EXPECT_FALSE(TakeScreenshot("guests-riot", kParksimTitle).empty());

    ChooseFromMenu(kSpecialMenu, {"Stop Disaster"});
    ASSERT_TRUE(WaitFor([&] { return GameShows("Disasters Stopped"); }, 10s));
    EXPECT_EQ(ReadGuests().rioting, 0);

    ChooseFromMenu(kSpecialMenu, {"Home Time"});
    ASSERT_TRUE(WaitFor([&] { return GameShows("Time To Go Home!"); }, 10s));
    EXPECT_EQ(Value(kOpenByte, 1), 0u);
    g = ReadGuests();
    EXPECT_GT(g.leaving, g.count / 2);
    const int atHomeTime = static_cast<int>(Value(kGuestsInPark, 2));
    EXPECT_TRUE(
        WaitFor([&] { return static_cast<int>(Value(kGuestsInPark, 2)) < atHomeTime / 2; }, 15s))
        << "the guests did not leave";
    EXPECT_FALSE(TakeScreenshot("guests-home-time", kParksimTitle).empty());
}

}  // namespace
}  // namespace vextor
