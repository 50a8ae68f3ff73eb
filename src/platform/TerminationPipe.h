#pragma once

#include <string_view>

namespace vextor {

// The requests to end a program without a window turned into a descriptor the event sources
// wait on, so a loop that waits there ends cleanly on any of them. On Linux: SIGINT and SIGTERM,
// the descriptor a pipe's reading end. On Windows: Ctrl+C, Ctrl+Break and the console's closing
// (SetConsoleCtrlHandler), the descriptor an event's handle. Installed once per process; the
// handlers stay for the run.
// The descriptor to wait on, or -1 when it could not be made.
int TerminationPipeFd();
// Reads what the requests wrote, so the descriptor is quiet until the next one.
void DrainTerminationPipe();
// True once a request to end arrived.
bool TerminationRequested();
// The requests, as the messages name them: "SIGINT or SIGTERM".
std::string_view TerminationRequestText();

}  // namespace vextor
