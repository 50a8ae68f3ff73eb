/*
 * Lets the player type a two-line message, pick its colour and send it to the running game. The
 * edit fields travel through DoDataExchange into the member strings, which OnOK converts to game
 * text, packs with CustomMessageArea and writes into the game's message slot. The colour takes
 * another way: the combo box handlers store its row in a global at once, so even a cancelled
 * dialog changes the colour offered next time. OnOK makes its checks before it closes the dialog
 * or writes.
 */
#include "gamelink/CustomMessageDlg.h"

#include <algorithm>

#include "fw/UiHost.h"
#include "gamelink/GameText.h"
#include "gamelink/GameWrites.h"
#include "gamelink/MessageSlot.h"

namespace vextor {

namespace slot = message_slot;

// Serves both as the combo box row and as the index into g_messageColours, which agree only while
// that table is in the order the box sorts by.
std::int32_t g_messageColourIndex = kDefaultMessageColour;

namespace {

constexpr std::uint8_t kLineSeparator = 0x05;
// How much of the colour field's text the prefix search looks at.
constexpr std::size_t kColourPrefixChars = 9;
constexpr std::size_t kMaxLineLength = 71;

}  // namespace

// Built on the first call and shared by later ones, so the reference stays valid after the call.
const fw::DialogTemplate& CustomMessageTemplate() {
    using fw::ControlKind;
    static const fw::DialogTemplate t{
        IDD_CUSTOM_MESSAGE,
        "Add Custom Message",  // the window's name; a pop-up shows no title
        {0, 0, 186, 121},
        false,
        false,
        "MS Sans Serif",
        8,
        {
            {ControlKind::GroupBox, fw::kIdStatic, "Add Custom Message", {7, 5, 173, 91}},
            {ControlKind::Label, fw::kIdStatic, "Line 1", {14, 14, 24, 8}},
            {ControlKind::Edit, IDC_MESSAGE_LINE1, "", {13, 23, 159, 14}, fw::kAutoHScroll},
            {ControlKind::Label, fw::kIdStatic, "Line 2", {13, 42, 24, 8}},
            {ControlKind::Edit, IDC_MESSAGE_LINE2, "", {14, 51, 159, 14}, fw::kAutoHScroll},
            {ControlKind::Label, fw::kIdStatic, "Select Text Color", {14, 76, 56, 8}},
            {ControlKind::ComboBox,
             IDC_MESSAGE_COLOUR,
             "",
             {77, 73, 96, 48},
             fw::kSorted | fw::kVScroll},
            {ControlKind::DefPushButton, fw::kIdOk, "OK", {34, 101, 50, 14}},
            {ControlKind::PushButton, fw::kIdCancel, "Cancel", {99, 101, 50, 14}},
        }};
    return t;
}

std::array<std::uint8_t, 128> CustomMessageArea(const std::string& line1,
                                                const std::string& line2) {
    // Starts as all zeros, so whatever the lines do not fill stays zero.
    std::array<std::uint8_t, slot::kTextAreaSize> area{};
    // The caps alone do not make two long lines fit in 128 bytes: a first line of 71 puts the
    // separator at 71 and leaves 56 places for the second, whose rest is dropped.
    const std::size_t len1 = std::min(line1.size(), kMaxLineLength);
    const std::size_t len2 = std::min(line2.size(), kMaxLineLength);
    for (std::size_t k = 0; k < area.size(); ++k) {
        if (k < len1) {
            area[k] = static_cast<std::uint8_t>(line1[k]);
        } else if (len2 == 0) {
            // Without a second line there is no separator either.
            break;
        } else if (k == len1) {
            area[k] = kLineSeparator;
        } else if (k <= len1 + len2) {
            // The separator shifts the second line by one: with "Hi" and "Yo", 0x05 stands at 2,
            // and positions 3 and 4 take line2[0] and line2[1].
            area[k] = static_cast<std::uint8_t>(line2[k - len1 - 1]);
        }
    }
    return area;
}

CCustomMessageDlg::CCustomMessageDlg() : fw::Dialog(CustomMessageTemplate()) {
    OnComboSelChange(IDC_MESSAGE_COLOUR, [this] { OnColourSelected(); });
    OnComboEditChange(IDC_MESSAGE_COLOUR, [this] { OnColourTyped(); });
}

bool CCustomMessageDlg::OnInitDialog() {
    fw::Dialog::OnInitDialog();
    // Added in alphabetical order, so a row's position is its colour's index.
    for (const MessageColour& colour : g_messageColours) {
        AddString(IDC_MESSAGE_COLOUR, colour.name);
    }
    SetCurSel(IDC_MESSAGE_COLOUR, g_messageColourIndex);
    return true;
}

// Each length check follows the transfer of its own field, since it tests the string that transfer
// has just filled.
void CCustomMessageDlg::DoDataExchange(fw::DataExchange& dx) {
    fw::DDX_Text(dx, IDC_MESSAGE_LINE1, m_line1);
    fw::DDV_MaxChars(dx, IDC_MESSAGE_LINE1, m_line1, kMessageLineChars);
    fw::DDX_Text(dx, IDC_MESSAGE_LINE2, m_line2);
    fw::DDV_MaxChars(dx, IDC_MESSAGE_LINE2, m_line2, kMessageLineChars);
}

void CCustomMessageDlg::OnColourSelected() {
    const int row = GetCurSel(IDC_MESSAGE_COLOUR);
    // With no row selected the last colour stays in force.
    if (row != -1) {
        g_messageColourIndex = row;
    }
}

void CCustomMessageDlg::OnColourTyped() {
    std::string typed = GetText(IDC_MESSAGE_COLOUR).substr(0, kColourPrefixChars);
    // An emptied field is left alone, so the player can delete the text and type another name; the
    // last colour still counts meanwhile.
    if (typed.empty()) {
        return;
    }
    const int row = FindStringPrefix(IDC_MESSAGE_COLOUR, g_messageColourIndex, typed);
    // Without a match both the typed text and the stored colour stay as they are.
    if (row != -1) {
        SetCurSel(IDC_MESSAGE_COLOUR, row);
        g_messageColourIndex = row;
    }
}

void CCustomMessageDlg::OnOK() {
    CheckedWriter game;
    if (!game.Connected()) {
        return;  // warned; the dialog stays open with what was typed
    }
    if (!UpdateData(true)) {
        return;
    }
    // Both lines in the game's single-byte text, before anything is written; a character it
    // cannot show keeps the dialog open.
    GameTextResult lines[2] = {ToGameText(m_line1), ToGameText(m_line2)};
    // The lines are checked in order, so when both hold a refused character only the first line's
    // is reported.
    for (const GameTextResult& line : lines) {
        if (!line.bytes) {
            fw::ShowMessageBox("The character \"" + line.refused +
                                   "\" cannot be shown in the game's messages.\nPlease "
                                   "remove it or use another character.",
                               fw::kExchangeCaption, fw::MsgIcon::Exclamation);
            return;
        }
    }
    // From here the dialog's answer is OK, even if a write below fails.
    EndDialog(fw::kIdOk);
    // An empty first line sends nothing, even when the second has text; both are still cleared
    // below.
    if (!lines[0].bytes->empty()) {
        // The index is a global, so it is brought into the table's range before use: -1 would give
        // row 0.
        const std::int32_t index =
            std::clamp<std::int32_t>(g_messageColourIndex, 0, g_messageColours.size() - 1);
        // The fields around the text are written first and the text last; the result of that last
        // write decides whether the typed lines are kept.
        game.Write32(slot::kTrailer1, 0);
        game.Write32(slot::kTrailer2, 0);
        game.Write8(slot::kKind, slot::kKindValue);
        game.Write8(slot::kKindHigh, 0);
        game.Write16(slot::kLayout, slot::kLayoutValue);
        game.Write16(slot::kDuration, slot::kDurationValue);
        game.Write8(slot::kColour, g_messageColours[index].code);
        const auto area = CustomMessageArea(*lines[0].bytes, *lines[1].bytes);
        if (!game.WriteBytes(slot::kText, area.data(), area.size())) {
            return;  // reported; the lines stay for the next opening
        }
    }
    m_line1.clear();
    m_line2.clear();
    // Copies the emptied strings back into the edit fields, so the fields and the members agree
    // again.
    UpdateData(false);
}

}  // namespace vextor
