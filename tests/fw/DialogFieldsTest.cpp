/*
 * Checks the layer that lets a dialog be filled in by field names and text values. DialogFields
 * lists a dialog's fields with their names, choices and current values; CheckField turns a name
 * and a value into a FieldChange or an error text; ApplyFieldChange carries the change out on the
 * dialog. The button helpers find what to press afterwards. The fixture installs a headless host
 * before it initialises the dialog, so a message box would be recorded there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fw/DialogFields.h"
#include "fw/HeadlessUiHost.h"
#include "fw/UiHost.h"

namespace vextor::fw {
namespace {

// The numbering runs on from 10, so kUnlabelled is 20. The tests spell out "#10" and "#20", which
// must follow if an entry is added or moved.
enum : int {
    kName = 10,
    kCount,
    kHappy,
    kSlow,
    kFast,
    kFaster,
    kColour,
    kSize,
    kPick,
    kLocked,
    kUnlabelled,
};

// One control of every kind, each labelled as the option dialogs label theirs.
const DialogTemplate& FixtureTemplate() {
    // The order is part of the fixture, since a field without its own caption takes its name from
    // the text just before it. kUnlabelled follows a check box instead of a label, which leaves it
    // without a name. The line break in "Guest\ncount" and the ampersand in "Make &Happy" are
    // there to be cleaned out of the names.
    static const DialogTemplate t{500,
                                  "Fixture Options",
                                  {0, 0, 200, 200},
                                  false,
                                  false,
                                  "MS Sans Serif",
                                  8,
                                  {
                                      {ControlKind::Label, kIdStatic, "Name:", {}},
                                      {ControlKind::Edit, kName, "", {}},
                                      {ControlKind::Label, kIdStatic, "Guest\ncount", {}},
                                      {ControlKind::Edit, kCount, "", {}, kNumber},
                                      {ControlKind::CheckBox, kHappy, "Make &Happy", {}},
                                      {ControlKind::GroupBox, kIdStatic, "Speed", {}},
                                      {ControlKind::RadioButton, kSlow, "Slow", {}, kGroup},
                                      {ControlKind::RadioButton, kFast, "Fast", {}},
                                      {ControlKind::RadioButton, kFaster, "Faster", {}},
                                      {ControlKind::Label, kIdStatic, "Colour", {}},
                                      {ControlKind::ComboBox, kColour, "", {}},
                                      {ControlKind::Label, kIdStatic, "Size", {}},
                                      {ControlKind::SpinnerList, kSize, "", {}},
                                      {ControlKind::Label, kIdStatic, "Pick one", {}},
                                      {ControlKind::ListBox, kPick, "", {}},
                                      {ControlKind::CheckBox, kLocked, "Locked", {}, kDisabled},
                                      {ControlKind::Edit, kUnlabelled, "", {}},
                                      {ControlKind::DefPushButton, kIdOk, "Modify", {}},
                                      {ControlKind::PushButton, kIdCancel, "Cancel", {}},
                                  }};
    return t;
}

class FixtureDialog : public Dialog {
public:
    FixtureDialog() : Dialog(FixtureTemplate()) {
        // Only these two buttons count their clicks, to show that a change goes through the
        // notification and does not just set the state.
        OnClicked(kHappy, [this] { ++happyClicks; });
        OnClicked(kFast, [this] { ++fastClicks; });
    }
    bool OnInitDialog() override {
        Dialog::OnInitDialog();
        // A limit of 5 lets "Ann" through and refuses "Annabel", which has 7 characters.
        SetTextLimit(kName, 5);
        for (const char* c : {"Red", "Green", "Blue"}) {
            AddString(kColour, c);
        }
        // Row i holds the text i + 1, so "7" is row 6 and "10" is row 9. Having both "1" and "10"
        // makes exact and prefix matches differ.
        for (int i = 1; i <= 10; ++i) {
            AddString(kSize, std::to_string(i));
        }
        for (const char* p : {"Alpha", "Beta"}) {
            AddString(kPick, p);
        }
        // Checks the first button directly, so the group has a value from the start and no click
        // is counted.
        SetCheck(kSlow, 1);
        return true;
    }
    int happyClicks = 0;
    int fastClicks = 0;
};

class DialogFieldsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The host is in place before the dialog is initialised and is taken out again in
        // TearDown. Each test gets its own fixture object, so changes to the dialog don't leak
        // between tests.
        previous = SetUi(&ui);
        dialog.OnInitDialog();
    }
    void TearDown() override { SetUi(previous); }
    HeadlessUiHost ui{true};
    UiHost* previous = nullptr;
    FixtureDialog dialog;
};

TEST_F(DialogFieldsTest, FieldsAreNamedByTheirCaptionOrTheTextBeforeThem) {
    using Kind = DialogField::Kind;
    struct Expected {
        const char* name;
        Kind kind;
        std::vector<std::string> choices;
        const char* value;
    };
    // Fields come in template order, with the group "Speed" listed before its own buttons. The
    // group's value is the caption of the checked button, while each button reports on or off. A
    // spinner shows its top row, hence "1"; the combo and the list have no selection yet and show
    // an empty value.
    const Expected expected[] = {
        {"Name:", Kind::Edit, {}, ""},
        {"Guest count", Kind::Edit, {}, ""},
        {"Make Happy", Kind::CheckBox, {"on", "off"}, "off"},
        {"Speed", Kind::RadioGroup, {"Slow", "Fast", "Faster"}, "Slow"},
        {"Slow", Kind::RadioButton, {"on"}, "on"},
        {"Fast", Kind::RadioButton, {"on"}, "off"},
        {"Faster", Kind::RadioButton, {"on"}, "off"},
        {"Colour", Kind::ComboBox, {"Red", "Green", "Blue"}, ""},
        {"Size", Kind::SpinnerList, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}, "1"},
        {"Pick one", Kind::ListBox, {"Alpha", "Beta"}, ""},
        {"Locked", Kind::CheckBox, {"on", "off"}, "off"},
        {"#20", Kind::Edit, {}, ""},
    };
    const std::vector<DialogField> fields = DialogFields(dialog);
    // The counts must agree before the loop, which indexes both lists with the same number.
    ASSERT_EQ(fields.size(), std::size(expected));
    for (std::size_t i = 0; i < fields.size(); ++i) {
        EXPECT_EQ(fields[i].name, expected[i].name) << i;
        EXPECT_EQ(fields[i].kind, expected[i].kind) << expected[i].name;
        EXPECT_EQ(fields[i].choices, expected[i].choices) << expected[i].name;
        EXPECT_EQ(fields[i].value, expected[i].value) << expected[i].name;
    }
    // Index 0 is the name field with its limit, 1 the count with its digits-only style, and 10 the
    // check box disabled in the template.
    EXPECT_EQ(fields[0].textLimit, 5);
    EXPECT_TRUE(fields[1].digitsOnly);
    EXPECT_FALSE(fields[10].enabled);
}

TEST_F(DialogFieldsTest, NamesAndValuesAreCheckedAgainstTheControls) {
    using Action = FieldChange::Action;
    // A row with kIdStatic expects a refusal; then only errorHas is compared and the action and
    // number are fillers. Otherwise number depends on the action: the new state for Check, the row
    // for Select, the top row for Scroll.
    struct Case {
        const char* name;
        const char* value;
        int id;  // kIdStatic: refused
        Action action;
        int number;
        const char* errorHas;
    };
    // An exact match beats a prefix, and a prefix must be unique. "Fast" names one button although
    // it also begins "Faster", while the value "fa" and the name "F" each fit both and are
    // refused. In the same way "1" picks row 0 of the sizes although "10" begins with it too.
    // Errors list the choices, but for the sizes they give just the range.
    const Case cases[] = {
        {"Name", "Ann", kName, Action::Text, 0, ""},
        {"name:", "Ann", kName, Action::Text, 0, ""},  // case, colon
        {"#10", "Ann", kName, Action::Text, 0, ""},    // identifier
        {"Name", "Annabel", kIdStatic, Action::Text, 0, "at most 5 characters"},
        {"Guest count", "150", kCount, Action::Text, 0, ""},
        {"guest", "150", kCount, Action::Text, 0, ""},  // the only name it begins
        {"Guest count", "15x", kIdStatic, Action::Text, 0, "it takes digits"},
        {"Make Happy", "on", kHappy, Action::Check, 1, ""},
        {"make happy", "OFF", kHappy, Action::Check, 0, ""},
        {"Make Happy", "maybe", kIdStatic, Action::Check, 0, "on or off"},
        {"Speed", "faster", kFaster, Action::Click, 0, ""},
        {"Speed", "sl", kSlow, Action::Click, 0, ""},  // a choice by its first letters
        {"Speed", "fa", kIdStatic, Action::Click, 0, "begins more than one"},
        {"Speed", "Warp", kIdStatic, Action::Click, 0, "\"Slow\", \"Fast\", \"Faster\""},
        {"Fast", "on", kFast, Action::Click, 1, ""},  // a button on its own
        {"Fast", "off", kIdStatic, Action::Click, 0, "it takes on"},
        {"Colour", "gr", kColour, Action::Select, 1, ""},
        {"Colour", "Purple", kIdStatic, Action::Select, 0, "\"Red\", \"Green\", \"Blue\""},
        {"Size", "10", kSize, Action::Scroll, 9, ""},  // exact before prefix ("1")
        {"Size", "1", kSize, Action::Scroll, 0, ""},
        {"Size", "11", kIdStatic, Action::Scroll, 0, "from \"1\" to \"10\""},
        {"Pick one", "beta", kPick, Action::Select, 1, ""},
        {"Nothing", "1", kIdStatic, Action::Text, 0, "no field \"Nothing\"; the fields are"},
        {"F", "on", kIdStatic, Action::Text, 0, "more than one field"},  // Fast, Faster
    };
    // One reading of the fields serves all the cases, because CheckField works on this list and is
    // never handed the dialog.
    const std::vector<DialogField> fields = DialogFields(dialog);
    for (const Case& c : cases) {
        FieldCheck check = CheckField(fields, c.name, c.value);
        const std::string label = std::string(c.name) + "=" + c.value;
        if (c.id == kIdStatic) {
            // A refusal carries an error and no change, so there is nothing further to compare for
            // this row.
            EXPECT_FALSE(check.change.has_value()) << label;
            EXPECT_NE(check.error.find(c.errorHas), std::string::npos)
                << label << ": " << check.error;
            continue;
        }
        ASSERT_TRUE(check.change.has_value()) << label << ": " << check.error;
        EXPECT_EQ(check.change->id, c.id) << label;
        EXPECT_EQ(check.change->action, c.action) << label;
        EXPECT_EQ(check.change->number, c.number) << label;
    }
}

TEST_F(DialogFieldsTest, ChangesActAsTheUserWouldAndRespectDisabledControls) {
    // Runs both steps for one field and returns an empty string on success or the error of the
    // second step. The fields are read anew on each call because earlier changes alter their
    // values.
    auto apply = [&](const char* name, const char* value) {
        FieldCheck check = CheckField(DialogFields(dialog), name, value);
        EXPECT_TRUE(check.change.has_value()) << check.error;
        std::string error;
        const bool ok = check.change && ApplyFieldChange(dialog, *check.change, &error);
        return ok ? std::string() : error;
    };
    EXPECT_EQ(apply("Make Happy", "on"), "");
    EXPECT_EQ(apply("Make Happy", "on"), "");  // already on: no second click
    EXPECT_EQ(dialog.GetCheck(kHappy), 1);
    EXPECT_EQ(dialog.happyClicks, 1);
    // The change is asked of the group but arrives as a click on kFast, which runs its handler and
    // clears kSlow as a user's click would.
    EXPECT_EQ(apply("Speed", "fast"), "");
    EXPECT_EQ(dialog.fastClicks, 1);
    EXPECT_EQ(dialog.GetCheck(kSlow), 0);
    EXPECT_EQ(dialog.GetCheck(kFast), 1);
    EXPECT_EQ(apply("Colour", "blue"), "");
    EXPECT_EQ(dialog.GetText(kColour), "Blue");
    // The spinner is moved to the row that holds "7", so what is read back is a top index of 6,
    // not a selection.
    EXPECT_EQ(apply("Size", "7"), "");
    EXPECT_EQ(dialog.GetTopIndex(kSize), 6);
    EXPECT_EQ(apply("Pick one", "alpha"), "");
    EXPECT_EQ(dialog.GetCurSel(kPick), 0);
    EXPECT_EQ(apply("Name", "Bo"), "");
    EXPECT_EQ(dialog.GetText(kName), "Bo");
    // The value itself passes CheckField, as the helper expects; the disabled state is met only
    // when the change is applied, and the box stays unchecked.
    EXPECT_EQ(apply("Locked", "on"), "\"Locked\" is disabled now");
    EXPECT_EQ(dialog.GetCheck(kLocked), 0);
    // The refusal above came back as text, without a message box.
    EXPECT_TRUE(ui.Boxes().empty());
}

TEST(DialogFieldsRowsTest, ButtonsThatRowsShareAreReachedThroughTheirRow) {
    static const DialogTemplate rows{503,
                                     "Rows",
                                     {},
                                     false,
                                     false,
                                     "MS Sans Serif",
                                     8,
                                     {{ControlKind::Label, kIdStatic, "Front", {}},
                                      {ControlKind::RadioButton, 30, "Open", {}, kGroup},
                                      {ControlKind::RadioButton, 31, "Shut", {}},
                                      {ControlKind::Label, kIdStatic, "Back", {}},
                                      {ControlKind::RadioButton, 32, "Open", {}, kGroup},
                                      {ControlKind::RadioButton, 33, "Shut", {}},
                                      {ControlKind::RadioButton, 34, "Ajar", {}}}};
    // The captions and groups come from the template, so this dialog needs no OnInitDialog.
    Dialog dialog(rows);
    std::vector<std::string> names;
    for (const DialogField& f : DialogFields(dialog)) {
        names.push_back(f.name);
    }
    // "Open" and "Shut" occur in both rows and would be ambiguous as names, so they are not
    // listed. "Ajar" occurs once and stays a field of its own beside its row "Back".
    EXPECT_EQ(names, (std::vector<std::string>{"Front", "Back", "Ajar"}));
    // The row decides between the two buttons captioned "Shut": 33 belongs to "Back", 31 to
    // "Front".
    FieldCheck back = CheckField(DialogFields(dialog), "back", "shut");
    ASSERT_TRUE(back.change.has_value()) << back.error;
    EXPECT_EQ(back.change->id, 33);
    // A shared caption is refused as an unknown name, not as one that fits several fields.
    EXPECT_NE(CheckField(DialogFields(dialog), "Open", "on").error.find("no field \"Open\""),
              std::string::npos);
}

TEST_F(DialogFieldsTest, ButtonsAreFoundByCaptionAndTheDefaultIsModify) {
    // Checked with ASSERT first, since the lines below dereference the result.
    ASSERT_TRUE(DefaultButton(dialog).has_value());
    EXPECT_EQ(DefaultButton(dialog)->id, kIdOk);
    EXPECT_EQ(DefaultButton(dialog)->caption, "Modify");
    // Captions match without regard to case, and "#1" finds the OK button by its identifier,
    // whatever its caption says.
    ASSERT_TRUE(FindButton(dialog, "cancel").has_value());
    EXPECT_EQ(FindButton(dialog, "cancel")->id, kIdCancel);
    EXPECT_EQ(FindButton(dialog, "#1")->id, kIdOk);
    EXPECT_FALSE(FindButton(dialog, "Apply").has_value());

    // Without a default push button the OK identifier is the default; without either, none.
    static const DialogTemplate plain{
        501,  "Plain",         {}, true,
        true, "MS Sans Serif", 8,  {{ControlKind::PushButton, kIdOk, "OK", {}}}};
    static const DialogTemplate none{
        502, "None", {}, true, true, "MS Sans Serif", 8, {{ControlKind::PushButton, 7, "Go", {}}}};
    // `plain` has only an ordinary push button, chosen for its OK identifier. In `none` the sole
    // button has identifier 7, and being the only button is not enough to make it the default.
    Dialog plainDialog(plain);
    Dialog noneDialog(none);
    EXPECT_EQ(DefaultButton(plainDialog)->caption, "OK");
    EXPECT_FALSE(DefaultButton(noneDialog).has_value());
}

}  // namespace
}  // namespace vextor::fw
