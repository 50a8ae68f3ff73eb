#pragma once

// The platform's headers, without the macros that would rename the program's own functions
// (UiHost::MessageBox would otherwise become MessageBoxW).
#include <windows.h>

#undef MessageBox
