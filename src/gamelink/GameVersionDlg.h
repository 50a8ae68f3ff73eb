#pragma once

#include "fw/Dialog.h"
#include "fw/Resources.h"

namespace vextor {

// The edition dialog's controls.
inline constexpr int kGameVersionTemplateId = 144;
inline constexpr int IDC_VERSION_US = 1041;
inline constexpr int IDC_VERSION_UK = 1042;
inline constexpr int IDC_VERSION_GERMAN = 1043;
inline constexpr int IDC_VERSION_DUTCH = 1046;
inline constexpr int IDC_VERSION_OK = 1022;

inline constexpr char kGameVersionCaption[] = "VEXTOR TRAINER";

const fw::DialogTemplate& GameVersionTemplate();

// Asks which edition of the game runs when discovery could not find the park base. Each radio
// click stores its edition in g_gameVersion at once; no button is checked at opening, and
// however the dialog closes, the last click (or none) stands.
class CGameVersionDlg : public fw::Dialog {
public:
    CGameVersionDlg();
};

}  // namespace vextor
