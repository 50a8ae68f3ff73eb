// The shipped user guide describes every menu command once, and says "(not built yet)" exactly
// for the commands this build grays.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/UserGuide.h"
#include "app/VextorTrainerApp.h"
#include "app/resources/Menu.h"
#include "fw/ResourceFiles.h"
#include "gamelink/GameFixture.h"

namespace vextor {
namespace {

constexpr char kNotBuilt[] = "(not built yet)";

// One dt element of the guide. Several ids share an entry when one title covers several commands,
// and notBuilt then speaks for all of them.
struct GuideEntry {
    std::string title;
    std::vector<int> ids;
    bool notBuilt;
};

// A missing guide is reported with EXPECT because gtest's ASSERT cannot be used in a function that
// returns a value. The text is then empty, no entry matches, and the caller's ASSERT_FALSE stops
// the test.
std::vector<GuideEntry> GuideEntries() {
    const std::string path = fw::FindResourceFile(kUserGuideFile);
    EXPECT_FALSE(path.empty()) << "the guide is not installed";
    std::ifstream in(path);
    std::stringstream html;
    html << in.rdbuf();
    const std::string text = html.str();
    std::vector<GuideEntry> entries;
    // <dt data-ids="32802 32803">Set Weather ...</dt>
    const std::regex entry("<dt data-ids=\"([0-9 ]+)\">([^<]*)(.*?)</dt>");
    // Group 3 starts at the first tag after the title, so the marker counts only from there on;
    // written as plain text right behind the title it would become part of the title.
    for (auto it = std::sregex_iterator(text.begin(), text.end(), entry);
         it != std::sregex_iterator(); ++it) {
        std::string title = (*it)[2].str();
        title.erase(title.find_last_not_of(' ') + 1);
        GuideEntry e{title, {}, (*it)[3].str().find(kNotBuilt) != std::string::npos};
        std::istringstream ids((*it)[1].str());
        for (int id; ids >> id;) {
            e.ids.push_back(id);
        }
        entries.push_back(std::move(e));
    }
    return entries;
}

// Walks the menu depth first. Repeated ids are kept, so the final size comparison also notices a
// command that stands in the menu twice.
void CollectCommands(const std::vector<fw::MenuItem>& items, std::vector<int>& ids) {
    for (const fw::MenuItem& item : items) {
        if (item.kind == fw::MenuItem::Kind::Command) {
            ids.push_back(item.id);
        }
        CollectCommands(item.children, ids);
    }
}

TEST(UserGuideText, EveryCommandOnceMarkedNotBuiltExactlyWhileItIsGrayed) {
    testing::GameFixture game;
    CVextorTrainerApp app;
    const std::vector<GuideEntry> entries = GuideEntries();
    ASSERT_FALSE(entries.empty());

    std::map<int, int> described;
    for (const GuideEntry& e : entries) {
        int handled = 0;
        for (int id : e.ids) {
            ++described[id];
            handled += app.HasCommandHandler(id);
        }
        // An entry stands for commands that are built together.
        EXPECT_TRUE(handled == 0 || handled == static_cast<int>(e.ids.size()))
            << "\"" << e.title << "\": some of its commands are built, some not; split the entry";
        if (handled > 0) {
            EXPECT_FALSE(e.notBuilt) << "\"" << e.title << "\" is built now: remove its \""
                                     << kNotBuilt << "\" from the guide";
        } else {
            EXPECT_TRUE(e.notBuilt)
                << "\"" << e.title << "\" is grayed: mark it \"" << kNotBuilt << "\" in the guide";
        }
    }
    std::vector<int> commands;
    CollectCommands(MainMenu().bar, commands);
    for (int id : commands) {
        // Indexing adds a zero for an undescribed command, so the map ends up holding the ids of
        // guide and menu together. With menu {1, 2} and guide {1, 3}, id 2 fails here and the
        // sizes 3 and 2 differ below.
        EXPECT_EQ(described[id], 1) << "command " << id << " in the guide";
    }
    EXPECT_EQ(described.size(), commands.size()) << "the guide names a command the menu lacks";
}

}  // namespace
}  // namespace vextor
