#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Xlib's Display, without pulling Xlib's macros into every user of this header.
struct _XDisplay;

namespace vextor {

// One connection to the display named by DISPLAY: opened on first use, and dropped and opened
// again later when the server went away, so that a lost server makes searches find nothing
// instead of ending the program (Xlib's default on a broken connection).
class X11Connection {
public:
    X11Connection() = default;
    ~X11Connection();
    X11Connection(const X11Connection&) = delete;
    X11Connection& operator=(const X11Connection&) = delete;

    // The open display, or nullptr when there is none to open now.
    _XDisplay* Get();
    // True once the server went away during a request; Get() then opens a fresh connection.
    bool Lost() const { return m_lost; }

private:
    static void OnLost(_XDisplay* display, void* self);
    void Drop();

    _XDisplay* m_display = nullptr;
    bool m_lost = false;
};

// A top-level window found by title.
struct X11Window {
    unsigned long id = 0;
    std::string title;
    std::optional<std::uint32_t> pid;  // from _NET_WM_PID, when the window sets it
};

// Finds the first window whose title (_NET_WM_NAME, else WM_NAME) equals `title` ignoring ASCII
// letter case: first among the window manager's _NET_CLIENT_LIST, then among the root window's
// children and the levels below them (where a window manager reparents its clients into
// frames). With `requirePid` only windows that name their owner count. X errors during the
// search (a window vanishing under it) and a broken connection are swallowed without a message;
// the previous handlers are restored.
std::optional<X11Window> FindX11Window(_XDisplay* display, std::string_view title, bool requirePid);

}  // namespace vextor
