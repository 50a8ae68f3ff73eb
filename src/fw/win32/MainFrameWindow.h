#pragma once

#include "fw/win32/WinApi.h"

#include <memory>

#include "fw/App.h"
#include "fw/FrameWindow.h"
#include "fw/UiHost.h"

namespace vextor::fw::win32 {

// Drawing for a view's paint handler, on a window's device context.
class Win32PaintContext : public PaintContext {
public:
    explicit Win32PaintContext(HDC dc) : m_dc(dc) {}
    bool StretchBitmap(const std::string& bitmapResource, PixelRect source,
                       PixelRect target) override;

private:
    HDC m_dc;
};

// Builds a menu bar from a menu resource: each item's identifier is its command.
HMENU BuildMenuBar(const MenuResource& menu);
// Sets check marks, captions and gray state of one opening submenu from the menu-state
// handlers (every item is grayed without an application).
void UpdateMenuState(HMENU menu, App* app);

// The main window of a frame: caption, icon, menu bar (its items routed to the application's
// command map) and the view in the client area.
class MainFrameWindow {
public:
    // `app` may be null (no commands, every item grayed).
    MainFrameWindow(FrameWindow& frame, App* app);
    ~MainFrameWindow();
    MainFrameWindow(const MainFrameWindow&) = delete;
    MainFrameWindow& operator=(const MainFrameWindow&) = delete;

    HWND Handle() const { return m_hwnd; }

private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void ShowWholeMenuBar();

    FrameWindow& m_frame;
    App* m_app;
    HWND m_hwnd = nullptr;
    HICON m_bigIcon = nullptr;
    HICON m_smallIcon = nullptr;
    // An open menu is a modal loop: no timed task runs meanwhile.
    std::unique_ptr<ModalLoopScope> m_menuLoop;
};

}  // namespace vextor::fw::win32
