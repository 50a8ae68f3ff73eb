#pragma once

namespace vextor {

class CVextorTrainerApp;

// Each subsystem's menu commands and menu-state handlers, added to the application's command
// map at construction.
void RegisterParkStateCommands(CVextorTrainerApp& app);
void RegisterRideCommands(CVextorTrainerApp& app);

}  // namespace vextor
