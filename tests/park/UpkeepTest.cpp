// The park options: the upkeep walk over the map element list, vandalism, the dialog and Keep
// Park Tidy.
#include <gtest/gtest.h>

#include <map>

#include "CodePatchFixture.h"
#include "app/VextorTrainerApp.h"
#include "app/resources/CommandIds.h"
#include "park/ParkOptionsDlg.h"

namespace vextor {
namespace {

using testing::CodePatchFixture;
using testing::ParkFixture;

// A short element list: one of each kind the walk looks at, ended by an element whose first
// four bytes are zero, with a long-grass land element behind the end that no walk may touch.
struct Element {
    std::uint32_t at;
    std::array<std::uint8_t, 8> bytes;
};
const Element kList[] = {
    {0x10, {0x00, 0, 0, 0, 0, 0, 5, 0x20}},     // land, grass 5
    {0x18, {0x04, 0, 0, 0, 0, 3, 0, 0x10}},     // path with a litter bin, filling
    {0x20, {0x05, 0, 0, 0, 0, 10, 0, 0x10}},    // path with a broken bin
    {0x28, {0x06, 0, 0, 0, 0, 15, 0, 0x10}},    // path, addition byte 15
    {0x30, {0x0C, 0, 0, 0, 0x41, 0x30, 0, 0}},  // flowers, dry
    {0x38, {0x0C, 0, 0, 0, 0x00, 0x30, 0, 0}},  // a tree
    {0x40, {0x81, 0x80, 0, 0, 0, 0, 6, 0}},     // land, grass 6
    {0x48, {0x07, 0, 0, 0, 0, 2, 0, 0}},        // path with an intact bench
    {0x50, {0x00, 0, 0, 0, 9, 9, 9, 9}},        // first four bytes zero: the end
    {0x58, {0x00, 0, 0, 0, 0, 0, 6, 0}},        // beyond the end
};

void LayList(ParkFixture& game) {
    for (const Element& e : kList) {
        std::memcpy(game.Park(e.at, 8), e.bytes.data(), 8);
    }
}

// Every byte of the list compared with what it was, but for the expected changes.
void ExpectList(ParkFixture& game, const std::map<std::uint32_t, std::uint8_t>& changes) {
    for (const Element& e : kList) {
        for (std::uint32_t b = 0; b < 8; ++b) {
            auto it = changes.find(e.at + b);
            const std::uint8_t want = it != changes.end() ? it->second : e.bytes[b];
            EXPECT_EQ(game.Byte(e.at + b), want) << std::hex << "0x" << e.at + b;
        }
    }
}

struct WalkCase {
    const char* name;
    std::int32_t CParkOptionsDlg::*option;  // null: none set
    std::map<std::uint32_t, std::uint8_t> changes;
};

const WalkCase kWalkCases[] = {
    {"Nothing", nullptr, {}},
    {"EmptyTrashcans", &CParkOptionsDlg::m_bEmptyTrashcans, {{0x18 + 7, 0xFF}}},
    {"MowGrass", &CParkOptionsDlg::m_bMowGrass, {{0x10 + 6, 0}, {0x40 + 6, 0}}},
    {"RepairVandalism", &CParkOptionsDlg::m_bRepairVandalism, {{0x20 + 5, 3}}},
    {"WaterGardens", &CParkOptionsDlg::m_bWaterGardens, {{0x30 + 5, 0}}},
    // Clear Paths has no step of its own.
    {"ClearPaths", &CParkOptionsDlg::m_bClearPaths, {}},
};

class UpkeepWalk : public ::testing::TestWithParam<WalkCase> {};

TEST_P(UpkeepWalk, EachOptionOnItsOwn) {
    const WalkCase& c = GetParam();
    ParkFixture game;
    LayList(game);
    CParkOptionsDlg park;
    if (c.option) {
        park.*c.option = 1;
    }
    park.ApplyParkOptions();
    ExpectList(game, c.changes);
    EXPECT_EQ(game.MessageText(), c.option ? "Park Modified" : "");
    EXPECT_TRUE(game.ui.Boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(Options, UpkeepWalk, ::testing::ValuesIn(kWalkCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A broken bin is repaired in the same run but not emptied: emptying looks before repairing.
TEST(UpkeepWalkTogether, AllOptionsInOneRunOnATimerStaySilent) {
    ParkFixture game;
    LayList(game);
    CParkOptionsDlg park;
    park.m_bEmptyTrashcans = park.m_bMowGrass = park.m_bRepairVandalism = park.m_bWaterGardens = 1;
    park.m_bSetOnTimer = 1;
    park.ApplyParkOptions();
    ExpectList(game,
               {{0x18 + 7, 0xFF}, {0x10 + 6, 0}, {0x40 + 6, 0}, {0x20 + 5, 3}, {0x30 + 5, 0}});
    EXPECT_EQ(game.MessagesStarted(), 0);
}

TEST(UpkeepWalkTogether, ASecondElementOfZerosEndsTheWalkAfterTheFirst) {
    ParkFixture game;
    LayList(game);
    std::memset(game.Park(0x18, 4), 0, 4);
    CParkOptionsDlg park;
    park.m_bMowGrass = park.m_bEmptyTrashcans = 1;
    park.ApplyParkOptions();
    EXPECT_EQ(game.Byte(0x10 + 6), 0);  // the first element is always visited
    EXPECT_EQ(game.Byte(0x40 + 6), 6);
    EXPECT_EQ(game.Byte(0x18 + 7), 0x10);
}

// A list that fills the whole range: the element at 0x60000 is the last one visited.
TEST(UpkeepWalkTogether, TheWalkStopsAfterTheElementAt0x60000) {
    ParkFixture game;
    for (std::uint32_t e = 0x10; e <= 0x60010; e += 8) {
        std::uint8_t* p = game.Park(e, 8);
        p[0] = 0x01;
        p[6] = 4;
    }
    CParkOptionsDlg park;
    park.m_bMowGrass = 1;
    park.ApplyParkOptions();
    EXPECT_EQ(game.Byte(0x10 + 6), 0);
    EXPECT_EQ(game.Byte(0x60000 + 6), 0);
    EXPECT_EQ(game.Byte(0x60008 + 6), 4);
    for (const auto& w : game.GameWrites()) {
        EXPECT_LT(w.address + w.size, game.At(0x60008));
    }
}

TEST(UpkeepWalkFailures, GameAbsentSwitchesTheTimerOff) {
    ParkFixture game;
    game.host.RemoveWindow();
    CParkOptionsDlg park;
    park.m_bMowGrass = park.m_bSetOnTimer = 1;
    park.ApplyParkOptions();
    EXPECT_EQ(park.m_bSetOnTimer, 0);
    EXPECT_EQ(game.BoxesCaptioned("Warning"), 1);
}

TEST(UpkeepWalkFailures, ARefusedWriteStopsTheWalkWithoutAMessage) {
    ParkFixture game;
    LayList(game);
    game.host.FailWriteNumber(1);
    CParkOptionsDlg park;
    park.m_bMowGrass = 1;
    park.ApplyParkOptions();
    EXPECT_EQ(game.BoxesCaptioned("Error"), 1);
    EXPECT_EQ(game.MessagesStarted(), 0);
    EXPECT_EQ(game.Byte(0x40 + 6), 6);
}

TEST(UpkeepWalkFailures, AnUnreadableListIsReportedAndNothingWritten) {
    ParkFixture game;
    LayList(game);
    game.host.MakeUnreadable(game.At(0x30000), 8);
    CParkOptionsDlg park;
    park.m_bMowGrass = 1;
    park.ApplyParkOptions();
    EXPECT_EQ(game.BoxesCaptioned("Error"), 1);
    EXPECT_TRUE(game.GameWrites().empty());
    EXPECT_EQ(game.MessagesStarted(), 0);
}

TEST(VandalizePaths, BreaksIntactAdditionsOnlyAndStopsRepairs) {
    ParkFixture game;
    LayList(game);
    std::uint8_t* extra = game.Park(0x50, 8);  // one more path, with a lamp, before the end
    std::memcpy(extra, std::array<std::uint8_t, 8>{0x04, 0, 0, 0, 0, 1, 0, 0}.data(), 8);
    std::memset(game.Park(0x58, 8), 0, 8);
    CParkOptionsDlg park;
    park.m_bRepairVandalism = 1;
    park.VandalizePaths();
    EXPECT_EQ(park.m_bRepairVandalism, 0);
    EXPECT_EQ(game.Byte(0x18 + 5), 10);  // bin 3 -> 10
    EXPECT_EQ(game.Byte(0x20 + 5), 10);  // already broken
    EXPECT_EQ(game.Byte(0x28 + 5), 15);
    EXPECT_EQ(game.Byte(0x48 + 5), 9);
    EXPECT_EQ(game.Byte(0x50 + 5), 8);
    EXPECT_EQ(game.Byte(0x30 + 5), 0x30);  // not a path
    EXPECT_EQ(game.MessagesStarted(), 0);
}

TEST(VandalizePaths, WithTheGameAbsentRepairStaysOn) {
    ParkFixture game;
    game.host.RemoveWindow();
    CParkOptionsDlg park;
    park.m_bRepairVandalism = 1;
    park.VandalizePaths();
    EXPECT_EQ(park.m_bRepairVandalism, 1);
}

TEST(ParkOptionsDialog, ClicksStoreAtOnceAndCancelAppliesNothing) {
    ParkFixture game;
    LayList(game);
    CVextorTrainerApp app;
    bool clearPathsEnabled = true;
    game.ui.QueueDialogScript([&](fw::Dialog& d) {
        clearPathsEnabled = d.FindControl(IDC_CLEAR_PATHS)->enabled;
        d.UserClicked(IDC_CLEAR_PATHS);  // disabled: no effect
        d.UserClicked(IDC_MOW_GRASS);
        d.UserClicked(IDC_PARK_SET_ON_TIMER);
        d.UserClicked(fw::kIdCancel);
        return fw::kIdCancel;
    });
    app.DispatchCommand(ID_MODIFY_PARK_OPTIONS);
    EXPECT_FALSE(clearPathsEnabled);
    EXPECT_EQ(app.m_parkOptions.m_bClearPaths, 0);
    EXPECT_EQ(app.m_parkOptions.m_bMowGrass, 1);
    EXPECT_EQ(app.m_parkOptions.m_bSetOnTimer, 1);
    EXPECT_EQ(game.Byte(0x10 + 6), 5);

    // The next opening shows them; Modify applies them.
    int mowShown = -1;
    game.ui.QueueDialogScript([&](fw::Dialog& d) {
        mowShown = d.GetCheck(IDC_MOW_GRASS);
        d.UserClicked(IDC_PARK_SET_ON_TIMER);
        d.UserClicked(fw::kIdOk);
        return fw::kIdOk;
    });
    app.DispatchCommand(ID_MODIFY_PARK_OPTIONS);
    EXPECT_EQ(mowShown, 1);
    EXPECT_EQ(game.Byte(0x10 + 6), 0);
    EXPECT_EQ(game.MessageText(), "Park Modified");
}

TEST(ParkOptionsDialog, ModifyParkAlwaysSaysParkModified) {
    for (bool present : {true, false}) {
        SCOPED_TRACE(present);
        ParkFixture game;
        if (!present) {
            game.host.RemoveWindow();
        }
        CVextorTrainerApp app;
        app.DispatchCommand(ID_MODIFY_PARK);
        EXPECT_EQ(game.MessageText(), present ? "Park Modified" : "");
        EXPECT_EQ(game.BoxesCaptioned("Warning"), present ? 0 : 1);
    }
}

TEST(KeepParkTidy, TogglesTheJumpAndItsCheckMark) {
    CodePatchFixture game;
    CVextorTrainerApp app;
    const std::pair<std::uint8_t, const char*> steps[] = {{0xEB, "Guests Will Not Vomit or Litter"},
                                                          {0x74, "Guests May Vomit or Litter"}};
    for (const auto& [byte, message] : steps) {
        app.DispatchCommand(ID_KEEP_PARK_TIDY);
        EXPECT_EQ(game.Code(game.kLitterSite, 1)[0], byte);
        EXPECT_EQ(game.MessageText(), message);
        fw::CommandUI ui(ID_KEEP_PARK_TIDY);
        app.UpdateCommandUI(ui);
        EXPECT_EQ(ui.Check(), byte == 0xEB);
    }
}

TEST(KeepParkTidy, AFailureKeepsTheToggleAndShowsNoMessage) {
    for (const char* failure : {"absent", "refused", "unlocated"}) {
        SCOPED_TRACE(failure);
        CodePatchFixture game;
        if (std::string(failure) == "absent") {
            game.host.RemoveWindow();
        } else if (std::string(failure) == "refused") {
            game.host.FailWriteNumber(1);
        } else {
            g_addressTable[ENTRY_LITTER_JUMP].address = 0;
        }
        CVextorTrainerApp app;
        app.DispatchCommand(ID_KEEP_PARK_TIDY);
        EXPECT_EQ(app.m_bKeepParkTidy, 0);
        EXPECT_EQ(game.Code(game.kLitterSite, 1)[0], 0x74);
        EXPECT_EQ(game.ui.Boxes().size(), 1u);
        EXPECT_EQ(game.MessagesStarted(), 0);
        EXPECT_EQ(game.Byte(0), 0);
    }
}

}  // namespace
}  // namespace vextor
