#include "fw/win32/TextFit.h"

#include <vector>

#include "fw/win32/WideText.h"

namespace vextor::fw::win32 {

namespace {

constexpr wchar_t kAlphabet[] = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
constexpr int kAlphabetLetters = 52;
constexpr int kHorizontalDivisor = 4;  // a horizontal dialog unit is a quarter of the width
constexpr int kVerticalDivisor = 8;    // a vertical dialog unit is an eighth of the height
// How far a dialog may be widened for its texts: a third of the font's own unit.
constexpr int kMostWidening = 3;

// Pixels of a horizontal dialog-unit measure when the 52 letters A-Z a-z are `alphabet` pixels
// wide. With alphabet = 52 times the dialog manager's base unit it is the manager's own result.
int DluToPixelsX(int dluX, int alphabet) {
    return MulDiv(dluX, alphabet, kHorizontalDivisor * kAlphabetLetters);
}

SIZE FrameOf(HWND control) {
    RECT window;
    RECT client;
    GetWindowRect(control, &window);
    GetClientRect(control, &client);
    return {(window.right - window.left) - client.right,
            (window.bottom - window.top) - client.bottom};
}

// A static text of the template beside its window.
struct Label {
    const ControlTemplate* control;
    HWND window;
    std::wstring text;
    DWORD style;
    SIZE frame;
};

}  // namespace

SIZE WrappedTextSize(HDC dc, const std::wstring& text, int width, DWORD style) {
    // The flags the static control draws its text with.
    UINT format = DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS;
    if (style & SS_NOPREFIX) {
        format |= DT_NOPREFIX;
    }
    RECT needed{0, 0, width, 0};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &needed, format);
    return {needed.right - needed.left, needed.bottom - needed.top};
}

void FitStaticTexts(HWND dialog, const DialogTemplate& dialogTemplate) {
    // The controls in template order, as the dialog manager made them.
    std::vector<HWND> windows;
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        windows.push_back(child);
    }
    if (windows.size() != dialogTemplate.controls.size()) {
        return;
    }
    std::vector<Label> labels;
    for (std::size_t i = 0; i < windows.size(); ++i) {
        const ControlTemplate& c = dialogTemplate.controls[i];
        if (c.kind == ControlKind::Label) {
            labels.push_back({&c, windows[i], Widen(c.text),
                              static_cast<DWORD>(GetWindowLongPtrW(windows[i], GWL_STYLE)),
                              FrameOf(windows[i])});
        }
    }
    if (labels.empty()) {
        return;
    }

    RECT base{0, 0, kHorizontalDivisor, kVerticalDivisor};
    MapDialogRect(dialog, &base);
    const int baseY = base.bottom;
    HDC dc = GetDC(dialog);
    auto font = reinterpret_cast<HFONT>(SendMessageW(dialog, WM_GETFONT, 0, 0));
    HGDIOBJ previous = SelectObject(dc, font ? font : GetStockObject(DEFAULT_GUI_FONT));
    SIZE letters{};
    GetTextExtentPoint32W(dc, kAlphabet, kAlphabetLetters, &letters);

    auto allFit = [&](int alphabet) {
        for (const Label& label : labels) {
            const int width = DluToPixelsX(label.control->rect.width, alphabet) - label.frame.cx;
            const int height =
                MulDiv(label.control->rect.height, baseY, kVerticalDivisor) - label.frame.cy;
            const SIZE needed = WrappedTextSize(dc, label.text, width, label.style);
            if (needed.cx > width || needed.cy > height) {
                return false;
            }
        }
        return true;
    };
    // From the manager's own unit, one pixel of the alphabet at a time.
    const int managers = base.right * kAlphabetLetters;
    const int widest = letters.cx + letters.cx / kMostWidening;
    int alphabet = managers;
    while (!allFit(alphabet) && alphabet < widest) {
        ++alphabet;
    }
    const bool fits = allFit(alphabet);
    SelectObject(dc, previous);
    ReleaseDC(dialog, dc);
    if (alphabet == managers || !fits) {
        return;  // fits as made, or no widening saves it: leave the dialog as drawn
    }

    // Each control where the wider unit puts it; the vertical measures stay the manager's.
    for (std::size_t i = 0; i < windows.size(); ++i) {
        const DluRect& r = dialogTemplate.controls[i].rect;
        SetWindowPos(windows[i], nullptr, DluToPixelsX(r.x, alphabet),
                     MulDiv(r.y, baseY, kVerticalDivisor), DluToPixelsX(r.width, alphabet),
                     MulDiv(r.height, baseY, kVerticalDivisor),
                     SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
    }
    RECT client;
    GetClientRect(dialog, &client);
    RECT frame;
    GetWindowRect(dialog, &frame);
    const int added = DluToPixelsX(dialogTemplate.rect.width, alphabet) - client.right;
    SetWindowPos(dialog, nullptr, frame.left - added / 2, frame.top,
                 frame.right - frame.left + added, frame.bottom - frame.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace vextor::fw::win32
