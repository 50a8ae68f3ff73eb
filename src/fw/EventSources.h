#pragma once

#include <functional>
#include <map>

namespace vextor::fw {

// Descriptors the program waits on besides the host's own events (a local socket, a display
// connection): the host calls the handler on its own thread whenever one is readable.
class EventSources {
public:
    virtual ~EventSources() = default;
    virtual void Watch(int fd, std::function<void()> onReadable) = 0;
    virtual void Unwatch(int fd) = 0;
};

// Waits with poll(2) (on Windows, WaitForMultipleObjects on the descriptors as handles): for a
// program that runs without a window.
class PollEventSources : public EventSources {
public:
    void Watch(int fd, std::function<void()> onReadable) override;
    void Unwatch(int fd) override;
    // Waits up to `timeoutMs` (-1: without end) for a watched descriptor and runs the handlers
    // of those that are readable. False when nothing is watched and the wait has no end.
    bool WaitAndDispatch(int timeoutMs);

private:
    std::map<int, std::function<void()>> m_watches;
};

// The sources in use: the headless one until a host installs its own.
EventSources& Events();
// Installs `sources` (not owned) and returns the previous one; nullptr restores the default.
EventSources* SetEvents(EventSources* sources);
// The default, for the loop of a program without a window.
PollEventSources& DefaultEvents();

}  // namespace vextor::fw
