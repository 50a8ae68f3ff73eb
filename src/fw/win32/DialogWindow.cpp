/*
 * Shows a Dialog object as a native window and carries the user's actions back to it. The
 * constructor builds the template block, Run or Create hands it to the platform with the object's
 * pointer, and WM_INITDIALOG ties the two together and calls Start. From then on a control's
 * notification becomes a call on the Dialog, and AfterUserAction writes the resulting state back
 * to the controls. Changes the Dialog makes by itself arrive through its state listener, gather in
 * m_dirty and are shown by FlushState through Mirror. While Mirror writes, m_mirroring is set, so
 * the notifications this raises are not taken for user input.
 */
#include "fw/win32/DialogWindow.h"

#include <commctrl.h>

#include "fw/win32/DialogTemplateBuilder.h"
#include "fw/win32/Pictures.h"
#include "fw/win32/TextFit.h"
#include "fw/win32/WideText.h"

namespace vextor::fw::win32 {

namespace {

// Posted to the dialog to show a run of state changes at once (a list filled row by row).
constexpr UINT kFlushMessage = WM_APP + 1;
// An edit field without a limit of its own holds as much as the platform allows.
constexpr WPARAM kUnlimitedEditLength = 0x7FFFFFFE;

// The reported length may exceed the real one, so the buffer is sized by it, with one more for the
// terminator, and then cut to the count actually copied. An empty or failed read gives an empty
// string.
std::string WindowText(HWND window) {
    const int length = GetWindowTextLengthW(window);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const int got = GetWindowTextW(window, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(got > 0 ? got : 0));
    return Narrow(text);
}

// Writing the text again would raise another EN_CHANGE and move the caret of an edit field to its
// start on each keystroke, so equal text is left alone.
void SetWindowTextIfChanged(HWND window, const std::string& text) {
    if (WindowText(window) != text) {
        SetWindowTextW(window, Widen(text).c_str());
    }
}

// The kinds that carry a check mark; push buttons are left out because they have no check to
// restore.
bool IsButtonKind(ControlKind kind) {
    return kind == ControlKind::CheckBox || kind == ControlKind::RadioButton;
}

bool IsListKind(ControlKind kind) {
    return kind == ControlKind::ListBox || kind == ControlKind::SpinnerList;
}

}  // namespace

// The dialog is held by reference and the destructor still calls it, so it must outlive this
// window.
DialogWindow::DialogWindow(Dialog& dialog, HWND owner)
    : m_dialog(dialog), m_owner(owner), m_template(BuildDialogTemplate(dialog.Template())) {}

// Both listeners capture this object, so they are removed before anything else is torn down.
DialogWindow::~DialogWindow() {
    m_dialog.SetStateListener(nullptr);
    m_dialog.SetEndListener(nullptr);
    // DestroyWindow sends messages that still reach Proc and ListProc, so it runs while the
    // members are alive. A modal window is destroyed by the platform's own dialog call instead.
    if (m_hwnd && !m_modal) {
        DestroyWindow(m_hwnd);
    }
    // Static controls do not own the icons given to them, so the icons are freed here, once the
    // window that showed them is gone.
    for (HICON icon : m_icons) {
        DestroyIcon(icon);
    }
    if (m_underlined) {
        DeleteObject(m_underlined);
    }
}

// Blocks in the platform's modal loop. The native return value serves only to detect failure; the
// result given back is the one the Dialog object recorded.
int DialogWindow::Run() {
    m_modal = true;
    const auto* block = reinterpret_cast<const DLGTEMPLATE*>(m_template.data());
    INT_PTR result = DialogBoxIndirectParamW(GetModuleHandleW(nullptr), block, m_owner,
                                             &DialogWindow::Proc, reinterpret_cast<LPARAM>(this));
    // The window no longer exists once the modal call returns. With the handle cleared, OnEnded,
    // MarkDirty and FlushState no longer touch it if the dialog changes below or later.
    m_hwnd = nullptr;
    if (result == -1) {
        // The window could not be made: the dialog counts as cancelled.
        if (!m_dialog.IsEnded()) {
            m_dialog.EndDialog(kIdCancel);
        }
    } else if (!m_dialog.IsEnded()) {
        // The run was cut short (the program is ending).
        m_dialog.EndDialog(kIdCancel);
    }
    return m_dialog.Result();
}

// WM_INITDIALOG is handled inside this call, so m_hwnd is set and the state is already mirrored
// when it returns. The window stays hidden because the template's styles leave out WS_VISIBLE.
HWND DialogWindow::Create() {
    m_modal = false;
    const auto* block = reinterpret_cast<const DLGTEMPLATE*>(m_template.data());
    return CreateDialogIndirectParamW(GetModuleHandleW(nullptr), block, m_owner,
                                      &DialogWindow::Proc, reinterpret_cast<LPARAM>(this));
}

// The object's pointer comes with WM_INITDIALOG and is kept in DWLP_USER for later messages.
// Messages sent before that, such as WM_SETFONT, find null there and get FALSE, which leaves them
// to the default handling.
INT_PTR CALLBACK DialogWindow::Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        auto* self = reinterpret_cast<DialogWindow*>(lParam);
        SetWindowLongPtrW(hwnd, DWLP_USER, lParam);
        self->m_hwnd = hwnd;
        self->Start();
        return TRUE;
    }
    auto* self = reinterpret_cast<DialogWindow*>(GetWindowLongPtrW(hwnd, DWLP_USER));
    return self ? self->OnMessage(message, wParam, lParam) : FALSE;
}

