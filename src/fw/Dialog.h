#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "fw/Resources.h"

namespace vextor::fw {

// The state of one control that has an identifier. The dialog owns it; a host mirrors it.
struct ControlState {
    int id = kIdStatic;
    ControlKind kind = ControlKind::Label;
    std::uint32_t style = kStyleNone;
    int check = 0;  // check boxes and radio buttons: 0 or 1
    std::string text;
    int textLimit = 0;  // edit fields: most characters, 0 = no limit
    bool enabled = true;
    std::vector<std::string> rows;  // combo and list rows
    int selection = -1;             // combo/list selected row, -1 = none
    int topRow = 0;                 // list: first visible row (the spinner list's value)
    int itemHeight = 0;             // list: row height in pixels, 0 = the host's default
};

class DataExchange;

// How a static control is painted; a dialog may change it each time the control is painted.
struct ControlPaint {
    std::optional<std::uint32_t> textColour;  // 0x00BBGGRR, as the platform's colour values
    bool underline = false;
    bool transparent = false;  // let the dialog's background show through
};

// A dialog on a template: modal run through the UI host, data exchange, notification map and
// the state of its controls.
class Dialog {
public:
    explicit Dialog(const DialogTemplate& dialogTemplate);
    virtual ~Dialog();
    Dialog(const Dialog&) = delete;
    Dialog& operator=(const Dialog&) = delete;

    const DialogTemplate& Template() const { return m_template; }

    // Shows the dialog modally through the UI host; gives the code it ended with. Every showing
    // starts from the template's controls, as a freshly created window does; members carry
    // values from one showing to the next.
    int DoModal();

    // Hooks.
    virtual bool OnInitDialog();  // base: UpdateData(false)
    virtual void DoDataExchange(DataExchange& dx);
    virtual void OnOK();      // exchange, then end with OK; a failed exchange keeps it open
    virtual void OnCancel();  // end with Cancel, no exchange
    // Called by the host before it paints static control `id`.
    virtual void OnControlPaint(int id, ControlPaint& paint);

    // Moves members into controls (save = false) or controls into members (save = true).
    bool UpdateData(bool save);
    void EndDialog(int result);
    bool IsEnded() const { return m_ended; }
    int Result() const { return m_result; }

    // Control state.
    ControlState& Control(int id);
    const ControlState* FindControl(int id) const;
    std::vector<int> ControlIds() const;
    void SetCheck(int id, int state);
    int GetCheck(int id) const;
    void SetText(int id, std::string text);
    std::string GetText(int id) const;
    void SetTextLimit(int id, int limit);
    void EnableControl(int id, bool enabled);
    // Combo and list rows. AddString keeps sorted controls sorted and gives the new row's index.
    int AddString(int id, std::string row);
    void ResetContent(int id);
    int GetCurSel(int id) const;
    void SetCurSel(int id, int row);  // a combo's edit field then shows the row's text
    // The first row from `startAfter` + 1 (wrapping to the top) that begins with `prefix`,
    // ignoring case; -1 when none. startAfter -1 searches from the top.
    int FindStringPrefix(int id, int startAfter, const std::string& prefix) const;
    int GetTopIndex(int id) const;
    void SetTopIndex(int id, int row);
    void SetItemHeight(int id, int height);
    // The radio buttons of the group that holds `id`, in template order; a group runs from a
    // control with kGroup (or the first radio button) to the next kGroup or non-radio control.
    std::vector<int> RadioGroupOf(int id) const;
    // The group that starts at `firstId` (which need not carry kGroup), in template order.
    std::vector<int> RadioGroupFrom(int firstId) const;
    // Asks the host to repaint a control.
    void Invalidate(int id) { Changed(id); }

    // From the host: the user changed a control, then the notification is delivered.
    void UserClicked(int id);                       // button, check box, radio button, static
    void UserEditedText(int id, std::string text);  // edit field or a combo's edit field
    void UserSelected(int id, int row);             // combo or list selection
    // List top row (spinner arrows); delivers the list's selection change notification, as the
    // value of a spinner list is its top row.
    void UserScrolled(int id, int topRow);

    // The host is told of every state change so it can mirror it.
    void SetStateListener(std::function<void(int id)> listener) {
        m_listener = std::move(listener);
    }
    // The host is told when the dialog ends, with its result.
    void SetEndListener(std::function<void(int result)> listener) {
        m_endListener = std::move(listener);
    }

protected:
    // Notification map.
    void OnClicked(int id, std::function<void()> handler);
    void OnComboSelChange(int id, std::function<void()> handler);
    void OnComboEditChange(int id, std::function<void()> handler);
    void OnListSelChange(int id, std::function<void()> handler);
    void OnEditChange(int id, std::function<void()> handler);

private:
    void Changed(int id);
    void ResetControls();
    // Template index of control `id`, or -1.
    int TemplateIndex(int id) const;
    void Notify(const std::map<int, std::function<void()>>& map, int id);

    const DialogTemplate& m_template;
    std::map<int, ControlState> m_controls;
    // State handed out for identifiers the template lacks, so a wrong identifier harms nothing.
    std::map<int, ControlState> m_strays;
    std::map<int, std::function<void()>> m_clicked, m_comboSel, m_comboEdit, m_listSel,
        m_editChange;
    std::function<void(int)> m_listener;
    std::function<void(int)> m_endListener;
    bool m_ended = false;
    int m_result = 0;
};

// Caption of the boxes that a failed exchange shows.
inline constexpr char kExchangeCaption[] = "Vextor Trainer";
inline constexpr char kNotAnIntegerText[] = "Please enter an integer.";

// Data exchange between a dialog's members and its controls.
class DataExchange {
public:
    DataExchange(Dialog& dialog, bool save) : m_dialog(dialog), m_save(save) {}
    bool Saving() const { return m_save; }
    bool Failed() const { return m_failed; }
    Dialog& dialog() { return m_dialog; }
    // Marks the exchange failed (after the helper showed its box); later helpers do nothing.
    void Fail() { m_failed = true; }

private:
    Dialog& m_dialog;
    bool m_save;
    bool m_failed = false;
};

// Exchange helpers. They do nothing once the exchange has failed.
void DDX_Check(DataExchange& dx, int id, std::int32_t& value);
// Index of the checked button of the radio group starting at `firstId`, -1 when none.
void DDX_Radio(DataExchange& dx, int firstId, std::int32_t& index);
void DDX_Text(DataExchange& dx, int id, std::string& value);
// An integer field: text that is not an integer fails the exchange with a clear box and leaves
// `value` unchanged.
void DDX_Text(DataExchange& dx, int id, std::int32_t& value);
// Limits the field's length (when loading) and checks it (when saving).
void DDV_MaxChars(DataExchange& dx, int id, const std::string& value, int maxChars);

}  // namespace vextor::fw
