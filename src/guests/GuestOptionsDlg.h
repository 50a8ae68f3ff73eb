#pragma once

#include "fw/Dialog.h"
#include "fw/Resources.h"

namespace vextor {

inline constexpr int IDD_GUEST_OPTIONS = 131;

// The dialog's template; its controls arrive with the dialog's own commands.
inline const fw::DialogTemplate& GuestOptionsTemplate() {
    static const fw::DialogTemplate t = fw::PlaceholderTemplate(IDD_GUEST_OPTIONS, "Guest Options");
    return t;
}

class CGuestOptionsDlg : public fw::Dialog {
public:
    CGuestOptionsDlg() : fw::Dialog(GuestOptionsTemplate()) {}
};

}  // namespace vextor
