// The Landscaping menu: scenery removal, land, water colour and special build mode, all on
// m_landscape.
#include "app/Commands.h"
#include "app/VextorTrainerApp.h"
#include "app/resources/CommandIds.h"

namespace vextor {

// Binds each id to a CLandscapeDlg method through one table, so a further command of the same
// shape needs only a row. The methods must take no arguments and return nothing to fit the pointer
// type.
void RegisterLandscapeCommands(CVextorTrainerApp& app) {
    CLandscapeDlg& land = app.m_landscape;
    const std::pair<int, void (CLandscapeDlg::*)()> commands[] = {
        {ID_REMOVE_TREES, &CLandscapeDlg::RemoveTrees},
        {ID_REMOVE_SHRUBS, &CLandscapeDlg::RemoveShrubs},
        {ID_REMOVE_FLOWERS, &CLandscapeDlg::RemoveFlowers},
        {ID_OWN_ALL_LAND, &CLandscapeDlg::OwnAllLand},
        {ID_FLATTEN_LAND, &CLandscapeDlg::FlattenLand},
        {ID_TOGGLE_WATER_COLOR, &CLandscapeDlg::ToggleWaterColor},
        {ID_BEGIN_SPECIAL_BUILD, &CLandscapeDlg::BeginSpecialBuild},
        {ID_END_SPECIAL_BUILD, &CLandscapeDlg::EndSpecialBuild},
        {ID_BUILD_THRU, &CLandscapeDlg::BuildThru},
        {ID_STACK_SCENERY, &CLandscapeDlg::StackScenery},
        {ID_BUILD_ROADS, &CLandscapeDlg::BuildRoads},
    };
    for (const auto& [id, operation] : commands) {
        // The table dies with this function, so the method pointer is copied into the handler. The
        // dialog is held by reference and must outlive the command map.
        app.OnCommand(id, [&land, operation = operation] { (land.*operation)(); });
    }
}

}  // namespace vextor
