/*
 * Builds a one-field pop-up and writes the number typed there into the game's park data as the
 * entry fee. The template feeds the constructor, DoDataExchange ties the edit box to m_nEntryFee,
 * and OnOK connects, exchanges, checks the range, writes and closes, in that order, leaving early
 * when a step fails.
 */
#include "park/EntryFeeDlg.h"

#include "gamelink/GameMessage.h"
#include "gamelink/GameWrites.h"
#include "park/ParkLayout.h"

namespace vextor {

namespace layout = park_layout;

const fw::DialogTemplate& EntryFeeTemplate() {
    using fw::ControlKind;
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const fw::DialogTemplate t{
        IDD_ENTRY_FEE,
        "Set Park Entry Fee",  // the window's name; a pop-up shows no title
        {0, 0, 159, 75},
        false,
        false,
        "MS Sans Serif",
        8,
        {
            {ControlKind::DefPushButton, fw::kIdOk, "Modify", {21, 55, 50, 14}},
            {ControlKind::PushButton, fw::kIdCancel, "Cancel", {88, 55, 50, 14}},
            {ControlKind::GroupBox, fw::kIdStatic, "Set Park Entry Fee", {7, 5, 145, 45}},
            {ControlKind::Label, fw::kIdStatic, "Admission Price: ", {15, 19, 56, 8}},
            {ControlKind::Edit,
             IDC_ENTRY_FEE,
             "",
             {74, 17, 68, 12},
             fw::kNumber | fw::kAutoHScroll},
            {ControlKind::Label,
             fw::kIdStatic,
             "Note: $10.00 = 100",
             {15, 35, 129, 8},
             fw::kCentred},
        }};
    return t;
}

CEntryFeeDlg::CEntryFeeDlg() : fw::Dialog(EntryFeeTemplate()) {}

void CEntryFeeDlg::DoDataExchange(fw::DataExchange& dx) {
    fw::DDX_Text(dx, IDC_ENTRY_FEE, m_nEntryFee);
}

void CEntryFeeDlg::OnOK() {
    CheckedWriter game;
    if (!game.Connected()) {
        return;
    }
    // Text that is not a number has had its box; nothing is written and the field stays for
    // correcting.
    if (!UpdateData(true)) {
        return;
    }
    // A fee outside the range becomes the maximum, not the nearer bound: -5 and 20000 both give
    // 10000, which is $1000.00.
    if (m_nEntryFee < layout::kEntryFeeMin || m_nEntryFee > layout::kEntryFeeMax) {
        m_nEntryFee = layout::kEntryFeeMax;
    }
    // After the range check the value fits two bytes, so the mask drops nothing.
    if (!game.Write16(layout::kEntryFee, static_cast<std::uint32_t>(m_nEntryFee) & 0xFFFF)) {
        return;
    }
    ShowGameMessage("Park Admission Fee Modified");
    EndDialog(fw::kIdOk);
}

}  // namespace vextor
