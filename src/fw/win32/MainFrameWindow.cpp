/*
 * Puts a FrameWindow on screen as a native top-level window with its menu bar and icons. Messages
 * go through Proc to OnMessage, which sends menu commands to the App and painting to the frame's
 * view. Each popup menu is brought up to date by asking the App just before it opens. The window
 * can end in two ways, closed by the user or destroyed with its object, and only the first ends
 * the message loop.
 */
#include "fw/win32/MainFrameWindow.h"

#include "fw/win32/Pictures.h"
#include "fw/win32/WideText.h"

namespace vextor::fw::win32 {

namespace {

constexpr wchar_t kFrameClass[] = L"VextorTrainerFrame";

// Calls itself for nested submenus. An attached submenu belongs to its parent, so destroying the
// outermost menu frees the whole tree.
void FillMenu(HMENU menu, const std::vector<MenuItem>& items) {
    for (const MenuItem& item : items) {
        switch (item.kind) {
            case MenuItem::Kind::Separator:
                AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
                break;
            case MenuItem::Kind::Submenu: {
                HMENU submenu = CreatePopupMenu();
                FillMenu(submenu, item.children);
                AppendMenuW(menu, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(submenu),
                            Widen(item.caption).c_str());
                break;
            }
            case MenuItem::Kind::Command:
                AppendMenuW(menu, MF_STRING, static_cast<UINT_PTR>(item.id),
                            Widen(item.caption).c_str());
                break;
        }
    }
}

// Windows expects WS_SYSMENU beside the minimize and maximize boxes; it is not added here, so the
// frame's style has to ask for it.
DWORD StyleOf(const FrameWindow::Style& style) {
    DWORD bits = WS_OVERLAPPED | WS_CLIPCHILDREN;
    if (style.caption) {
        bits |= WS_CAPTION;
    }
    if (style.systemMenu) {
        bits |= WS_SYSMENU;
    }
    if (style.sizingBorder) {
        bits |= WS_THICKFRAME;
    }
    if (style.minimizeBox) {
        bits |= WS_MINIMIZEBOX;
    }
    if (style.maximizeBox) {
        bits |= WS_MAXIMIZEBOX;
    }
    return bits;
}

// A window class can be registered only once under its name in a process. If registration fails
// the flag stays false and the next window tries again.
void RegisterFrameClass() {
    static bool registered = false;
    if (registered) {
        return;
    }
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DefWindowProcW;  // replaced per window once its object is known
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    wc.lpszClassName = kFrameClass;
    registered = RegisterClassExW(&wc) != 0;
}

}  // namespace

// Loads the picture for this one call and frees it again. If it cannot be loaded, nothing is drawn
// and the result is false.
bool Win32PaintContext::StretchBitmap(const std::string& bitmapResource, PixelRect source,
                                      PixelRect target) {
    HBITMAP bitmap = LoadPictureBitmap(bitmapResource);
    if (!bitmap) {
        return false;
    }
    HDC memory = CreateCompatibleDC(m_dc);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    StretchBlt(m_dc, target.x, target.y, target.width, target.height, memory, source.x, source.y,
               source.width, source.height, SRCCOPY);
    // GDI does not delete a bitmap that is still selected into a device context, so the earlier
    // one goes back in first.
    SelectObject(memory, previous);
    DeleteDC(memory);
    DeleteObject(bitmap);
    return true;
}

// Entries of the bar that are not submenus are skipped. The caller owns the result until a window
// takes it.
HMENU BuildMenuBar(const MenuResource& menu) {
    HMENU bar = CreateMenu();
    for (const MenuItem& item : menu.bar) {
        if (item.kind == MenuItem::Kind::Submenu) {
            FillMenu(bar, {item});
        }
    }
    return bar;
}

// Works on one level only: a nested submenu sends its own message when it opens. A check, text or
// enabled state the App leaves unset keeps what the item has now. Without an App each command is
// greyed.
void UpdateMenuState(HMENU menu, App* app) {
    const int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        MENUITEMINFOW info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_SUBMENU;
        // Separators and submenus are no commands, so there is nothing to ask the App about them.
        if (!GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info) ||
            (info.fType & MFT_SEPARATOR) || info.hSubMenu) {
            continue;
        }
        CommandUI ui(static_cast<int>(info.wID));
        if (app) {
            app->UpdateCommandUI(ui);
        } else {
            ui.Enable(false);
        }
        if (ui.Check()) {
            CheckMenuItem(menu, static_cast<UINT>(i),
                          MF_BYPOSITION | (*ui.Check() ? MF_CHECKED : MF_UNCHECKED));
        }
        if (ui.Text()) {
            // Held in a local because dwTypeData points to writable text that must last until
            // SetMenuItemInfoW returns.
            std::wstring text = Widen(*ui.Text());
            MENUITEMINFOW caption{};
            caption.cbSize = sizeof caption;
            caption.fMask = MIIM_STRING;
            caption.dwTypeData = text.data();
            SetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &caption);
        }
        if (ui.Enabled()) {
            EnableMenuItem(menu, static_cast<UINT>(i),
                           MF_BYPOSITION | (*ui.Enabled() ? MF_ENABLED : MF_GRAYED));
        }
    }
}