// Runs once, inside WM_INITDIALOG, with m_hwnd already set. Pictures and list hooks come first,
// then the listeners, then the dialog's own initialisation, and last a full mirror of its state.
void DialogWindow::Start() {
    const DialogTemplate& t = m_dialog.Template();
    // The template's texts were laid out for the original's font; the dialog font here may run
    // wider, so the dialog widens until none is cut off, as on the Qt host.
    FitStaticTexts(m_hwnd, t);
    for (const ControlTemplate& c : t.controls) {
        if (c.kind == ControlKind::Icon && !c.text.empty() && c.id != kIdStatic) {
            // A picture that does not load leaves the control empty. A loaded one is kept in
            // m_icons for the destructor.
            if (HICON icon = LoadPictureIcon(c.text)) {
                m_icons.push_back(icon);
                SendMessageW(Item(c.id), STM_SETICON, reinterpret_cast<WPARAM>(icon), 0);
            }
        }
        if (IsListKind(c.kind) && c.id != kIdStatic) {
            // The control's identifier is the subclass id and this object the reference data, so
            // ListProc gets both back with each message.
            SetWindowSubclass(Item(c.id), &DialogWindow::ListProc, static_cast<UINT_PTR>(c.id),
                              reinterpret_cast<DWORD_PTR>(this));
        }
    }
    // Icons without an identifier share one; find them by position in the template.
    HWND child = GetWindow(m_hwnd, GW_CHILD);
    // Controls are created in template order and the sibling walk follows that order, so child and
    // c advance together. The step to the next sibling must run for each entry, icon or not: if
    // the third entry is the icon, two steps have brought child to the third control.
    for (const ControlTemplate& c : t.controls) {
        if (!child) {
            break;
        }
        if (c.kind == ControlKind::Icon && c.id == kIdStatic && !c.text.empty()) {
            if (HICON icon = LoadPictureIcon(c.text)) {
                m_icons.push_back(icon);
                SendMessageW(child, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0);
            }
        }
        child = GetWindow(child, GW_HWNDNEXT);
    }

    // Set before OnInitDialog, so that changes made there are noted and a dialog that ends itself
    // while starting also closes its window.
    m_dialog.SetStateListener([this](int id) { MarkDirty(id); });
    m_dialog.SetEndListener([this](int result) { OnEnded(result); });
    m_dialog.OnInitDialog();
    // State set before the listener existed was never reported, so each control is marked once and
    // shown now rather than by a posted message.
    for (int id : m_dialog.ControlIds()) {
        m_dirty.insert(id);
    }
    FlushState();
    // A dialog may open from the idle heartbeat (the edition question) while another program
    // is in front: it asks for an answer, so it asks to come to the front with the keyboard.
    if (m_modal) {
        SetForegroundWindow(m_hwnd);
    }
}

