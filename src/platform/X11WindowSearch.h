#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Xlib's Display, without pulling Xlib's macros into every user of this header.
struct _XDisplay;

namespace vextor {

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
// search (a window vanishing under it) are swallowed; the previous error handler is restored.
std::optional<X11Window> FindX11Window(_XDisplay* display, std::string_view title, bool requirePid);

}  // namespace vextor
