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
    void SetWeatherSunny();
    void SetWeatherRainy();
    void SetWeatherStormy();
    void SetWeatherNight();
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
