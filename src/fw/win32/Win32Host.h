#pragma once

// Entry into the Win32 desktop host, so the program's main needs no platform header.

namespace vextor::fw {
class App;
}

namespace vextor::fw::win32 {

// Installs the Win32 UI host, runs app.InitInstance() (false: returns 1 without a window), the
// message loop with the idle hook and app.ExitInstance(), and returns the exit code.
int RunWin32Application(fw::App& app);

}  // namespace vextor::fw::win32
