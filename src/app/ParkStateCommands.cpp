#include "app/Commands.h"

namespace vextor {

void RegisterParkStateCommands(CVextorTrainerApp&) {}

}  // namespace vextor
