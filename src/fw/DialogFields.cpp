/*
 * Turns a dialog's live control state into a flat list of named fields, and turns a name and value
 * given as text back into a user action. DialogFields takes the snapshot by walking the template;
 * CheckField matches a name and value against it and yields either a FieldChange or an error text;
 * ApplyFieldChange then replays the change through the dialog's User... methods. Names, captions
 * and choices are all compared in folded form, so fields, buttons and values share one leniency. A
 * snapshot may be out of date when its change is applied, so the last step looks at the control
 * again.
 */
#include "fw/DialogFields.h"

#include <algorithm>
#include <cctype>

#include "fw/MenuPath.h"

namespace vextor::fw {

namespace {

using Kind = DialogField::Kind;

// The cast matters: std::tolower is undefined for negative values, which bytes above 127 are
// wherever char is signed.
char Lower(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// Caption text in one line: '&' taken out, runs of white space made one space.
std::string OneLine(std::string_view text) {
    std::string plain = PlainCaption(text);
    std::string out;
    // White space is only remembered here and written before the next visible character, so none
    // is left at either end: " Bet \n size " gives "Bet size".
    bool space = false;
    for (char c : plain) {
        if (std::isspace(static_cast<unsigned char>(c))) {
            space = true;
            continue;
        }
        if (space && !out.empty()) {
            out += ' ';
        }
        space = false;
        out += c;
    }
    return out;
}

// How names and choices are compared: one line, lower case, without a trailing ':' or "...".
std::string Folded(std::string_view text) {
    std::string s = OneLine(text);
    // Each pass cuts one ending and the spaces it bares, so mixed endings go too: "Speed: ..."
    // becomes "Speed: ", "Speed:", then "Speed". A pass that finds no ending stops the loop. Text
    // made only of such endings folds to an empty string, which callers must allow for.
    for (;;) {
        if (!s.empty() && s.back() == ':') {
            s.pop_back();
        } else if (s.size() >= 3 && s.compare(s.size() - 3, 3, "...") == 0) {
            s.resize(s.size() - 3);
        } else {
            break;
        }
        while (!s.empty() && s.back() == ' ') {
            s.pop_back();
        }
    }
    for (char& c : s) {
        c = Lower(c);
    }
    return s;
}

bool IsLabel(const ControlTemplate& c) {
    return (c.kind == ControlKind::Label || c.kind == ControlKind::GroupBox) &&
           !OneLine(c.text).empty();
}

// The static text or group box just before control `index` in tab order.
std::string LabelBefore(const DialogTemplate& t, std::size_t index) {
    // Looks one control back and no further, so a label followed by two edit fields names just the
    // first; the second falls back to its "#" name.
    if (index > 0 && IsLabel(t.controls[index - 1])) {
        return OneLine(t.controls[index - 1].text);
    }
    return {};
}

std::string IdName(int id) {
    std::string name(1, '#');
    return name.append(std::to_string(id));
}

// The empty optional means the word is unknown, which callers must keep apart from 0, a valid
// "off". Folding lets "ON" or "Yes" through.
std::optional<int> ParseSwitch(std::string_view value) {
    const std::string v = Folded(value);
    for (const char* on : {"on", "1", "yes", "true", "checked"}) {
        if (v == on) {
            return 1;
        }
    }
    for (const char* off : {"off", "0", "no", "false", "unchecked"}) {
        if (v == off) {
            return 0;
        }
    }
    return std::nullopt;
}

// The choice `value` names: equal ignoring case, else the only one it begins.
struct ChoiceMatch {
    // Stays -1 both when nothing matches and when several do; `ambiguous` tells the two apart for
    // the error text.
    int index = -1;
    bool ambiguous = false;
};
ChoiceMatch MatchChoice(const std::vector<std::string>& choices, std::string_view value) {
    const std::string wanted = Folded(value);
    ChoiceMatch m;
    // An empty string begins every choice, so without this exit it would pick the sole row of a
    // one-row list.
    if (wanted.empty()) {
        return m;
    }
    // Equality is tried over all choices before any prefix, so with "Entry" and "Entry 2" the
    // value "entry" picks the first instead of being ambiguous.
    for (std::size_t i = 0; i < choices.size(); ++i) {
        if (Folded(choices[i]) == wanted) {
            m.index = static_cast<int>(i);
            return m;
        }
    }
    // A second prefix hit ends the search: with "Low", "Mid" and "Max", "lo" gives 0 while "m" is
    // ambiguous.
    for (std::size_t i = 0; i < choices.size(); ++i) {
        if (Folded(choices[i]).rfind(wanted, 0) == 0) {
            if (m.index >= 0) {
                m.ambiguous = true;
                m.index = -1;
                return m;
            }
            m.index = static_cast<int>(i);
        }
    }
    return m;
}

std::string Quoted(const std::vector<std::string>& items) {
    std::string out;
    for (const std::string& item : items) {
        out += (out.empty() ? "\"" : ", \"") + item + "\"";
    }
    return out;
}

std::string AllowedText(const DialogField& f) {
    switch (f.kind) {
        case Kind::CheckBox:
        case Kind::RadioButton:
            return f.kind == Kind::CheckBox ? "on or off" : "on";
        case Kind::SpinnerList:
            // front() and back() below are undefined on an empty vector.
            if (f.choices.empty()) {
                return "nothing (the list is empty)";
            }
            return "a row from \"" + f.choices.front() + "\" to \"" + f.choices.back() + "\"";
        case Kind::Edit:
            return f.digitsOnly ? "digits" : "text";
        default:
            return "one of " + Quoted(f.choices);
    }
}

// `why` lands right after the bracketed kind, so it must bring its own leading comma or be empty.
// With an empty `why` a result reads: "maybe" is not a value of "Sound" (check box); it takes on
// or off.
std::string FieldError(const DialogField& f, std::string_view value, const std::string& why) {
    // Appended piece by piece: one long chain of + trips a false overlap warning of GCC 12.
    std::string error = "\"";
    error.append(value);
    error.append("\" is not a value of \"").append(f.name).append("\" (");
    error.append(FieldKindName(f.kind)).append(")").append(why).append("; it takes ");
    error.append(AllowedText(f));
    return error;
}

}  // namespace

const char* FieldKindName(Kind kind) {
    switch (kind) {
        case Kind::CheckBox:
            return "check box";
        case Kind::RadioGroup:
            return "radio group";
        case Kind::RadioButton:
            return "radio button";
        case Kind::Edit:
            return "edit field";
        case Kind::ComboBox:
            return "combo box";
        case Kind::ListBox:
            return "list";
        case Kind::SpinnerList:
            return "spinner list";
    }
    // Reached only by a value outside the enumeration, as each Kind has its case above.
    return "field";
}

// Fields come out in template order, with values taken from the dialog's present state. The result
// holds copies, so it stays valid but does not follow later changes to the dialog.
std::vector<DialogField> DialogFields(const Dialog& dialog) {
    const DialogTemplate& t = dialog.Template();
    std::vector<DialogField> fields;
    // Identifiers of buttons whose group is already listed: the first button met brings in its
    // whole group, and the others are then skipped.
    std::vector<int> seenRadios;
    for (std::size_t i = 0; i < t.controls.size(); ++i) {
        const ControlTemplate& c = t.controls[i];
        const ControlState* state = dialog.FindControl(c.id);
        // Controls with the static identifier cannot be addressed, so they are no fields, yet they
        // still name the field after them because LabelBefore reads the template.
        if (c.id == kIdStatic || state == nullptr) {
            continue;
        }
        DialogField f;
        f.ids = {c.id};
        f.enabled = state->enabled;
        switch (c.kind) {
            case ControlKind::CheckBox:
                f.kind = Kind::CheckBox;
                f.name = OneLine(c.text);
                f.choices = {"on", "off"};
                f.value = state->check ? "on" : "off";
                break;
            case ControlKind::RadioButton: {
                if (std::find(seenRadios.begin(), seenRadios.end(), c.id) != seenRadios.end()) {
                    // Inside the switch, `continue` moves the outer loop on, so the shared code
                    // after the switch that names and stores `f` is passed over.
                    continue;
                }
                DialogField group;
                group.kind = Kind::RadioGroup;
                group.ids = dialog.RadioGroupOf(c.id);
                group.name = LabelBefore(t, i);
                // Starts false because the loop ORs the buttons together: one enabled button makes
                // the group enabled. Picking a disabled button of such a group is still refused in
                // ApplyFieldChange.
                group.enabled = false;
                for (int id : group.ids) {
                    seenRadios.push_back(id);
                    const ControlState* button = dialog.FindControl(id);
                    group.choices.push_back(OneLine(button ? button->text : ""));
                    group.enabled = group.enabled || (button && button->enabled);
                    if (button && button->check) {
                        group.value = OneLine(button->text);
                    }
                }
                // The fallback takes the first button's identifier, so it relies on RadioGroupOf
                // giving at least one.
                if (group.name.empty()) {
                    group.name = IdName(group.ids.front());
                }
                fields.push_back(group);
                // Each button is also listed on its own, whatever its caption; those with shared
                // captions are dropped at the end, once all groups are known. choices[k] is the
                // caption of ids[k], as both were filled in the same loop.
                for (std::size_t k = 0; k < group.ids.size(); ++k) {
                    const ControlState* button = dialog.FindControl(group.ids[k]);
                    DialogField single;
                    single.kind = Kind::RadioButton;
                    single.ids = {group.ids[k]};
                    single.name = group.choices[k];
                    single.choices = {"on"};
                    single.value = button && button->check ? "on" : "off";
                    single.enabled = button && button->enabled;
                    fields.push_back(single);
                }
                continue;
            }
            case ControlKind::Edit:
                f.kind = Kind::Edit;
                f.name = LabelBefore(t, i);
                f.value = state->text;
                f.textLimit = state->textLimit;
                f.digitsOnly = (c.style & kNumber) != 0;
                break;
            case ControlKind::ComboBox:
            case ControlKind::ListBox:
                f.kind = c.kind == ControlKind::ComboBox ? Kind::ComboBox : Kind::ListBox;
                f.name = LabelBefore(t, i);
                f.choices = state->rows;
                // A combo's value is the text it shows, which need not be one of its rows; a
                // list's value is its selected row, empty when the selection is -1 or out of
                // range.
                f.value = c.kind == ControlKind::ComboBox
                              ? state->text
                              : (state->selection >= 0 &&
                                         state->selection < static_cast<int>(state->rows.size())
                                     ? state->rows[state->selection]
                                     : std::string());
                break;
            case ControlKind::SpinnerList:
                f.kind = Kind::SpinnerList;
                f.name = LabelBefore(t, i);
                f.choices = state->rows;
                // A spinner list's value is its top row, not its selection. The upper bound also
                // covers an empty list, where topRow is 0 by default but there is no row 0.
                f.value = state->topRow >= 0 && state->topRow < static_cast<int>(state->rows.size())
                              ? state->rows[state->topRow]
                              : std::string();
                break;
            default:
                continue;  // buttons, labels, group boxes and icons hold no value
        }
        if (f.name.empty()) {
            f.name = IdName(c.id);
        }
        fields.push_back(std::move(f));
    }
    // A button whose caption several groups share ("Entry" in every row) is reached through
    // its group only.
    std::vector<DialogField> kept;
    for (const DialogField& f : fields) {
        // The count includes the button itself, so more than 1 means another has the same folded
        // caption. It runs over the full `fields` while results go to `kept`: erasing in place
        // would leave the last of several "Entry" buttons looking unique.
        const bool shared =
            f.kind == Kind::RadioButton &&
            std::count_if(fields.begin(), fields.end(), [&f](const DialogField& other) {
                return other.kind == Kind::RadioButton && Folded(other.name) == Folded(f.name);
            }) > 1;
        if (!shared) {
            kept.push_back(f);
        }
    }
    return kept;
}

std::vector<DialogButton> DialogButtons(const Dialog& dialog) {
    std::vector<DialogButton> buttons;
    for (const ControlTemplate& c : dialog.Template().controls) {
        if ((c.kind == ControlKind::PushButton || c.kind == ControlKind::DefPushButton) &&
            c.id != kIdStatic) {
            buttons.push_back({c.id, OneLine(c.text), c.kind == ControlKind::DefPushButton});
        }
    }
    return buttons;
}

std::optional<DialogButton> DefaultButton(const Dialog& dialog) {
    const std::vector<DialogButton> buttons = DialogButtons(dialog);
    // Two passes, so a default push button wins even when the OK button stands before it in the
    // template.
    for (const DialogButton& b : buttons) {
        if (b.isDefault) {
            return b;
        }
    }
    for (const DialogButton& b : buttons) {
        if (b.id == kIdOk) {
            return b;
        }
    }
    return std::nullopt;
}

std::optional<DialogButton> FindButton(const Dialog& dialog, std::string_view caption) {
    return FindButton(DialogButtons(dialog), caption);
}

std::optional<DialogButton> FindButton(const std::vector<DialogButton>& buttons,
                                       std::string_view caption) {
    // Folding leaves "#12" as it is, so one folded string serves for both the caption and the
    // identifier test. The first match in list order wins.
    const std::string wanted = Folded(caption);
    for (const DialogButton& b : buttons) {
        if (Folded(b.caption) == wanted || IdName(b.id) == wanted) {
            return b;
        }
    }
    return std::nullopt;
}

// Works on the given snapshot alone. Exactly one of `change` and `error` is filled: each failing
// return leaves `change` empty, and `change` is set only at the end.
FieldCheck CheckField(const std::vector<DialogField>& fields, std::string_view name,
                      std::string_view value) {
    FieldCheck check;
    const std::string wanted = Folded(name);
    std::vector<const DialogField*> found;
    for (const DialogField& f : fields) {
        if (Folded(f.name) == wanted || IdName(f.ids.front()) == wanted) {
            found.push_back(&f);
        }
    }
    // Prefixes count only when no name matches in full, so "sound" finds "Sound" even beside
    // "Sound volume". An empty name is kept out because it would begin every field.
    if (found.empty()) {
        for (const DialogField& f : fields) {
            if (!wanted.empty() && Folded(f.name).rfind(wanted, 0) == 0) {
                found.push_back(&f);
            }
        }
    }
    if (found.size() != 1) {
        // With no match the error lists all fields as a hint; with several it lists just the
        // rivals.
        std::vector<std::string> names;
        if (found.empty()) {
            for (const DialogField& f : fields) {
                names.push_back(f.name);
            }
        }
        for (const DialogField* f : found) {
            names.push_back(f->name);
        }
        check.error = std::string(found.empty() ? "no field \"" : "more than one field \"") +
                      std::string(name) + "\"" +
                      (names.empty() ? "; the dialog has no fields"
                                     : std::string(found.empty() ? "; the fields are " : ": ") +
                                           Quoted(names));
        return check;
    }
    const DialogField& f = *found.front();
    FieldChange change;
    change.name = std::string(name);
    change.id = f.ids.front();
    switch (f.kind) {
        case Kind::CheckBox:
        case Kind::RadioButton: {
            std::optional<int> on = ParseSwitch(value);
            // A radio button cannot be clicked off, so "off" is refused for it like an unknown
            // word.
            if (!on || (f.kind == Kind::RadioButton && *on == 0)) {
                check.error = FieldError(f, value, "");
                return check;
            }
            change.action =
                f.kind == Kind::CheckBox ? FieldChange::Action::Check : FieldChange::Action::Click;
            change.number = *on;
            break;
        }
        case Kind::RadioGroup: {
            ChoiceMatch m = MatchChoice(f.choices, value);
            if (m.index < 0) {
                check.error = FieldError(f, value, m.ambiguous ? ", it begins more than one" : "");
                return check;
            }
            change.action = FieldChange::Action::Click;
            // choices and ids run in parallel, so the matched caption's index gives the button to
            // click: ids 20, 21, 22 with "Low", "Mid", "High" and the value "hi" give index 2,
            // button 22.
            change.id = f.ids[m.index];
            break;
        }
        case Kind::Edit: {
            // all_of is true for an empty range, so an empty value passes and clears a digits
            // field; "-5" fails on its sign.
            const bool digits = std::all_of(value.begin(), value.end(), [](char c) {
                return std::isdigit(static_cast<unsigned char>(c)) != 0;
            });
            if (f.digitsOnly && !digits) {
                check.error = FieldError(f, value, "");
                return check;
            }
            // Counts characters of UTF-8 text, not bytes, by skipping continuation bytes
            // (10xxxxxx): "é" is C3 A9, and A9 & C0 is 80, so it counts as 1 against the limit.
            const auto chars = std::count_if(value.begin(), value.end(), [](char c) {
                return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
            });
            if (f.textLimit > 0 && chars > f.textLimit) {
                check.error = "\"" + f.name + "\" takes at most " + std::to_string(f.textLimit) +
                              " characters";
                return check;
            }
            change.action = FieldChange::Action::Text;
            change.text = std::string(value);
            break;
        }
        case Kind::ComboBox:
        case Kind::ListBox:
        case Kind::SpinnerList: {
            if (f.kind == Kind::ComboBox && f.choices.empty()) {
                change.action = FieldChange::Action::Text;  // nothing to choose: typed text
                change.text = std::string(value);
                break;
            }
            // Lists, spinner lists and combos that have rows take only an existing row, which goes
            // on as its index.
            ChoiceMatch m = MatchChoice(f.choices, value);
            if (m.index < 0) {
                check.error = FieldError(f, value, m.ambiguous ? ", it begins more than one" : "");
                return check;
            }
            change.action = f.kind == Kind::SpinnerList ? FieldChange::Action::Scroll
                                                        : FieldChange::Action::Select;
            change.number = m.index;
            break;
        }
    }
    check.change = change;
    return check;
}

bool ApplyFieldChange(Dialog& dialog, const FieldChange& change, std::string* error) {
    // Looked up afresh because the handlers run by an earlier change may have disabled the control
    // since the snapshot. `error` may be null when the caller wants no reason.
    const ControlState* c = dialog.FindControl(change.id);
    if (c == nullptr || !c->enabled) {
        if (error) {
            *error =
                "\"" + change.name + "\" is " + (c ? "disabled" : "not in the dialog") + " now";
        }
        return false;
    }
    switch (change.action) {
        case FieldChange::Action::Check:
            // The change holds the wanted state, but the dialog is told of a click, so a box
            // already in that state is left alone and its handler does not run.
            if (dialog.GetCheck(change.id) != change.number) {
                dialog.UserClicked(change.id);
            }
            break;
        case FieldChange::Action::Click:
            // Unlike a check box, the click is sent even if the button is already checked.
            dialog.UserClicked(change.id);
            break;
        case FieldChange::Action::Text:
            dialog.UserEditedText(change.id, change.text);
            break;
        case FieldChange::Action::Select:
            dialog.UserSelected(change.id, change.number);
            break;
        case FieldChange::Action::Scroll:
            dialog.UserScrolled(change.id, change.number);
            break;
    }
    return true;
}

}  // namespace vextor::fw