// On failure m_hwnd stays null, which the destructor checks. Messages sent during creation go to
// DefWindowProcW, because the window gets its own procedure only afterwards.
MainFrameWindow::MainFrameWindow(FrameWindow& frame, App* app) : m_frame(frame), m_app(app) {
    RegisterFrameClass();
    HMENU menu = frame.menu ? BuildMenuBar(*frame.menu) : nullptr;
    m_hwnd =
        CreateWindowExW(0, kFrameClass, Widen(frame.caption).c_str(), StyleOf(frame.style),
                        frame.geometry.x, frame.geometry.y, frame.geometry.width,
                        frame.geometry.height, nullptr, menu, GetModuleHandleW(nullptr), nullptr);
    if (!m_hwnd) {
        // A menu that no window has taken must be freed by hand; otherwise it goes with the
        // window.
        if (menu) {
            DestroyMenu(menu);
        }
        return;
    }
    // The pointer is stored before the procedure is switched, so Proc finds its object from the
    // first message on.
    SetWindowLongPtrW(m_hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrW(m_hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&MainFrameWindow::Proc));
    if (!frame.iconResource.empty()) {
        m_bigIcon = LoadPictureIcon(frame.iconResource);
        // The small picture's name is the big one's with "-16" added, so "app" looks for "app-16".
        // Without it the big icon serves for both sizes.
        m_smallIcon = LoadPictureIcon(frame.iconResource + "-16");
        if (m_bigIcon) {
            SendMessageW(m_hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_bigIcon));
        }
        if (m_smallIcon || m_bigIcon) {
            SendMessageW(m_hwnd, WM_SETICON, ICON_SMALL,
                         reinterpret_cast<LPARAM>(m_smallIcon ? m_smallIcon : m_bigIcon));
        }
    }
    ShowWindow(m_hwnd, SW_SHOW);
    // Sends the first WM_PAINT at once, so the frame's view may be painted before the constructor
    // returns.
    UpdateWindow(m_hwnd);
    ShowWholeMenuBar();
}

void MainFrameWindow::ShowWholeMenuBar() {
    // With a wide menu font the bar wraps onto a second row, which a window of the frame's
    // height would cut off: the window grows by the rows the bar needs, so every menu shows.
    HMENU menu = GetMenu(m_hwnd);
    const int count = menu ? GetMenuItemCount(menu) : 0;
    RECT first;
    RECT last;
    // The bar has wrapped when its last item ends lower than its first. With bottoms at 50 and 70
    // the window grows by 20; on a single row they are equal and nothing changes.
    if (count < 2 || !GetMenuItemRect(m_hwnd, menu, 0, &first) ||
        !GetMenuItemRect(m_hwnd, menu, static_cast<UINT>(count - 1), &last) ||
        last.bottom <= first.bottom) {
        return;
    }
    RECT window;
    GetWindowRect(m_hwnd, &window);
    SetWindowPos(m_hwnd, nullptr, 0, 0, window.right - window.left,
                 window.bottom - window.top + (last.bottom - first.bottom),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

MainFrameWindow::~MainFrameWindow() {
    if (m_hwnd) {
        // Clearing the pointer first keeps WM_DESTROY away from OnMessage, which would post a quit
        // message. Destroying the object therefore does not end the program as closing the window
        // does.
        SetWindowLongPtrW(m_hwnd, GWLP_USERDATA, 0);
        DestroyWindow(m_hwnd);
    }
    // The window does not own icons set with WM_SETICON, so they are freed after it.
    for (HICON icon : {m_bigIcon, m_smallIcon}) {
        if (icon) {
            DestroyIcon(icon);
        }
    }
}

LRESULT CALLBACK MainFrameWindow::Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<MainFrameWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!self) {
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    return self->OnMessage(message, wParam, lParam);
}

LRESULT MainFrameWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_ENTERMENULOOP:
            // The scope object lives exactly as long as the menu's modal loop; WM_EXITMENULOOP
            // releases it.
            m_menuLoop = std::make_unique<ModalLoopScope>();
            return 0;
        case WM_EXITMENULOOP:
            m_menuLoop.reset();
            return 0;
        case WM_INITMENUPOPUP:
            if (HIWORD(lParam) == FALSE) {  // not the system menu
                UpdateMenuState(reinterpret_cast<HMENU>(wParam), m_app);
            }
            return 0;
        case WM_COMMAND:
            // A menu item: the menu has closed before the command arrives.
            if (HIWORD(wParam) == 0 && lParam == 0 && m_app) {
                m_app->DispatchCommand(LOWORD(wParam));
            }
            return 0;
        case WM_PAINT: {
            PAINTSTRUCT ps;
            // BeginPaint and EndPaint run even without a view, because they mark the area as
            // painted; otherwise WM_PAINT would keep coming.
            HDC dc = BeginPaint(m_hwnd, &ps);
            if (m_frame.view) {
                Win32PaintContext context(dc);
                m_frame.view->OnPaint(context);
            }
            EndPaint(m_hwnd, &ps);
            return 0;
        }
        case WM_DESTROY:
            // With the pointer cleared, the window's remaining messages go to DefWindowProcW, and
            // the null handle keeps the destructor from destroying it a second time.
            SetWindowLongPtrW(m_hwnd, GWLP_USERDATA, 0);
            m_hwnd = nullptr;
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProcW(m_hwnd, message, wParam, lParam);
    }
}

}  // namespace vextor::fw::win32
