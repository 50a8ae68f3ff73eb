#pragma once

#include <ostream>
#include <string>

namespace vextor {

class CVextorTrainerApp;

// --audit: from now on every write to the game is logged to `log`, named by the menu path of
// the command that made it ("idle" for the heartbeat's own work).
void EnableWriteAudit(CVextorTrainerApp& app, std::ostream& log);

// "Park > Set Weather > Sunny" for a command of the menu; the command id as text otherwise.
std::string MenuPathOf(int id);

}  // namespace vextor
