/*
 * Runs an application from start to exit code: common controls and picture decoder first, then the
 * UI host, InitInstance, the message loop and ExitInstance, with the previous UI put back at the
 * end.
 */
#include "fw/win32/Win32Host.h"

#include "fw/win32/WinApi.h"

#include <commctrl.h>

#include "fw/App.h"
#include "fw/win32/MessageLoop.h"
#include "fw/win32/Pictures.h"
#include "fw/win32/Win32UiHost.h"

namespace vextor::fw::win32 {

int RunWin32Application(fw::App& app) {
    INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    PictureDecoder pictures;

    Win32UiHost host(&app);
    UiHost* previous = SetUi(&host);
    app.SetQuitListener([&host] {
        // Out of the command that asked, once it has returned.
        if (HWND main = host.MainWindow()) {
            PostMessageW(main, WM_CLOSE, 0, 0);
        } else {
            PostQuitMessage(0);
        }
    });

    int code = 1;
    if (app.InitInstance()) {
        if (!app.QuitRequested()) {
            RunMessageLoop(app);
        }
        host.CloseFrame();
        code = app.ExitInstance();
    }
    // After a normal run this finds no window and does nothing.
    host.CloseFrame();
    // The listener refers to the local host, so it must go before this function returns.
    app.SetQuitListener(nullptr);
    SetUi(previous);
    return code;
}

}  // namespace vextor::fw::win32
