/*
 * Waits on a set of descriptors and runs the handler of those that become ready, with poll or, on
 * Windows, with waitable handles. Handlers run inside WaitAndDispatch and may change the set of
 * watches. Events gives the source in use: the one put in by SetEvents, else a shared default.
 */
#include "fw/EventSources.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <poll.h>
#endif

#include <cerrno>
#include <vector>

namespace vextor::fw {

namespace {
// Not owned: whoever sets it must keep it alive until it is replaced.
EventSources* g_events = nullptr;
}  // namespace

void PollEventSources::Watch(int fd, std::function<void()> onReadable) {
    m_watches[fd] = std::move(onReadable);
}

void PollEventSources::Unwatch(int fd) {
    m_watches.erase(fd);
}

bool PollEventSources::WaitAndDispatch(int timeoutMs) {
    // With nothing to watch and no time limit the wait could never end.
    if (m_watches.empty() && timeoutMs < 0) {
        return false;
    }
#ifdef _WIN32
    // The descriptors there are waitable handles (the end request's event).
    std::vector<HANDLE> handles;
    std::vector<int> fds;
    for (const auto& [fd, handler] : m_watches) {
        if (handles.size() == MAXIMUM_WAIT_OBJECTS) {
            break;
        }
        handles.push_back(LongToHandle(fd));
        fds.push_back(fd);
    }
    const DWORD timeout = timeoutMs < 0 ? INFINITE : static_cast<DWORD>(timeoutMs);
    // WaitForMultipleObjects rejects a count of zero, so a plain sleep stands in; the timeout is
    // finite here thanks to the first check.
    if (handles.empty()) {
        Sleep(timeout);
        return true;
    }
    const DWORD ready =
        WaitForMultipleObjects(static_cast<DWORD>(handles.size()), handles.data(), FALSE, timeout);
    if (ready >= WAIT_OBJECT_0 && ready < WAIT_OBJECT_0 + handles.size()) {
        auto it = m_watches.find(fds[ready - WAIT_OBJECT_0]);
        if (it != m_watches.end() && it->second) {
            // Runs a copy, since a handler that unwatches itself destroys the stored function.
            std::function<void()> handler = it->second;
            handler();
        }
    }
    return ready != WAIT_FAILED;
#else
    std::vector<pollfd> fds;
    for (const auto& [fd, handler] : m_watches) {
        fds.push_back({fd, POLLIN, 0});
    }
    const int ready = poll(fds.data(), fds.size(), timeoutMs);
    if (ready <= 0) {
        // A timeout or an interrupting signal is no failure, so the caller can go on waiting.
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

// Gives back the previous pointer so a caller can restore it; null brings the default back.
EventSources* SetEvents(EventSources* sources) {
    EventSources* previous = g_events;
    g_events = sources;
    return previous;
}

}  // namespace vextor::fw