// TRUE marks a message as handled; FALSE passes it to the platform's dialog procedure.
INT_PTR DialogWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
            OnCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
            return TRUE;
        case WM_CTLCOLORSTATIC:
            return OnColourStatic(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
        case kFlushMessage:
            // Cleared before the flush, so a change that comes later can post a new message.
            m_flushPosted = false;
            FlushState();
            return TRUE;
        case WM_CLOSE:
            // The dialog decides whether closing is allowed. If OnCancel does not end it, the
            // window simply stays open.
            m_dialog.OnCancel();
            AfterUserAction(kIdCancel);
            return TRUE;
        default:
            return FALSE;
    }
}

void DialogWindow::OnCommand(int id, int code, HWND control) {
    // Setting a field's text raises EN_CHANGE at once, inside the call. Without this check the
    // mirrored text would come back as if the user had typed it. Notifications after the end are
    // dropped too.
    if (m_mirroring || m_dialog.IsEnded()) {
        return;
    }
    // Enter without a default button and Escape come from the dialog itself, not a control.
    if (!control) {
        if (id == IDOK) {
            m_dialog.OnOK();
        } else if (id == IDCANCEL) {
            m_dialog.OnCancel();
        }
        AfterUserAction(id);
        return;
    }
    const ControlState* state = m_dialog.FindControl(id);
    if (!state) {
        return;
    }
    switch (state->kind) {
        case ControlKind::CheckBox:
        case ControlKind::RadioButton:
        case ControlKind::PushButton:
        case ControlKind::DefPushButton:
        case ControlKind::Label:
        case ControlKind::Icon:
            // BN_CLICKED and STN_CLICKED are the same code.
            if (code == BN_CLICKED) {
                m_dialog.UserClicked(id);
                AfterUserAction(id);
            }
            break;
        case ControlKind::Edit:
            if (code == EN_CHANGE) {
                // The dialog may change or refuse the typed text; AfterUserAction then writes the
                // text it settled on back into the field.
                m_dialog.UserEditedText(id, WindowText(control));
                AfterUserAction(id);
            }
            break;
        case ControlKind::ComboBox:
            if (code == CBN_EDITCHANGE) {
                // Kept only while this one edit is answered. AfterUserAction leads to Mirror,
                // which reads it to select the completed part, and it is cleared afterwards so
                // that later updates select nothing.
                m_typed = {id, WindowText(control)};
                m_dialog.UserEditedText(id, m_typed.text);
                AfterUserAction(id);
                m_typed = {};
            } else if (code == CBN_SELCHANGE) {
                // The row is read from the list because the combo box's field does not hold the
                // new text yet when CBN_SELCHANGE arrives. CB_ERR, which is -1, means no row and
                // is ignored.
                const int row = static_cast<int>(SendMessageW(control, CB_GETCURSEL, 0, 0));
                if (row >= 0) {
                    m_dialog.UserSelected(id, row);
                    AfterUserAction(id);
                }
            }
            break;
        case ControlKind::ListBox:
        case ControlKind::SpinnerList:
            if (code == LBN_SELCHANGE) {
                const int row = static_cast<int>(SendMessageW(control, LB_GETCURSEL, 0, 0));
                if (row >= 0) {
                    m_dialog.UserSelected(id, row);
                    AfterUserAction(id);
                }
            }
            break;
        case ControlKind::GroupBox:
            break;
    }
}

// Sees a list's messages before the list does. StepsSpinner may take one whole; otherwise the list
// handles it first, so that OnListScrolled reads the position after the scroll and not before it.
LRESULT CALLBACK DialogWindow::ListProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                        UINT_PTR subclassId, DWORD_PTR self) {
    auto* window = reinterpret_cast<DialogWindow*>(self);
    const int id = static_cast<int>(subclassId);
    if (window->StepsSpinner(id, message, wParam)) {
        return 0;
    }
    const LRESULT result = DefSubclassProc(hwnd, message, wParam, lParam);
    switch (message) {
        case WM_VSCROLL:
        case WM_MOUSEWHEEL:
        case WM_KEYDOWN:
            window->OnListScrolled(id);
            break;
        case WM_NCDESTROY:
            // The hook must be gone before the window is, and this is the last message the window
            // receives.
            RemoveWindowSubclass(hwnd, &DialogWindow::ListProc, subclassId);
            break;
        default:
            break;
    }
    return result;
}

