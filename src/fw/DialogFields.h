#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fw/Dialog.h"

namespace vextor::fw {

// A dialog's controls as named fields, for reaching them without the screen (the command line,
// scripts). A field's name is its own caption (check boxes) or the static text or group box
// that stands before it in the template's order, which is its tab order; every field is also
// reachable as "#<identifier>". Radio buttons form one field per group, whose choices are the
// buttons' captions; each button whose caption no other button of the dialog has is also a
// field of its own that takes "on".
struct DialogField {
    enum class Kind { CheckBox, RadioGroup, RadioButton, Edit, ComboBox, ListBox, SpinnerList };
    std::string name;
    Kind kind = Kind::Edit;
    std::vector<int> ids;  // the control, or a radio group's buttons in order
    std::vector<std::string> choices;
    std::string value;  // now: "on"/"off", the checked button's caption, the text or the row
    bool enabled = true;
    int textLimit = 0;  // edit fields: most characters, 0 = no limit
    bool digitsOnly = false;
};

const char* FieldKindName(DialogField::Kind kind);

// The fields of the dialog as its controls stand now.
std::vector<DialogField> DialogFields(const Dialog& dialog);

// The push buttons: identifier and caption (without '&').
struct DialogButton {
    int id;
    std::string caption;
    bool isDefault;
};
std::vector<DialogButton> DialogButtons(const Dialog& dialog);
// The button pressed when none is named: the default push button, else the one with the OK
// identifier; nothing when the template has neither.
std::optional<DialogButton> DefaultButton(const Dialog& dialog);
// A button by caption (letter case, '&' and a trailing "..." ignored) or "#<identifier>".
std::optional<DialogButton> FindButton(const Dialog& dialog, std::string_view caption);
std::optional<DialogButton> FindButton(const std::vector<DialogButton>& buttons,
                                       std::string_view caption);

// What one "NAME=VALUE" does to a dialog, once checked against the fields.
struct FieldChange {
    std::string name;  // as asked
    int id = kIdStatic;
    enum class Action { Check, Click, Text, Select, Scroll } action = Action::Text;
    int number = 0;  // Check: 0 or 1; Select/Scroll: the row
    std::string text;
};

// Finds the field and checks the value against it; the error names the allowed names or
// values. Nothing is changed.
struct FieldCheck {
    std::optional<FieldChange> change;
    std::string error;
};
FieldCheck CheckField(const std::vector<DialogField>& fields, std::string_view name,
                      std::string_view value);

// Makes the change as the user would on the screen (a click, typed text, a chosen row, the
// spinner's arrows), so the dialog's own notifications run. False with a reason when the
// control is disabled now.
bool ApplyFieldChange(Dialog& dialog, const FieldChange& change, std::string* error);

}  // namespace vextor::fw
