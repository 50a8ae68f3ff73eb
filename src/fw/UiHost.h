#pragma once

#include <string>
#include <string_view>

namespace vextor::fw {

class Dialog;
class FrameWindow;

enum class MsgIcon { None, Stop, Exclamation, Information };
enum class MsgButtons { Ok, OkCancel };
// The button a message box was closed with (the platform's identifiers: OK 1, Cancel 2).
enum class MsgResult { Ok = 1, Cancel = 2 };

// Everything the program asks of the desktop. The Qt host shows it; the headless host records
// it for tests and the command line.
class UiHost {
public:
    virtual ~UiHost() = default;

    virtual MsgResult MessageBox(std::string_view text, std::string_view caption, MsgIcon icon,
                                 MsgButtons buttons) = 0;
    // Runs `dialog` modally and gives the code it ended with (1 OK, 2 Cancel, or its own).
    virtual int RunModal(Dialog& dialog) = 0;
    virtual void Beep() = 0;
    // Opens a link or file with the desktop's opener; false when that failed.
    virtual bool OpenLink(std::string_view target) = 0;
    // Shows the HTML file at `path` in the program's own help window, for a desktop where no
    // browser can be started; false when this host has none.
    virtual bool ShowHelpWindow(std::string_view /*path*/) { return false; }
    virtual int PrimaryScreenWidth() = 0;
    // Shows the main window (menu bar, view) and keeps it until the run ends.
    virtual void ShowFrame(FrameWindow& frame) = 0;
};

// The host in use; the headless one until a program installs another.
UiHost& Ui();
// Installs `host` (not owned) and returns the previous one; nullptr restores the default.
UiHost* SetUi(UiHost* host);

// A message box through the current host that also counts as an open modal loop, during
// which the idle heartbeat runs no timed task.
MsgResult ShowMessageBox(std::string_view text, std::string_view caption, MsgIcon icon,
                         MsgButtons buttons = MsgButtons::Ok);

// True while a menu, modal dialog or message box of the program is open.
bool IsModalLoopActive();
// Marks a modal loop (menu, dialog, box) open for the lifetime of the object.
class ModalLoopScope {
public:
    ModalLoopScope();
    ~ModalLoopScope();
    ModalLoopScope(const ModalLoopScope&) = delete;
    ModalLoopScope& operator=(const ModalLoopScope&) = delete;
};

}  // namespace vextor::fw
