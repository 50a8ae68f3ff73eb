// A stand-in for the game: the game image's pages at their usual address, filled with a known
// pattern, and a window titled like the game's that names its owner. Ends on SIGTERM.
//
//   fake_game [--title T] [--wm-name T] [--no-net-wm-name] [--no-pid] [--frames N]
//             [--client-list] [--churn]
//
// The options shape the window the way different window managers and programs leave it: a
// WM_NAME that differs from _NET_WM_NAME, no _NET_WM_NAME or no _NET_WM_PID, the window nested
// N levels below the root inside untitled frames, listed in the root's _NET_CLIENT_LIST (set
// the way a window manager would), or among other windows that keep appearing and vanishing.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "e2e/helpers/FakeGame.h"

using namespace vextor::e2e::fake_game;

namespace {

volatile sig_atomic_t g_stop = 0;

void OnTerm(int) {
    g_stop = 1;
}

bool MapImage() {
    void* want = reinterpret_cast<void*>(std::uintptr_t{kBase});
    void* got = mmap(want, kPages * kPageSize, PROT_READ | PROT_WRITE,
                     MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED_NOREPLACE, -1, 0);
    if (got == MAP_FAILED || got != want) {
        std::fprintf(stderr, "fake_game: cannot map 0x%x: %s\n", kBase, std::strerror(errno));
        return false;
    }
    auto* bytes = static_cast<std::uint8_t*>(got);
    for (std::uint32_t i = 0; i < kPages * kPageSize; ++i) {
        bytes[i] = PatternByte(kBase + i);
    }
    if (mprotect(bytes + kCodePage * kPageSize, kPageSize, PROT_READ | PROT_EXEC) != 0) {
        std::fprintf(stderr, "fake_game: mprotect: %s\n", std::strerror(errno));
        return false;
    }
    return true;
}

struct Options {
    std::string title = kDefaultTitle;
    std::optional<std::string> wmName;  // WM_NAME when it should differ from the title
    bool netWmName = true;              // set _NET_WM_NAME
    bool pid = true;                    // set _NET_WM_PID
    int frames = 0;                     // untitled parents between the root and the window
    bool clientList = false;            // publish the window in the root's _NET_CLIENT_LIST
    bool churn = false;                 // keep creating and destroying other windows
};

void SetTitleAndPid(Display* display, Window window, const Options& options) {
    const std::string wmName = options.wmName.value_or(options.title);
    XStoreName(display, window, wmName.c_str());
    if (options.netWmName) {
        const Atom netWmName = XInternAtom(display, "_NET_WM_NAME", False);
        const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
        XChangeProperty(display, window, netWmName, utf8, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(options.title.data()),
                        static_cast<int>(options.title.size()));
    }
    if (options.pid) {
        const Atom netWmPid = XInternAtom(display, "_NET_WM_PID", False);
        const long pid = getpid();
        XChangeProperty(display, window, netWmPid, XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&pid), 1);
    }
}

// Windows that appear and vanish while a search walks the tree, so that it meets windows that
// are gone by the time it asks for their properties. Each call replaces the previous batch, so
// there are always some, each living for about one call. They sit at the bottom of the
// stacking order, which is where the walk starts.
void Churn(Display* display) {
    constexpr int kWindows = 20;
    static Window previous[kWindows] = {};
    const Window root = DefaultRootWindow(display);
    for (Window& w : previous) {
        const Window fresh = XCreateSimpleWindow(display, root, 0, 0, 10, 10, 0, 0, 0);
        XStoreName(display, fresh, "fake_game churn");
        XLowerWindow(display, fresh);
        if (w != 0) {
            XDestroyWindow(display, w);
        }
        w = fresh;
    }
    XFlush(display);
}

bool ParseArgs(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--title" && hasValue) {
            options.title = argv[++i];
        } else if (arg == "--wm-name" && hasValue) {
            options.wmName = argv[++i];
        } else if (arg == "--frames" && hasValue) {
            options.frames = std::atoi(argv[++i]);
        } else if (arg == "--no-net-wm-name") {
            options.netWmName = false;
        } else if (arg == "--no-pid") {
            options.pid = false;
        } else if (arg == "--client-list") {
            options.clientList = true;
        } else if (arg == "--churn") {
            options.churn = true;
        } else {
            return false;
        }
    }
    return options.frames >= 0;
}

void Paint(Display* display, Window window, const std::string& title) {
    const int screen = DefaultScreen(display);
    GC gc = DefaultGC(display, screen);
    XSetForeground(display, gc, 0x2E7D32);
    XFillRectangle(display, window, gc, 0, 0, 640, 400);
    XSetForeground(display, gc, WhitePixel(display, screen));
    const std::string text = "fake game: " + title;
    XDrawString(display, window, gc, 20, 40, text.c_str(), static_cast<int>(text.size()));
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseArgs(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: fake_game [--title T] [--wm-name T] [--no-net-wm-name] [--no-pid] "
                     "[--frames N] [--client-list] [--churn]\n");
        return 2;
    }
    struct sigaction action {};
    action.sa_handler = OnTerm;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);

    if (!MapImage()) {
        return 1;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "fake_game: cannot open display\n");
        return 1;
    }
    const int screen = DefaultScreen(display);
    const Window root = RootWindow(display, screen);
    Window parent = root;
    for (int i = 0; i < options.frames; ++i) {
        const int offset = i == 0 ? 100 : 0;
        parent = XCreateSimpleWindow(display, parent, offset, offset, 640, 400, 0, 0, 0);
        XMapWindow(display, parent);
    }
    const Window window =
        XCreateSimpleWindow(display, parent, parent == root ? 100 : 0, parent == root ? 100 : 0,
                            640, 400, 0, BlackPixel(display, screen), BlackPixel(display, screen));
    SetTitleAndPid(display, window, options);
    const Atom clientList = XInternAtom(display, "_NET_CLIENT_LIST", False);
    if (options.clientList) {
        XChangeProperty(display, root, clientList, XA_WINDOW, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&window), 1);
    }
    XSelectInput(display, window, StructureNotifyMask | ExposureMask);
    XMapWindow(display, window);

    bool ready = false;
    while (!g_stop) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == Expose) {
                Paint(display, window, options.title);
            } else if (event.type == MapNotify && !ready) {
                ready = true;
                Paint(display, window, options.title);
                XSync(display, False);
                std::printf("%s\n", kReadyLine);
                std::fflush(stdout);
            }
        }
        if (options.churn && ready) {
            Churn(display);
            usleep(1000);  // leave the server time for the searches
            continue;
        }
        pollfd p{ConnectionNumber(display), POLLIN, 0};
        poll(&p, 1, 100);
    }
    if (options.clientList) {
        XDeleteProperty(display, root, clientList);
    }
    XDestroyWindow(display, window);
    XCloseDisplay(display);
    return 0;
}