// Works from the dialog's topRow and leaves the native list alone until Mirror moves it. Scroll
// bar messages are not taken here; they go through the list and then OnListScrolled.
bool DialogWindow::StepsSpinner(int id, UINT message, WPARAM wParam) {
    const ControlState* state = m_dialog.FindControl(id);
    if (!state || state->kind != ControlKind::SpinnerList || m_mirroring || m_dialog.IsEnded()) {
        return false;
    }
    // The arrow keys and the wheel step the row that shows, as the spinner's arrows do; the
    // list's own selection stays where the dialog put it.
    int delta = 0;
    if (message == WM_KEYDOWN && (wParam == VK_UP || wParam == VK_DOWN)) {
        delta = wParam == VK_UP ? -1 : +1;
    } else if (message == WM_MOUSEWHEEL) {
        // A positive wheel delta means turning away from the user, which steps up. The size of the
        // delta is not used: 120 and 240 both move one row.
        delta = GET_WHEEL_DELTA_WPARAM(wParam) > 0 ? -1 : +1;
    } else {
        return false;
    }
    const int wanted = state->topRow + delta;
    // With 5 rows and topRow 4, a step down wants row 5 and is dropped. The message still counts
    // as taken, so the list does not move its selection instead.
    if (wanted >= 0 && wanted < static_cast<int>(state->rows.size())) {
        m_dialog.UserScrolled(id, wanted);
        AfterUserAction(id);
    }
    return true;
}

// Called after messages that may scroll, many of which do not. Only a top row that differs from
// the one last recorded is reported to the dialog.
void DialogWindow::OnListScrolled(int id) {
    if (m_mirroring || m_dialog.IsEnded()) {
        return;
    }
    const int top = static_cast<int>(SendMessageW(Item(id), LB_GETTOPINDEX, 0, 0));
    if (top < 0 || top == m_shownTop[id]) {
        return;
    }
    // Recorded before the dialog is told; Mirror then replaces it with the row the list really
    // shows.
    m_shownTop[id] = top;
    m_dialog.UserScrolled(id, top);
    AfterUserAction(id);
}

// Asks the dialog how to paint a label and returns the background brush. Read-only and disabled
// edit fields send this message as well; for them, as for anything else but a label, FALSE keeps
// the default colours.
INT_PTR DialogWindow::OnColourStatic(HDC dc, HWND control) {
    const int id = GetDlgCtrlID(control);
    const ControlState* state = m_dialog.FindControl(id);
    if (!state || state->kind != ControlKind::Label) {
        return FALSE;
    }
    ControlPaint paint;
    m_dialog.OnControlPaint(id, paint);
    // The paint handler may have asked for clicks.
    if (const ControlState* after = m_dialog.FindControl(id)) {
        LONG_PTR style = GetWindowLongPtrW(control, GWL_STYLE);
        // A static control sends STN_CLICKED only with SS_NOTIFY, so the live window's style
        // follows the dialog's flag in both directions.
        const LONG_PTR wanted =
            (after->style & kNotify) ? (style | SS_NOTIFY) : (style & ~LONG_PTR{SS_NOTIFY});
        if (wanted != style) {
            SetWindowLongPtrW(control, GWL_STYLE, wanted);
        }
    }
    if (!paint.textColour && !paint.underline && !paint.transparent) {
        return FALSE;
    }
    if (paint.underline) {
        // Made once, from the font of the first label that needs it, and shared by the dialog's
        // other underlined labels. Copying the LOGFONTW keeps face and size.
        if (!m_underlined) {
            LOGFONTW font{};
            auto current = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
            GetObjectW(current ? current : GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font);
            font.lfUnderline = TRUE;
            m_underlined = CreateFontIndirectW(&font);
        }
        SelectObject(dc, m_underlined);
        // Some static controls select their own font after asking for colours: make the
        // underlined one theirs.
        if (reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)) != m_underlined) {
            SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(m_underlined), FALSE);
        }
    }
    if (paint.textColour) {
        SetTextColor(dc, *paint.textColour);
    }
    if (paint.transparent) {
        // Nothing is erased behind such a label, so old text would show through new text if Mirror
        // did not also repaint the dialog beneath it.
        SetBkMode(dc, TRANSPARENT);
        return reinterpret_cast<INT_PTR>(GetStockObject(NULL_BRUSH));
    }
    // Returning a brush replaces the default handling, so the colour behind the letters must be
    // set to match the brush around them. System brushes are not to be deleted.
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    return reinterpret_cast<INT_PTR>(GetSysColorBrush(COLOR_BTNFACE));
}

