/*
 * Turns hotkey text into an X keysym with a modifier mask, grabs such keys on the root window and
 * reports their presses as numbers. ParseHotKey needs no display, but Open has to succeed before
 * Grab can, and the grabs belong to that one connection. Grab records each success in two parallel
 * vectors, which Pressed searches for every KeyPress it takes from the queue. A refused grab
 * becomes known through a file-wide variable that a temporary Xlib error handler fills.
 */
#include "platform/X11HotKeys.h"

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <cctype>
#include <cstdlib>

namespace vextor {

namespace {

// The lock modifiers a grab must ignore: Caps Lock and the usual Num Lock.
constexpr unsigned int kLockVariants[] = {0, LockMask, Mod2Mask, LockMask | Mod2Mask};

int g_grabError = 0;
// An Xlib error handler gets no user data, so the code goes through g_grabError. Xlib's default
// handler would end the program on a refused grab.
int RecordXError(Display*, XErrorEvent* event) {
    g_grabError = event->error_code;
    return 0;
}

std::string Lower(std::string_view s) {
    std::string out;
    for (char c : s) {
        out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) {
        s.remove_prefix(1);
    }
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) {
        s.remove_suffix(1);
    }
    return s;
}

// Compares exactly, so the caller lowers the name first. An empty name, as between the pluses of
// "Ctrl++A", is no modifier.
std::optional<unsigned int> ModifierMask(const std::string& name) {
    if (name == "ctrl" || name == "control") {
        return ControlMask;
    }
    if (name == "alt" || name == "mod1") {
        return Mod1Mask;
    }
    if (name == "shift") {
        return ShiftMask;
    }
    if (name == "super" || name == "win" || name == "meta" || name == "mod4") {
        return Mod4Mask;
    }
    return std::nullopt;
}

}  // namespace

bool GlobalHotKeysAvailable() {
    return true;
}

std::optional<HotKey> ParseHotKey(std::string_view text, std::string* error) {
    HotKey key;
    key.text = std::string(Trim(text));
    // A view into key.text, which must stay unchanged while the loop shortens it.
    std::string_view rest = key.text;
    if (rest.empty()) {
        *error = "no key";
        return std::nullopt;
    }
    // "Ctrl++" splits at index 4 and leaves "+", the plus key. "Ctrl+" stops at once, since its
    // plus is last, and then fails as a key name.
    for (;;) {
        // A '+' as the last character is the plus key itself.
        const std::size_t plus = rest.size() > 1 ? rest.find('+') : std::string_view::npos;
        if (plus == std::string_view::npos || plus + 1 == rest.size()) {
            break;
        }
        const std::string name = Lower(Trim(rest.substr(0, plus)));
        std::optional<unsigned int> mask = ModifierMask(name);
        if (!mask) {
            *error = "\"" + std::string(Trim(rest.substr(0, plus))) + "\" is not a modifier";
            return std::nullopt;
        }
        key.modifiers |= *mask;
        rest = rest.substr(plus + 1);
    }
    const std::string name(Trim(rest));
    KeySym sym = NoSymbol;
    if (name.size() == 1) {
        // Lowering makes "C" and "c" the same keysym; Shift counts only when it is written as a
        // modifier. X names the plus key "plus", so "+" needs the fallback.
        sym = XStringToKeysym(Lower(name).c_str());
        if (sym == NoSymbol && name == "+") {
            sym = XK_plus;
        }
    } else {
        // X key names are case-sensitive, so the spelling as written goes first; that lets "KP_1"
        // through, which the recapitalised form "Kp_1" would miss.
        sym = XStringToKeysym(name.c_str());
        if (sym == NoSymbol && !name.empty()) {
            // "f5", "escape": X key names with their usual capitals.
            std::string cap = Lower(name);
            cap[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(cap[0])));
            sym = XStringToKeysym(cap.c_str());
        }
    }
    if (sym == NoSymbol) {
        *error = "\"" + name + "\" is not a key";
        return std::nullopt;
    }
    key.keysym = sym;
    return key;
}

X11HotKeys::~X11HotKeys() {
    if (m_display != nullptr) {
        XCloseDisplay(m_display);
    }
}

bool X11HotKeys::Open() {
    // A second call keeps the connection and the grabs made on it.
    if (m_display != nullptr) {
        return true;
    }
    const char* name = std::getenv("DISPLAY");
    if (name == nullptr || *name == '\0') {
        return false;
    }
    m_display = XOpenDisplay(name);
    return m_display != nullptr;
}

bool X11HotKeys::Grab(const HotKey& key, std::string* error) {
    // Counted before any check, so failed calls use up a number too: if the second of three calls
    // fails, m_index holds 0 and 2.
    const int call = m_calls++;
    if (m_display == nullptr) {
        *error = "no X display";
        return false;
    }
    const KeyCode code = XKeysymToKeycode(m_display, key.keysym);
    if (code == 0) {
        *error = "the keyboard has no key " + key.text;
        return false;
    }
    const Window root = DefaultRootWindow(m_display);
    // Errors of earlier requests reach the previous handler here and are not taken for a refusal
    // of this grab.
    XSync(m_display, False);
    g_grabError = 0;
    XErrorHandler previous = XSetErrorHandler(RecordXError);
    // X matches a grab's modifiers exactly, so each lock combination needs a grab of its own.
    for (unsigned int lock : kLockVariants) {
        XGrabKey(m_display, code, key.modifiers | lock, root, False, GrabModeAsync, GrabModeAsync);
    }
    // XGrabKey waits for no reply; its errors arrive by this sync, while RecordXError is still
    // installed.
    XSync(m_display, False);
    XSetErrorHandler(previous);
    if (g_grabError != 0) {
        // Some of the four grabs may have succeeded, so all are released before failing.
        for (unsigned int lock : kLockVariants) {
            XUngrabKey(m_display, code, key.modifiers | lock, root);
        }
        XSync(m_display, False);
        *error = key.text + " is held by another program";
        return false;
    }
    m_grabbed.push_back({code, key.modifiers});
    m_index.push_back(call);
    return true;
}

int X11HotKeys::Fd() const {
    return m_display != nullptr ? ConnectionNumber(m_display) : -1;
}

std::vector<int> X11HotKeys::Pressed() {
    std::vector<int> pressed;
    if (m_display == nullptr) {
        return pressed;
    }
    // Drops Caps Lock, Num Lock and mouse button bits from the event's state, so it can equal the
    // modifiers as stored.
    constexpr unsigned int kRelevant = ControlMask | Mod1Mask | ShiftMask | Mod4Mask;
    // XNextEvent blocks on an empty queue, hence the XPending test before each call.
    while (XPending(m_display) > 0) {
        XEvent event;
        XNextEvent(m_display, &event);
        if (event.type != KeyPress) {
            continue;
        }
        for (std::size_t i = 0; i < m_grabbed.size(); ++i) {
            if (m_grabbed[i].keycode == event.xkey.keycode &&
                m_grabbed[i].modifiers == (event.xkey.state & kRelevant)) {
                pressed.push_back(m_index[i]);
            }
        }
    }
    return pressed;
}

}  // namespace vextor
