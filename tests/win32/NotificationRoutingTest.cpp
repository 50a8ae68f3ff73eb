// The controls' notifications reach the humble dialog, and what the dialog decides shows in the
// native controls.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fw/Dialog.h"
#include "fw/win32/DialogWindow.h"
#include "fw/win32/WideText.h"

namespace vextor::fw::win32 {
namespace {

// Drives a dialog's native controls by messages and checks both directions: what the user does
// must reach the dialog object, and what the dialog decides must show in the controls.
// RoutingDialog's handlers append a line to events, so a test compares the whole sequence and also
// catches reports that are missing or doubled. The fixture creates a fresh dialog and window for
// each test. Where the program changes the dialog outside a notification, the test calls
// FlushState before it looks at the native control.
constexpr int kCheck = 2001;
constexpr int kRadioA = 2002;
constexpr int kRadioB = 2003;
constexpr int kEdit = 2004;
constexpr int kCombo = 2005;
constexpr int kList = 2006;
constexpr int kLink = 2007;
constexpr int kSpinner = 2008;

// Static, so the returned reference stays valid for as long as dialogs built from it exist. The
// group flag on the first radio button opens the group that the second one joins.
const DialogTemplate& RoutingTemplate() {
    static const DialogTemplate t{
        778,
        "Routing",
        {0, 0, 200, 140},
        false,
        false,
        "MS Sans Serif",
        8,
        {{ControlKind::CheckBox, kCheck, "Check", {7, 7, 60, 10}},
         {ControlKind::RadioButton, kRadioA, "A", {7, 20, 30, 10}, kGroup},
         {ControlKind::RadioButton, kRadioB, "B", {40, 20, 30, 10}},
         {ControlKind::Edit, kEdit, "", {7, 34, 60, 12}},
         {ControlKind::ComboBox, kCombo, "", {7, 50, 80, 60}, kVScroll},
         {ControlKind::ListBox, kList, "", {100, 7, 60, 30}, kVScroll},
         {ControlKind::Label, kLink, "link", {100, 50, 60, 8}},
         {ControlKind::SpinnerList, kSpinner, "", {100, 70, 40, 12}},
         {ControlKind::DefPushButton, kIdOk, "Modify", {40, 120, 50, 14}},
         {ControlKind::PushButton, kIdCancel, "Cancel", {110, 120, 50, 14}}}};
    return t;
}

// The handlers record the dialog's own state and not the native control's, so events shows what
// the dialog held when each report arrived.
class RoutingDialog : public Dialog {
public:
    RoutingDialog() : Dialog(RoutingTemplate()) {
        // A refusal sets the check back before the event is written, so a refused click is
        // recorded as "check 0".
        OnClicked(kCheck, [this] {
            if (refuseCheck) {
                SetCheck(kCheck, 0);
            }
            events.push_back("check " + std::to_string(GetCheck(kCheck)));
        });
        OnClicked(kLink, [this] { events.push_back("link"); });
        OnEditChange(kEdit, [this] { events.push_back("edit " + GetText(kEdit)); });
        OnComboSelChange(kCombo, [this] { events.push_back("combo " + GetText(kCombo)); });
        // As the ride list does: typing finds the first row that begins with the text.
        OnComboEditChange(kCombo, [this] {
            // Starting from -1 searches from the first row on. Without a match the result is
            // negative and the selection stays as it was; "ga" finds "Gamma", row 2, so case does
            // not matter.
            const int row = FindStringPrefix(kCombo, -1, GetText(kCombo));
            if (row >= 0) {
                SetCurSel(kCombo, row);
            }
        });
        OnListSelChange(kList,
                        [this] { events.push_back("list " + std::to_string(GetCurSel(kList))); });
        // A spinner's value is the row at its top, so the handler reads the top index and not the
        // selection.
        OnListSelChange(kSpinner, [this] {
            events.push_back("spinner " + std::to_string(GetTopIndex(kSpinner)));
        });
    }
    bool OnInitDialog() override {
        for (const char* row : {"Alpha", "Beta", "Gamma"}) {
            AddString(kCombo, row);
            AddString(kList, row);
        }
        for (int i = 0; i < 10; ++i) {
            AddString(kSpinner, std::to_string(i));
        }
        // This limit is what later cuts a typed "123456" down to "1234".
        SetTextLimit(kEdit, 4);
        return Dialog::OnInitDialog();
    }
    // Ties the field to the group that starts at kRadioA, counting from 0: 0 is A and 1 is B.
    void DoDataExchange(DataExchange& dx) override { DDX_Radio(dx, kRadioA, radio); }
    void OnControlPaint(int id, ControlPaint& paint) override {
        if (id == kLink) {
            paint.textColour = 0x00FF0000;
            paint.underline = true;
            paint.transparent = true;
            // Asks for clicks from within the paint hook, so the host has to carry a style changed
            // this late over to the native label.
            Control(kLink).style |= kNotify;
        }
    }

