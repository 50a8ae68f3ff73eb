/*
 * Keeps a dialog's controls as plain state, apart from the widgets that show them. A template
 * fills the state, DoModal hands the dialog to the UI host, and the data exchange copies values
 * between controls and variables in both directions. Program setters change state and tell the
 * listener; the User functions stand for input, check that the control accepts it, change the
 * state and then run the registered handler. Handlers therefore see the new state, and setting a
 * value from code does not trigger them.
 */
#include "fw/Dialog.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>

#include "fw/UiHost.h"

namespace vextor::fw {

namespace {

char Lower(char c) {
    // tolower is undefined for negative values, and a plain char may be negative for bytes above
    // 127, hence the cast through unsigned char.
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// Case-insensitive ordering of the platform's sorted lists.
bool LessNoCase(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return Lower(x) < Lower(y); });
}

bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
    if (prefix.size() > text.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (Lower(text[i]) != Lower(prefix[i])) {
            return false;
        }
    }
    return true;
}

// Cuts `text` to at most `limit` characters, never inside a UTF-8 sequence.
std::string TruncateChars(std::string text, int limit) {
    // Zero or less means no limit, not an empty text.
    if (limit <= 0) {
        return text;
    }
    int chars = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        bool startsChar = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
        if (startsChar) {
            // The cut waits for the start of the next character. With limit 2, "aéb" is the bytes
            // 61 C3 A9 62: 61 and C3 are counted, A9 continues é, and at 62 the count is already
            // 2, so three bytes remain.
            if (chars == limit) {
                text.resize(i);
                return text;
            }
            ++chars;
        }
    }
    return text;
}

