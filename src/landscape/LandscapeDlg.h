#pragma once

#include "fw/Dialog.h"
#include "fw/Resources.h"

namespace vextor {

inline constexpr int IDD_LANDSCAPE = 141;

// The dialog's template; its controls arrive with the dialog's own commands.
inline const fw::DialogTemplate& LandscapeTemplate() {
    static const fw::DialogTemplate t = fw::PlaceholderTemplate(IDD_LANDSCAPE, "");
    return t;
}

class CLandscapeDlg : public fw::Dialog {
public:
    CLandscapeDlg() : fw::Dialog(LandscapeTemplate()) {}
};

}  // namespace vextor
