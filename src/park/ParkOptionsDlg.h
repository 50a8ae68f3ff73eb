#pragma once

#include <cstdint>

#include "fw/Dialog.h"
#include "fw/Resources.h"

namespace vextor {

inline constexpr int IDD_PARK_OPTIONS = 135;

// Check boxes of the park options dialog.
inline constexpr int IDC_MOW_GRASS = 1015;
inline constexpr int IDC_WATER_GARDENS = 1016;
inline constexpr int IDC_CLEAR_PATHS = 1017;
inline constexpr int IDC_PARK_SET_ON_TIMER = 1018;
inline constexpr int IDC_EMPTY_TRASHCANS = 1019;
inline constexpr int IDC_REPAIR_VANDALISM = 1020;

// Dialog template 135.
const fw::DialogTemplate& ParkOptionsTemplate();

// The park options dialog. The application keeps one for the whole run, and it also hosts the
// park-wide operations. Each operation connects its own short-lived accessor with the
// not-running warning and stops at the first failed write (reported once).
class CParkOptionsDlg : public fw::Dialog {
public:
    CParkOptionsDlg();

    // The upkeep options (0 or 1); a click in the dialog stores them at once.
    std::int32_t m_bClearPaths = 0;  // its box stays disabled: no step of its own
    std::int32_t m_bEmptyTrashcans = 0;
    std::int32_t m_bMowGrass = 0;
    std::int32_t m_bSetOnTimer = 0;
    std::int32_t m_bRepairVandalism = 0;
    std::int32_t m_bWaterGardens = 0;

    void DoDataExchange(fw::DataExchange& dx) override;
    // The framework's OK (exchange, close), then the options applied.
    void OnOK() override;

    // Upkeep (ParkUpkeep.cpp). One walk over the map element list carries out every option
    // that is set; "Park Modified" unless the run was timed or nothing was set. A game that
    // cannot be reached switches the timer off.
    void ApplyParkOptions();
    // Breaks every intact path addition (the Riot disaster); stops Repair Vandalism first so a
    // timed run does not mend it at once. No message.
    void VandalizePaths();
    // Writes the litter jump: the game's own opcode when `isTidy` (tidiness goes off), the
    // always-taken jump otherwise. True when written.
    bool ToggleParkTidy(std::int32_t isTidy);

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

    // One-shot park commands (ParkOneShots.cpp).
    // Every running campaign renewed (renew) or cancelled; true when every write succeeded.
    bool SetAdvertisements(bool renew);
    // Clears the game's mark of money it did not make; "Park Has Been Fixed" when announced.
    void FixPark(bool announce);
    // Date, rides and messages reset, then three park fields, stopping at the first failure.
    // True when all of it reached the game; the caller then shows the final message.
    bool RenewParkData();
    // Zeroes the game's whole message area in one write; no message follows.
    void ClearGameMessages();

private:
    bool ResetRideRecords(bool buildDateOnly);
    void StoreChecks();
};

}  // namespace vextor
