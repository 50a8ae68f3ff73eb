#pragma once

#include "fw/Dialog.h"
#include "fw/Resources.h"

namespace vextor {

inline constexpr int IDD_PARK_OPTIONS = 135;

// The dialog's template; its controls arrive with the dialog's own commands.
inline const fw::DialogTemplate& ParkOptionsTemplate() {
    static const fw::DialogTemplate t = fw::PlaceholderTemplate(IDD_PARK_OPTIONS, "Park Options");
    return t;
}

// The park options dialog. The application keeps one for the whole run, and it also hosts the
// park-wide operations. Each operation connects its own short-lived accessor with the
// not-running warning and stops at the first failed write (reported once).
class CParkOptionsDlg : public fw::Dialog {
public:
    CParkOptionsDlg() : fw::Dialog(ParkOptionsTemplate()) {}

    // Park state (ParkState.cpp).
    // toggle: open a closed park ("Park Now Open") or close an open one ("Park Now Closed").
    // Without toggle: close the park silently.
    void OpenClosePark(bool toggle);
    // True when every write of the set reached the game.
    bool SetWeatherSunny();
    bool SetWeatherRainy();
    bool SetWeatherStormy();
    bool SetWeatherNight();
    // One hold step: each weather pair's second byte takes its first byte. True when every
    // write succeeded.
    bool HoldWeather();
    // One hold step: the time of day back to 0. True when the write succeeded.
    bool HoldTime();
    // Date to March 1st and every ride's build date with it; "Date Reset".
    void ResetDate();
    // Every ride in use reset in full ("Rides Reset"), or only its build date (silent).
    void ResetRides(bool buildDateOnly);

private:
    bool ResetRideRecords(bool buildDateOnly);
};

}  // namespace vextor
