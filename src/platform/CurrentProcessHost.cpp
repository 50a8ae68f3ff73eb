#include "platform/ProcessHost.h"

#ifdef _WIN32
#include "platform/Win32ProcessHost.h"
#else
#include "platform/LinuxProcessHost.h"
#endif

namespace vextor {

namespace {
ProcessHost& DefaultProcessHost() {
    // Never destroyed: g_game is built before this host and so destroyed after it, and its
    // destructor still closes its handle through the host. The kernel closes the rest at exit.
#ifdef _WIN32
    static Win32ProcessHost* host = new Win32ProcessHost;
#else
    static LinuxProcessHost* host = new LinuxProcessHost;
#endif
    return *host;
}
ProcessHost* g_processHost = nullptr;
}  // namespace

ProcessHost& CurrentProcessHost() {
    return g_processHost ? *g_processHost : DefaultProcessHost();
}

ProcessHost* SetCurrentProcessHost(ProcessHost* host) {
    ProcessHost* previous = g_processHost;
    g_processHost = host;
    return previous;
}

}  // namespace vextor
