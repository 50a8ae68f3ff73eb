// The event sources of a program without a window on Windows: the descriptors are waitable
// handles (the end request's is an event's), and the one that is signalled runs its own
// handler. Ctrl+C itself is sent in WineCommandLineE2E: Wine's consoles of test programs take
// no GenerateConsoleCtrlEvent.

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "fw/EventSources.h"

namespace vextor::fw {
namespace {

struct Event {
    Event() : handle(CreateEventW(nullptr, FALSE, FALSE, nullptr)) {}
    ~Event() { CloseHandle(handle); }
    int Fd() const { return HandleToLong(handle); }
    HANDLE handle;
};

TEST(Win32EventSourcesTest, TheSignalledHandleRunsItsHandlerAndAQuietWaitEndsAtItsTimeout) {
    Event first;
    Event second;
    PollEventSources events;
    std::string ran;
    events.Watch(first.Fd(), [&] { ran += '1'; });
    events.Watch(second.Fd(), [&] { ran += '2'; });

    EXPECT_TRUE(events.WaitAndDispatch(20));
    EXPECT_EQ(ran, "");
    SetEvent(second.handle);
    EXPECT_TRUE(events.WaitAndDispatch(5000));
    EXPECT_EQ(ran, "2");
    SetEvent(first.handle);
    EXPECT_TRUE(events.WaitAndDispatch(5000));
    EXPECT_EQ(ran, "21");

    // An unwatched handle wakes nothing; with nothing watched an endless wait is refused.
    events.Unwatch(second.Fd());
    SetEvent(second.handle);
    EXPECT_TRUE(events.WaitAndDispatch(20));
    EXPECT_EQ(ran, "21");
    events.Unwatch(first.Fd());
    EXPECT_FALSE(events.WaitAndDispatch(-1));
}

}  // namespace
}  // namespace vextor::fw