    std::vector<std::string> events;
    // Starts at 1, so the second button is the one checked when the dialog opens.
    std::int32_t radio = 1;
    bool refuseCheck = false;
};

// Reads the native window's text, to be set against what the dialog object holds.
std::string Text(HWND window) {
    wchar_t text[128] = {};
    GetWindowTextW(window, text, 128);
    return Narrow(text);
}

class NotificationRouting : public ::testing::Test {
protected:
    void SetUp() override {
        hwnd = window.Create();
        // A fatal failure here keeps the test body from running, so the tests can rely on hwnd.
        ASSERT_NE(hwnd, nullptr);
    }
    HWND Item(int id) { return GetDlgItem(hwnd, id); }
    // Sends what a native control sends its parent: id in the low word, code in the high word and
    // the control's handle beside them. It serves where a message to the control raises no
    // notification by itself.
    void Notify(int id, int code) {
        SendMessageW(hwnd, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(Item(id)));
    }

    // Declared before the window that refers to it, so it is built first and destroyed last.
    RoutingDialog dialog;
    DialogWindow window{dialog, nullptr};
    HWND hwnd = nullptr;
};

TEST_F(NotificationRouting, InitialisationShowsTheDialogsState) {
    EXPECT_EQ(SendMessageW(Item(kRadioB), BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(SendMessageW(Item(kRadioA), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(SendMessageW(Item(kCombo), CB_GETCOUNT, 0, 0), 3);
    EXPECT_EQ(SendMessageW(Item(kList), LB_GETCOUNT, 0, 0), 3);
    EXPECT_EQ(SendMessageW(Item(kEdit), EM_GETLIMITTEXT, 0, 0), 4);
}

TEST_F(NotificationRouting, ClicksReachTheDialogWhichDecidesTheChecks) {
    // A real click: the button itself notifies its parent.
    SendMessageW(Item(kCheck), BM_CLICK, 0, 0);
    EXPECT_EQ(dialog.GetCheck(kCheck), 1);
    EXPECT_EQ(SendMessageW(Item(kCheck), BM_GETCHECK, 0, 0), BST_CHECKED);
    SendMessageW(Item(kRadioA), BM_CLICK, 0, 0);
    EXPECT_EQ(dialog.GetCheck(kRadioA), 1);
    // Clicking A must also clear B, though no message was sent to B.
    EXPECT_EQ(SendMessageW(Item(kRadioB), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    // A click the dialog refuses: the box shows the dialog's state, not its own toggle.
    SendMessageW(Item(kCheck), BM_CLICK, 0, 0);
    dialog.refuseCheck = true;
    SendMessageW(Item(kCheck), BM_CLICK, 0, 0);
    EXPECT_EQ(dialog.GetCheck(kCheck), 0);
    EXPECT_EQ(SendMessageW(Item(kCheck), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    dialog.refuseCheck = false;
    SendMessageW(Item(kCheck), BM_CLICK, 0, 0);
    // A disabled control takes no click, whatever the native control claims.
    dialog.EnableControl(kCheck, false);
    // The dialog was changed by the program and not by a notification, so its state is pushed to
    // the native controls here.
    window.FlushState();
    EXPECT_EQ(IsWindowEnabled(Item(kCheck)), FALSE);
    Notify(kCheck, BN_CLICKED);
    EXPECT_EQ(dialog.GetCheck(kCheck), 1);
    // The four clicks on the enabled box give 1, 0, the refused 0 and 1. The radio click has no
    // handler and the disabled box's click is dropped, so neither adds a line.
    EXPECT_EQ(dialog.events,
              (std::vector<std::string>{"check 1", "check 0", "check 0", "check 1"}));
}

TEST_F(NotificationRouting, TypingAndChoosingReachTheDialog) {
    // The user's typing; the dialog keeps its limit and the field shows what it kept.
    SetWindowTextW(Item(kEdit), L"123456");
    // An edit control reports a change made through SetWindowTextW to its parent itself, so no
    // Notify is needed.
    EXPECT_EQ(dialog.GetText(kEdit), "1234");
    EXPECT_EQ(Text(Item(kEdit)), "1234");

    // Setting the selection by message raises no notification, so the next line sends the one a
    // user's choice would cause. The list box below works the same way.
    SendMessageW(Item(kCombo), CB_SETCURSEL, 2, 0);
    Notify(kCombo, CBN_SELCHANGE);
    EXPECT_EQ(dialog.GetCurSel(kCombo), 2);
    SendMessageW(Item(kList), LB_SETCURSEL, 1, 0);
    Notify(kList, LBN_SELCHANGE);
    EXPECT_EQ(dialog.GetCurSel(kList), 1);
    EXPECT_EQ(dialog.events, (std::vector<std::string>{"edit 1234", "combo Gamma", "list 1"}));

    // The program's own changes show without being reported back as the user's.
    dialog.SetText(kEdit, "77");
    window.FlushState();
    EXPECT_EQ(Text(Item(kEdit)), "77");
    // Writing the native text raises a change notification too, so the host has to tell its own
    // writes from typing; a mix-up would add a fourth event.
    EXPECT_EQ(dialog.events.size(), 3u);
}

TEST_F(NotificationRouting, LettersTypedIntoAComboBoxStayAndTheFoundRestIsSelected) {
    HWND combo = Item(kCombo);
    // The typed letters live in the combo box's own child edit control, so that is the window to
    // write to.
    HWND field = FindWindowExW(combo, nullptr, L"Edit", nullptr);
    ASSERT_NE(field, nullptr);
    SetWindowTextW(field, L"ga");
    Notify(kCombo, CBN_EDITCHANGE);
    EXPECT_EQ(dialog.GetCurSel(kCombo), 2);
    EXPECT_EQ(Text(combo), "Gamma");
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(combo, CB_GETEDITSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    // The two typed letters lie before the selection and "mma", positions 2 to 5, lies inside it,
    // so the next key typed replaces the completion and keeps the letters.
    EXPECT_EQ(start, 2u);
    EXPECT_EQ(end, 5u);
}

TEST_F(NotificationRouting, ASpinnerListStepsItsTopRowAndTheDialogDecides) {
    HWND spinner = Item(kSpinner);
    SendMessageW(spinner, WM_KEYDOWN, VK_DOWN, 0);
    SendMessageW(spinner, WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(dialog.GetTopIndex(kSpinner), 2);
    // The dialog's row and the native list's must agree after each step, here 0 to 1 to 2.
    EXPECT_EQ(SendMessageW(spinner, LB_GETTOPINDEX, 0, 0), 2);
    SendMessageW(spinner, WM_KEYDOWN, VK_UP, 0);
    EXPECT_EQ(dialog.GetTopIndex(kSpinner), 1);
    // Its scroll bar's arrows move the list itself; the new top row is reported.
    SendMessageW(spinner, WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(dialog.GetTopIndex(kSpinner), 2);
    // Nothing above the first row.
    dialog.SetTopIndex(kSpinner, 0);
    // Brings the native list back to row 0 as well, so that the key press below starts from the
    // top in both.
    window.FlushState();
    SendMessageW(spinner, WM_KEYDOWN, VK_UP, 0);
    EXPECT_EQ(dialog.GetTopIndex(kSpinner), 0);
    // Two steps down, one up and one by the scroll bar give 1, 2, 1, 2. Neither the program's
    // reset to 0 nor the key press that moves nothing is reported.
    EXPECT_EQ(dialog.events,
              (std::vector<std::string>{"spinner 1", "spinner 2", "spinner 1", "spinner 2"}));
}

TEST_F(NotificationRouting, PaintHookColoursTheLabelAndItsClicksArrive) {
    HDC dc = GetDC(hwnd);
    const auto brush = SendMessageW(hwnd, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                    reinterpret_cast<LPARAM>(Item(kLink)));
    // A transparent label needs the hollow brush, as a solid one would paint over the dialog's
    // background.
    EXPECT_EQ(reinterpret_cast<HGDIOBJ>(brush), GetStockObject(NULL_BRUSH));
    // Windows colour values keep blue in the high byte, so this is pure blue.
    EXPECT_EQ(GetTextColor(dc), 0x00FF0000u);
    EXPECT_EQ(GetBkMode(dc), TRANSPARENT);
    ReleaseDC(hwnd, dc);
    // Underlined whichever way the control picks its font.
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(Item(kLink), WM_GETFONT, 0, 0)), sizeof font,
               &font);
    EXPECT_TRUE(font.lfUnderline);
    // The hook asked for clicks: the control now reports them.
    EXPECT_NE(GetWindowLongPtrW(Item(kLink), GWL_STYLE) & SS_NOTIFY, 0);
    Notify(kLink, STN_CLICKED);
    EXPECT_EQ(dialog.events, (std::vector<std::string>{"link"}));
}

TEST_F(NotificationRouting, OkExchangesAndEndsEscapeCancels) {
    SendMessageW(Item(kRadioA), BM_CLICK, 0, 0);
    SendMessageW(Item(kIdOk), BM_CLICK, 0, 0);
    EXPECT_TRUE(dialog.IsEnded());
    EXPECT_EQ(dialog.Result(), kIdOk);
    // Clicking A changed just the control; the field follows when OK runs the exchange, and A is
    // index 0.
    EXPECT_EQ(dialog.radio, 0);

    // The first dialog has ended, so cancelling needs a fresh dialog and window.
    RoutingDialog second;
    DialogWindow other(second, nullptr);
    HWND secondHwnd = other.Create();
    ASSERT_NE(secondHwnd, nullptr);
    // Escape comes as IDCANCEL from the dialog itself.
    SendMessageW(secondHwnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0);
    EXPECT_TRUE(second.IsEnded());
    EXPECT_EQ(second.Result(), kIdCancel);
    EXPECT_EQ(second.radio, 1);
}

}  // namespace
}  // namespace vextor::fw::win32
