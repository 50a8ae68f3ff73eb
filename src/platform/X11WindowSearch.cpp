#include "platform/X11WindowSearch.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdlib>
#include <vector>

#include "platform/ProcessHost.h"

namespace vextor {

namespace {

// How deep below the root a client window may sit (frame, decoration parent, client).
constexpr int kMaxTreeDepth = 4;
// Longest title read, in 32-bit units as Xlib counts property lengths.
constexpr long kMaxTitleLongs = 1024;

int IgnoreXError(Display*, XErrorEvent*) {
    return 0;
}

// Xlib's default prints a line on a broken connection; the exit that follows is the
// connection's exit handler, which X11Connection replaces.
int IgnoreXIOError(Display*) {
    return 0;
}

// Installs the quiet handlers for one search and restores the previous ones after the server
// has answered every request the search made.
class QuietXErrors {
public:
    explicit QuietXErrors(Display* display)
        : m_display(display),
          m_previous(XSetErrorHandler(IgnoreXError)),
          m_previousIO(XSetIOErrorHandler(IgnoreXIOError)) {}
    ~QuietXErrors() {
        XSync(m_display, False);
        XSetIOErrorHandler(m_previousIO);
        XSetErrorHandler(m_previous);
    }
    QuietXErrors(const QuietXErrors&) = delete;
    QuietXErrors& operator=(const QuietXErrors&) = delete;

private:
    Display* m_display;
    XErrorHandler m_previous;
    XIOErrorHandler m_previousIO;
};

// One property's raw value; empty when the window lacks it or is gone.
struct Property {
    Atom type = None;
    int format = 0;
    std::vector<unsigned char> bytes;  // for format 32: an array of `long`, as Xlib hands it out
    unsigned long items = 0;
};

std::optional<Property> GetProperty(Display* display, Window window, Atom name, Atom type,
                                    long maxLongs) {
    if (name == None) {
        return std::nullopt;
    }
    Atom actualType = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long bytesAfter = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display, window, name, 0, maxLongs, False, type,
                                          &actualType, &format, &items, &bytesAfter, &data);
    if (status != Success || actualType == None || data == nullptr) {
        if (data != nullptr) {
            XFree(data);
        }
        return std::nullopt;
    }
    Property property;
    property.type = actualType;
    property.format = format;
    property.items = items;
    const std::size_t unit = format == 32 ? sizeof(long) : static_cast<std::size_t>(format / 8);
    property.bytes.assign(data, data + items * unit);
    XFree(data);
    return property;
}

struct Atoms {
    Atom netClientList;
    Atom netWmName;
    Atom netWmPid;
    Atom utf8String;
};

std::optional<std::string> TitleOf(Display* display, const Atoms& atoms, Window window) {
    auto text = GetProperty(display, window, atoms.netWmName, atoms.utf8String, kMaxTitleLongs);
    if (!text || text->format != 8) {
        text = GetProperty(display, window, XA_WM_NAME, AnyPropertyType, kMaxTitleLongs);
    }
    if (!text || text->format != 8) {
        return std::nullopt;
    }
    std::string title(text->bytes.begin(), text->bytes.end());
    while (!title.empty() && title.back() == '\0') {
        title.pop_back();
    }
    return title;
}

std::optional<std::uint32_t> PidOf(Display* display, const Atoms& atoms, Window window) {
    auto pid = GetProperty(display, window, atoms.netWmPid, XA_CARDINAL, 1);
    if (!pid || pid->format != 32 || pid->items < 1) {
        return std::nullopt;
    }
    long value = 0;
    std::copy(pid->bytes.begin(), pid->bytes.begin() + sizeof value,
              reinterpret_cast<unsigned char*>(&value));
    if (value <= 0) {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(value);
}

class Search {
public:
    Search(Display* display, std::string_view title, bool requirePid)
        : m_display(display), m_title(title), m_requirePid(requirePid) {
        m_atoms.netClientList = XInternAtom(display, "_NET_CLIENT_LIST", True);
        m_atoms.netWmName = XInternAtom(display, "_NET_WM_NAME", True);
        m_atoms.netWmPid = XInternAtom(display, "_NET_WM_PID", True);
        m_atoms.utf8String = XInternAtom(display, "UTF8_STRING", True);
    }

    std::optional<X11Window> Run() {
        const Window root = DefaultRootWindow(m_display);
        if (auto found = InClientList(root)) {
            return found;
        }
        return InTree(root, 0);
    }

private:
    std::optional<X11Window> Check(Window window) {
        auto title = TitleOf(m_display, m_atoms, window);
        if (!title || !TitlesMatch(*title, m_title)) {
            return std::nullopt;
        }
        X11Window found{window, std::move(*title), PidOf(m_display, m_atoms, window)};
        if (m_requirePid && !found.pid) {
            return std::nullopt;
        }
        return found;
    }

    std::optional<X11Window> InClientList(Window root) {
        // A window manager lists at most a few thousand clients; 64 Ki entries is ample.
        auto list = GetProperty(m_display, root, m_atoms.netClientList, XA_WINDOW, 65536);
        if (!list || list->format != 32) {
            return std::nullopt;
        }
        const auto* windows = reinterpret_cast<const long*>(list->bytes.data());
        for (unsigned long i = 0; i < list->items; ++i) {
            if (auto found = Check(static_cast<Window>(windows[i]))) {
                return found;
            }
        }
        return std::nullopt;
    }

    std::optional<X11Window> InTree(Window parent, int depth) {
        Window rootReturn = 0;
        Window parentReturn = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(m_display, parent, &rootReturn, &parentReturn, &children, &count)) {
            return std::nullopt;
        }
        std::vector<Window> list(children, children + count);
        if (children != nullptr) {
            XFree(children);
        }
        // Every window on this level first, then the levels below, so a top-level window wins
        // over a same-titled window nested inside another.
        for (Window child : list) {
            if (auto found = Check(child)) {
                return found;
            }
        }
        if (depth + 1 >= kMaxTreeDepth) {
            return std::nullopt;
        }
        for (Window child : list) {
            if (auto found = InTree(child, depth + 1)) {
                return found;
            }
        }
        return std::nullopt;
    }

    Display* m_display;
    std::string_view m_title;
    bool m_requirePid;
    Atoms m_atoms{};
};

}  // namespace

X11Connection::~X11Connection() {
    Drop();
}

_XDisplay* X11Connection::Get() {
    if (m_lost) {
        Drop();
    }
    if (m_display == nullptr) {
        const char* name = std::getenv("DISPLAY");
        if (name == nullptr || *name == '\0') {
            return nullptr;
        }
        m_display = XOpenDisplay(name);
        if (m_display != nullptr) {
            XSetIOErrorExitHandler(m_display, &X11Connection::OnLost, this);
        }
    }
    return m_display;
}

void X11Connection::OnLost(_XDisplay*, void* self) {
    // Returning, rather than exiting, leaves the connection unusable but the program running;
    // every further request on it fails at once.
    static_cast<X11Connection*>(self)->m_lost = true;
}

void X11Connection::Drop() {
    if (m_display != nullptr) {
        XCloseDisplay(m_display);
        m_display = nullptr;
    }
    m_lost = false;
}

std::optional<X11Window> FindX11Window(_XDisplay* display, std::string_view title,
                                       bool requirePid) {
    if (display == nullptr) {
        return std::nullopt;
    }
    QuietXErrors quiet(display);
    return Search(display, title, requirePid).Run();
}

}  // namespace vextor
