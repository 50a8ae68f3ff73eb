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
#include "gamelink/GameProcess.h"
#include "gamelink/MessageSlot.h"
#include "platform/LinuxProcessHost.h"
#include "sim/GameTexts.h"
#include "sim/ParkModel.h"

namespace vextor {
namespace {

using namespace e2e;

constexpr char kTrainerTitle[] = "Vextor Trainer v2.2";
constexpr char kParksimTitle[] = "RollerCoaster Tycoon";

constexpr std::uint32_t kRides = 0x1A38A0;
constexpr std::uint32_t kStride = 0x260;
constexpr std::uint32_t kExcitement = 0xF0;
constexpr std::uint32_t kStatus = 0x21;
constexpr std::uint32_t kLifecycle = 0x02;
constexpr std::uint8_t kBrokenDown = 0x80;
constexpr std::uint32_t kReliability = 0x147;
constexpr std::uint32_t kNewsLog = 0x1F444C;
constexpr std::uint32_t kNewsStride = 0x114;
constexpr int kNewsRecords = 40;
// Slot 0 of parksim's generated park: the coaster named "Thunder Run", the only ride whose
// name begins with T.
constexpr int kThunderRun = 0;

const fw::MenuItem& RidesMenu() {
    return MainMenu().bar.at(2);
}

// Down presses from an open menu's first item to `caption`: the enabled items before it.
int DownsTo(const fw::MenuItem& menu, const std::string& caption) {
    CVextorTrainerApp app;
    int downs = 0;
    for (const fw::MenuItem& item : menu.children) {
        if (item.caption == caption) {
            return downs;
        }
        downs += item.kind == fw::MenuItem::Kind::Submenu ||
                 (item.kind == fw::MenuItem::Kind::Command && app.HasCommandHandler(item.id));
    }
    ADD_FAILURE() << "no item " << caption;
    return 0;
}

const fw::MenuItem& Child(const fw::MenuItem& menu, const std::string& caption) {
    for (const fw::MenuItem& item : menu.children) {
        if (item.caption == caption) {
            return item;
        }
    }
    throw std::runtime_error("no item " + caption);
}

class RidesE2E : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(HasDisplay()) << "these tests need an X display (scripts/test starts one)";
        parksim = std::make_unique<ChildProcess>(BinPath("parksim"));
        ASSERT_TRUE(parksim->Started()) << parksim->StartError();
        auto gamePid = WaitForWindowPid(kGameWindowTitle, 15s);
        ASSERT_TRUE(gamePid.has_value()) << "parksim's window never showed";
        game = host.OpenProcess(*gamePid);
        ASSERT_NE(game, kNoProcess) << "cannot open parksim: errno " << host.LastOpenError();
        parkBase = sim::ParkBaseOf(sim::Edition::UK);

        trainer = std::make_unique<ChildProcess>(BinPath("vextor-trainer"));
        ASSERT_TRUE(trainer->Started()) << trainer->StartError();
        ASSERT_TRUE(WaitForWindowPid(kTrainerTitle, 15s).has_value());
        trainerWindow = WindowId(kTrainerTitle);
        ASSERT_FALSE(trainerWindow.empty());
        ASSERT_TRUE(WaitFor([&] { return GameShows("Vextor Trainer Initialized"); }, 30s))
            << "the trainer never reached parksim";
    }
    void TearDown() override {
        if (game != kNoProcess) {
            host.Close(game);
        }
    }

