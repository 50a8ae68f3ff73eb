// The park options dialog: template 135, its check boxes and the Modify button.
#include "park/ParkOptionsDlg.h"

namespace vextor {

const fw::DialogTemplate& ParkOptionsTemplate() {
    using fw::ControlKind;
    static const fw::DialogTemplate t{
        IDD_PARK_OPTIONS,
        "Park Options",  // the window's name; a pop-up shows no title
        {0, 0, 186, 94},
        false,
        false,
        "MS Sans Serif",
        8,
        {
            {ControlKind::DefPushButton, fw::kIdOk, "Modify", {29, 76, 50, 14}},
            {ControlKind::PushButton, fw::kIdCancel, "Cancel", {105, 76, 50, 14}},
            {ControlKind::GroupBox, fw::kIdStatic, "Park Options", {7, 7, 172, 66}},
            {ControlKind::CheckBox, IDC_MOW_GRASS, "Mow Grass", {13, 19, 51, 10}},
            {ControlKind::CheckBox, IDC_WATER_GARDENS, "Water Gardens", {13, 31, 64, 10}},
            {ControlKind::CheckBox,
             IDC_CLEAR_PATHS,
             "Clear Paths",
             {13, 43, 52, 10},
             fw::kDisabled},
            {ControlKind::CheckBox,
             IDC_PARK_SET_ON_TIMER,
             "Set Selected on Timer",
             {45, 57, 83, 10}},
            {ControlKind::CheckBox, IDC_EMPTY_TRASHCANS, "Empty Trashcans", {90, 19, 71, 10}},
            {ControlKind::CheckBox, IDC_REPAIR_VANDALISM, "Repair Vandalism", {90, 31, 71, 10}},
        }};
    return t;
}

CParkOptionsDlg::CParkOptionsDlg() : fw::Dialog(ParkOptionsTemplate()) {
    // A click stores every box at once, so Cancel keeps what was clicked.
    for (int id : {IDC_CLEAR_PATHS, IDC_EMPTY_TRASHCANS, IDC_MOW_GRASS, IDC_PARK_SET_ON_TIMER,
                   IDC_REPAIR_VANDALISM, IDC_WATER_GARDENS}) {
        // Each box gets the same handler, which does not need the id because StoreChecks reads all
        // the boxes.
        OnClicked(id, [this] { StoreChecks(); });
    }
}

void CParkOptionsDlg::StoreChecks() {
    UpdateData(true);
}

// Ties each box to the member that ApplyParkOptions tests. A new option needs a line here, a box
// in the template and its id in the constructor's list; without the last, clicking it stores
// nothing.
void CParkOptionsDlg::DoDataExchange(fw::DataExchange& dx) {
    // The template disables this box, so the user cannot change it, yet the member still counts
    // towards the "Park Modified" test.
    fw::DDX_Check(dx, IDC_CLEAR_PATHS, m_bClearPaths);
    fw::DDX_Check(dx, IDC_EMPTY_TRASHCANS, m_bEmptyTrashcans);
    fw::DDX_Check(dx, IDC_MOW_GRASS, m_bMowGrass);
    // Selects no upkeep step: it silences the message, and ApplyParkOptions sets it back to 0 when
    // the game cannot be reached.
    fw::DDX_Check(dx, IDC_PARK_SET_ON_TIMER, m_bSetOnTimer);
    fw::DDX_Check(dx, IDC_REPAIR_VANDALISM, m_bRepairVandalism);
    fw::DDX_Check(dx, IDC_WATER_GARDENS, m_bWaterGardens);
}

void CParkOptionsDlg::OnOK() {
    if (!UpdateData(true)) {
        return;
    }
    // The dialog ends before the options are applied, and ApplyParkOptions returns no result, so
    // an unreachable game does not keep it open. The exchange above has already put the ticks into
    // the members the walk reads.
    EndDialog(fw::kIdOk);
    ApplyParkOptions();
}

}  // namespace vextor
