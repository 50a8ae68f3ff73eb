#pragma once

#include <cstdint>

#include "fw/Dialog.h"
#include "fw/Resources.h"

namespace vextor {

class CRegionCopy;

inline constexpr int IDD_GUEST_OPTIONS = 131;

// Check boxes of the guest options dialog.
inline constexpr int IDC_MAKE_HAPPY = 1000;
inline constexpr int IDC_MAKE_ENERGETIC = 1001;
inline constexpr int IDC_REDUCE_HUNGER = 1002;
inline constexpr int IDC_REDUCE_THIRST = 1003;
inline constexpr int IDC_REDUCE_BATHROOM = 1004;
inline constexpr int IDC_GUESTS_ON_TIMER = 1005;
inline constexpr int IDC_REDUCE_NAUSEA = 1006;
inline constexpr int IDC_MAKE_RICH = 1007;
inline constexpr int IDC_MAKE_MACHO = 1008;
inline constexpr int IDC_MAKE_PATIENT = 1009;

// Dialog template 131.
const fw::DialogTemplate& GuestOptionsTemplate();

// How a walk over the person table ended.
enum class WalkResult {
    NotRunning,  // the game could not be reached; the warning was shown, nothing written
    Failed,      // a write was refused and reported; the walk stopped there
    Done,        // every record visited, every write taken
};

// The guest options dialog. The application keeps one for the whole run: its ten options live
// as long as the program, the idle heartbeat repeats Modify Guests while "Set Selected on
// Timer" is on, and it hosts the walks over the person table (guests and staff).
class CGuestOptionsDlg : public fw::Dialog {
public:
    CGuestOptionsDlg();

    void DoDataExchange(fw::DataExchange& dx) override;
    // "Modify": store and close, then Modify Guests.
    void OnOK() override;

    // Applies the enabled options to every guest; "Guests Modified" unless the timer option is
    // on or no effect option is. Turns the timer option off when the game cannot be reached or
    // a write fails.
    void ModifyGuests();

    // The record tests, on the record at `recordOffset` (0x100 × k) within the table as read
    // into `table`; a record the copy does not hold fails both. They give 1 or 0.
    static int IsGuest(const CRegionCopy& table, std::uint32_t recordOffset);
    static int IsStaff(const CRegionCopy& table, std::uint32_t recordOffset);

    // Walks over the person table (GuestEvents.cpp). Lunch Time and Epidemic also clear two
    // options each, at each guest just before its writes. Only MakeStaffFaster shows a message
    // of its own ("Staff Will Now Work Faster", after success).
    WalkResult SendGuestsHome();
    WalkResult MakeGuestsHungry();
    WalkResult StartEpidemic();
    WalkResult StartRiot();
    WalkResult StartCombustion();
    WalkResult StopGuestDisasters();
    WalkResult MakeStaffFaster();

    // The options, 0 = off, anything else on, in their declared order.
    std::int32_t m_bReduceBathroom = 0;
    std::int32_t m_bMakeEnergetic = 0;
    std::int32_t m_bSetOnTimer = 0;
    std::int32_t m_bMakeHappy = 0;
    std::int32_t m_bReduceHunger = 0;
    std::int32_t m_bMakeMacho = 0;
    std::int32_t m_bReduceNausea = 0;
    std::int32_t m_bMakePatient = 0;
    std::int32_t m_bMakeRich = 0;
    std::int32_t m_bReduceThirst = 0;

private:
    bool AnyEffectOption() const;
};

}  // namespace vextor
