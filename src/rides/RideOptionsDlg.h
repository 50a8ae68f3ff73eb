#pragma once

#include "fw/Dialog.h"
#include "fw/Resources.h"

namespace vextor {

inline constexpr int IDD_RIDE_OPTIONS = 134;

// The dialog's template; its controls arrive with the dialog's own commands.
inline const fw::DialogTemplate& RideOptionsTemplate() {
    static const fw::DialogTemplate t = fw::PlaceholderTemplate(IDD_RIDE_OPTIONS, "Ride Options");
    return t;
}

class CRideOptionsDlg : public fw::Dialog {
public:
    CRideOptionsDlg() : fw::Dialog(RideOptionsTemplate()) {}

    // Closes the rides nobody is on and, in a nearly empty park, the shops and stalls; shows
    // nothing (Home Time shows its own text).
    void CloseRidesForHomeTime();
};

}  // namespace vextor
