// The Rides menu through the trainer's real menu and ride options dialog against a ticking
// parksim: a ride found by typing its first letters, its excitement scrolled and frozen, the
// game's own drift undone; Open/Close Rides both ways; Make Rides Reliable.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "app/VextorTrainerApp.h"
#include "app/resources/Menu.h"
#include "e2e/support/E2ESupport.h"
#include "e2e/support/LiveGame.h"
#include "gamelink/GameProcess.h"
#include "gamelink/MessageSlot.h"
#include "platform/LinuxProcessHost.h"
#include "sim/GameTexts.h"
#include "sim/ParkModel.h"

namespace vextor {
namespace {

using namespace e2e;

constexpr std::uint32_t kRides = 0x1A38A0;
constexpr std::uint32_t kStride = 0x260;
constexpr std::uint32_t kExcitement = 0xF0;
constexpr std::uint32_t kStatus = 0x21;
constexpr std::uint32_t kLifecycle = 0x02;
constexpr std::uint8_t kBrokenDown = 0x80;
constexpr std::uint32_t kReliability = 0x147;
// Slot 0 of parksim's generated park: the coaster named "Thunder Run", the only ride whose
// name begins with T.
constexpr int kThunderRun = 0;
constexpr std::size_t kRidesMenu = 2;

class RidesE2E : public LiveGameTest {
protected:
    void Put8(std::uint32_t offset, std::uint8_t value) {
        EXPECT_TRUE(host.Write(game, parkBase + offset, &value, 1));
    }
    std::uint32_t Field(int slot, std::uint32_t offset, std::size_t width) {
        return Value(kRides + kStride * slot + offset, width);
    }
    // Slots of parksim's ride table that hold rides of the ride class, as the game classes them.
    std::vector<int> RideSlots() {
        std::vector<int> slots;
        for (int slot = 0; slot < 255; ++slot) {
            if (sim::RideClassOf(static_cast<int>(Field(slot, 0, 1))) == sim::layout::CLASS_RIDE) {
                slots.push_back(slot);
            }
        }
        return slots;
    }
    void Keys(const std::vector<std::string>& keys) {
        std::vector<std::string> args{"key", "--delay", "40"};
        args.insert(args.end(), keys.begin(), keys.end());
        XdoTool(args);
    }
    // The window that has the keyboard now (a dialog or box just opened), waiting for it to be
    // other than `other`.
    std::string FocusOtherThan(const std::string& other) {
        std::string focused;
        WaitFor(
            [&] {
                focused = XdoTool({"getwindowfocus"}).output;
                focused.erase(focused.find_last_not_of("\n ") + 1);
                return !focused.empty() && focused != other;
            },
            10s);
        return focused;
    }
};

TEST_F(RidesE2E, FreezeARidesExcitementThroughTheDialog) {
    ChooseFromMenu(kRidesMenu, {"Modify Ride Options..."});
    const std::string dialog = FocusOtherThan(trainerWindow);
    ASSERT_FALSE(dialog.empty());
    std::this_thread::sleep_for(500ms);
    // The focus starts on Modify; two tabs reach the ride list's edit field.
    Keys({"Tab", "Tab"});
    XdoTool({"type", "--delay", "80", "th"});
    std::this_thread::sleep_for(300ms);
    const int start = static_cast<int>(Field(kThunderRun, kExcitement, 2));
    ASSERT_LT(start, 1900);
    // On to the excitement list (past vehicle, mode, trains, cars and launch speed) and 25 rows
    // down: 0.25 more.
    Keys({"Tab", "Tab", "Tab", "Tab", "Tab", "Tab"});
    Keys(std::vector<std::string>(25, "Down"));
    // On to Freeze Excitement (past intensity, nausea and age) and tick it.
    Keys({"Tab", "Tab", "Tab", "Tab", "space"});
    std::this_thread::sleep_for(300ms);
    EXPECT_FALSE(TakeScreenshot("ride-options-dialog").empty());
    Keys({"Return"});
    ASSERT_TRUE(WaitFor([&] { return GameShows("Ride Modified"); }, 10s));
    const int frozen = static_cast<int>(Field(kThunderRun, kExcitement, 2));
    // The value the dialog loaded from the game plus 25 rows: the game's drift between the load
    // and our read above is at most a few hundredths.
    EXPECT_NEAR(frozen, start + 25, 6);

    // parksim moves every open ride's ratings each second; the freeze puts it back within one.
    int drifted = 0;
    auto offSince = std::chrono::steady_clock::now();
    bool off = false;
    std::chrono::milliseconds longest{0};
    for (int sample = 0; sample < 80; ++sample) {
        std::this_thread::sleep_for(100ms);
        const bool now = static_cast<int>(Field(kThunderRun, kExcitement, 2)) != frozen;
        if (now && !off) {
            ++drifted;
            offSince = std::chrono::steady_clock::now();
        }
        if (now) {
            longest = std::max(longest, std::chrono::duration_cast<std::chrono::milliseconds>(
                                            std::chrono::steady_clock::now() - offSince));
        }
        off = now;
    }
    EXPECT_GT(drifted, 0) << "parksim never moved the rating";
    EXPECT_LT(longest.count(), 2000);
    EXPECT_FALSE(TakeScreenshot("ride-frozen-parksim", kParksimTitle).empty());
}

TEST_F(RidesE2E, OpenCloseRidesTwiceThenMakeRidesReliable) {
    const std::vector<int> rides = RideSlots();
    ASSERT_GT(rides.size(), 3u);
    const std::vector<std::string> openClose = {"Open/Close Attractions", "Open/Close Rides"};

    ChooseFromMenu(kRidesMenu, openClose);
    // Opening rides asks first; the warning's OK is its default button.
    const std::string box = FocusOtherThan(trainerWindow);
    ASSERT_FALSE(box.empty());
    std::this_thread::sleep_for(300ms);
    EXPECT_FALSE(TakeScreenshot("ride-open-warning").empty());
    Keys({"Return"});
    ASSERT_TRUE(WaitFor([&] { return GameShows("All Rides Now Open"); }, 10s));
    for (int slot : rides) {
        EXPECT_EQ(Field(slot, kStatus, 1), 1u) << slot;
    }
    // The submenu now offers to close them.
    XdoTool({"windowfocus", "--sync", trainerWindow});
    XdoTool({"key", "--clearmodifiers", "alt"});
    std::this_thread::sleep_for(200ms);
    Keys({"Right", "Right", "Down"});
    std::this_thread::sleep_for(200ms);
    Keys(std::vector<std::string>(
        static_cast<std::size_t>(DownsTo(MainMenu().bar.at(kRidesMenu), openClose[0])), "Down"));
    Keys({"Right"});
    std::this_thread::sleep_for(400ms);
    EXPECT_FALSE(TakeScreenshot("ride-menu-close-all-rides").empty());
    Keys({"Escape", "Escape", "Escape"});

    ChooseFromMenu(kRidesMenu, openClose);
    ASSERT_TRUE(WaitFor([&] { return GameShows("All Rides Now Closed"); }, 10s));
    for (int slot : rides) {
        EXPECT_EQ(Field(slot, kStatus, 1), 0u) << slot;
    }
    ChooseFromMenu(kRidesMenu, openClose);
    ASSERT_TRUE(FocusOtherThan(trainerWindow).size() > 0);
    std::this_thread::sleep_for(300ms);
    Keys({"Return"});
    ASSERT_TRUE(WaitFor(
        [&] {
            return std::all_of(rides.begin(), rides.end(),
                               [&](int slot) { return Field(slot, kStatus, 1) == 1; });
        },
        10s));

    // Worn-out rides break down often...
    auto breakdowns = [&](int seconds) {
        int n = 0;
        for (int tenth = 0; tenth < 10 * seconds; ++tenth) {
            for (int slot : rides) {
                const std::uint8_t flags = static_cast<std::uint8_t>(Field(slot, kLifecycle, 1));
                if (flags & kBrokenDown) {
                    ++n;
                    Put8(kRides + kStride * slot + kLifecycle, flags & ~kBrokenDown);
                }
                if (Field(slot, kReliability, 1) > 10) {
                    Put8(kRides + kStride * slot + kReliability, 10);
                }
            }
            std::this_thread::sleep_for(100ms);
        }
        return n;
    };
    EXPECT_GT(breakdowns(8), 0);
    // ...until the game's breakdown code is patched out.
    ChooseFromMenu(kRidesMenu, {"Make Rides Reliable"});
    ASSERT_TRUE(WaitFor([&] { return GameShows("Rides Will No Longer Breakdown"); }, 10s));
    breakdowns(1);  // what broke down before the patch took hold
    EXPECT_EQ(breakdowns(6), 0);
    std::this_thread::sleep_for(1s);
    EXPECT_FALSE(TakeScreenshot("rides-reliable-parksim", kParksimTitle).empty());
}

}  // namespace
}  // namespace vextor
