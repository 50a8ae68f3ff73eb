/*
 * Turns SIGINT and SIGTERM into a sticky flag and a byte in a pipe, which wakes a loop waiting on
 * the reading end; draining empties the pipe but leaves the flag set.
 */
#include "platform/TerminationPipe.h"

#include <fcntl.h>
#include <unistd.h>

#include <csignal>

namespace vextor {

namespace {

int g_pipe[2] = {-1, -1};
volatile std::sig_atomic_t g_requested = 0;

void OnSignal(int) {
    g_requested = 1;
    const char byte = 1;
    // Nothing to do when the pipe is full: one byte already wakes the loop.
    [[maybe_unused]] ssize_t n = write(g_pipe[1], &byte, 1);
}

bool Install() {
    // Non-blocking at both ends: the handler cannot hang on a full pipe, and draining stops once
    // the pipe is empty.
    if (pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        return false;
    }
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    return true;
}

}  // namespace

int TerminationPipeFd() {
    static const bool installed = Install();
    return installed ? g_pipe[0] : -1;
}

void DrainTerminationPipe() {
    char drain[64];
    while (g_pipe[0] >= 0 && read(g_pipe[0], drain, sizeof drain) > 0) {
    }
}

bool TerminationRequested() {
    return g_requested != 0;
}

std::string_view TerminationRequestText() {
    return "SIGINT or SIGTERM";
}

}  // namespace vextor
