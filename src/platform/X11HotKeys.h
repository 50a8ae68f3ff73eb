#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct _XDisplay;

namespace vextor {

// False where the platform has no keys grabbed for the whole desktop (Windows): no hotkey file
// is read there, and no command has a key.
bool GlobalHotKeysAvailable();

// A key with its modifiers, as a player writes it: "Ctrl+Alt+C", "Shift+F5", "Super+KP_1".
struct HotKey {
    unsigned long keysym = 0;
    unsigned int modifiers = 0;  // the display's modifier masks
    std::string text;            // as written
};

// Parses "Mod+Mod+Key" (modifiers Ctrl/Control, Alt, Shift, Super/Win/Meta/Mod4; the key a
// letter, a digit or an X key name); nothing with `error` set when it is not a key.
std::optional<HotKey> ParseHotKey(std::string_view text, std::string* error);

// Keys grabbed on the root window of the display named by DISPLAY, on a connection of its own,
// so they reach the program whichever window has the focus. Num Lock and Caps Lock do not
// matter.
class X11HotKeys {
public:
    X11HotKeys() = default;
    ~X11HotKeys();
    X11HotKeys(const X11HotKeys&) = delete;
    X11HotKeys& operator=(const X11HotKeys&) = delete;

    // Opens the display; false when there is none.
    bool Open();
    // Grabs `key`; false with the reason when the display has no such key or another program
    // holds it.
    bool Grab(const HotKey& key, std::string* error);
    // The connection's descriptor to wait on, -1 when closed.
    int Fd() const;
    // The grabbed keys pressed since the last call, as indexes in the order Grab took them.
    std::vector<int> Pressed();

private:
    struct Grabbed {
        unsigned int keycode;
        unsigned int modifiers;
    };
    _XDisplay* m_display = nullptr;
    std::vector<Grabbed> m_grabbed;  // one per successful Grab, in order
    std::vector<int> m_index;        // m_grabbed's position among all Grab calls
    int m_calls = 0;
};

}  // namespace vextor