// EndDialog only asks the modal loop to stop, so the window is still valid for handlers further up
// the call stack. It must not be used on a modeless dialog, which is hidden here and destroyed by
// the destructor.
void DialogWindow::OnEnded(int result) {
    if (!m_hwnd) {
        return;
    }
    if (m_modal) {
        EndDialog(m_hwnd, result);
    } else {
        ShowWindow(m_hwnd, SW_HIDE);
    }
}

// A set and a single posted message gather many changes: 200 changes to one list before the
// message arrives cause one update. If posting fails the flag stays false and the next change
// tries again. During mirroring the identifier only waits for the next flush.
void DialogWindow::MarkDirty(int id) {
    m_dirty.insert(id);
    if (m_hwnd && !m_flushPosted && !m_mirroring) {
        m_flushPosted = PostMessageW(m_hwnd, kFlushMessage, 0, 0) != FALSE;
    }
}

void DialogWindow::FlushState() {
    if (!m_hwnd) {
        return;
    }
    std::set<int> dirty;
    // The set is emptied before the loop, so identifiers marked while mirroring land in a fresh
    // one and do not disturb the iteration.
    dirty.swap(m_dirty);
    const bool wasMirroring = m_mirroring;
    m_mirroring = true;
    for (int id : dirty) {
        Mirror(id);
    }
    // Restores the earlier value instead of false, so a nested flush does not lift the guard of
    // the outer one.
    m_mirroring = wasMirroring;
}

// The platform has already changed the control, and a dialog that refuses the action may report no
// change, so the control is marked here regardless. A click on a radio button also clears the
// others in its group, which is why each check box and radio button with its own identifier is
// shown again.
void DialogWindow::AfterUserAction(int id) {
    if (m_dialog.IsEnded()) {
        return;
    }
    m_dirty.insert(id);
    for (const ControlTemplate& c : m_dialog.Template().controls) {
        if (c.id != kIdStatic && IsButtonKind(c.kind)) {
            m_dirty.insert(c.id);
        }
    }
    FlushState();
}

void DialogWindow::MirrorRows(int id, HWND control, const std::vector<std::string>& rows,
                              bool combo) {
    auto shown = m_shownRows.find(id);
    // Refilling drops the list's selection and scroll position, so it is done only when the rows
    // differ from the copy last shown.
    if (shown != m_shownRows.end() && shown->second == rows) {
        return;
    }
    SendMessageW(control, combo ? CB_RESETCONTENT : LB_RESETCONTENT, 0, 0);
    for (const std::string& row : rows) {
        SendMessageW(control, combo ? CB_ADDSTRING : LB_ADDSTRING, 0,
                     reinterpret_cast<LPARAM>(Widen(row).c_str()));
    }
    m_shownRows[id] = rows;
}

