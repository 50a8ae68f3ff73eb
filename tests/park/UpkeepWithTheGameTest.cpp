// The upkeep walk on the park model's own park: every option leaves nothing to do, as the
// model counts it, and vandalism breaks what it finds.
#include <gtest/gtest.h>

#include "TickingPark.h"
#include "app/VextorTrainerApp.h"
#include "app/resources/CommandIds.h"
#include "sim/ModelState.h"

namespace vextor {
namespace {

using testing::TickingPark;

TEST(UpkeepWithTheGame, ModifyParkLeavesNothingToDoAndRiotBreaksFurniture) {
    TickingPark park;
    CVextorTrainerApp app;
    park.Run(app, 1);
    const std::uint8_t* block = park.fixture.host.Bytes(park.base, sim::layout::kParkBlockSize);
    const sim::UpkeepSummary before = sim::SummariseUpkeep(block);
    ASSERT_GT(before.longGrass, 0);
    ASSERT_GT(before.dryFlowers + before.fullBins + before.brokenAdditions, 0);

    CParkOptionsDlg& options = app.m_parkOptions;
    options.m_bMowGrass = options.m_bWaterGardens = options.m_bEmptyTrashcans =
        options.m_bRepairVandalism = 1;
    app.DispatchCommand(ID_MODIFY_PARK);
    sim::UpkeepSummary after = sim::SummariseUpkeep(block);
    EXPECT_EQ(after.longGrass, 0);
    EXPECT_EQ(after.dryFlowers, 0);
    EXPECT_EQ(after.brokenAdditions, 0);
    // A bin repaired in this run was not emptied in it; the next run empties it.
    EXPECT_LE(after.fullBins, before.brokenAdditions);
    app.DispatchCommand(ID_MODIFY_PARK);
    EXPECT_EQ(sim::SummariseUpkeep(block).fullBins, 0);

    options.VandalizePaths();
    after = sim::SummariseUpkeep(block);
    EXPECT_EQ(after.brokenAdditions, after.additions);
    EXPECT_EQ(options.m_bRepairVandalism, 0);
    park.Run(app, 2);  // the park ticks on over it
    EXPECT_TRUE(park.fixture.ui.Boxes().empty());
}

}  // namespace
}  // namespace vextor
