/*
 * Checks the main menu as data and then the way its commands reach the application. The menu tree
 * is flattened to text and compared with a full expected listing, and its command identifiers are
 * collected to prove them unique and to compare each item's enabled state with the presence of a
 * handler. The routing tests dispatch identifiers directly and watch the results through the
 * fixture's ui: dialogs, opened links, help windows and message boxes. The rest covers turning a
 * guide's path into a file address.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/UserGuide.h"
#include "app/VextorTrainerApp.h"
#include "app/resources/Menu.h"
#include "gamelink/GameFixture.h"

namespace vextor {
namespace {

// One line per item: two spaces per level, a quoted caption, the identifier of a command; "-"
// for a separator.
void Flatten(const std::vector<fw::MenuItem>& items, int depth, std::string& out) {
    // Walks the tree depth first, a parent before its children. The indent is twice the depth, so
    // Sunny, inside Set Weather inside Park, is at depth 2 and gets four spaces. The checks on the
    // way cover what the text does not show: a separator or submenu carries identifier 0, and a
    // command has no children.
    for (const fw::MenuItem& item : items) {
        out += std::string(depth * 2, ' ');
        switch (item.kind) {
            case fw::MenuItem::Kind::Separator:
                out += "-";
                EXPECT_EQ(item.id, 0);
                break;
            case fw::MenuItem::Kind::Command:
                out += "\"" + item.caption + "\" " + std::to_string(item.id);
                EXPECT_TRUE(item.children.empty()) << item.caption;
                break;
            case fw::MenuItem::Kind::Submenu:
                out += "\"" + item.caption + "\"";
                EXPECT_EQ(item.id, 0) << item.caption;
                break;
        }
        out += "\n";
        Flatten(item.children, depth + 1, out);
    }
}

// Compared character for character, so spaces and ampersands inside the quotes count, such as the
// trailing space in the Modify Guest Options caption. The listing ends with a line break because
// Flatten writes one after each item.
constexpr char kExpectedMenu[] = R"("&Park"
  "Modify Park Options..." 32781
  "Modify Park" 32782
  -
  "Park Settings"
    "Set Entry Fee..." 32784
    "Renew Park Data" 32795
    "Set Date to March 1st" 32815
    "Freeze Park Rating" 32868
  "Park Operations"
    "Open/Close Park" 32783
    "Keep Park Tidy" 32852
  -
  "Freeze Cash" 32869
  "Freeze Time" 32798
  -
  "Set Weather"
    "Sunny" 32802
    "Rainy" 32803
    "Stormy" 32804
    "Night Time" 32805
  "Freeze Weather" 32801
  -
  "Scenarios"
    "Enable All Scenarios" 32864
    "Win Current Scenario" 32865
  -
  "Advertisements"
    "Renew Advertisements" 32796
    "Cancel Advertisements" 32797
    "Freeze Advertisements" 32857
  -
  "Fix Park" 32809
  -
  "E&xitTrainer" 57665
"&Peeps"
  "Modify Guest Options... " 32785
  "Modify Guests" 32786
  -
  "Trams"
    "Huge Tram" 32794
    "Large Tram" 32838
    "Medium Tram" 32839
    "Small Tram" 32840
  -
  "Fast Staff" 32833
"&Rides"
  "Modify Ride Options..." 32787
  -
  "Make All Rides Free" 32790
  "10 Mins Inspections" 32791
  "Make All Rides New" 32870
  -
  "Open/Close Attractions"
    "Open/Close Rides" 32812
    "Open/Close Shops" 32813
    "Open/Close Dining Facilities" 32814
    "Open/Close Bathrooms" 32844
  -
  "Make Rides Reliable" 32841
  "Remove Height Restrictions" 32842
  "All Rides and Attractions" 32853
  -
  "Coaster Lift Hill Speed"
    "Increase" 32834
    "Decrease" 32835
"Landscaping"
  "Remove Items From Park"
    "Remove Trees" 32825
    "Remove Shrubs" 32826
    "Remove Flowers" 32827
  -
  "Begin Special Build Mode" 32848
  "End Special Build Mode" 32850
  "Execute Special Build Mode"
    "Execute Build Thru" 32846
    "Execute Stack Scenery" 32847
    "Execute Build Roads" 32849
  -
  "Own All Land" 32829
  "Flatten Land" 32828
  -
  "Toggle Water Color" 32866
"&Special"
  "Shows and Films"
    "Six Flags Parks" 32811
    "Cedar Fair Parks" 32861
    "Paramount Parks" 32862
    "Disney Parks" 32863
  -
  "Lunch Time" 32816
  "Home Time" 32817
  -
  "Modify Banners..." 32818
  -
  "Launch Disaster"
    "Epidemic" 32819
    "Power Surge" 32856
    "Riot" 32824
    "Spontaneous Combustion" 32832
  "Stop Disaster" 32845
  -
  "Add Custom Message..." 32854
  "Clear Messages" 32855
"&Help"
  "Help..." 57666
  -
  "About Vextor Trainer..." 57664
)";

TEST(MainMenuTest, MatchesTheMenuItemForItem) {
    const fw::MenuResource& menu = MainMenu();
    EXPECT_EQ(menu.id, 128);
    std::string flat;
    Flatten(menu.bar, 0, flat);
    EXPECT_EQ(flat, kExpectedMenu);
}

// Gathers the identifiers at all depths. Separators and submenus are left out because they share
// identifier 0, which would look like a duplicate.
void CollectCommands(const std::vector<fw::MenuItem>& items, std::vector<int>& ids) {
    for (const fw::MenuItem& item : items) {
        if (item.kind == fw::MenuItem::Kind::Command) {
            ids.push_back(item.id);
        }
        CollectCommands(item.children, ids);
    }
}

TEST(MainMenuTest, IdentifiersAreUnique) {
    std::vector<int> ids;
    CollectCommands(MainMenu().bar, ids);
    // A set drops repeats, so the two sizes are equal only when no identifier occurs twice.
    EXPECT_EQ(std::set<int>(ids.begin(), ids.end()).size(), ids.size());
}

// The game is declared before the app, so it is built first and destroyed last. Each test gets a
// new pair, so the counts and lists in the ui start afresh.
class CommandRoutingTest : public ::testing::Test {
protected:
    testing::GameFixture game;
    CVextorTrainerApp app;
};

TEST_F(CommandRoutingTest, TheAboutCommandShowsItsBoxModally) {
    struct Case {
        int command;
        int dialogTemplate;
    };
    const Case cases[] = {
        {57664, 100},  // About Vextor Trainer...
    };
    for (const Case& c : cases) {
        int seen = 0;
        bool modal = false;
        // The script runs while the dialog is open. That is the moment to ask whether a modal loop
        // is active, since the loop has ended when DispatchCommand returns.
        game.ui.QueueDialogScript([&](fw::Dialog& d) {
            seen = d.Template().id;
            modal = fw::IsModalLoopActive();
            return fw::kIdCancel;
        });
        EXPECT_TRUE(app.DispatchCommand(c.command)) << c.command;
        EXPECT_EQ(seen, c.dialogTemplate) << c.command;
        EXPECT_TRUE(modal) << c.command;
    }
    // One dialog for each case and no more.
    EXPECT_EQ(game.ui.DialogsRun(), std::size(cases));
}

TEST_F(CommandRoutingTest, ExitEndsTheRun) {
    int told = 0;
    app.SetQuitListener([&] { ++told; });
    EXPECT_TRUE(app.DispatchCommand(57665));
    EXPECT_TRUE(app.QuitRequested());
    // Exactly one call: the listener must not be told twice for a single exit.
    EXPECT_EQ(told, 1);
}

// Follows the fallbacks in order on one fixture: the desktop browser, then the program's own help
// window, then a message box. Each refusal set here stays in force, so the third dispatch meets
// both.
TEST_F(CommandRoutingTest, HelpOpensTheShippedGuide) {
    EXPECT_TRUE(app.DispatchCommand(57666));
    ASSERT_EQ(game.ui.LinksOpened().size(), 1u);
    const std::string& link = game.ui.LinksOpened()[0];
    // A search limited to position 0 is a test for the prefix.
    EXPECT_EQ(link.rfind("file:///", 0), 0u) << link;
    EXPECT_NE(link.find("/vextor-trainer-guide.html"), std::string::npos) << link;
    EXPECT_TRUE(game.ui.Boxes().empty());

    EXPECT_TRUE(game.ui.HelpWindowsShown().empty());

    // Without a desktop browser the program's own help window shows the same file.
    game.ui.SetOpenLinkResult(false);
    app.DispatchCommand(57666);
    ASSERT_EQ(game.ui.HelpWindowsShown().size(), 1u);
    const std::string& shown = game.ui.HelpWindowsShown()[0];
    EXPECT_EQ(shown.find("file:"), std::string::npos) << shown;  // a path, not an address
    EXPECT_EQ(std::filesystem::path(shown).filename(), "vextor-trainer-guide.html") << shown;
    EXPECT_TRUE(game.ui.Boxes().empty());

    // Neither: said plainly.
    game.ui.SetHelpWindowResult(false);
    app.DispatchCommand(57666);
    ASSERT_EQ(game.ui.Boxes().size(), 1u);
    EXPECT_NE(game.ui.Boxes()[0].text.find("could not be opened"), std::string::npos);
}

// With the file missing, the browser is not tried at all, and a single box says so.
TEST_F(CommandRoutingTest, AGuideThatIsNotInstalledIsSaidPlainly) {
    OpenUserGuide("no-such-guide.html");
    EXPECT_TRUE(game.ui.LinksOpened().empty());
    ASSERT_EQ(game.ui.Boxes().size(), 1u);
    EXPECT_NE(game.ui.Boxes()[0].text.find("not installed"), std::string::npos);
    EXPECT_EQ(game.ui.Boxes()[0].caption, "Vextor Trainer");
}

// Slashes stay as separators, while a space, a hash and a percent sign are escaped. The percent
// sign must be escaped too, or a name such as 1% would be read as the start of an escape.
TEST(UserGuideTest, PathsBecomeFileAddresses) {
    EXPECT_EQ(FileUrl("/opt/vextor/guide.html"), "file:///opt/vextor/guide.html");
    EXPECT_EQ(FileUrl("/home/a b/#1%/g.html"), "file:///home/a%20b/%231%25/g.html");
#ifdef _WIN32
    // Windows paths: backslashes separate, a drive path gets the root slash.
    EXPECT_EQ(FileUrl("C:\\Program Files\\Vextor\\g.html"),
              "file:///C:/Program%20Files/Vextor/g.html");
    // The colon after the drive letter stays, but one later in the path becomes %3A.
    EXPECT_EQ(FileUrl("Z:\\a:b.html"), "file:///Z:/a%3Ab.html");
#endif
}

// An item without a handler must be disabled, not left to do nothing when chosen.
TEST_F(CommandRoutingTest, EveryItemIsEnabledExactlyWhenItsCommandIsHandled) {
    std::vector<int> ids;
    CollectCommands(MainMenu().bar, ids);
    for (int id : ids) {
        fw::CommandUI ui(id);
        app.UpdateCommandUI(ui);
        EXPECT_EQ(ui.Enabled(), app.HasCommandHandler(id)) << id;
    }
    // The comparison above would also hold if nothing were handled, so About, Exit and Help are
    // required to have handlers.
    for (int id : {57664, 57665, 57666}) {
        EXPECT_TRUE(app.HasCommandHandler(id)) << id;
    }
}

}  // namespace
}  // namespace vextor
