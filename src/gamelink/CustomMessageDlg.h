#pragma once

#include "fw/Dialog.h"
#include "fw/Resources.h"

namespace vextor {

// Dialog template 143; its controls arrive with the dialog's own commands.
inline const fw::DialogTemplate& CustomMessageTemplate() {
    static const fw::DialogTemplate t{
        143,
        "Add Custom Message",
        {0, 0, 186, 60},
        false,
        false,
        "MS Sans Serif",
        8,
        {{fw::ControlKind::DefPushButton, fw::kIdOk, "Modify", {30, 40, 50, 14}},
         {fw::ControlKind::PushButton, fw::kIdCancel, "Cancel", {100, 40, 50, 14}}}};
    return t;
}

class CCustomMessageDlg : public fw::Dialog {
public:
    CCustomMessageDlg() : fw::Dialog(CustomMessageTemplate()) {}
};

}  // namespace vextor
