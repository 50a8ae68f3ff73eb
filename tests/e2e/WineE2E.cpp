// The Windows programs under Wine: the Linux trainer against the Windows parksim (the player's
// Linux setup: the game under Wine beside the native trainer), and the Windows trainer against
// the Windows parksim, both through the trainers' real menus. scripts/test builds the Windows
// programs and names their folder in VEXTOR_WINDOWS_BIN_DIR, with a Wine prefix of the build's
// own in WINEPREFIX.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/VextorTrainerApp.h"
#include "app/resources/Menu.h"
#include "e2e/support/E2ESupport.h"
#include "e2e/support/GuestCensus.h"
#include "e2e/support/LiveGame.h"
#include "gamelink/GameProcess.h"
#include "sim/GameLayout.h"
#include "sim/ParkModel.h"

namespace vextor {
namespace {

using namespace e2e;

constexpr char kAboutTitle[] = "About Vextor Trainer v2.2";
constexpr char kWarningTitle[] = "Warning";
constexpr char kEditionTitle[] = "VEXTOR TRAINER";

constexpr std::uint32_t kDate = 0x0;
constexpr std::uint32_t kOpenByte = 0x19883C;
constexpr std::uint32_t kWeatherBlock = 0x1F432E;
constexpr std::uint32_t kRideTable = 0x1A38A0;
constexpr std::uint32_t kRideStride = 0x260;
constexpr std::uint32_t kRideBuildDate = 0x130;
constexpr std::uint8_t kFreeRideSlot = 0xFF;
constexpr int kRideCount = 255;
constexpr std::size_t kParkMenu = 0;
constexpr std::size_t kPeepsMenu = 1;
constexpr std::size_t kRidesMenu = 2;
constexpr std::size_t kLandscapingMenu = 3;
constexpr std::size_t kSpecialMenu = 4;
constexpr std::size_t kHelpMenu = 5;

std::string WindowsProgram(const std::string& name) {
    const char* dir = std::getenv("VEXTOR_WINDOWS_BIN_DIR");
    return dir && *dir ? std::string(dir) + "/" + name : std::string();
}

// The live-game fixture with the programs started by each test (under Wine or not).
class WineE2E : public LiveGameTest {
protected:
    // Only what the Windows programs need: each test starts its own.
    void SetUp() override {
        if (WindowsProgram("parksim.exe").empty()) {
            GTEST_SKIP() << "VEXTOR_WINDOWS_BIN_DIR is not set (scripts/test sets it)";
        }
        ASSERT_TRUE(HasDisplay()) << "these tests need an X display (scripts/test starts one)";
        ASSERT_EQ(RunCommand("wine", {"--version"}).exitCode, 0) << "wine is not installed";
    }
    // A Windows program under Wine; its process is the one that owns its windows.
    std::unique_ptr<ChildProcess> StartUnderWine(const std::string& name,
                                                 std::vector<std::string> args = {}) {
        args.insert(args.begin(), WindowsProgram(name));
        auto child = std::make_unique<ChildProcess>("wine", args);
        EXPECT_TRUE(child->Started()) << child->StartError();
        return child;
    }

    void StartWindowsParksim(std::vector<std::string> args = {},
                             sim::Edition edition = sim::Edition::UK) {
        parksim = StartUnderWine("parksim.exe", std::move(args));
        OpenStartedGame(edition, 30s, "parksim.exe");
    }

    void WaitForTrainerWindow() { AwaitTrainerWindow(30s); }

    // Each command from menu `bar` of the Windows trainer, confirmed in the game by one of its
    // texts; `asksFirst` commands show a "Warning" box first, whose OK goes on.
    struct MenuCommandCase {
        std::vector<std::string> path;
        std::vector<std::string> confirmations;
        bool asksFirst = false;
    };
    void RunCommands(std::size_t bar, const std::vector<MenuCommandCase>& commands) {
        for (const MenuCommandCase& command : commands) {
            Choose(bar, command.path, GrayedItems::Visited);
            if (command.asksFirst) {
                ASSERT_TRUE(WaitForWindowPid(kWarningTitle, 10s).has_value()) << "no Warning box";
                XdoTool({"windowfocus", "--sync", WindowId(kWarningTitle)});
                XdoTool({"key", "Return"});
            }
            EXPECT_TRUE(WaitFor(
                [&] {
                    for (const std::string& text : command.confirmations) {
                        if (game.Shows(text)) {
                            return true;
                        }
                    }
                    return false;
                },
                10s))
                << command.path.back();
        }
    }

