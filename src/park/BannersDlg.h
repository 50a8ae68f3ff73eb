#pragma once

#include "fw/Dialog.h"
#include "fw/Resources.h"

namespace vextor {

inline constexpr int IDD_BANNERS = 140;

// The dialog's template; its controls arrive with the dialog's own commands.
inline const fw::DialogTemplate& BannersTemplate() {
    static const fw::DialogTemplate t = fw::PlaceholderTemplate(IDD_BANNERS, "");
    return t;
}

class CBannersDlg : public fw::Dialog {
public:
    CBannersDlg() : fw::Dialog(BannersTemplate()) {}
    bool SetPowerSurge(int on);  // Power Surge (PowerSurge.cpp): 1 surge, 0 stop
};

}  // namespace vextor
