/*
 * Lays out the edition dialog as a static template and ties its buttons to handlers: a radio click
 * writes g_gameVersion and OK just calls OnOK, so the dialog object holds no choice of its own.
 * The registration and each dialog constructed here use the same template.
 */
#include "gamelink/GameVersionDlg.h"

#include "fw/DialogTemplates.h"
#include "gamelink/AddressTable.h"

namespace vextor {

using fw::ControlKind;

const fw::DialogTemplate& GameVersionTemplate() {
    // Built on the first call and then reused, so the returned reference stays valid and a call
    // during static initialisation still gets a finished template.
    static const fw::DialogTemplate t{
        kGameVersionTemplateId,
        kGameVersionCaption,
        {0, 0, 179, 126},
        true,
        true,
        "MS Sans Serif",
        8,
        {
            {ControlKind::Label,
             fw::kIdStatic,
             "The Vextor Trainer was unable to initlialize properly. Please select which version "
             "of the game you are running to use the default values. Some commands may not work "
             "properly.",
             {5, 4, 170, 36}},
            {ControlKind::Label,
             fw::kIdStatic,
             "If your version is not listed, or the trainer still does not work - restart RCT "
             "and the trainer and try again.",
             {5, 42, 163, 18}},
            {ControlKind::GroupBox, fw::kIdStatic, "Select Your Version", {5, 63, 167, 56}},
            {ControlKind::RadioButton, IDC_VERSION_US, "US Version", {11, 74, 51, 10}, fw::kGroup},
            {ControlKind::RadioButton, IDC_VERSION_UK, "UK Version", {11, 87, 51, 10}},
            {ControlKind::RadioButton, IDC_VERSION_GERMAN, "German Version", {83, 74, 66, 10}},
            {ControlKind::RadioButton, IDC_VERSION_DUTCH, "Dutch Version", {83, 87, 67, 10}},
            {ControlKind::PushButton, IDC_VERSION_OK, "OK", {62, 100, 50, 14}, fw::kGroup},
        }};
    return t;
}

namespace {
const fw::DialogTemplateRegistration kRegistration(&GameVersionTemplate);
}  // namespace

CGameVersionDlg::CGameVersionDlg() : fw::Dialog(GameVersionTemplate()) {
    OnClicked(IDC_VERSION_US, [] { g_gameVersion = GAME_US; });
    OnClicked(IDC_VERSION_UK, [] { g_gameVersion = GAME_UK; });
    OnClicked(IDC_VERSION_GERMAN, [] { g_gameVersion = GAME_GERMAN; });
    OnClicked(IDC_VERSION_DUTCH, [] { g_gameVersion = GAME_DUTCH; });
    // The id is 1022, not Windows' IDOK (1), so the button is tied to OnOK here.
    OnClicked(IDC_VERSION_OK, [this] { OnOK(); });
}

}  // namespace vextor
