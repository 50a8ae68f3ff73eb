#pragma once

namespace vextor {

// SIGINT and SIGTERM turned into a readable descriptor, so a loop that waits on descriptors
// ends cleanly on either. Installed once per process; the handlers stay for the run.
// The descriptor to wait on, or -1 when the pipe could not be made.
int TerminationPipeFd();
// Reads what the signals wrote, so the descriptor is quiet until the next one.
void DrainTerminationPipe();
// True once SIGINT or SIGTERM arrived.
bool TerminationRequested();

}  // namespace vextor
