#pragma once

#include <memory>

#include "fw/App.h"
#include "fw/UiHost.h"

namespace vextor::fw::qt {

class MainFrameWindow;

// The desktop through Qt: message boxes, modal dialogs from templates, the main window.
// Needs a QApplication.
class QtUiHost : public UiHost {
public:
    // `app` receives the main window's commands; null means App::Current() when the frame shows.
    explicit QtUiHost(App* app = nullptr);
    ~QtUiHost() override;

    MsgResult MessageBox(std::string_view text, std::string_view caption, MsgIcon icon,
                         MsgButtons buttons) override;
    int RunModal(Dialog& dialog) override;
    void Beep() override;
    bool OpenLink(std::string_view target) override;
    int PrimaryScreenWidth() override;
    void ShowFrame(FrameWindow& frame) override;
    void RaiseFrame() override;

    // The main window once ShowFrame made it, else null.
    MainFrameWindow* MainWindow() const { return m_mainWindow.get(); }
    // Closes and destroys the main window (the frame object stays).
    void CloseFrame();

private:
    App* m_app;
    std::unique_ptr<MainFrameWindow> m_mainWindow;
};

}  // namespace vextor::fw::qt
