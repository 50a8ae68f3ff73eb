#pragma once

#include "fw/win32/WinApi.h"

#include <string>

#include "fw/Resources.h"

namespace vextor::fw::win32 {

// The room `text` takes when a static control of window style `style` wraps it into lines at
// most `width` pixels wide in `dc`'s font: the widest line's width and the height of all lines.
SIZE WrappedTextSize(HDC dc, const std::wstring& text, int width, DWORD style);

// Widens the just-made dialog `dialog` on `dialogTemplate` where a static text of the template
// does not fit its rectangle in the dialog's font, as the Qt host does: its horizontal dialog
// unit grows a little at a time (a third at most) until every text fits, and the controls and
// the dialog are placed again with it, still centred where they were. A text that no widening
// saves leaves the dialog as the dialog manager made it.
void FitStaticTexts(HWND dialog, const DialogTemplate& dialogTemplate);

}  // namespace vextor::fw::win32
