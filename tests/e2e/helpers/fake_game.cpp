// A stand-in for the game: the game image's pages at their usual address, filled with a known
// pattern, and a window titled like the game's that names its owner. Ends on SIGTERM.
//
//   fake_game [--title TITLE]

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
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

void SetTitleAndPid(Display* display, Window window, const std::string& title) {
    XStoreName(display, window, title.c_str());
    const Atom netWmName = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    XChangeProperty(display, window, netWmName, utf8, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(title.data()),
                    static_cast<int>(title.size()));
    const Atom netWmPid = XInternAtom(display, "_NET_WM_PID", False);
    const long pid = getpid();
    XChangeProperty(display, window, netWmPid, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&pid), 1);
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
    std::string title = kDefaultTitle;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--title" && i + 1 < argc) {
            title = argv[++i];
        } else {
            std::fprintf(stderr, "usage: fake_game [--title TITLE]\n");
            return 2;
        }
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
    Window window = XCreateSimpleWindow(display, RootWindow(display, screen), 100, 100, 640, 400, 0,
                                        BlackPixel(display, screen), BlackPixel(display, screen));
    SetTitleAndPid(display, window, title);
    XSelectInput(display, window, StructureNotifyMask | ExposureMask);
    XMapWindow(display, window);

    bool ready = false;
    while (!g_stop) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == Expose) {
                Paint(display, window, title);
            } else if (event.type == MapNotify && !ready) {
                ready = true;
                Paint(display, window, title);
                XSync(display, False);
                std::printf("%s\n", kReadyLine);
                std::fflush(stdout);
            }
        }
        pollfd p{ConnectionNumber(display), POLLIN, 0};
        poll(&p, 1, 100);
    }
    XDestroyWindow(display, window);
    XCloseDisplay(display);
    return 0;
}
