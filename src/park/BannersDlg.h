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

    // Power Surge (PowerSurge.cpp): on = 1 speeds up the lift hills and the launches of three
    // ride types, on = 0 puts the lift hills back to the game's speed. No message; true when the
    // game was reached and every write taken.
    bool SetPowerSurge(int on);
};

}  // namespace vextor
