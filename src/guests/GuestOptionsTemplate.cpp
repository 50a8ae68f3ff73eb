/*
 * Describes the guest options dialog as data: its size, font and controls, each with a kind, id,
 * caption and rectangle. The check box ids must match those that kBindings ties to option fields,
 * so a box added here stores nothing until it has a row there too.
 */
#include "guests/GuestOptionsDlg.h"

namespace vextor {

const fw::DialogTemplate& GuestOptionsTemplate() {
    using fw::ControlKind;
    // Built on the first call and kept until the program ends, so the reference that the
    // CGuestOptionsDlg constructor hands to its base stays valid.
    static const fw::DialogTemplate t{
        IDD_GUEST_OPTIONS,
        "Guest Options",
        {0, 0, 186, 118},
        false,
        false,
        "MS Sans Serif",
        8,
        {
            {ControlKind::DefPushButton, fw::kIdOk, "Modify", {28, 99, 50, 14}},
            {ControlKind::PushButton, fw::kIdCancel, "Cancel", {107, 99, 50, 14}},
            {ControlKind::GroupBox, fw::kIdStatic, "Guest Options", {7, 7, 172, 88}},
            {ControlKind::CheckBox, IDC_MAKE_HAPPY, "Make Happy", {13, 20, 57, 10}},
            {ControlKind::CheckBox, IDC_MAKE_ENERGETIC, "Make Energetic", {13, 32, 66, 10}},
            {ControlKind::CheckBox, IDC_REDUCE_HUNGER, "Reduce Hunger", {13, 43, 67, 10}},
            {ControlKind::CheckBox, IDC_REDUCE_THIRST, "Reduce Thirst", {13, 55, 61, 10}},
            {ControlKind::CheckBox, IDC_REDUCE_BATHROOM, "Reduce Bathroom", {13, 66, 73, 10}},
            {ControlKind::CheckBox, IDC_GUESTS_ON_TIMER, "Set Selected on Timer", {48, 78, 91, 10}},
            {ControlKind::CheckBox, IDC_REDUCE_NAUSEA, "Reduce Nausea", {101, 22, 68, 10}},
            {ControlKind::CheckBox, IDC_MAKE_RICH, "Make Rich", {101, 33, 51, 10}},
            {ControlKind::CheckBox, IDC_MAKE_MACHO, "Make Macho", {101, 45, 58, 10}},
            {ControlKind::CheckBox, IDC_MAKE_PATIENT, "Make Patient", {101, 56, 58, 10}},
        }};
    return t;
}

}  // namespace vextor
