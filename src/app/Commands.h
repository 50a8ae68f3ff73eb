#pragma once

namespace vextor {

class CVextorTrainerApp;

// Each subsystem's menu commands and menu-state handlers, added to the application's command
// map at construction.
void RegisterParkStateCommands(CVextorTrainerApp& app);
void RegisterGuestCommands(CVextorTrainerApp& app);

// Home Time, as chosen from the menu and repeated by the heartbeat while it is in force.
void HomeTimeCommand(CVextorTrainerApp& app);

}  // namespace vextor
