// The guest options dialog, the record tests and Modify Guests.
#include "guests/GuestOptionsDlg.h"

#include "gamelink/GameMessage.h"
#include "gamelink/GameWrites.h"
#include "gamelink/RegionCopy.h"
#include "guests/GuestLayout.h"
#include "guests/PersonWalk.h"

namespace vextor {

namespace layout = guest_layout;

namespace {

// The check boxes bound to the option fields, in the fields' declared order.
struct OptionBinding {
    int id;
    // A pointer to member lets the constructor and DoDataExchange loop over the same table; a box
    // without a row here gets neither a click handler nor an exchange with its field.
    std::int32_t CGuestOptionsDlg::*field;
};
constexpr OptionBinding kBindings[] = {
    {IDC_REDUCE_BATHROOM, &CGuestOptionsDlg::m_bReduceBathroom},
    {IDC_MAKE_ENERGETIC, &CGuestOptionsDlg::m_bMakeEnergetic},
    {IDC_GUESTS_ON_TIMER, &CGuestOptionsDlg::m_bSetOnTimer},
    {IDC_MAKE_HAPPY, &CGuestOptionsDlg::m_bMakeHappy},
    {IDC_REDUCE_HUNGER, &CGuestOptionsDlg::m_bReduceHunger},
    {IDC_MAKE_MACHO, &CGuestOptionsDlg::m_bMakeMacho},
    {IDC_REDUCE_NAUSEA, &CGuestOptionsDlg::m_bReduceNausea},
    {IDC_MAKE_PATIENT, &CGuestOptionsDlg::m_bMakePatient},
    {IDC_MAKE_RICH, &CGuestOptionsDlg::m_bMakeRich},
    {IDC_REDUCE_THIRST, &CGuestOptionsDlg::m_bReduceThirst},
};

// The copy is addressed park-relatively while recordOffset counts from the start of the table, so
// the table base is added: the role of record 2 is read at 0x60014 + 0x200 + 0x2D = 0x60241.
std::uint8_t RecordByte(const CRegionCopy& table, std::uint32_t recordOffset, std::uint32_t field) {
    return table.Byte(layout::kPersonTable + recordOffset + field);
}

}  // namespace

CGuestOptionsDlg::CGuestOptionsDlg() : fw::Dialog(GuestOptionsTemplate()) {
    // Every click stores all ten boxes at once, so the options follow the boxes whichever
    // button closes the dialog.
    for (const OptionBinding& binding : kBindings) {
        OnClicked(binding.id, [this] { UpdateData(true); });
    }
}

void CGuestOptionsDlg::DoDataExchange(fw::DataExchange& dx) {
    for (const OptionBinding& binding : kBindings) {
        fw::DDX_Check(dx, binding.id, this->*binding.field);
    }
}

void CGuestOptionsDlg::OnOK() {
    fw::Dialog::OnOK();
    ModifyGuests();
}

int CGuestOptionsDlg::IsGuest(const CRegionCopy& table, std::uint32_t recordOffset) {
    // The type must be tested before the role: guest role is 0, so a record of zero bytes would
    // otherwise count as a guest.
    if (RecordByte(table, recordOffset, layout::kRecordType) != layout::kPersonType) {
        return 0;
    }
    const std::uint8_t role = RecordByte(table, recordOffset, layout::kRole);
    return role == layout::kGuestRole ||
           (role >= layout::kFirstGuestGroupRole && role != layout::kNeitherRole);
}

int CGuestOptionsDlg::IsStaff(const CRegionCopy& table, std::uint32_t recordOffset) {
    if (RecordByte(table, recordOffset, layout::kRecordType) != layout::kPersonType) {
        return 0;
    }
    const std::uint8_t role = RecordByte(table, recordOffset, layout::kRole);
    // Role 0 lies below this range and 16 above it, so no record passes both tests.
    return role >= layout::kFirstStaffRole && role <= layout::kLastStaffRole;
}

bool CGuestOptionsDlg::AnyEffectOption() const {
    // The timer option is left out because it changes nothing in a guest by itself.
    return m_bMakeHappy || m_bMakeEnergetic || m_bReduceNausea || m_bReduceHunger ||
           m_bReduceThirst || m_bReduceBathroom || m_bMakeMacho || m_bMakeRich || m_bMakePatient;
}

void CGuestOptionsDlg::ModifyGuests() {
    CheckedWriter game;
    if (!game.Connected()) {
        // The idle heartbeat repeats this call while the timer option is on, so it is switched off
        // here to stop the attempts from recurring.
        m_bSetOnTimer = 0;
        return;
    }
    // The walk runs even with every effect option off; it then reads the table and queues nothing.
    WalkPersons(game, PersonTest::Guest, [this](CPersonRecord& guest) {
        if (m_bMakeHappy) {
            guest.Set8(layout::kHappiness, layout::kHappy);
            guest.Set8(layout::kHappiness + 1, layout::kHappy);
        }
        if (m_bMakeEnergetic) {
            guest.Set8(layout::kEnergy, layout::kEnergetic);
            guest.Set8(layout::kEnergy + 1, layout::kEnergetic);
        }
        // The order from here to the bathroom option matters for batching: with all four on, the
        // fields ascend from 0x3C to 0x40 without a gap and can go out as one run of up to five
        // bytes.
        if (m_bReduceNausea) {
            guest.Set8(layout::kNausea, layout::kNoNausea);
            guest.Set8(layout::kNausea + 1, layout::kNoNausea);
        }
        if (m_bReduceHunger) {
            guest.Set8(layout::kHunger, layout::kFed);
        }
        if (m_bReduceThirst) {
            guest.Set8(layout::kThirst, layout::kQuenched);
        }
        if (m_bReduceBathroom) {
            guest.Set8(layout::kBathroom, layout::kNoBathroomNeed);
        }
        if (m_bMakeMacho) {
            guest.Set8(layout::kMacho1, layout::kMacho1Value);
            guest.Set8(layout::kMacho2, layout::kMacho2Value);
        }
        if (m_bMakeRich) {
            // Replaces the guest's cash instead of adding to it: 10000 tenths make 1000 dollars.
            guest.Set32(layout::kCash, layout::kRichCash);
        }
        if (m_bMakePatient) {
            const std::uint8_t state = guest.Byte(layout::kState);
            if (state == layout::kStateQueuing || state == layout::kStateWaiting) {
                // The first byte decides for the pair: 0x50 sets both bytes to 0x7F, while 0x90
                // leaves both alone.
                if (!m_bMakeHappy && guest.Byte(layout::kHappiness) < layout::kPatientHappiness) {
                    guest.Set8(layout::kHappiness, layout::kPatientHappiness);
                    guest.Set8(layout::kHappiness + 1, layout::kPatientHappiness);
                }
                // Guests in the waiting state get the happiness step only; their counter is not
                // touched.
                if (state == layout::kStateQueuing) {
                    guest.Set32(layout::kWaitingCounter, layout::kWaitingCleared);
                }
            }
        }
    });
    if (!game.ok()) {
        m_bSetOnTimer = 0;
        return;
    }
    // No message in timer mode, where it would come up again at each repeat.
    if (AnyEffectOption() && !m_bSetOnTimer) {
        ShowGameMessage("Guests Modified");
    }
}

}  // namespace vextor
