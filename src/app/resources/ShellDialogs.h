#pragma once

#include "fw/Resources.h"

namespace vextor {

// The program's name and version, as the main window and the About box show it.
inline constexpr char kTrainerTitle[] = "Vextor Trainer v2.2";

// Settings of the build: the About box's copyright line and the homepage its link opens.
const char* CopyrightLine();
const char* HomepageAddress();

// Dialog template 100, the About box.
const fw::DialogTemplate& AboutTemplate();
// Dialog template 101, the main window's empty form.
const fw::DialogTemplate& ViewFormTemplate();

}  // namespace vextor
