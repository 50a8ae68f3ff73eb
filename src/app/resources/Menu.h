#pragma once

#include "fw/Resources.h"

namespace vextor {

// Menu 128, the main window's menu bar.
const fw::MenuResource& MainMenu();

}  // namespace vextor
