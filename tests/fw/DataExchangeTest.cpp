/*
 * Checks how a dialog moves values between its controls and its members, and how that exchange
 * decides whether OK may close it. FormDialog starts with known member values; OnInitDialog loads
 * them into the controls, and UpdateData(true) or a click on OK saves them back. Tests act as the
 * program through SetCheck and SetText, or as the user through the User calls, which also notify.
 * Message boxes land in the fixture's headless host, where the tests count and read them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fw/Dialog.h"
#include "fw/HeadlessUiHost.h"
#include "fw/UiHost.h"

namespace vextor::fw {
namespace {

// Two radio groups (the first starts without kGroup), a check box, an integer and a text field.
enum : int { kA = 20, kB, kC, kD, kE, kCheck = 30, kNumber = 31, kName = 32, kNote = 33 };

// The order of the controls matters here: the group box bounds the first radio group from above,
// kD's kGroup style starts the second, and the check box ends it. Moving a row can change what the
// radio tests see.
const DialogTemplate& FormTemplate() {
    static const DialogTemplate t{
        901,
        "Form",
        {0, 0, 100, 100},
        false,
        false,
        "MS Sans Serif",
        8,
        {{ControlKind::DefPushButton, kIdOk, "Modify", {0, 0, 50, 14}, kGroup},
         {ControlKind::PushButton, kIdCancel, "Cancel", {0, 0, 50, 14}},
         {ControlKind::GroupBox, kIdStatic, "Group", {0, 0, 90, 40}},
         {ControlKind::RadioButton, kA, "A", {0, 0, 20, 10}},
         {ControlKind::RadioButton, kB, "B", {0, 0, 20, 10}},
         {ControlKind::RadioButton, kC, "C", {0, 0, 20, 10}},
         {ControlKind::RadioButton, kD, "D", {0, 0, 20, 10}, kGroup},
         {ControlKind::RadioButton, kE, "E", {0, 0, 20, 10}},
         {ControlKind::CheckBox, kCheck, "Check", {0, 0, 40, 10}},
         {ControlKind::Edit, kNumber, "", {0, 0, 40, 12}, kNumber},
         {ControlKind::Edit, kName, "", {0, 0, 40, 12}},
         {ControlKind::CheckBox, kNote, "Disabled", {0, 0, 40, 10}, kDisabled}}};
    return t;
}

class FormDialog : public Dialog {
public:
    FormDialog() : Dialog(FormTemplate()) {
        // Each click records the state the button has when its handler runs, which shows whether
        // the button changed before or after the notification.
        OnClicked(kCheck, [this] { clicksSaw.push_back(GetCheck(kCheck)); });
        OnClicked(kE, [this] { clicksSaw.push_back(GetCheck(kE)); });
    }
    // One function serves both directions, load and save. Its order is also the order of failure:
    // number comes before name, so a bad number leaves name untouched, and the length check on
    // name follows the transfer of name.
    void DoDataExchange(DataExchange& dx) override {
        DDX_Radio(dx, kA, first);
        DDX_Radio(dx, kD, second);
        DDX_Check(dx, kCheck, checked);
        DDX_Text(dx, kNumber, number);
        DDX_Text(dx, kName, name);
        DDV_MaxChars(dx, kName, name, 8);
    }
    // The radio members hold an index within their group, not a control identifier: 1 checks kB
    // and -1 checks none. The 7 and "park" are what tests look for when a member must not have
    // changed.
    std::int32_t first = 1, second = -1, checked = 0, number = 7;
    std::string name = "park";
    std::vector<int> clicksSaw;
};

class DataExchangeTest : public ::testing::Test {
protected:
    // SetUi returns the host it replaces; TearDown puts that one back so that no later test
    // reaches this fixture's destroyed host.
    void SetUp() override { m_previous = SetUi(&host); }
    void TearDown() override { SetUi(m_previous); }
    // The states come back in the order kA to kE, so the first three entries are one group and the
    // last two the other.
    std::vector<int> Checks(const Dialog& dlg) {
        std::vector<int> checks;
        for (int id : {kA, kB, kC, kD, kE}) {
            checks.push_back(dlg.GetCheck(id));
        }
        return checks;
    }
    HeadlessUiHost host{true};

private:
    UiHost* m_previous = nullptr;
};

TEST_F(DataExchangeTest, RadioGroupsLoadAndSaveTheCheckedIndex) {
    FormDialog dlg;
    dlg.OnInitDialog();
    EXPECT_EQ(Checks(dlg), (std::vector<int>{0, 1, 0, 0, 0}));
    EXPECT_EQ(dlg.GetText(kNumber), "7");
    EXPECT_EQ(dlg.Control(kName).textLimit, 8);

    // SetCheck changes just the one button, so kB must be cleared by hand before kC is set. kC is
    // then index 2 of its group, and kE is index 1 because counting restarts at kD.
    dlg.SetCheck(kB, 0);
    dlg.SetCheck(kC, 1);
    dlg.SetCheck(kE, 1);
    ASSERT_TRUE(dlg.UpdateData(true));
    EXPECT_EQ(dlg.first, 2);
    EXPECT_EQ(dlg.second, 1);

    dlg.SetCheck(kC, 0);
    ASSERT_TRUE(dlg.UpdateData(true));
    EXPECT_EQ(dlg.first, -1);  // none checked

    // Now the load direction: -1 clears the whole first group, and 0 checks kD and clears kE,
    // which was still checked.
    dlg.first = -1;
    dlg.second = 0;
    dlg.UpdateData(false);
    EXPECT_EQ(Checks(dlg), (std::vector<int>{0, 0, 0, 1, 0}));
}

struct IntegerCase {
    const char* text;
    bool accepted;
    std::int32_t value;  // the member afterwards
};

TEST_F(DataExchangeTest, IntegerFieldsTakeOnlyIntegersAndKeepTheMemberOtherwise) {
    // Surrounding blanks and one sign are accepted; anything left after the number refuses the
    // field. Values one past the 32-bit range are refused, not clamped. The lowest value is
    // written as a subtraction because 2147483648 does not fit in an int. Refused rows expect 7,
    // the member's starting value.
    const IntegerCase cases[] = {
        {"42", true, 42},
        {"  -17 ", true, -17},
        {"+5", true, 5},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, -2147483647 - 1},
        {"", false, 7},
        {"abc", false, 7},
        {"12x", false, 7},
        {"1 2", false, 7},
        {"+-3", false, 7},
        {"3.5", false, 7},
        {"2147483648", false, 7},
        {"99999999999999999999999", false, 7},
    };
    for (const IntegerCase& c : cases) {
        // A new dialog for each case puts number back to 7 and name back to "park", so one case
        // can't hide the result of another.
        FormDialog dlg;
        dlg.OnInitDialog();
        dlg.SetText(kNumber, c.text);
        dlg.SetText(kName, "renamed");
        host.ClearBoxes();
        EXPECT_EQ(dlg.UpdateData(true), c.accepted) << '"' << c.text << '"';
        EXPECT_EQ(dlg.number, c.value) << '"' << c.text << '"';
        if (c.accepted) {
            EXPECT_TRUE(host.Boxes().empty());
            EXPECT_EQ(dlg.name, "renamed");
        } else {
            // This one must be an ASSERT, since the lines after it index the first box.
            ASSERT_EQ(host.Boxes().size(), 1u) << '"' << c.text << '"';
            EXPECT_EQ(host.Boxes()[0].caption, "Vextor Trainer");
            EXPECT_EQ(host.Boxes()[0].icon, MsgIcon::Exclamation);
            EXPECT_NE(host.Boxes()[0].text.find("integer"), std::string::npos);
            // The exchange stops at the bad field: later members keep their values.
            EXPECT_EQ(dlg.name, "park");
        }
    }
    FormDialog dlg;
    dlg.OnInitDialog();
    dlg.SetText(kNumber, "abc");
    host.ClearBoxes();
    dlg.UpdateData(true);
    EXPECT_EQ(host.Boxes().at(0).text, "Please enter an integer.");
}

// The text is 12 characters against a limit of 8. SetText lets it into the control, so the check
// during the save is what refuses it.
TEST_F(DataExchangeTest, TextLongerThanItsLimitFailsTheExchange) {
    FormDialog dlg;
    dlg.OnInitDialog();
    dlg.SetText(kName, "far too long");
    EXPECT_FALSE(dlg.UpdateData(true));
    ASSERT_EQ(host.Boxes().size(), 1u);
    EXPECT_NE(host.Boxes()[0].text.find("8 characters"), std::string::npos);
}

TEST_F(DataExchangeTest, OkExchangesAndEndsButAFailedExchangeKeepsTheDialogOpen) {
    FormDialog dlg;
    dlg.OnInitDialog();
    dlg.UserEditedText(kNumber, "x1");
    dlg.UserClicked(kIdOk);
    EXPECT_FALSE(dlg.IsEnded());
    EXPECT_EQ(host.Boxes().size(), 1u);

    // The same dialog recovers: once the field holds a valid number, a second OK saves it and
    // closes.
    dlg.UserEditedText(kNumber, "31");
    dlg.UserClicked(kIdOk);
    EXPECT_TRUE(dlg.IsEnded());
    EXPECT_EQ(dlg.Result(), kIdOk);
    EXPECT_EQ(dlg.number, 31);
}

// Both a text field and a check box are changed, and neither change reaches its member.
TEST_F(DataExchangeTest, CancelEndsWithoutExchanging) {
    FormDialog dlg;
    dlg.OnInitDialog();
    dlg.UserEditedText(kNumber, "99");
    dlg.UserClicked(kCheck);
    dlg.UserClicked(kIdCancel);
    EXPECT_TRUE(dlg.IsEnded());
    EXPECT_EQ(dlg.Result(), kIdCancel);
    EXPECT_EQ(dlg.number, 7);
    EXPECT_EQ(dlg.checked, 0);
    EXPECT_TRUE(host.Boxes().empty());
}

TEST_F(DataExchangeTest, AutomaticButtonsChangeBeforeTheirNotification) {
    FormDialog dlg;
    dlg.OnInitDialog();
    dlg.UserClicked(kC);
    EXPECT_EQ(Checks(dlg), (std::vector<int>{0, 0, 1, 0, 0}));
    dlg.UserClicked(kE);  // the other group is left alone
    EXPECT_EQ(Checks(dlg), (std::vector<int>{0, 0, 1, 0, 1}));
    // The second click on kA leaves it checked, where the check box further down flips on each
    // click.
    dlg.UserClicked(kA);
    dlg.UserClicked(kA);  // a checked radio button stays checked
    EXPECT_EQ(Checks(dlg), (std::vector<int>{1, 0, 0, 0, 1}));
    dlg.UserClicked(kCheck);
    dlg.UserClicked(kCheck);
    EXPECT_EQ(dlg.clicksSaw, (std::vector<int>{1, 1, 0}));  // kE, then kCheck twice
    dlg.UserClicked(kNote);                                 // disabled from the template
    EXPECT_EQ(dlg.GetCheck(kNote), 0);
    EXPECT_FALSE(dlg.IsEnded());
}

// Groups are read straight from the template's controls, with no OnInitDialog before. kB's group
// reaches back to kA although kA has no kGroup, as the group box above it is not a radio button.
// RadioGroupFrom is given the first button, RadioGroupOf any member.
TEST_F(DataExchangeTest, RadioGroupsEndAtTheNextGroupOrNonRadioControl) {
    FormDialog dlg;
    EXPECT_EQ(dlg.RadioGroupOf(kB), (std::vector<int>{kA, kB, kC}));
    EXPECT_EQ(dlg.RadioGroupOf(kE), (std::vector<int>{kD, kE}));
    EXPECT_EQ(dlg.RadioGroupFrom(kD), (std::vector<int>{kD, kE}));
    EXPECT_TRUE(dlg.RadioGroupOf(kCheck).empty());
}

// Counts calls to the override, then lets the base class do the exchange, so a test can tell that
// a click on OK arrives here exactly once.
class ScriptedDialog : public FormDialog {
public:
    void OnOK() override {
        ++okCalls;
        FormDialog::OnOK();
    }
    int okCalls = 0;
};

TEST_F(DataExchangeTest, HeadlessRunsInitialiseThenPlayTheScriptOrCancel) {
    ScriptedDialog dlg;
    bool modalDuringScript = false;
    std::string numberSeen;
    // The script runs inside DoModal, after initialisation, which is why it can already read "7"
    // from the number field.
    host.QueueDialogScript([&](Dialog& d) {
        modalDuringScript = IsModalLoopActive();
        numberSeen = d.GetText(kNumber);
        d.UserEditedText(kNumber, "12");
        d.UserClicked(kIdOk);
        return 99;  // not used: the click ended the dialog
    });
    EXPECT_EQ(dlg.DoModal(), kIdOk);
    EXPECT_TRUE(modalDuringScript);
    EXPECT_FALSE(IsModalLoopActive());
    EXPECT_EQ(numberSeen, "7");
    EXPECT_EQ(dlg.number, 12);
    EXPECT_EQ(dlg.okCalls, 1);

    // This script leaves the dialog open, so its return value becomes the result. The same dialog
    // object is shown again, so the earlier end must not carry over.
    host.QueueDialogScript([](Dialog&) { return 5; });
    EXPECT_EQ(dlg.DoModal(), 5);

    // With no script left the host cancels instead of waiting, and the run still counts as the
    // third dialog.
    EXPECT_EQ(dlg.DoModal(), kIdCancel);  // nothing queued
    EXPECT_EQ(host.DialogsRun(), 3u);
}

}  // namespace
}  // namespace vextor::fw
