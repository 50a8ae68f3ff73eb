/*
 * Answers the boxes and dialogs of trainer commands without a screen or a user, and gathers what
 * would have been shown in an output text and an error text. RunModal initialises a dialog, then
 * records it, answers the edition question or fills it from the pending step and presses a button;
 * a dialog still open after that is cancelled, so the call returns. Failures set flags that stay
 * set for the life of the host. The scope object puts the host in place and restores the previous
 * one, and the last two functions print recorded dialogs.
 */
#include "app/CliUiHost.h"

#include "app/Json.h"
#include "gamelink/GameMessageObserver.h"
#include "gamelink/GameProcess.h"
#include "gamelink/GameVersionDlg.h"

namespace vextor {

namespace {

// Each break character is replaced on its own, so "a\r\nb" becomes "a", two spaces and "b".
std::string OneLine(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c == '\n' || c == '\r') {
            c = ' ';
        }
    }
    return out;
}

// The edition dialog's buttons by --edition's names.
int EditionButton(const std::string& edition) {
    if (edition == "us") {
        return IDC_VERSION_US;
    }
    if (edition == "de") {
        return IDC_VERSION_GERMAN;
    }
    if (edition == "nl") {
        return IDC_VERSION_DUTCH;
    }
    // Also catches a name that is none of the four; ParseCommandLine refuses those beforehand.
    return IDC_VERSION_UK;
}

// The dialog's caption, or its template number for a pop-up without one.
std::string DialogName(const fw::Dialog& dialog) {
    const fw::DialogTemplate& t = dialog.Template();
    return t.caption.empty() ? "dialog " + std::to_string(t.id) : t.caption;
}

SeenDialog Look(const fw::Dialog& dialog) {
    return {DialogName(dialog), fw::DialogFields(dialog), fw::DialogButtons(dialog)};
}

}  // namespace

fw::MsgResult CCliUiHost::MessageBox(std::string_view text, std::string_view caption, fw::MsgIcon,
                                     fw::MsgButtons buttons) {
    const bool question = buttons == fw::MsgButtons::OkCancel;
    // Returning here leaves the error text, the flags and m_lastBox untouched, so a box met while
    // looking does not fail the run.
    if (m_probe) {
        // Looking goes no further than a question.
        return question ? fw::MsgResult::Cancel : fw::MsgResult::Ok;
    }
    const fw::MsgResult answer = question && !m_yes ? fw::MsgResult::Cancel : fw::MsgResult::Ok;
    // Kept apart from the error text so that FillAndPress can quote it as the reason a dialog
    // stayed open.
    m_lastBox = OneLine(text);
    m_err += std::string(caption) + ": " + m_lastBox;
    if (question) {
        m_err += answer == fw::MsgResult::Ok ? " (answered OK: --yes)"
                                             : " (answered Cancel; --yes answers OK)";
    }
    m_err += "\n";
    // Compares the text as it came in, since m_lastBox has lost its line breaks.
    if (text == kNotRunningText) {
        m_gameAbsent = true;
    }
    // A box with only OK reports a failure; a question stops the command when answered Cancel.
    if (!question || answer == fw::MsgResult::Cancel) {
        m_failed = true;
    }
    return answer;
}

bool CCliUiHost::OpenLink(std::string_view target) {
    if (!m_probe) {
        m_out += "Open: " + std::string(target) + "\n";
    }
    return true;
}

void CCliUiHost::Refuse(const std::string& message, bool usage) {
    m_err += std::string(kProgramName) + ": " + message + "\n";
    m_failed = true;
    // A later refusal that is not about usage must not clear an earlier one that was.
    m_usage = m_usage || usage;
}

int CCliUiHost::RunModal(fw::Dialog& dialog) {
    fw::ModalLoopScope modal;
    dialog.OnInitDialog();
    // The dialog may end itself while it initialises. Its own result then stands, nothing is
    // recorded, and a pending step remains set.
    if (dialog.IsEnded()) {
        return dialog.Result();
    }
    // The order of the cases matters. Probing comes first, so even the edition question is only
    // looked at; the edition question comes before the step, so it does not use up the values
    // meant for the command's own dialog.
    if (m_probe) {
        m_seen.push_back(Look(dialog));
    } else if (dialog.Template().id == kGameVersionTemplateId) {
        return AnswerEdition(dialog);
    } else if (m_step != nullptr) {
        const DoStep* step = m_step;
        m_step = nullptr;  // one dialog per --do; any further one is cancelled
        m_seen.push_back(Look(dialog));
        return FillAndPress(dialog, *step);
    } else {
        Refuse("the dialog \"" + DialogName(dialog) + "\" opened by itself and was cancelled",
               false);
    }
    dialog.OnCancel();
    // A dialog's OnCancel may leave it open, so it is ended by force to keep the command from
    // hanging on to it.
    if (!dialog.IsEnded()) {
        dialog.EndDialog(fw::kIdCancel);
    }
    return dialog.Result();
}

int CCliUiHost::AnswerEdition(fw::Dialog& dialog) {
    if (!m_edition) {
        Refuse(
            "the trainer cannot find the game's park data and asks which edition of the game "
            "runs; answer with --edition uk|us|de|nl",
            true);
        dialog.OnCancel();
    } else {
        // The edition has to be selected before OK is pressed, as OK acts on the selection.
        dialog.UserClicked(EditionButton(*m_edition));
        dialog.UserClicked(IDC_VERSION_OK);
    }
    if (!dialog.IsEnded()) {
        dialog.EndDialog(fw::kIdCancel);
    }
    return dialog.Result();
}

