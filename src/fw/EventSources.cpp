#include "fw/EventSources.h"

#ifndef _WIN32
#include <poll.h>
#endif

#include <cerrno>
#include <chrono>
#include <thread>
#include <vector>

namespace vextor::fw {

namespace {
EventSources* g_events = nullptr;
}  // namespace

void PollEventSources::Watch(int fd, std::function<void()> onReadable) {
    m_watches[fd] = std::move(onReadable);
}

void PollEventSources::Unwatch(int fd) {
    m_watches.erase(fd);
}

bool PollEventSources::WaitAndDispatch(int timeoutMs) {
    if (m_watches.empty() && timeoutMs < 0) {
        return false;
    }
#ifdef _WIN32
    // No descriptors to wait on there (the platform's seams give none): only the wait.
    std::this_thread::sleep_for(std::chrono::milliseconds(timeoutMs < 0 ? 0 : timeoutMs));
    return timeoutMs >= 0;
#else
    std::vector<pollfd> fds;
    for (const auto& [fd, handler] : m_watches) {
        fds.push_back({fd, POLLIN, 0});
    }
    const int ready = poll(fds.data(), fds.size(), timeoutMs);
    if (ready <= 0) {
        return ready == 0 || errno == EINTR;
    }
    for (const pollfd& p : fds) {
        if ((p.revents & (POLLIN | POLLHUP | POLLERR)) == 0) {
            continue;
        }
        // A handler may unwatch others (or itself): look each up again.
        auto it = m_watches.find(p.fd);
        if (it != m_watches.end() && it->second) {
            std::function<void()> handler = it->second;
            handler();
        }
    }
    return true;
#endif
}

PollEventSources& DefaultEvents() {
    static PollEventSources sources;
    return sources;
}

EventSources& Events() {
    return g_events ? *g_events : DefaultEvents();
}

EventSources* SetEvents(EventSources* sources) {
    EventSources* previous = g_events;
    g_events = sources;
    return previous;
}

}  // namespace vextor::fw
