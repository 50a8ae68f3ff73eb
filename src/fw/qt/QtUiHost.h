#pragma once

#include <memory>

class QWidget;

#include "fw/App.h"
#include "fw/UiHost.h"

namespace vextor::fw::qt {

class HelpWindow;
class MainFrameWindow;

// Keeps a box or dialog above every other window while it is open and brings it to the front
// once it shows.
void RaiseOverOwner(QWidget& window);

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
    bool ShowHelpWindow(std::string_view path) override;
    int PrimaryScreenWidth() override;
    void ShowFrame(FrameWindow& frame) override;

    // The help window once ShowHelpWindow made it, else null.
    HelpWindow* Help() const { return m_helpWindow.get(); }
    // The main window once ShowFrame made it, else null.
    MainFrameWindow* MainWindow() const { return m_mainWindow.get(); }
    // Closes and destroys the main window (the frame object stays).
    void CloseFrame();

private:
    // The window that boxes and dialogs belong to: the open dialog, else the main window
    // while it shows.
    QWidget* Owner() const;

    App* m_app;
    std::unique_ptr<MainFrameWindow> m_mainWindow;
    std::unique_ptr<HelpWindow> m_helpWindow;
};

}  // namespace vextor::fw::qt
