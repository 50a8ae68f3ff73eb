// The Landscaping and Special menus' landscape, banner and show items reach their operations.
#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "app/VextorTrainerApp.h"
#include "app/resources/CommandIds.h"
#include "landscape/BuildMark.h"
#include "park/ParkFixture.h"

namespace vextor {
namespace {

using testing::ParkFixture;

// The rows run in order on one game and one app, so the build items fall between Begin and End
// Special Build Mode. The message is read back after each dispatch, before the next row can
// replace it.
TEST(LandscapeCommands, EachItemRunsItsOperationAndConfirms) {
    const std::pair<int, const char*> commands[] = {
        {ID_REMOVE_TREES, "Trees Removed"},
        {ID_REMOVE_SHRUBS, "Shrubs Removed"},
        {ID_REMOVE_FLOWERS, "Flowers Removed"},
        {ID_OWN_ALL_LAND, "All Land Owned"},
        {ID_FLATTEN_LAND, "All Land Flattened"},
        {ID_TOGGLE_WATER_COLOR, "Water Color Changed"},
        {ID_BEGIN_SPECIAL_BUILD, "Begin Building"},
        {ID_BUILD_THRU, "You Can Now Build Thru The Last Items"},
        {ID_STACK_SCENERY, "Scenery Stacked"},
        {ID_BUILD_ROADS, "Double Paths Converted To Roads"},
        {ID_END_SPECIAL_BUILD, "End of Special Build Mode"},
    };
    ParkFixture game;
    // One eight-byte element at park offset 0x10, its first byte 0x00 marking it as land, so the
    // land items have something to work on.
    const std::array<std::uint8_t, 8> land{0x00, 0x80, 0x0E, 0x0E, 0, 0, 0, 0};
    std::memcpy(game.Park(0x10, 8), land.data(), 8);
    CVextorTrainerApp app;
    // The mark is a global that outlives a test, so it is reset before the sequence.
    ClearBuildMark();
    for (const auto& [id, message] : commands) {
        SCOPED_TRACE(message);
        EXPECT_TRUE(app.HasCommandHandler(id));
        app.DispatchCommand(id);
        EXPECT_EQ(game.MessageText(), message);
    }
    EXPECT_EQ(g_buildMark, 0u);
    EXPECT_TRUE(game.ui.Boxes().empty());
}

TEST(LandscapeCommands, ModifyBannersRunsTheDialog) {
    ParkFixture game;
    CVextorTrainerApp app;
    bool shown = false;
    // Queued before the dispatch because the dialog runs inside it. The script answers Cancel,
    // after which nothing may have been written to the game.
    game.ui.QueueDialogScript([&shown](fw::Dialog& d) {
        shown = d.Template().id == 140;
        return fw::kIdCancel;
    });
    app.DispatchCommand(ID_MODIFY_BANNERS);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(game.GameWrites().empty());
}

}  // namespace
}  // namespace vextor
