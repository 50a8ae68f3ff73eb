#include "fw/Dialog.h"
#include "fw/HeadlessUiHost.h"

namespace vextor::fw {

// Initialises the dialog, then lets the next queued script play the user; a dialog the script
// left open ends with the code the script returns. With no script the user cancels.
int HeadlessUiHost::RunModal(Dialog& dialog) {
    ++m_dialogsRun;
    ModalLoopScope modal;
    dialog.OnInitDialog();
    DialogScript script;
    if (!m_scripts.empty()) {
        script = std::move(m_scripts.front());
        m_scripts.pop_front();
    }
    if (dialog.IsEnded()) {
        // Ended during its initialisation: the script meant for it is used up all the same.
        return dialog.Result();
    }
    if (script) {
        int code = script(dialog);
        if (!dialog.IsEnded()) {
            dialog.EndDialog(code);
        }
        return dialog.Result();
    }
    dialog.OnCancel();
    if (!dialog.IsEnded()) {
        dialog.EndDialog(kIdCancel);
    }
    return dialog.Result();
}

}  // namespace vextor::fw