    std::uint32_t Value(std::uint32_t offset, std::size_t width) {
        std::uint8_t bytes[4] = {};
        EXPECT_TRUE(host.Read(game, parkBase + offset, bytes, width));
        std::uint32_t v = 0;
        for (std::size_t i = 0; i < width; ++i) {
            v |= std::uint32_t{bytes[i]} << (8 * i);
        }
        return v;
    }
    void Put8(std::uint32_t offset, std::uint8_t value) {
        EXPECT_TRUE(host.Write(game, parkBase + offset, &value, 1));
    }
    std::uint32_t Field(int slot, std::uint32_t offset, std::size_t width) {
        return Value(kRides + kStride * slot + offset, width);
    }
    bool GameShows(const std::string& text) {
        std::vector<std::uint32_t> records{message_slot::kStart};
        for (int i = 0; i < kNewsRecords; ++i) {
            records.push_back(kNewsLog + kNewsStride * i);
        }
        for (std::uint32_t record : records) {
            std::vector<std::uint8_t> bytes(message_slot::kTextAreaSize);
            host.Read(game, parkBase + record + (message_slot::kText - message_slot::kStart),
                      bytes.data(), bytes.size());
            const char* p = reinterpret_cast<const char*>(bytes.data());
            if (std::string(p, strnlen(p, bytes.size())) == text) {
                return true;
            }
        }
        return false;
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
    // Opens the Rides menu from the keyboard (Alt, then right past Park and Peeps) and walks
    // the path, choosing its last item.
    void ChooseFromRidesMenu(const std::vector<std::string>& path) {
        XdoTool({"windowfocus", "--sync", trainerWindow});
        XdoTool({"key", "--delay", "100", "Escape", "Escape"});
        XdoTool({"key", "--clearmodifiers", "alt"});
        std::this_thread::sleep_for(200ms);
        Keys({"Right", "Right", "Down"});
        const fw::MenuItem* menu = &RidesMenu();
        for (std::size_t i = 0; i < path.size(); ++i) {
            std::this_thread::sleep_for(300ms);
            const int downs = DownsTo(*menu, path[i]);
            if (downs > 0) {
                Keys(std::vector<std::string>(static_cast<std::size_t>(downs), "Down"));
            }
            const bool last = i + 1 == path.size();
            if (!last) {
                XdoTool({"key", "Right"});
                menu = &Child(*menu, path[i]);
            } else {
                XdoTool({"key", "Return"});
            }
        }
    }
    // The window that has the keyboard now (a dialog or box just opened), waiting for it to be
    // other than `other`.
    std::string ActiveWindowOtherThan(const std::string& other) {
        std::string active;
        WaitFor(
            [&] {
                active = XdoTool({"getwindowfocus"}).output;
                active.erase(active.find_last_not_of("\n ") + 1);
                return !active.empty() && active != other;
            },
            10s);
        return active;
    }

    LinuxProcessHost host;
    ProcessHandle game = kNoProcess;
    std::uint32_t parkBase = 0;
    std::unique_ptr<ChildProcess> parksim;
    std::unique_ptr<ChildProcess> trainer;
    std::string trainerWindow;
};

TEST_F(RidesE2E, FreezeARidesExcitementThroughTheDialog) {
    ChooseFromRidesMenu({"Modify Ride Options..."});
    const std::string dialog = ActiveWindowOtherThan(trainerWindow);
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

    ChooseFromRidesMenu(openClose);
    // Opening rides asks first; the warning's OK is its default button.
    const std::string box = ActiveWindowOtherThan(trainerWindow);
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
    Keys(std::vector<std::string>(static_cast<std::size_t>(DownsTo(RidesMenu(), openClose[0])),
                                  "Down"));
    Keys({"Right"});
    std::this_thread::sleep_for(400ms);
    EXPECT_FALSE(TakeScreenshot("ride-menu-close-all-rides").empty());
    Keys({"Escape", "Escape", "Escape"});

    ChooseFromRidesMenu(openClose);
    ASSERT_TRUE(WaitFor([&] { return GameShows("All Rides Now Closed"); }, 10s));
    for (int slot : rides) {
        EXPECT_EQ(Field(slot, kStatus, 1), 0u) << slot;
    }
    ChooseFromRidesMenu(openClose);
    ASSERT_TRUE(ActiveWindowOtherThan(trainerWindow).size() > 0);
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
    ChooseFromRidesMenu({"Make Rides Reliable"});
    ASSERT_TRUE(WaitFor([&] { return GameShows("Rides Will No Longer Breakdown"); }, 10s));
    breakdowns(1);  // what broke down before the patch took hold
    EXPECT_EQ(breakdowns(6), 0);
    std::this_thread::sleep_for(1s);
    EXPECT_FALSE(TakeScreenshot("rides-reliable-parksim", kParksimTitle).empty());
}

}  // namespace
}  // namespace vextor
