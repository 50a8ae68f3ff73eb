// The requests to end a program without a window on Windows: Ctrl+C and Ctrl+Break in its
// console and the console's closing, through SetConsoleCtrlHandler, set an event that the event
// sources wait on (its handle is the descriptor).
#include <windows.h>

#include "platform/TerminationPipe.h"

namespace vextor {

namespace {

// After the close event the system ends the process once the handler returns (or some seconds
// later at the latest), so the handler holds it while the loop says goodbye; the process's
// own end ends the handler's thread with it.
constexpr DWORD kCloseGraceMs = 4000;

HANDLE g_event = nullptr;
volatile LONG g_requested = 0;

BOOL WINAPI OnConsoleControl(DWORD type) {
    switch (type) {
        case CTRL_C_EVENT:
        case CTRL_BREAK_EVENT:
        case CTRL_CLOSE_EVENT:
        case CTRL_LOGOFF_EVENT:
        case CTRL_SHUTDOWN_EVENT:
            InterlockedExchange(&g_requested, 1);
            SetEvent(g_event);
            if (type != CTRL_C_EVENT && type != CTRL_BREAK_EVENT) {
                Sleep(kCloseGraceMs);
            }
            return TRUE;
        default:
            return FALSE;
    }
}

bool Install() {
    // Auto-reset: one wait takes the request, as reading the pipe does on Linux.
    g_event = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    if (g_event == nullptr) {
        return false;
    }
    // A process started in a new process group ignores Ctrl+C until it asks for it back.
    SetConsoleCtrlHandler(nullptr, FALSE);
    return SetConsoleCtrlHandler(OnConsoleControl, TRUE) != FALSE;
}

}  // namespace

int TerminationPipeFd() {
    static const bool installed = Install();
    return installed ? HandleToLong(g_event) : -1;
}

void DrainTerminationPipe() {
    if (g_event != nullptr) {
        ResetEvent(g_event);
    }
}

bool TerminationRequested() {
    return InterlockedCompareExchange(&g_requested, 0, 0) != 0;
}

std::string_view TerminationRequestText() {
    return "Ctrl+C, Ctrl+Break or the console's closing";
}

}  // namespace vextor