int CharCount(const std::string& text) {
    return static_cast<int>(std::count_if(text.begin(), text.end(), [](char c) {
        // Bytes of the form 10xxxxxx continue a UTF-8 character, so they are left out and "é"
        // counts as one.
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

bool IsListKind(ControlKind kind) {
    return kind == ControlKind::ComboBox || kind == ControlKind::ListBox ||
           kind == ControlKind::SpinnerList;
}

bool IsSpace(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

}  // namespace

Dialog::Dialog(const DialogTemplate& dialogTemplate) : m_template(dialogTemplate) {
    ResetControls();
}

Dialog::~Dialog() = default;

// Puts the controls back to what the template says and drops all stray state. Static controls
// share one id and so get no state of their own.
void Dialog::ResetControls() {
    m_controls.clear();
    m_strays.clear();
    for (const ControlTemplate& c : m_template.controls) {
        if (c.id == kIdStatic) {
            continue;
        }
        ControlState state;
        state.id = c.id;
        state.kind = c.kind;
        state.style = c.style;
        state.text = c.text;
        state.enabled = (c.style & kDisabled) == 0;
        // emplace keeps the first entry, so if a template repeats an id, the later control gets no
        // state.
        m_controls.emplace(c.id, std::move(state));
    }
}

int Dialog::DoModal() {
    // Each run starts afresh, so values set on controls before DoModal are lost. Fill them in
    // OnInitDialog or through the data exchange instead.
    ResetControls();
    m_ended = false;
    m_result = 0;
    ModalLoopScope modal;
    return Ui().RunModal(*this);
}

bool Dialog::OnInitDialog() {
    UpdateData(false);
    return true;
}

void Dialog::DoDataExchange(DataExchange&) {}

void Dialog::OnOK() {
    // A failed exchange leaves the dialog open, so the user can correct the entry.
    if (!UpdateData(true)) {
        return;
    }
    EndDialog(kIdOk);
}

void Dialog::OnCancel() {
    EndDialog(kIdCancel);
}

void Dialog::OnControlPaint(int, ControlPaint&) {}

// With `save` true, values go from the controls to the variables, otherwise the other way. After a
// failure the remaining helpers do nothing, but variables saved before it keep their new values.
bool Dialog::UpdateData(bool save) {
    DataExchange dx(*this, save);
    DoDataExchange(dx);
    return !dx.Failed();
}

void Dialog::EndDialog(int result) {
    // The result is stored before the listener is told, so a listener that reads the dialog finds
    // it ended.
    m_ended = true;
    m_result = result;
    if (m_endListener) {
        m_endListener(result);
    }
}

ControlState& Dialog::Control(int id) {
    auto it = m_controls.find(id);
    if (it != m_controls.end()) {
        return it->second;
    }
    // An unknown id gets a spare state, so setters need no check. FindControl does not look there,
    // so getters still answer with their defaults.
    ControlState& stray = m_strays[id];
    stray.id = id;
    return stray;
}

const ControlState* Dialog::FindControl(int id) const {
    auto it = m_controls.find(id);
    return it == m_controls.end() ? nullptr : &it->second;
}

std::vector<int> Dialog::ControlIds() const {
    std::vector<int> ids;
    for (const ControlTemplate& c : m_template.controls) {
        if (c.id != kIdStatic && std::find(ids.begin(), ids.end(), c.id) == ids.end()) {
            ids.push_back(c.id);
        }
    }
    return ids;
}

void Dialog::Changed(int id) {
    if (m_listener) {
        m_listener(id);
    }
}

void Dialog::SetCheck(int id, int state) {
    Control(id).check = state != 0 ? 1 : 0;
    Changed(id);
}

int Dialog::GetCheck(int id) const {
    const ControlState* c = FindControl(id);
    return c ? c->check : 0;
}

void Dialog::SetText(int id, std::string text) {
    Control(id).text = std::move(text);
    Changed(id);
}

std::string Dialog::GetText(int id) const {
    const ControlState* c = FindControl(id);
    return c ? c->text : std::string();
}

void Dialog::SetTextLimit(int id, int limit) {
    Control(id).textLimit = std::max(limit, 0);
    Changed(id);
}

void Dialog::EnableControl(int id, bool enabled) {
    Control(id).enabled = enabled;
    Changed(id);
}

int Dialog::AddString(int id, std::string row) {
    ControlState& c = Control(id);
    auto where = c.rows.end();
    if (c.style & kSorted) {
        where = std::upper_bound(c.rows.begin(), c.rows.end(), row, LessNoCase);
    }
    // Taken before the insertion, which invalidates the iterator. Adding "banana" to a sorted
    // "apple", "Cherry" gives index 1, and a selection on "Cherry" moves from 1 to 2 below. With
    // no selection, -1 stays as it is.
    int index = static_cast<int>(where - c.rows.begin());
    c.rows.insert(where, std::move(row));
    // The selection stays on the row it was on.
    if (c.selection >= index) {
        ++c.selection;
    }
    Changed(id);
    return index;
}

void Dialog::ResetContent(int id) {
    ControlState& c = Control(id);
    c.rows.clear();
    c.selection = -1;
    c.topRow = 0;
    if (c.kind == ControlKind::ComboBox) {
        c.text.clear();
    }
    Changed(id);
}

int Dialog::GetCurSel(int id) const {
    const ControlState* c = FindControl(id);
    return c ? c->selection : -1;
}

void Dialog::SetCurSel(int id, int row) {
    ControlState& c = Control(id);
    // A row out of range clears the selection, as the platform's lists do.
    bool valid = row >= 0 && row < static_cast<int>(c.rows.size());
    c.selection = valid ? row : -1;
    // A combo box shows the selected row in its text field, so the text follows the selection and
    // is emptied when the selection is cleared.
    if (c.kind == ControlKind::ComboBox) {
        c.text = valid ? c.rows[row] : std::string();
    }
    Changed(id);
}

int Dialog::FindStringPrefix(int id, int startAfter, const std::string& prefix) const {
    const ControlState* c = FindControl(id);
    if (!c || c->rows.empty()) {
        return -1;
    }
    int count = static_cast<int>(c->rows.size());
    // Any start outside the rows becomes -1, which makes the search begin at row 0.
    if (startAfter < 0 || startAfter >= count) {
        startAfter = -1;
    }
    for (int step = 1; step <= count; ++step) {
        // Wraps round and tests the starting row last: with 4 rows and startAfter 2, the order is
        // 3, 0, 1, 2.
        int row = (startAfter + step) % count;
        if (StartsWithNoCase(c->rows[row], prefix)) {
            return row;
        }
    }
    return -1;
}

int Dialog::GetTopIndex(int id) const {
    const ControlState* c = FindControl(id);
    return c ? c->topRow : -1;
}

void Dialog::SetTopIndex(int id, int row) {
    ControlState& c = Control(id);
    // A row past the end is refused, as the platform's lists refuse it.
    if (row < 0 || row >= static_cast<int>(c.rows.size())) {
        return;
    }
    c.topRow = row;
    Changed(id);
}

void Dialog::SetItemHeight(int id, int height) {
    Control(id).itemHeight = height;
    Changed(id);
}

int Dialog::TemplateIndex(int id) const {
    const auto& controls = m_template.controls;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        // kIdStatic is never found, because several controls may carry it.
        if (controls[i].id == id && id != kIdStatic) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::vector<int> Dialog::RadioGroupFrom(int firstId) const {
    std::vector<int> group;
    int first = TemplateIndex(firstId);
    const auto& controls = m_template.controls;
    if (first < 0 || controls[first].kind != ControlKind::RadioButton) {
        return group;
    }
    // Collects neighbouring radio buttons in template order, ending at another kind of control or
    // at a later button that has kGroup. Template order therefore decides both the membership and
    // the indices DDX_Radio uses.
    for (std::size_t i = first; i < controls.size(); ++i) {
        const ControlTemplate& c = controls[i];
        if (c.kind != ControlKind::RadioButton ||
            (static_cast<int>(i) != first && (c.style & kGroup))) {
            break;
        }
        group.push_back(c.id);
    }
    return group;
}

std::vector<int> Dialog::RadioGroupOf(int id) const {
    int index = TemplateIndex(id);
    const auto& controls = m_template.controls;
    if (index < 0 || controls[index].kind != ControlKind::RadioButton) {
        return {};
    }
    // Walks back to the button that opens the group: one with kGroup, or the first in an unbroken
    // run of radio buttons.
    while (index > 0 && !(controls[index].style & kGroup) &&
           controls[index - 1].kind == ControlKind::RadioButton) {
        --index;
    }
    return RadioGroupFrom(controls[index].id);
}

void Dialog::Notify(const std::map<int, std::function<void()>>& map, int id) {
    auto it = map.find(id);
    if (it != map.end() && it->second) {
        // A copy, so the handler may change the map while it runs.
        std::function<void()> handler = it->second;
        handler();
    }
}

void Dialog::UserClicked(int id) {
    const ControlState* c = FindControl(id);
    if (!c || !c->enabled) {
        // A disabled control takes no clicks.
        return;
    }
    if (c->kind == ControlKind::CheckBox) {
        SetCheck(id, c->check ? 0 : 1);
    } else if (c->kind == ControlKind::RadioButton) {
        for (int other : RadioGroupOf(id)) {
            // Only buttons that are checked are cleared, so the listener hears of no change that
            // did not happen.
            if (other != id && GetCheck(other)) {
                SetCheck(other, 0);
            }
        }
        SetCheck(id, 1);
    }
    // A registered entry replaces the default action. A handler for kIdOk must call OnOK or
    // EndDialog itself if the click is to close the dialog.
    if (m_clicked.count(id)) {
        Notify(m_clicked, id);
    } else if (id == kIdOk) {
        OnOK();
    } else if (id == kIdCancel) {
        OnCancel();
    }
}

void Dialog::UserEditedText(int id, std::string text) {
    ControlState* c = m_controls.count(id) ? &m_controls.at(id) : nullptr;
    bool editable = c && (c->kind == ControlKind::Edit || c->kind == ControlKind::ComboBox);
    if (!editable || !c->enabled || (c->style & kReadOnly)) {
        return;
    }
    // The limit applies to user input only; SetText stores its text uncut. Editing a combo box
    // leaves its selected row unchanged.
    c->text = TruncateChars(std::move(text), c->textLimit);
    Changed(id);
    if (c->kind == ControlKind::ComboBox) {
        Notify(m_comboEdit, id);
    } else {
        Notify(m_editChange, id);
    }
}

void Dialog::UserSelected(int id, int row) {
    const ControlState* c = FindControl(id);
    if (!c || !c->enabled || !IsListKind(c->kind)) {
        return;
    }
    SetCurSel(id, row);
    if (c->kind == ControlKind::ComboBox) {
        Notify(m_comboSel, id);
    } else {
        Notify(m_listSel, id);
    }
}

void Dialog::UserScrolled(int id, int topRow) {
    const ControlState* c = FindControl(id);
    if (!c || !c->enabled || !IsListKind(c->kind) || c->kind == ControlKind::ComboBox) {
        return;
    }
    SetTopIndex(id, topRow);
    // Scrolling runs the same handler as selecting, so that handler must not assume the selection
    // has changed.
    Notify(m_listSel, id);
}

void Dialog::OnClicked(int id, std::function<void()> handler) {
    // One handler per control and event: registering again replaces the previous one.
    m_clicked[id] = std::move(handler);
}
void Dialog::OnComboSelChange(int id, std::function<void()> handler) {
    m_comboSel[id] = std::move(handler);
}
void Dialog::OnComboEditChange(int id, std::function<void()> handler) {
    m_comboEdit[id] = std::move(handler);
}
void Dialog::OnListSelChange(int id, std::function<void()> handler) {
    m_listSel[id] = std::move(handler);
}
void Dialog::OnEditChange(int id, std::function<void()> handler) {
    m_editChange[id] = std::move(handler);
}

// Exchange helpers.

void DDX_Check(DataExchange& dx, int id, std::int32_t& value) {
    if (dx.Failed()) {
        return;
    }
    if (dx.Saving()) {
        value = dx.dialog().GetCheck(id);
    } else {
        dx.dialog().SetCheck(id, value != 0 ? 1 : 0);
    }
}

void DDX_Radio(DataExchange& dx, int firstId, std::int32_t& index) {
    if (dx.Failed()) {
        return;
    }
    std::vector<int> group = dx.dialog().RadioGroupFrom(firstId);
    if (dx.Saving()) {
        // Stays -1 when no button is checked. The value is a position in the group, not a control
        // id.
        index = -1;
        for (std::size_t i = 0; i < group.size(); ++i) {
            if (dx.dialog().GetCheck(group[i])) {
                index = static_cast<std::int32_t>(i);
                break;
            }
        }
    } else {
        for (std::size_t i = 0; i < group.size(); ++i) {
            // An index outside the group, such as -1, matches no button and clears them all.
            dx.dialog().SetCheck(group[i], static_cast<std::int32_t>(i) == index ? 1 : 0);
        }
    }
}

void DDX_Text(DataExchange& dx, int id, std::string& value) {
    if (dx.Failed()) {
        return;
    }
    if (dx.Saving()) {
        value = dx.dialog().GetText(id);
    } else {
        dx.dialog().SetText(id, value);
    }
}

void DDX_Text(DataExchange& dx, int id, std::int32_t& value) {
    if (dx.Failed()) {
        return;
    }
    if (!dx.Saving()) {
        dx.dialog().SetText(id, std::to_string(value));
        return;
    }
    std::string text = dx.dialog().GetText(id);
    auto begin = std::find_if_not(text.begin(), text.end(), IsSpace);
    // Searching backwards stops at `begin`, so a text of blanks alone gives an empty string
    // instead of crossing the ends. "  42 " becomes "42".
    auto end = std::find_if_not(text.rbegin(), std::make_reverse_iterator(begin), IsSpace).base();
    std::string trimmed(begin, end);
    const char* first = trimmed.data();
    const char* last = first + trimmed.size();
    if (first != last && *first == '+') {
        ++first;  // from_chars takes no plus sign
        if (first != last && (*first == '-' || *first == '+')) {
            first = last;  // "+-5" is no number
        }
    }
    std::int64_t parsed = 0;
    // Parsing into 64 bits lets 3000000000 through to the range test below. A number too long even
    // for 64 bits is still read to its last digit, so it gets the range message rather than the
    // one for text that is no integer.
    auto [ptr, ec] = std::from_chars(first, last, parsed);
    if (first == last || ec == std::errc::invalid_argument || ptr != last) {
        ShowMessageBox(kNotAnIntegerText, kExchangeCaption, MsgIcon::Exclamation);
        dx.Fail();
        return;
    }
    if (ec == std::errc::result_out_of_range || parsed < std::numeric_limits<std::int32_t>::min() ||
        parsed > std::numeric_limits<std::int32_t>::max()) {
        ShowMessageBox("Please enter an integer from -2147483648 to 2147483647.", kExchangeCaption,
                       MsgIcon::Exclamation);
        dx.Fail();
        return;
    }
    // Reached only when every test has passed, so a rejected entry leaves the variable as it was.
    value = static_cast<std::int32_t>(parsed);
}

void DDV_MaxChars(DataExchange& dx, int id, const std::string& value, int maxChars) {
    if (dx.Failed()) {
        return;
    }
    if (!dx.Saving()) {
        dx.dialog().SetTextLimit(id, maxChars);
        return;
    }
    // Checks the variable, not the control, so the DDX_Text for the same value has to run first.
    // It counts characters, in line with the limit applied while typing.
    if (CharCount(value) > maxChars) {
        ShowMessageBox("Please enter no more than " + std::to_string(maxChars) + " characters.",
                       kExchangeCaption, MsgIcon::Exclamation);
        dx.Fail();
    }
}

}  // namespace vextor::fw