int CCliUiHost::FillAndPress(fw::Dialog& dialog, const DoStep& step) {
    const std::string caption = DialogName(dialog);
    bool ok = true;
    for (const auto& [name, value] : step.sets) {
        // The fields are read afresh for each value, so a check sees what the values set before it
        // have changed in the dialog.
        fw::FieldCheck check = fw::CheckField(fw::DialogFields(dialog), name, value);
        std::string error = check.error;
        // When the check yields no change, its own message is reported; when applying fails, the
        // call can replace that message through the pointer.
        if (!check.change || !fw::ApplyFieldChange(dialog, *check.change, &error)) {
            Refuse(caption + ": " + error, true);
            ok = false;
            break;
        }
        // Setting a field can close the dialog. The remaining values and the button are then
        // skipped.
        if (dialog.IsEnded()) {
            return dialog.Result();
        }
    }
    if (ok) {
        std::optional<fw::DialogButton> button =
            step.press ? fw::FindButton(dialog, *step.press) : fw::DefaultButton(dialog);
        if (!button) {
            std::string names;
            for (const fw::DialogButton& b : fw::DialogButtons(dialog)) {
                names += (names.empty() ? "\"" : ", \"") + b.caption + "\"";
            }
            Refuse(caption + ": " +
                       (step.press ? "no button \"" + *step.press + "\"" : "no default button") +
                       "; the buttons are " + names,
                   true);
        } else {
            // Cleared so that a box shown while the fields were being filled is not quoted as the
            // answer to this press.
            m_lastBox.clear();
            dialog.UserClicked(button->id);
            if (dialog.IsEnded()) {
                return dialog.Result();
            }
            // The dialog's own rules kept it open: the command fails with what it said.
            Refuse(caption + " stayed open after \"" + button->caption + "\"" +
                       (m_lastBox.empty() ? std::string() : ": " + m_lastBox),
                   false);
        }
    }
    // Reached only after a refusal: a bad value, an unknown button or a dialog that stayed open.
    dialog.OnCancel();
    if (!dialog.IsEnded()) {
        dialog.EndDialog(fw::kIdCancel);
    }
    return dialog.Result();
}

// The observer keeps a reference to the host, so the host must outlive this object.
CCliRunScope::CCliRunScope(CCliUiHost& host) : m_previous(fw::SetUi(&host)) {
    m_observer = SetGameMessageObserver([&host](std::string_view text) {
        if (host.PrintsConfirmations()) {
            host.Out() += std::string(text) + "\n";
        }
    });
}

// Undoes the constructor's two steps in reverse order, the observer first.
CCliRunScope::~CCliRunScope() {
    SetGameMessageObserver(std::move(m_observer));
    fw::SetUi(m_previous);
}

std::string DialogFieldsText(const SeenDialog& dialog) {
    std::string out = "Dialog \"" + dialog.caption + "\"\n";
    for (const fw::DialogField& f : dialog.fields) {
        out += "  " + f.name + "  (" + fw::FieldKindName(f.kind) + ")  = \"" + f.value + "\"";
        // A spinner list shows only its ends: choices "1", "2" and "3" print as range "1" .. "3".
        if (f.kind == fw::DialogField::Kind::SpinnerList && !f.choices.empty()) {
            out += "  range \"" + f.choices.front() + "\" .. \"" + f.choices.back() + "\"";
        } else if (f.kind != fw::DialogField::Kind::Edit &&
                   f.kind != fw::DialogField::Kind::CheckBox &&
                   f.kind != fw::DialogField::Kind::RadioButton && !f.choices.empty()) {
            std::string choices;
            for (const std::string& c : f.choices) {
                choices += (choices.empty() ? "" : " | ") + c;
            }
            out += "  choices: " + choices;
        }
        if (!f.enabled) {
            out += "  [disabled]";
        }
        out += "\n";
    }
    std::string buttons;
    for (const fw::DialogButton& b : dialog.buttons) {
        buttons += (buttons.empty() ? "" : ", ") + std::string("\"") + b.caption + "\"" +
                   (b.isDefault ? " (default)" : "");
    }
    return out + "  buttons: " + buttons + "\n";
}

std::string DialogFieldsJson(const SeenDialog& dialog) {
    std::string out = "{\"dialog\":" + JsonQuote(dialog.caption) + ",\"fields\":[";
    for (std::size_t i = 0; i < dialog.fields.size(); ++i) {
        const fw::DialogField& f = dialog.fields[i];
        out += i ? "," : "";
        // A field can carry several control ids and the first one stands for it, so the list of
        // ids must not be empty.
        out += std::string("{\"name\":") + JsonQuote(f.name) +
               ",\"kind\":" + JsonQuote(fw::FieldKindName(f.kind)) +
               ",\"id\":" + std::to_string(f.ids.front()) + ",\"value\":" + JsonQuote(f.value) +
               ",\"enabled\":" + (f.enabled ? "true" : "false") + ",\"choices\":[";
        for (std::size_t k = 0; k < f.choices.size(); ++k) {
            out += k ? "," : "";
            out += JsonQuote(f.choices[k]);
        }
        out += "]}";
    }
    out += "],\"buttons\":[";
    for (std::size_t i = 0; i < dialog.buttons.size(); ++i) {
        out += i ? "," : "";
        out += std::string("{\"caption\":") + JsonQuote(dialog.buttons[i].caption) +
               ",\"default\":" + (dialog.buttons[i].isDefault ? "true" : "false") + "}";
    }
    return out + "]}";
}

}  // namespace vextor
