#pragma once

#include "fw/win32/WinApi.h"

#include <memory>

#include "fw/App.h"
#include "fw/UiHost.h"

namespace vextor::fw::win32 {

class MainFrameWindow;

// The desktop through Win32: message boxes, modal dialogs from templates, the main window.
class Win32UiHost : public UiHost {
public:
    // `app` receives the main window's commands; null means App::Current() when the frame shows.
    explicit Win32UiHost(App* app = nullptr);
    ~Win32UiHost() override;

    MsgResult MessageBox(std::string_view text, std::string_view caption, MsgIcon icon,
                         MsgButtons buttons) override;
    int RunModal(Dialog& dialog) override;
    void Beep() override;
    bool OpenLink(std::string_view target) override;
    int PrimaryScreenWidth() override;
    void ShowFrame(FrameWindow& frame) override;

    // The main window once ShowFrame made it, else null.
    HWND MainWindow() const;
    // Closes and destroys the main window (the frame object stays).
    void CloseFrame();

private:
    App* m_app;
    std::unique_ptr<MainFrameWindow> m_mainWindow;
};

// What ShellExecute is given for a link: a file address (file://, percent-encoded) becomes the
// file's own path; anything else stands as it is. Empty when nothing is left to open.
std::string ShellTarget(std::string_view link);

}  // namespace vextor::fw::win32
