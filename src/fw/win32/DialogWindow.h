#pragma once

#include "fw/win32/WinApi.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "fw/Dialog.h"

namespace vextor::fw::win32 {

// A native dialog made from a dialog's template. The dialog object owns the state and the
// behaviour of its controls; this window shows that state and routes the controls'
// notifications to the dialog.
class DialogWindow {
public:
    DialogWindow(Dialog& dialog, HWND owner);
    ~DialogWindow();
    DialogWindow(const DialogWindow&) = delete;
    DialogWindow& operator=(const DialogWindow&) = delete;

    // Runs the dialog modally (DialogBoxIndirectParam) until it ends; gives its result.
    int Run();
    // Creates it modeless and hidden (CreateDialogIndirectParam), for tests; null on failure.
    HWND Create();
    HWND Handle() const { return m_hwnd; }
    // Shows the state changes that are still waiting to be shown.
    void FlushState();

private:
    static INT_PTR CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK ListProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                     UINT_PTR subclassId, DWORD_PTR self);
    INT_PTR OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void Start();
    void OnCommand(int id, int code, HWND control);
    INT_PTR OnColourStatic(HDC dc, HWND control);
    // A spinner list's arrow keys and wheel; true when it took the message.
    bool StepsSpinner(int id, UINT message, WPARAM wParam);
    void OnListScrolled(int id);
    void OnEnded(int result);
    void MarkDirty(int id);
    void Mirror(int id);
    void MirrorRows(int id, HWND control, const std::vector<std::string>& rows, bool combo);
    // After each user action: re-show what the dialog decided (a refused click, the buttons'
    // checks), and close the window when the dialog ended.
    void AfterUserAction(int id);
    HWND Item(int id) const { return GetDlgItem(m_hwnd, id); }

    Dialog& m_dialog;
    HWND m_owner;
    HWND m_hwnd = nullptr;
    bool m_modal = false;
    bool m_mirroring = false;
    bool m_flushPosted = false;
    std::vector<std::uint32_t> m_template;
    std::set<int> m_dirty;
    std::map<int, std::vector<std::string>> m_shownRows;
    std::map<int, int> m_shownTop;
    std::vector<HICON> m_icons;
    HFONT m_underlined = nullptr;
    // What the user typed into a combo box's field, while the dialog answers it.
    struct Typed {
        int id = 0;
        std::string text;
    } m_typed;
};

}  // namespace vextor::fw::win32
