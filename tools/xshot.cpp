// Saves a PNG screenshot of the X screen, or of one window picked by title.
//
//   xshot OUT.png [--window-title TITLE]
//
// The title is compared ignoring ASCII letter case, like the trainer's game search. Exit code 0
// once the file is written; 1 with a message on stderr otherwise (no display, no such window,
// file not writable); 2 for a usage error.

// Qt before Xlib: Xlib's macros (Status, None, ...) break Qt's headers.
#include <QImage>
#include <QString>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <unistd.h>
#include <algorithm>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/X11WindowSearch.h"

namespace {

constexpr int kFailed = 1;
constexpr int kUsage = 2;

int g_xError = 0;

int RecordXError(Display*, XErrorEvent* event) {
    g_xError = event->error_code;
    return 0;
}

int Fail(const std::string& message) {
    std::fprintf(stderr, "xshot: %s\n", message.c_str());
    return kFailed;
}

int Usage() {
    std::fprintf(stderr, "usage: xshot OUT.png [--window-title TITLE]\n");
    return kUsage;
}

struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Position of the bit field given by `mask`, and its width, to scale each channel to 8 bits.
struct Channel {
    int shift = 0;
    int bits = 0;
    explicit Channel(unsigned long mask) {
        if (mask == 0) {
            return;
        }
        while (((mask >> shift) & 1) == 0) {
            ++shift;
        }
        while (((mask >> (shift + bits)) & 1) != 0) {
            ++bits;
        }
    }
    int Value(unsigned long pixel) const {
        if (bits == 0) {
            return 0;
        }
        const unsigned long raw = (pixel >> shift) & ((1ul << bits) - 1);
        return static_cast<int>(raw * 255 / ((1ul << bits) - 1));
    }
};

QImage ToQImage(XImage* image) {
    const Channel red(image->red_mask);
    const Channel green(image->green_mask);
    const Channel blue(image->blue_mask);
    QImage out(image->width, image->height, QImage::Format_RGB32);
    for (int y = 0; y < image->height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < image->width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            line[x] = qRgb(red.Value(pixel), green.Value(pixel), blue.Value(pixel));
        }
    }
    return out;
}

// The part of the window that lies on the screen, in root coordinates.
std::optional<Rect> WindowArea(Display* display, Window window, std::string& why) {
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, window, &attributes)) {
        why = "the window vanished";
        return std::nullopt;
    }
    if (attributes.map_state != IsViewable) {
        why = "the window is not shown";
        return std::nullopt;
    }
    int rootX = 0;
    int rootY = 0;
    Window child = 0;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &rootX, &rootY,
                          &child);
    const int screen = DefaultScreen(display);
    const int left = std::max(rootX, 0);
    const int top = std::max(rootY, 0);
    const int right = std::min(rootX + attributes.width, DisplayWidth(display, screen));
    const int bottom = std::min(rootY + attributes.height, DisplayHeight(display, screen));
    if (right <= left || bottom <= top) {
        why = "the window is off the screen";
        return std::nullopt;
    }
    return Rect{left, top, right - left, bottom - top};
}

int Shoot(Display* display, const std::string& outPath, const std::optional<std::string>& title) {
    const int screen = DefaultScreen(display);
    Rect area{0, 0, DisplayWidth(display, screen), DisplayHeight(display, screen)};
    if (title) {
        auto window = vextor::FindX11Window(display, *title, false);
        if (!window) {
            return Fail("no window titled \"" + *title + "\"");
        }
        std::string why;
        auto rect = WindowArea(display, window->id, why);
        if (!rect) {
            return Fail("cannot grab \"" + *title + "\": " + why);
        }
        area = *rect;
    }
    // Grabbing from the root window gives what is on screen there, decorations and overlapping
    // windows included, and never fails for a window partly off the screen.
    XImage* image = XGetImage(display, DefaultRootWindow(display), area.x, area.y,
                              static_cast<unsigned>(area.width), static_cast<unsigned>(area.height),
                              AllPlanes, ZPixmap);
    XSync(display, False);
    if (image == nullptr || g_xError != 0) {
        if (image != nullptr) {
            XDestroyImage(image);
        }
        return Fail("the X server refused to give the screen's pixels");
    }
    const QImage picture = ToQImage(image);
    XDestroyImage(image);

    // Written beside the target and renamed, so a reader never sees half a file.
    const std::string temporary = outPath + ".part";
    if (!picture.save(QString::fromStdString(temporary), "PNG")) {
        std::remove(temporary.c_str());
        return Fail("cannot write " + outPath);
    }
    if (std::rename(temporary.c_str(), outPath.c_str()) != 0) {
        std::remove(temporary.c_str());
        return Fail("cannot write " + outPath);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::optional<std::string> outPath;
    std::optional<std::string> title;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--window-title") {
            if (i + 1 >= argc) {
                return Usage();
            }
            title = argv[++i];
        } else if (arg == "-h" || arg == "--help") {
            Usage();
            return 0;
        } else if (!arg.empty() && arg[0] == '-') {
            std::fprintf(stderr, "xshot: unknown option %s\n", arg.c_str());
            return Usage();
        } else if (outPath) {
            return Usage();
        } else {
            outPath = arg;
        }
    }
    if (!outPath) {
        return Usage();
    }
    const char* name = std::getenv("DISPLAY");
    if (name == nullptr || *name == '\0') {
        return Fail("no X display: DISPLAY is not set");
    }
    // A server that is resetting refuses connections for a moment; try for about a second.
    Display* display = XOpenDisplay(name);
    for (int attempt = 0; display == nullptr && attempt < 10; ++attempt) {
        usleep(100000);
        display = XOpenDisplay(name);
    }
    if (display == nullptr) {
        return Fail(std::string("cannot open X display ") + name);
    }
    XSetErrorHandler(RecordXError);
    const int result = Shoot(display, *outPath, title);
    XCloseDisplay(display);
    return result;
}
