#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fw/MenuPath.h"

namespace vextor::fw {
namespace {

// A small menu with the traps paths meet: an ellipsis, a mnemonic, a '/' inside a caption, a
// trailing space, and one leaf caption under two menus.
const MenuResource& FixtureMenu() {
    static const MenuResource menu{
        1,
        {Submenu("&File", {MenuCommand("&Open...", 1), MenuCommand("Save", 2), MenuSeparator(),
                           Submenu("Recent", {MenuCommand("One", 3), MenuCommand("Two", 4)})}),
         Submenu("&Edit", {MenuCommand("Open/Close", 5), Submenu("Find", {MenuCommand("Next", 6)}),
                           MenuCommand("Options... ", 9)}),
         Submenu("View", {MenuCommand("Next", 8), MenuCommand("R&&D", 10)})}};
    return menu;
}

std::vector<int> Ids(const std::vector<MenuCommandEntry>& entries) {
    std::vector<int> ids;
    for (const MenuCommandEntry& e : entries) {
        ids.push_back(e.id);
    }
    return ids;
}

TEST(MenuPathTest, PathsNameCommandsByTheirCaptions) {
    struct Case {
        const char* path;
        std::vector<int> matches;
        std::vector<int> candidates;
    };
    const Case cases[] = {
        {"File > Open...", {1}, {}},
        {"file > open...", {1}, {}},       // letter case
        {"&File > &Open...", {1}, {}},     // mnemonics
        {"File > Open", {1}, {}},          // no ellipsis
        {"  File>Save  ", {2}, {}},        // spaces
        {"File/Recent/Two", {4}, {}},      // '/' between levels
        {"File > Recent / One", {3}, {}},  // both separators
        {"Edit > Open/Close", {5}, {}},    // '/' inside a caption
        {"Edit / Open/Close", {5}, {}},    // and between levels too
        {"Edit > Options", {9}, {}},       // trailing space in the resource
        {"Edit > Options...", {9}, {}},
        {"View > R&D", {10}, {}},   // "&&" is a real '&'
        {"Recent > Two", {4}, {}},  // the last levels alone
        {"Save", {2}, {}},
        {"4", {4}, {}},                 // a command identifier
        {"99", {}, {}},                 // an identifier nobody has
        {"Next", {6, 8}, {}},           // ambiguous: two commands
        {"File > Recent", {}, {3, 4}},  // a submenu is not a command
        {"File > Sav", {}, {2}},        // no prefix matching, but a near one
        {"Bogus", {}, {}},
        {"", {}, {}},
        {"File > Open... > More", {}, {}},
    };
    for (const Case& c : cases) {
        MenuPathMatch m = FindMenuCommand(FixtureMenu(), c.path);
        EXPECT_EQ(Ids(m.matches), c.matches) << c.path;
        EXPECT_EQ(Ids(m.candidates), c.candidates) << c.path;
    }
}

TEST(MenuPathTest, EntriesListEveryCommandWithItsPlainPath) {
    const std::vector<MenuCommandEntry> entries = MenuCommands(FixtureMenu());
    EXPECT_EQ(Ids(entries), (std::vector<int>{1, 2, 3, 4, 5, 6, 9, 8, 10}));
    EXPECT_EQ(DisplayPath(entries[0]), "File > Open...");
    EXPECT_EQ(DisplayPath(entries[3]), "File > Recent > Two");
    EXPECT_EQ(DisplayPath(entries[6]), "Edit > Options...");
    EXPECT_EQ(DisplayPath(entries[8]), "View > R&D");
    // Every command is found again by the path shown for it.
    for (const MenuCommandEntry& e : entries) {
        EXPECT_EQ(Ids(FindMenuCommand(FixtureMenu(), DisplayPath(e)).matches),
                  std::vector<int>{e.id})
            << DisplayPath(e);
    }
}

}  // namespace
}  // namespace vextor::fw