// Writes one control's state to its window. The order within a case matters, since several of
// these messages undo the effect of others.
void DialogWindow::Mirror(int id) {
    const ControlState* state = m_dialog.FindControl(id);
    HWND control = Item(id);
    if (!state || !control) {
        return;
    }
    if ((IsWindowEnabled(control) != FALSE) != state->enabled) {
        EnableWindow(control, state->enabled ? TRUE : FALSE);
    }
    switch (state->kind) {
        case ControlKind::CheckBox:
        case ControlKind::RadioButton:
            SetWindowTextIfChanged(control, state->text);
            SendMessageW(control, BM_SETCHECK, state->check ? BST_CHECKED : BST_UNCHECKED, 0);
            break;
        case ControlKind::PushButton:
        case ControlKind::DefPushButton:
        case ControlKind::GroupBox:
            SetWindowTextIfChanged(control, state->text);
            break;
        case ControlKind::Label: {
            SetWindowTextIfChanged(control, state->text);
            // A transparent label is repainted with what lies under it.
            RECT area;
            GetWindowRect(control, &area);
            // GetWindowRect gives screen coordinates, while InvalidateRect wants the dialog's own;
            // the rectangle is converted as its two corner points.
            MapWindowPoints(nullptr, m_hwnd, reinterpret_cast<POINT*>(&area), 2);
            InvalidateRect(m_hwnd, &area, TRUE);
            break;
        }
        case ControlKind::Icon:
            break;
        case ControlKind::Edit:
            // The limit holds back typing only, so text set by the dialog may be longer. Zero or
            // less means no limit.
            SendMessageW(
                control, EM_LIMITTEXT,
                state->textLimit > 0 ? static_cast<WPARAM>(state->textLimit) : kUnlimitedEditLength,
                0);
            SendMessageW(control, EM_SETREADONLY, (state->style & kReadOnly) ? TRUE : FALSE, 0);
            SetWindowTextIfChanged(control, state->text);
            break;
        case ControlKind::ComboBox:
            // Filling the rows clears the selection, and selecting a row overwrites the field. So
            // rows come first, then the selection, and the text last. A selection of -1 equals
            // CB_ERR and means no row.
            MirrorRows(id, control, state->rows, true);
            if (static_cast<int>(SendMessageW(control, CB_GETCURSEL, 0, 0)) != state->selection) {
                SendMessageW(control, CB_SETCURSEL, static_cast<WPARAM>(state->selection), 0);
            }
            if (state->textLimit > 0) {
                SendMessageW(control, CB_LIMITTEXT, static_cast<WPARAM>(state->textLimit), 0);
            }
            SetWindowTextIfChanged(control, state->text);
            // A row found from what the user is typing: the typed letters stay, the rest of
            // the row shows selected, so the next letter extends the search.
            if (m_typed.id == id && !m_typed.text.empty() &&
                state->text.size() > m_typed.text.size() &&
                _strnicmp(state->text.c_str(), m_typed.text.c_str(), m_typed.text.size()) == 0) {
                // If "lo" was typed and the dialog found "London", positions 2 to the end are
                // selected. The count is taken after widening because the message counts wide
                // characters, not bytes; 0xFFFF, read as -1, stands for the end.
                const auto typed = static_cast<WORD>(Widen(m_typed.text).size());
                SendMessageW(control, CB_SETEDITSEL, 0, MAKELPARAM(typed, 0xFFFF));
            }
            break;
        case ControlKind::ListBox:
        case ControlKind::SpinnerList:
            MirrorRows(id, control, state->rows, false);
            if (state->itemHeight > 0) {
                SendMessageW(control, LB_SETITEMHEIGHT, 0, state->itemHeight);
            }
            if (static_cast<int>(SendMessageW(control, LB_GETCURSEL, 0, 0)) != state->selection) {
                SendMessageW(control, LB_SETCURSEL, static_cast<WPARAM>(state->selection), 0);
            }
            // Comes last because LB_SETCURSEL may scroll the list to bring the selected row into
            // view.
            SendMessageW(control, LB_SETTOPINDEX, static_cast<WPARAM>(state->topRow), 0);
            // The list limits how far it scrolls: with 10 rows and 4 visible, asking for row 8
            // gives 6. Storing the real value keeps OnListScrolled from reporting the difference
            // as the user's scroll.
            m_shownTop[id] = static_cast<int>(SendMessageW(control, LB_GETTOPINDEX, 0, 0));
            break;
    }
}

}  // namespace vextor::fw::win32
