#pragma once

// Qt-free entry into the Qt desktop host, so the program's main needs no Qt header.

namespace vextor::fw {
class App;
}

namespace vextor::fw::qt {

// Creates the application (which takes Qt's own options such as -platform out of argv),
// installs the Qt UI host, runs app.InitInstance() (false: returns 1 without a window), the
// event loop and app.ExitInstance(), and returns the exit code.
int RunQtApplication(fw::App& app, int& argc, char** argv);

}  // namespace vextor::fw::qt
