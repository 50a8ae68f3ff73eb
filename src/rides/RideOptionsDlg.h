#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "fw/Dialog.h"
#include "fw/Resources.h"

namespace vextor {

inline constexpr int IDD_RIDE_OPTIONS = 134;

// Controls of the ride options dialog.
inline constexpr int IDC_RIDE_LIST = 1047;
inline constexpr int IDC_VEHICLE = 1048;
inline constexpr int IDC_MODE = 1049;
inline constexpr int IDC_TRAINS = 1051;
inline constexpr int IDC_CARS = 1050;
inline constexpr int IDC_LAUNCH_SPEED = 1052;
inline constexpr int IDC_EXCITEMENT = 1053;
inline constexpr int IDC_INTENSITY = 1054;
inline constexpr int IDC_NAUSEA = 1006;
inline constexpr int IDC_RIDE_AGE = 1056;
inline constexpr int IDC_FREEZE_EXCITEMENT = 1055;
inline constexpr int IDC_FREEZE_INTENSITY = 1057;
inline constexpr int IDC_FREEZE_NAUSEA = 1058;
inline constexpr int IDC_FREEZE_AGE = 1059;
inline constexpr int IDC_APPLY_TO_ALL = 1060;

// Rows of the spinner lists (row r stands for value r).
inline constexpr int kTrainRows = 13;
inline constexpr int kCarRows = 101;
inline constexpr int kLaunchSpeedRows = 255;
inline constexpr int kRatingRows = 2001;
inline constexpr int kAgeRows = 2001;
inline constexpr int kSpinnerItemHeight = 15;  // pixels
inline constexpr int kNoRide = 0xFF;
// The edit field text the prefix search looks at: at most 9 characters.
inline constexpr int kPrefixSearchChars = 9;

const fw::DialogTemplate& RideOptionsTemplate();

// The text of launch speed row r: the game's speed unit shown as 9r/4, rounded down.
int LaunchSpeedText(int row);

// The ride options dialog (template 134), kept by the application for the whole run, so its
// frozen values last between openings. It also hosts the bulk ride commands of the Rides menu.
// Every operation connects its own short-lived accessor with the not-running warning, reads
// the ride table in one call and stops at the first failed write (reported once).
class CRideOptionsDlg : public fw::Dialog {
public:
    // One ride slot's frozen values (excitement, intensity, nausea in hundredths; age) and
    // its four freeze flags.
    struct FreezeRecord {
        std::uint16_t excitement = 0, intensity = 0, nausea = 0, age = 0;
        std::int32_t freezeExcitement = 0, freezeIntensity = 0, freezeNausea = 0, freezeAge = 0;
    };
    // The dialog-wide values, kept between openings.
    struct SharedState {
        std::uint8_t currentRide = 0;  // slot; kNoRide = none
        std::uint8_t vehicle = 0, mode = 0, trains = 0, cars = 0, launchSpeed = 0;
        std::uint16_t excitement = 0, intensity = 0, nausea = 0, age = 0;
        std::array<FreezeRecord, 255> freezes{};
    };

    CRideOptionsDlg();

    // Dialog (RideOptionsDlg.cpp).
    bool OnInitDialog() override;
    void DoDataExchange(fw::DataExchange& dx) override;
    void OnOK() override;
    void FillRideList();
    void LoadCurrentRide();
    // Freezes (RideFreezes.cpp).
    void CopyFrozenValuesToAll();
    void UpdateFreezeActive();
    // Writes every ride's frozen values back; clears the freeze-active flag when the game
    // cannot be reached or a write fails.
    void ReapplyRideFreezes();

    // Bulk commands (BulkRideCommands.cpp); each shows its own confirmation.
    void MakeAllRidesFree();
    void SetTenMinuteInspections();
    void MakeAllRidesNew();
    // Opens or closes every slot of class rideClass (1..4) by its toggle; true when the walk
    // finished. Opening rides asks first; Cancel writes nothing.
    bool SetClassOpenState(int rideClass);
    void MakeRidesReliable();
    void RemoveHeightRestrictions();
    void MakeAllRidesAvailable();
    // up = 1 raises the lift hill speed by 2, 0 lowers it.
    void ChangeLiftHillSpeed(int up);
    // Home Time: closes rides nobody queues for, and shops and stalls near closing.
    void CloseRidesForHomeTime();

    // The open-state toggle of a class 1..4 (0: its next command opens).
    std::int32_t& OpenStateToggle(int rideClass);

    const SharedState& State() const { return m_state; }
    const std::vector<int>& RowSlots() const { return m_rowSlots; }

    // Open-state toggles: rides, shops, dining, bathrooms.
    std::int32_t m_bRidesOpen = 0;
    std::int32_t m_bShopsOpen = 0;
    std::int32_t m_bDiningOpen = 0;
    std::int32_t m_bBathroomsOpen = 0;
    std::int32_t m_bFreezeActive = 0;
    std::int32_t m_bFreezeExcitement = 0;
    std::int32_t m_bFreezeIntensity = 0;
    std::int32_t m_bFreezeNausea = 0;
    std::int32_t m_bFreezeAge = 0;
    std::int32_t m_bApplyToAll = 0;

private:
    // One spinner list: its control, and the value read from the game when its list has no
    // row for it (until the user scrolls the list).
    struct Spinner {
        int id;
        int rows;
    };
    void OnRideSelected(int row);
    void OnRideEdited();
    void OnCodeEdited(int id, std::uint8_t& code, int rows);
    void OnSpinnerChanged(int id);
    void OnFreezeClicked(std::int32_t FreezeRecord::*flag);
    void OnApplyToAllClicked();
    void EnableFreezeBoxes(bool enabled);
    // The value to write for a spinner: its top row, or the value read when the list could
    // not show it and the user left the list alone.
    std::int32_t SpinnerValue(int id) const;
    int RowOfCurrentRide() const;

    SharedState m_state;
    std::vector<int> m_rowSlots;
    // Per spinner control: the game's value that its list could not show, while untouched.
    std::array<std::optional<std::int32_t>, 7> m_unshown{};
    // The build date read with the ride, written back when an unshowable age was left alone.
    std::uint16_t m_buildDateRead = 0;
};

}  // namespace vextor
