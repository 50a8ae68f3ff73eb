#include "platform/LinuxProcessHost.h"
#include "platform/ProcessHost.h"

namespace vextor {

namespace {
ProcessHost& DefaultProcessHost() {
    static LinuxProcessHost host;
    return host;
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
