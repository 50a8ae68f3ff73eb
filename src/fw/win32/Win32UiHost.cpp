/*
 * Carries out the program's desktop requests with Win32 calls. The main window lives in one
 * pointer, filled by ShowFrame and emptied by CloseFrame, and message boxes and modal dialogs take
 * whatever it holds as their owner, which is null before a frame is shown. Links pass through
 * ShellTarget, which turns file addresses into paths, before the shell opens them.
 */
#include "fw/win32/Win32UiHost.h"

#include <shellapi.h>

#include "fw/Dialog.h"
#include "fw/win32/DialogWindow.h"
#include "fw/win32/MainFrameWindow.h"
#include "fw/win32/WideText.h"

namespace vextor::fw::win32 {

namespace {

UINT IconFlags(MsgIcon icon) {
    switch (icon) {
        case MsgIcon::Stop:
            return MB_ICONSTOP;
        case MsgIcon::Exclamation:
            return MB_ICONEXCLAMATION;
        case MsgIcon::Information:
            return MB_ICONINFORMATION;
        case MsgIcon::None:
            break;
    }
    return 0;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// ShellExecute reports success with a value above 32.
constexpr INT_PTR kShellExecuteOk = 32;

}  // namespace

std::string ShellTarget(std::string_view link) {
    while (!link.empty() && (link.front() == ' ' || link.front() == '\t')) {
        link.remove_prefix(1);
    }
    while (!link.empty() && (link.back() == ' ' || link.back() == '\t')) {
        link.remove_suffix(1);
    }
    constexpr std::string_view kFileScheme = "file://";
    if (link.substr(0, kFileScheme.size()) != kFileScheme) {
        return std::string(link);
    }
    link.remove_prefix(kFileScheme.size());
    std::string path;
    for (std::size_t i = 0; i < link.size(); ++i) {
        // A percent sign without two hex digits after it is kept as an ordinary character.
        if (link[i] == '%' && i + 2 < link.size()) {
            const int hi = HexDigit(link[i + 1]);
            const int lo = HexDigit(link[i + 2]);
            if (hi >= 0 && lo >= 0) {
                path += static_cast<char>(hi * 16 + lo);
                i += 2;
                continue;
            }
        }
        path += link[i];
    }
    // file:///C:/x names the drive path C:\x.
    if (path.size() > 2 && path[0] == '/' && path[2] == ':') {
        path.erase(0, 1);
    }
    // This runs after decoding, so a slash written as %2F is turned as well.
    for (char& c : path) {
        if (c == '/') {
            c = '\\';
        }
    }
    return path;
}

Win32UiHost::Win32UiHost(App* app) : m_app(app) {}

// Defined here because the header only declares MainFrameWindow, and the unique_ptr needs the
// whole type to delete it.
Win32UiHost::~Win32UiHost() = default;

MsgResult Win32UiHost::MessageBox(std::string_view text, std::string_view caption, MsgIcon icon,
                                  MsgButtons buttons) {
    ModalLoopScope modal;
    // Owned by the main window, so nothing else of the program takes input while it is open,
    // and above other windows, so it never opens behind the game.
    const UINT flags = IconFlags(icon) | (buttons == MsgButtons::OkCancel ? MB_OKCANCEL : MB_OK);
    const int answer = MessageBoxW(MainWindow(), Widen(text).c_str(), Widen(caption).c_str(),
                                   flags | MB_SETFOREGROUND | MB_TOPMOST);
    // A failed call returns 0 and so counts as Cancel.
    return answer == IDOK ? MsgResult::Ok : MsgResult::Cancel;
}

int Win32UiHost::RunModal(Dialog& dialog) {
    ModalLoopScope modal;
    DialogWindow window(dialog, MainWindow());
    return window.Run();
}

void Win32UiHost::Beep() {
    MessageBeep(0);
}

bool Win32UiHost::OpenLink(std::string_view target) {
    const std::string link = ShellTarget(target);
    if (link.empty()) {
        return false;
    }
    // The returned handle is only a number here: values up to 32 are error codes.
    const auto result = reinterpret_cast<INT_PTR>(
        ShellExecuteW(nullptr, L"open", Widen(link).c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    return result > kShellExecuteOk;
}

int Win32UiHost::PrimaryScreenWidth() {
    return GetSystemMetrics(SM_CXSCREEN);
}

void Win32UiHost::ShowFrame(FrameWindow& frame) {
    App* app = m_app ? m_app : App::Current();
    // The new window is complete before the pointer changes, so while it is being built
    // MainWindow() still gives the earlier window or null.
    m_mainWindow = std::make_unique<MainFrameWindow>(frame, app);
}

HWND Win32UiHost::MainWindow() const {
    return m_mainWindow ? m_mainWindow->Handle() : nullptr;
}

void Win32UiHost::CloseFrame() {
    // The pointer is emptied before the window object is deleted, so MainWindow() already gives
    // null while the destructor runs.
    m_mainWindow.reset();
}

}  // namespace vextor::fw::win32
