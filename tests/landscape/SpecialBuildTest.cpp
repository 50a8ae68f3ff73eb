// Special build mode: the build mark, Begin and End, and the three Execute commands.
#include <gtest/gtest.h>

#include "ElementListFixture.h"
#include "landscape/BuildMark.h"
#include "landscape/LandscapeDlg.h"

namespace vextor {
namespace {

using namespace testing;

// `g_buildMark` is global and outlives a test, so it is cleared both before and after each one.
// Otherwise a mark left behind would let an Execute command run where the test expects it to be
// rejected.
class SpecialBuild : public ::testing::Test {
protected:
    void SetUp() override { ClearBuildMark(); }
    void TearDown() override { ClearBuildMark(); }

    ElementListFixture game;
    CLandscapeDlg land;
};

// Three elements fill 0x10 to 0x27, so the first all-zero element, and with it the mark, is at
// 0x10 + 3 * 8 = 0x28. Begin only reads the game.
TEST_F(SpecialBuild, BeginMarksTheListsEnd) {
    game.Lay({Land(), Path(kEnd), Land(kEnd)});

    land.BeginSpecialBuild();

    EXPECT_EQ(g_buildMark, 0x28u);
    EXPECT_TRUE(game.GameWrites().empty());
    EXPECT_EQ(game.MessageText(), "Begin Building");
}

TEST_F(SpecialBuild, BeginWithoutAnEndInReachKeepsTheMark) {
    // Elements up to 0x3FF30, the last one Begin searches, none of them all zero.
    for (std::uint32_t a = kFirstElement; a <= 0x3FF30; a += 8) {
        game.Lay({Land(kEnd)}, a);
    }
    // An arbitrary mark other than 0, so that keeping it can be told from clearing it.
    g_buildMark = 0x1230;

    land.BeginSpecialBuild();

    EXPECT_EQ(g_buildMark, 0x1230u);
    // Finding no end is not reported as a failure; the confirmation is the same as after a
    // successful search.
    EXPECT_EQ(game.MessageText(), "Begin Building");
}

// An unreadable game does not look like an empty list: the mark stays and Begin is not
// confirmed.
TEST_F(SpecialBuild, BeginOnAnUnreadableGameReportsAndKeepsTheMark) {
    game.Lay({Land(kEnd)});
    g_buildMark = 0x1230;
    game.host.FailReadNumber(1);

    land.BeginSpecialBuild();

    EXPECT_EQ(g_buildMark, 0x1230u);
    EXPECT_EQ(game.BoxesCaptioned("Error"), 1);
    EXPECT_EQ(game.MessagesStarted(), 0);
}

// 0 stands for "no mark", the state in which the Execute commands refuse to run.
TEST_F(SpecialBuild, EndForgetsTheMark) {
    g_buildMark = 0x28;
    land.EndSpecialBuild();
    EXPECT_EQ(g_buildMark, 0u);
    EXPECT_EQ(game.MessageText(), "End of Special Build Mode");
}

struct ExecuteCase {
    const char* name;
    void (CLandscapeDlg::*command)();
    Element before;
    Element after;
    const char* message;
};

// Build Thru lowers the top to the base, so 12..20 becomes 12..12. Stack Scenery raises an element
// by its own height: 10..14 is 4 high and becomes 14..18, and 200..227 becomes 227..254. From
// 200..250 the new top would be 300, which does not fit in a byte. An element whose top is below
// its base is also left alone. Build Roads turns byte 4 of a plain path from 0x00 into 0x40.
TEST_F(SpecialBuild, ExecuteReshapesWhatWasBuiltAfterTheMark) {
    const char* thru = "You Can Now Build Thru The Last Items";
    const char* stacked = "Scenery Stacked";
    const char* roads = "Double Paths Converted To Roads";
    const Element path{0x04, 0, 0x0E, 0x10, 0x00, 0, 0, 0};
    const ExecuteCase cases[] = {
        {"build thru",
         &CLandscapeDlg::BuildThru,
         {0x0C, 0, 12, 20, 5, 0, 0, 0},
         {0x0C, 0, 12, 12, 5, 0, 0, 0},
         thru},
        {"build thru skips land",
         &CLandscapeDlg::BuildThru,
         {0x81, 0, 12, 20, 5, 0, 0, 0},
         {0x81, 0, 12, 20, 5, 0, 0, 0},
         thru},
        {"build thru skips vacated",
         &CLandscapeDlg::BuildThru,
         {0xFF, 0, 12, 20, 5, 0, 0, 0},
         {0xFF, 0, 12, 20, 5, 0, 0, 0},
         thru},
        {"stack",
         &CLandscapeDlg::StackScenery,
         {0x0C, 0, 10, 14, 5, 0, 0, 0},
         {0x0C, 0, 14, 18, 5, 0, 0, 0},
         stacked},
        {"stack up to 255",
         &CLandscapeDlg::StackScenery,
         {0x4E, 0, 200, 227, 5, 0, 0, 0},
         {0x4E, 0, 227, 254, 5, 0, 0, 0},
         stacked},
        // A new top past 255 would wrap below the base: left as it is.
        {"stack would wrap",
         &CLandscapeDlg::StackScenery,
         {0x0C, 0, 200, 250, 5, 0, 0, 0},
         {0x0C, 0, 200, 250, 5, 0, 0, 0},
         stacked},
        {"stack broken element",
         &CLandscapeDlg::StackScenery,
         {0x0C, 0, 20, 10, 5, 0, 0, 0},
         {0x0C, 0, 20, 10, 5, 0, 0, 0},
         stacked},
        {"stack skips land",
         &CLandscapeDlg::StackScenery,
         {0x00, 0, 10, 14, 5, 0, 0, 0},
         {0x00, 0, 10, 14, 5, 0, 0, 0},
         stacked},
        {"roads", &CLandscapeDlg::BuildRoads, path, {0x04, 0, 0x0E, 0x10, 0x40, 0, 0, 0}, roads},
    };
    for (const ExecuteCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new fixture for each case keeps the writes and message of one case out of the checks
        // of the next.
        ElementListFixture fresh;
        // The land at 0x10 lies before the mark and the element under test exactly on it, so the
        // walk has to include the marked address itself.
        fresh.Lay({Land(kEnd), c.before});
        g_buildMark = 0x18;

        (land.*c.command)();

        EXPECT_EQ(fresh.ElementAt(0x18), c.after);
        EXPECT_EQ(fresh.ElementAt(0x10), Land(kEnd)) << "before the mark";
        // A changed element costs exactly one write, and an unchanged one is not written back.
        EXPECT_EQ(fresh.GameWrites().size(), c.before == c.after ? 0u : 1u);
        EXPECT_EQ(fresh.MessageText(), c.message);
        EXPECT_EQ(g_buildMark, 0x18u) << "the mark does not move";
    }
}

// Only type 0x04 is converted. These types have the same zero byte 4 as the path in the "roads"
// case, so the type alone keeps them from changing.
TEST_F(SpecialBuild, BuildRoadsLeavesOtherPathTypesAlone) {
    std::vector<Element> paths;
    for (std::uint8_t type : {0x05, 0x06, 0x07}) {
        paths.push_back({type, 0, 0x0E, 0x10, 0x00, 0, 0, 0});
    }
    game.Lay(paths, 0x18);
    g_buildMark = 0x18;

    land.BuildRoads();

    EXPECT_EQ(game.Elements(3, 0x18), paths);
    EXPECT_TRUE(game.GameWrites().empty());
}

// The walk stops at an element whose first half reads 0, even when its second half does not.
TEST_F(SpecialBuild, ExecuteStopsAtAZeroFirstHalf) {
    // The elements after the mark are at 0x18, 0x20 and 0x28. The one at 0x20 stops the walk, so
    // the first scenery is raised from base 10 to 14 and the equal one at 0x28 stays at 10.
    game.Lay({Land(kEnd),
              {0x0C, 0, 10, 14, 5, 0, 0, 0},
              {0, 0, 0, 0, 1, 1, 1, 1},
              {0x0C, 0, 10, 14, 5, 0, 0, 0}});
    g_buildMark = 0x18;

    land.StackScenery();

    EXPECT_EQ(game.ElementAt(0x18)[2], 14);
    EXPECT_EQ(game.ElementAt(0x28)[2], 10);
}

TEST_F(SpecialBuild, BeginThenNothingBuiltWritesNothingAndConfirms) {
    game.Lay({Land(), Path(kEnd)});
    land.BeginSpecialBuild();
    // The mark is the address of the all-zero element after the list, so Build Thru meets the end
    // at its first step.
    ASSERT_EQ(g_buildMark, 0x20u);

    land.BuildThru();

    EXPECT_TRUE(game.GameWrites().empty());
    EXPECT_EQ(game.MessageText(), "You Can Now Build Thru The Last Items");
}

TEST_F(SpecialBuild, ExecuteWithoutAMarkShowsTheErrorBox) {
    game.Lay({Land(kEnd), {0x0C, 0, 10, 14, 5, 0, 0, 0}});
    for (auto command :
         {&CLandscapeDlg::BuildThru, &CLandscapeDlg::StackScenery, &CLandscapeDlg::BuildRoads}) {
        // Each command must show exactly one box, so those of the previous command are dropped
        // first.
        game.ui.ClearBoxes();
        (land.*command)();
        ASSERT_EQ(game.ui.Boxes().size(), 1u);
        const auto& box = game.ui.Boxes()[0];
        EXPECT_EQ(box.text, "You Did Not Select The\n\"Begin Special Build Mode\" Command.");
        // 22 characters, one line feed and 35 more make 58: the line break is a single character.
        EXPECT_EQ(box.text.size(), 58u);
        EXPECT_EQ(box.caption, "Error");
        EXPECT_EQ(box.icon, fw::MsgIcon::Stop);
    }
    // After End as well.
    g_buildMark = 0x18;
    land.EndSpecialBuild();
    game.ui.ClearBoxes();
    land.StackScenery();
    EXPECT_EQ(game.BoxesCaptioned("Error"), 1);
    EXPECT_TRUE(game.GameWrites().empty());
    // The text is still the one from End, so the rejected command put up no message of its own.
    EXPECT_EQ(game.MessageText(), "End of Special Build Mode");
}

// The mark is clear here as well, so testing it first would give the "Error" box. The lone
// "Warning" shows that the game is looked for before that.
TEST_F(SpecialBuild, GameNotRunningWarnsBeforeTheMarkIsTested) {
    game.host.RemoveWindow();
    land.StackScenery();
    ASSERT_EQ(game.ui.Boxes().size(), 1u);
    EXPECT_EQ(game.ui.Boxes()[0].caption, "Warning");

    g_buildMark = 0x1230;
    land.BeginSpecialBuild();
    // Begin neither moves nor clears an earlier mark when the game is not running.
    EXPECT_EQ(g_buildMark, 0x1230u);
}

TEST_F(SpecialBuild, RefusedWriteReportsAndConfirmsNothing) {
    // Both sceneries could be stacked, so a second attempt would be logged if the walk continued
    // after the refused write.
    game.Lay({Land(kEnd), {0x0C, 0, 10, 14, 5, 0, 0, 0}, {0x0C, 0, 10, 14, 5, 0, 0, 0}});
    g_buildMark = 0x18;
    game.host.FailWriteNumber(1);

    land.StackScenery();

    EXPECT_EQ(game.BoxesCaptioned("Error"), 1);
    EXPECT_EQ(game.MessagesStarted(), 0);
    EXPECT_EQ(game.GameWrites().size(), 1u) << "stops at the refused write";
}

}  // namespace
}  // namespace vextor
