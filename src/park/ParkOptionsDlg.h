#pragma once

#include "fw/Dialog.h"
#include "fw/Resources.h"

namespace vextor {

// Dialog template 135; its controls arrive with the dialog's own commands.
inline const fw::DialogTemplate& ParkOptionsTemplate() {
    static const fw::DialogTemplate t{
        135,
        "Park Options",
        {0, 0, 186, 60},
        false,
        false,
        "MS Sans Serif",
        8,
        {{fw::ControlKind::DefPushButton, fw::kIdOk, "Modify", {30, 40, 50, 14}},
         {fw::ControlKind::PushButton, fw::kIdCancel, "Cancel", {100, 40, 50, 14}}}};
    return t;
}

class CParkOptionsDlg : public fw::Dialog {
public:
    CParkOptionsDlg() : fw::Dialog(ParkOptionsTemplate()) {}
};

}  // namespace vextor
