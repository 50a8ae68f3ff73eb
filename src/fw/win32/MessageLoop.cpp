#include "fw/win32/MessageLoop.h"

#include "fw/win32/WinApi.h"

#include "fw/UiHost.h"

namespace vextor::fw::win32 {

namespace {
// While a modal loop is open the hook waits; this is how often the loop looks again when no
// message would tell it the modal loop closed.
constexpr int kModalRecheckMilliseconds = 250;
}  // namespace

bool MessagePump::Turn(int& exitCode) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            exitCode = static_cast<int>(msg.wParam);
            return false;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
        // Any message ends the idle period and restarts the count.
        m_idleDone = false;
        m_count = 0;
    }
    if (m_idleDone) {
        return true;
    }
    if (IsModalLoopActive()) {
        m_wait = kModalRecheckMilliseconds;
        m_idleDone = true;
        return true;
    }
    ++m_calls;
    m_app.OnIdle(m_count++);
    m_idleDone = true;
    m_wait = m_app.IdleWaitMilliseconds();
    return true;
}

int RunMessageLoop(App& app) {
    MessagePump pump(app);
    int exitCode = 0;
    while (pump.Turn(exitCode)) {
        const int wait = pump.WaitMilliseconds();
        if (wait == 0) {
            continue;
        }
        const DWORD timeout = wait < 0 ? INFINITE : static_cast<DWORD>(wait);
        if (MsgWaitForMultipleObjects(0, nullptr, FALSE, timeout, QS_ALLINPUT) == WAIT_TIMEOUT) {
            pump.WaitOver();
        }
    }
    return exitCode;
}

}  // namespace vextor::fw::win32
