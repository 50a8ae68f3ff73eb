#pragma once

#include "fw/Dialog.h"
#include "fw/Resources.h"

namespace vextor {

inline constexpr int IDD_CUSTOM_MESSAGE = 143;

// The dialog's template; its controls arrive with the dialog's own commands.
inline const fw::DialogTemplate& CustomMessageTemplate() {
    static const fw::DialogTemplate t =
        fw::PlaceholderTemplate(IDD_CUSTOM_MESSAGE, "Add Custom Message");
    return t;
}

class CCustomMessageDlg : public fw::Dialog {
public:
    CCustomMessageDlg() : fw::Dialog(CustomMessageTemplate()) {}
};

}  // namespace vextor
