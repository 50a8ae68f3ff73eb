#pragma once

namespace vextor {

class CVextorTrainerApp;

// Each subsystem's menu commands and menu-state handlers, added to the application's command
// map at construction.
void RegisterParkStateCommands(CVextorTrainerApp& app);
void RegisterRideCommands(CVextorTrainerApp& app);
void RegisterParkCommands(CVextorTrainerApp& app);
void RegisterGuestCommands(CVextorTrainerApp& app);

// Home Time, as chosen from the menu and repeated by the heartbeat while it is in force.
void HomeTimeCommand(CVextorTrainerApp& app);

// After discovery (and each reconnect): Freeze Cash, Freeze Park Rating and Keep Park Tidy take
// what the game's code holds, so their check marks tell the truth after a restart of the trainer.
void SyncCodePatchToggles(CVextorTrainerApp& app);
void RegisterLandscapeCommands(CVextorTrainerApp& app);
void RegisterBannerCommands(CVextorTrainerApp& app);

}  // namespace vextor
