/*
 * Carries SIGTERM and SIGINT from the signal handler to the Qt event loop through a pipe. The
 * handler writes one byte, the notifier sees the read end become readable, and the callback then
 * runs as ordinary event loop code. The pipe is global because a handler gets no object pointer,
 * so only one instance may exist at a time.
 */
#include "sim/parksim/TerminationSignal.h"

#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <csignal>

namespace vextor::parksim {

namespace {

int g_signalPipe[2] = {-1, -1};

void OnSignal(int) {
    const char byte = 1;
    // Only async-signal-safe calls here; a full pipe already holds a wake-up.
    [[maybe_unused]] const auto written = ::write(g_signalPipe[1], &byte, 1);
}

}  // namespace

TerminationSignal::TerminationSignal(std::function<void()> onSignal)
    : m_onSignal(std::move(onSignal)) {
    // Non-blocking at both ends: the handler cannot stall on a full pipe, and the draining loop
    // below ends once the pipe is empty.
    if (::pipe2(g_signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        return;
    }
    m_notifier = std::make_unique<QSocketNotifier>(g_signalPipe[0], QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [this]() {
        char buffer[16];
        // Emptied before the callback, so signals that arrived together cause one call.
        while (::read(g_signalPipe[0], buffer, sizeof buffer) > 0) {
        }
        m_onSignal();
    });
    // Installed last, when the pipe and its reader are ready.
    struct sigaction action = {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    m_bInstalled =
        ::sigaction(SIGTERM, &action, nullptr) == 0 && ::sigaction(SIGINT, &action, nullptr) == 0;
}

TerminationSignal::~TerminationSignal() {
    // The default actions come back before the pipe closes, so a late signal cannot write to a
    // closed descriptor.
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
    m_notifier.reset();
    for (int& fd : g_signalPipe) {
        if (fd >= 0) {
            ::close(fd);
            fd = -1;
        }
    }
}

}  // namespace vextor::parksim
