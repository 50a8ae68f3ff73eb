#pragma once

#include <functional>

#include "fw/App.h"

namespace vextor::fw::win32 {

// The program's message loop: it dispatches every waiting message, then calls the idle hook
// once when the queue has run empty, and sleeps in MsgWaitForMultipleObjects until the next
// message or until the hook's idle wait has passed (never a busy loop). It calls no idle hook
// while a menu, dialog or message box is open. Returns WM_QUIT's exit code.
int RunMessageLoop(App& app);

// One turn of the loop without sleeping: dispatches what waits, then the idle hook if due.
// False once WM_QUIT arrived (`exitCode` then holds its code). For tests.
class MessagePump {
public:
    explicit MessagePump(App& app) : m_app(app) {}
    bool Turn(int& exitCode);
    // Milliseconds to sleep before the next turn; -1: until a message.
    int WaitMilliseconds() const { return m_idleDone ? m_wait : 0; }
    // The sleep itself ran out: the next turn calls the hook again.
    void WaitOver() { m_idleDone = false; }
    long Calls() const { return m_calls; }

private:
    App& m_app;
    bool m_idleDone = false;
    int m_wait = -1;
    long m_count = 0;
    long m_calls = 0;
};

}  // namespace vextor::fw::win32