    // Clicks the point `at` (dialog units) of the dialog window titled `title`, whose template
    // measures `size` dialog units: the window's pixels per dialog unit come from its size.
    void ClickAtDialogUnits(const std::string& title, std::pair<int, int> size,
                            std::pair<int, int> at) {
        const std::string window = WindowId(title);
        const std::string geometry = XdoTool({"getwindowgeometry", "--shell", window}).output;
        auto field = [&](const std::string& name) {
            const std::size_t p = geometry.find(name + "=");
            return p == std::string::npos ? 0 : std::stoi(geometry.substr(p + name.size() + 1));
        };
        const int x = field("X") + at.first * field("WIDTH") / size.first;
        const int y = field("Y") + at.second * field("HEIGHT") / size.second;
        XdoTool({"mousemove", "--sync", std::to_string(x), std::to_string(y)});
        XdoTool({"click", "1"});
        std::this_thread::sleep_for(300ms);
    }

    void Choose(std::size_t bar, const std::vector<std::string>& path, GrayedItems grayed) {
        e2e::ChooseFromMenu(trainerWindow, bar, path, grayed);
    }

    // An option dialog is a pop-up without a caption: the other visible window of the
    // trainer's process. Its window id, or empty when none shows within ten seconds.
    std::string AwaitPopUpDialog() {
        std::string dialog;
        const std::string ownPid = "= " + std::to_string(trainer->Pid());
        WaitFor(
            [&] {
                std::istringstream lines(XdoTool({"search", "--onlyvisible", "--name", ""}).output);
                for (std::string line; std::getline(lines, line);) {
                    if (line.empty() || line == trainerWindow) {
                        continue;
                    }
                    const std::string pid =
                        RunCommand("xprop", {"-id", line, "_NET_WM_PID"}).output;
                    if (pid.find(ownPid) != std::string::npos) {
                        dialog = line;
                        return true;
                    }
                }
                return false;
            },
            10s);
        return dialog;
    }
};

TEST_F(WineE2E, LinuxTrainerWorksTheWindowsParksim) {
    StartWindowsParksim();
    trainer = std::make_unique<ChildProcess>(BinPath("vextor-trainer"));
    ASSERT_TRUE(trainer->Started()) << trainer->StartError();
    WaitForTrainerWindow();
    ASSERT_TRUE(WaitFor([&] { return game.Shows("Vextor Trainer Initialized"); }, 30s))
        << "the trainer never reached parksim.exe";

    Choose(kParkMenu, {"Freeze Time"}, GrayedItems::Skipped);
    ASSERT_TRUE(WaitFor([&] { return game.Shows("Time Frozen"); }, 10s));
    // Over six seconds: Wine under a loaded machine may run the hold late now and then.
    ExpectClockHeld(game, 6s, 2, kWineHoldSeconds);

    // A bulk command: every ride in use gets build date 0, in one walk of the ride table.
    Choose(kParkMenu, {"Park Settings", "Set Date to March 1st"}, GrayedItems::Skipped);
    ASSERT_TRUE(WaitFor([&] { return game.Shows("Date Reset"); }, 10s));
    const auto table = game.Read(kRideTable, kRideStride * kRideCount);
    int rides = 0;
    for (int slot = 0; slot < kRideCount; ++slot) {
        const std::uint8_t* record = table.data() + kRideStride * slot;
        if (record[0] == kFreeRideSlot) {
            continue;
        }
        ++rides;
        EXPECT_EQ(record[kRideBuildDate] | (record[kRideBuildDate + 1] << 8), 0) << slot;
    }
    EXPECT_GT(rides, 0);
    EXPECT_LE(game.Value(kDate, 2), 1u);
    TakeScreenshot("wine_parksim_linux_trainer");
}

TEST_F(WineE2E, WindowsTrainerWorksTheWindowsParksim) {
    StartWindowsParksim();
    trainer = StartUnderWine("vextor-trainer.exe");
    WaitForTrainerWindow();
    // Discovery through FindWindow and ReadProcessMemory.
    ASSERT_TRUE(WaitFor([&] { return game.Shows("Vextor Trainer Initialized"); }, 30s))
        << "the Windows trainer never reached parksim.exe";

    Choose(kParkMenu, {"Set Weather", "Stormy"}, GrayedItems::Visited);
    ASSERT_TRUE(WaitFor([&] { return game.Shows("Stormy Weather"); }, 10s));
    const auto weather = game.Read(kWeatherBlock, 8);
    EXPECT_EQ(weather[0], 5);
    EXPECT_EQ(weather[4], 2);

    Choose(kParkMenu, {"Freeze Time"}, GrayedItems::Visited);
    ASSERT_TRUE(WaitFor([&] { return game.Shows("Time Frozen"); }, 10s));
    // Over six seconds: Wine under a loaded machine may run the hold late now and then.
    ExpectClockHeld(game, 6s, 2, kWineHoldSeconds);

    // The rest of the park state commands, each confirmed in the game.
    const struct {
        std::vector<std::string> path;
        const char* confirmation;
    } commands[] = {
        {{"Set Weather", "Sunny"}, "Sunny Weather"},
        {{"Set Weather", "Rainy"}, "Rainy Weather"},
        {{"Set Weather", "Night Time"}, "Night Time"},
        {{"Freeze Weather"}, "Weather Frozen"},
        {{"Park Settings", "Set Date to March 1st"}, "Date Reset"},
    };
    for (const auto& command : commands) {
        Choose(kParkMenu, command.path, GrayedItems::Visited);
        EXPECT_TRUE(WaitFor([&] { return game.Shows(command.confirmation); }, 10s))
            << command.path.back();
    }

    const std::uint8_t open = static_cast<std::uint8_t>(game.Value(kOpenByte, 1));
    Choose(kParkMenu, {"Park Operations", "Open/Close Park"}, GrayedItems::Visited);
    ASSERT_TRUE(WaitFor([&] { return game.Value(kOpenByte, 1) != open; }, 10s));

    // The Park menu open, with its check mark, then the About box, a dialog from a template.
    OpenMenu(trainerWindow, kParkMenu, {}, GrayedItems::Visited);
    std::this_thread::sleep_for(500ms);
    TakeScreenshot("windows_trainer_park_menu");
    XdoTool({"key", "Escape", "Escape"});
    Choose(kHelpMenu, {"About Vextor Trainer..."}, GrayedItems::Visited);
    ASSERT_TRUE(WaitForWindowPid(kAboutTitle, 10s).has_value()) << "no About box";
    std::this_thread::sleep_for(500ms);
    TakeScreenshot("windows_trainer_about", kAboutTitle);
    // Its default button is OK.
    XdoTool({"windowfocus", "--sync", WindowId(kAboutTitle)});
    XdoTool({"key", "Return"});
    EXPECT_TRUE(WaitFor([&] { return WindowId(kAboutTitle).empty(); }, 10s));
    EXPECT_TRUE(trainer->Running());

    // E&xitTrainer ends the program as closing its window does.
    Choose(kParkMenu, {"E&xitTrainer"}, GrayedItems::Visited);
    EXPECT_EQ(trainer->Wait(15s), 0);
    EXPECT_TRUE(parksim->Running());
}

// The option dialogs of the Park menu as native dialogs, driven from the keyboard as on the
// Linux program: the entry fee typed into its field, a custom message in Green.
TEST_F(WineE2E, WindowsTrainerDialogsFromTheMenu) {
    namespace layout = sim::layout;
    StartWindowsParksim();
    trainer = StartUnderWine("vextor-trainer.exe");
    WaitForTrainerWindow();
    ASSERT_TRUE(WaitFor([&] { return game.Shows("Vextor Trainer Initialized"); }, 30s));

    auto typeInto = [](const char* dialog, const std::vector<std::string>& keys) {
        TypeIntoDialog(dialog, keys, "windows_trainer_no_dialog");
    };

    // Modify has the focus first (the template's first tab stop); the field is two Tabs on,
    // and a field reached by Tab has its text selected.
    Choose(kParkMenu, {"Park Settings", "Set Entry Fee..."}, GrayedItems::Visited);
    typeInto("Set Park Entry Fee", {"Tab", "Tab", "type:150"});
    TakeScreenshot("windows_trainer_entry_fee_dialog", "Set Park Entry Fee");
    typeInto("Set Park Entry Fee", {"Return"});
    ASSERT_TRUE(WaitFor([&] { return game.Shows("Park Admission Fee Modified"); }, 10s));
    EXPECT_EQ(game.Value(layout::kEntryFee, 2), 150u);

    // Special > Add Custom Message...: line 1 has the focus first; Green is two rows above
    // Purple in the list.
    Choose(kSpecialMenu, {"Add Custom Message..."}, GrayedItems::Visited);
    typeInto("Add Custom Message",
             {"type:Hello from Windows", "Tab", "type:Enjoy the park", "Tab", "Up", "Up"});
    TakeScreenshot("windows_trainer_custom_message_dialog", "Add Custom Message");
    typeInto("Add Custom Message", {"Return"});
    ASSERT_TRUE(WaitFor(
        [&] { return game.Shows(std::string("Hello from Windows\x05") + "Enjoy the park"); }, 10s));
    EXPECT_EQ(game.Read(layout::kMessageSlot + layout::kMessageColour, 1)[0], 0x92);
}

// The rides through the Windows trainer's menu: a ride's excitement raised in the ride options
// dialog (its value lists are spinner lists stepped from the keyboard), then every bulk ride
// command, each confirmed in the game.
TEST_F(WineE2E, WindowsTrainerRideCommandsFromTheMenu) {
    constexpr std::uint32_t kExcitement = 0xF0;
    constexpr int kThunderRun = 0;  // slot 0: the only ride whose name begins with T
    StartWindowsParksim();
    trainer = StartUnderWine("vextor-trainer.exe");
    WaitForTrainerWindow();
    ASSERT_TRUE(WaitFor([&] { return game.Shows("Vextor Trainer Initialized"); }, 30s));

    Choose(kRidesMenu, {"Modify Ride Options..."}, GrayedItems::Visited);
    const std::string dialog = AwaitPopUpDialog();
    ASSERT_FALSE(dialog.empty()) << "no ride options dialog";
    XdoTool({"windowfocus", "--sync", dialog});
    std::this_thread::sleep_for(500ms);
    // The focus starts on Modify; two tabs reach the ride list's edit field.
    XdoTool({"key", "--delay", "60", "Tab", "Tab"});
    XdoTool({"type", "--delay", "80", "th"});
    std::this_thread::sleep_for(300ms);
    const int start =
        static_cast<int>(game.Value(kRideTable + kRideStride * kThunderRun + kExcitement, 2));
    // On to the excitement list (past vehicle, mode, trains, cars and launch speed) and 25 rows
    // down: 0.25 more.
    XdoTool({"key", "--delay", "60", "Tab", "Tab", "Tab", "Tab", "Tab", "Tab"});
    std::vector<std::string> downs{"key", "--delay", "40"};
    downs.insert(downs.end(), 25, "Down");
    XdoTool(downs);
    std::this_thread::sleep_for(300ms);
    TakeScreenshot("windows_trainer_ride_options_dialog");
    XdoTool({"key", "Return"});
    ASSERT_TRUE(WaitFor([&] { return game.Shows("Ride Modified"); }, 10s));
    EXPECT_NEAR(
        static_cast<int>(game.Value(kRideTable + kRideStride * kThunderRun + kExcitement, 2)),
        start + 25, 6);

    RunCommands(
        kRidesMenu,
        {
            {{"Make All Rides Free"}, {"All Rides are now Free"}},
            {{"10 Mins Inspections"}, {"Ride Inspections every 10 Minutes"}},
            {{"Make All Rides New"}, {"All Rides New"}},
            {{"Open/Close Attractions", "Open/Close Rides"}, {"All Rides Now Open"}, true},
            {{"Open/Close Attractions", "Open/Close Shops"}, {"All Shops Now Open"}},
            {{"Open/Close Attractions", "Open/Close Dining Facilities"},
             {"Dining Facilities Now Open"}},
            {{"Open/Close Attractions", "Open/Close Bathrooms"}, {"All Bathrooms Now Open"}},
            {{"Make Rides Reliable"}, {"Rides Will No Longer Breakdown"}},
            {{"Remove Height Restrictions"}, {"Height Restrictions Removed"}},
            {{"All Rides and Attractions"}, {"All Rides And Attractions Available"}},
            {{"Coaster Lift Hill Speed", "Increase"},
             {"Lift Hills Are Now Faster", "Lift Hills At Maximum Speed"}},
            {{"Coaster Lift Hill Speed", "Decrease"},
             {"Lift Hills Are Now Slower", "Lift Hills At Slowest Speed"}},
        });
    TakeScreenshot("windows_trainer_rides_parksim", kParksimTitle);
}

// The landscape's map walks through the Windows trainer's menu, each confirmed in the game.
TEST_F(WineE2E, WindowsTrainerLandscapeCommandsFromTheMenu) {
    StartWindowsParksim();
    trainer = StartUnderWine("vextor-trainer.exe");
    WaitForTrainerWindow();
    ASSERT_TRUE(WaitFor([&] { return game.Shows("Vextor Trainer Initialized"); }, 30s));
    RunCommands(kLandscapingMenu,
                {
                    {{"Remove Items From Park", "Remove Trees"}, {"Trees Removed"}},
                    {{"Remove Items From Park", "Remove Shrubs"}, {"Shrubs Removed"}},
                    {{"Remove Items From Park", "Remove Flowers"}, {"Flowers Removed"}},
                    {{"Own All Land"}, {"All Land Owned"}},
                    {{"Flatten Land"}, {"All Land Flattened"}},
                    {{"Toggle Water Color"}, {"Water Color Changed"}},
                });
    TakeScreenshot("windows_trainer_landscape_parksim", kParksimTitle);
}

// The guests and staff through the Windows trainer's menu: Make Happy set in the guest options
// dialog from the keyboard, then each guest, staff and disaster command of the Peeps and
// Special menus, each confirmed by its own text in the game's message slot (the latest
// message, so a text repeated later still counts only when it comes again) and, where the
// command says so, by what it did to the guests.
TEST_F(WineE2E, WindowsTrainerGuestCommandsFromTheMenu) {
    constexpr std::uint32_t kGuestsInPark = 0x198C9C;
    StartWindowsParksim();
    trainer = StartUnderWine("vextor-trainer.exe");
    WaitForTrainerWindow();
    ASSERT_TRUE(WaitFor([&] { return game.Shows("Vextor Trainer Initialized"); }, 30s));
    auto latestMessage = [&] { return game.RecordText(0); };

    // Modify has the focus first; the first check box, Make Happy, is two Tabs on.
    Choose(kPeepsMenu, {"Modify Guest Options... "}, GrayedItems::Visited);
    const std::string dialog = AwaitPopUpDialog();
    ASSERT_FALSE(dialog.empty()) << "no guest options dialog";
    XdoTool({"windowfocus", "--sync", dialog});
    std::this_thread::sleep_for(500ms);
    XdoTool({"key", "--delay", "100", "Tab", "Tab", "space"});
    std::this_thread::sleep_for(300ms);
    TakeScreenshot("windows_trainer_guest_options_dialog");
    XdoTool({"key", "Return"});
    ASSERT_TRUE(WaitFor([&] { return latestMessage() == "Guests Modified"; }, 10s))
        << "the dialog's Modify did not modify the guests; the slot shows \"" << latestMessage()
        << "\"";
    EXPECT_TRUE(WaitFor(
        [&] {
            const Guests g = ReadGuests(game);
            return g.count > 0 && g.happy > g.count * 9 / 10;
        },
        5s))
        << "Make Happy was not what the dialog applied";

    const int guestsBefore = static_cast<int>(game.Value(kGuestsInPark, 2));
    const struct {
        std::size_t bar;
        std::vector<std::string> path;
        const char* confirmation;
        // What the command did, seen in the park; none where the message is all it shows.
        std::function<bool()> did;
    } commands[] = {
        {kPeepsMenu,
         {"Trams", "Huge Tram"},
         "Huge Tram Has Arrived!",
         [&] { return static_cast<int>(game.Value(kGuestsInPark, 2)) > guestsBefore; }},
        {kPeepsMenu, {"Trams", "Large Tram"}, "Large Tram Has Arrived!", nullptr},
        {kPeepsMenu, {"Trams", "Medium Tram"}, "Medium Tram Has Arrived!", nullptr},
        {kPeepsMenu, {"Trams", "Small Tram"}, "Small Tram Has Arrived!", nullptr},
        {kPeepsMenu, {"Fast Staff"}, "Staff Will Now Work Faster", nullptr},
        // The options chosen in the dialog, applied again from the menu.
        {kPeepsMenu, {"Modify Guests"}, "Guests Modified", nullptr},
        {kSpecialMenu, {"Lunch Time"}, "Guests Are Hungry", nullptr},
        {kSpecialMenu,
         {"Launch Disaster", "Epidemic"},
         "Guests Say Your Burgers Taste Funny",
         nullptr},
        {kSpecialMenu, {"Launch Disaster", "Power Surge"}, "Reports Of A Power Surge", nullptr},
        {kSpecialMenu,
         {"Launch Disaster", "Riot"},
         "Guests Are Rioting",
         [&] {
             const Guests g = ReadGuests(game);
             return g.count > 0 && g.rioting > g.count * 9 / 10;
         }},
        {kSpecialMenu,
         {"Launch Disaster", "Spontaneous Combustion"},
         "\"It's Rather Hot In This Park!\"",
         nullptr},
        {kSpecialMenu,
         {"Stop Disaster"},
         "Disasters Stopped",
         [&] { return ReadGuests(game).rioting == 0; }},
        {kSpecialMenu,
         {"Home Time"},
         "Time To Go Home!",
         [&] { return game.Value(kOpenByte, 1) == 0; }},
    };
    for (const auto& command : commands) {
        Choose(command.bar, command.path, GrayedItems::Visited);
        EXPECT_TRUE(WaitFor([&] { return latestMessage() == command.confirmation; }, 10s))
            << command.path.back() << ": the slot shows \"" << latestMessage() << "\"";
        if (command.did) {
            EXPECT_TRUE(WaitFor(command.did, 5s)) << command.path.back() << " did not happen";
        }
    }
    TakeScreenshot("windows_trainer_guests_parksim", kParksimTitle);
}

// Without the park base signatures the Windows trainer asks for the edition in a native dialog
// made from its template; the choice made there from the keyboard decides where it writes.
TEST_F(WineE2E, WindowsTrainerAsksForTheEditionInItsNativeDialog) {
    StartWindowsParksim({"--edition", "de", "--omit-signature", "15", "--omit-signature", "16"},
                        sim::Edition::German);
    trainer = StartUnderWine("vextor-trainer.exe");
    WaitForTrainerWindow();
    ASSERT_TRUE(WaitForWindowPid(kEditionTitle, 30s).has_value()) << "no edition dialog";
    std::this_thread::sleep_for(500ms);
    TakeScreenshot("windows_trainer_edition_dialog", kEditionTitle);
    // A click on "UK Version" (template 179 x 126 dialog units, the button at 11, 87; UK is
    // also what the trainer takes when nothing is chosen), then Down moves to the next button
    // of the group, "German Version", and chooses it as in the platform's automatic groups,
    // and Enter ends the dialog as its OK.
    ClickAtDialogUnits(kEditionTitle, {179, 126}, {16, 92});
    XdoTool({"key", "--delay", "200", "Down", "Return"});
    ASSERT_TRUE(WaitFor([&] { return WindowId(kEditionTitle).empty(); }, 10s));

    Choose(kParkMenu, {"Set Weather", "Sunny"}, GrayedItems::Visited);
    EXPECT_TRUE(WaitFor([&] { return game.Shows("Sunny Weather"); }, 10s))
        << "the German edition's park base was not used";
}

TEST_F(WineE2E, WindowsTrainerWarnsWhenTheGameIsNotRunning) {
    trainer = StartUnderWine("vextor-trainer.exe");
    WaitForTrainerWindow();
    // Nothing shows by itself while the game is away.
    std::this_thread::sleep_for(1s);
    EXPECT_TRUE(WindowId(kWarningTitle).empty());

    Choose(kParkMenu, {"Set Weather", "Sunny"}, GrayedItems::Visited);
    ASSERT_TRUE(WaitForWindowPid(kWarningTitle, 10s).has_value()) << "no Warning box";
    std::this_thread::sleep_for(500ms);
    TakeScreenshot("windows_trainer_warning", kWarningTitle);
    XdoTool({"windowfocus", "--sync", WindowId(kWarningTitle)});
    XdoTool({"key", "Return"});
    EXPECT_TRUE(WaitFor([&] { return WindowId(kWarningTitle).empty(); }, 10s));
    EXPECT_TRUE(trainer->Running());
}

}  // namespace
}  // namespace vextor
