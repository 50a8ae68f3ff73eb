#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace vextor::fw {

// A menu as data: an item is a command (id != 0), a separator, or a submenu (children).
struct MenuItem {
    enum class Kind { Command, Separator, Submenu };
    Kind kind = Kind::Command;
    std::string caption;  // with '&' before the mnemonic letter
    int id = 0;           // command identifier
    std::vector<MenuItem> children;
};

inline MenuItem MenuCommand(std::string caption, int id) {
    return {MenuItem::Kind::Command, std::move(caption), id, {}};
}
inline MenuItem MenuSeparator() {
    return {MenuItem::Kind::Separator, {}, 0, {}};
}
inline MenuItem Submenu(std::string caption, std::vector<MenuItem> children) {
    return {MenuItem::Kind::Submenu, std::move(caption), 0, std::move(children)};
}

struct MenuResource {
    int id = 0;
    std::vector<MenuItem> bar;  // the top-level submenus
};

// Rectangle in dialog units.
struct DluRect {
    int x = 0, y = 0, width = 0, height = 0;
};

enum class ControlKind {
    CheckBox,
    RadioButton,  // automatic; a button with kGroup starts a new group
    PushButton,
    DefPushButton,
    GroupBox,
    Label,  // static text
    Icon,   // static icon; text holds the icon resource name
    Edit,
    ComboBox,  // with an edit field and a drop-down list
    ListBox,
    SpinnerList,  // one-row list whose value is its top visible row, scrolled by its arrows
};

// Style flags, combinable.
enum ControlStyle : std::uint32_t {
    kStyleNone = 0,
    kGroup = 1u << 0,        // starts a group (radio groups, tab groups)
    kCentred = 1u << 1,      // centred text
    kRight = 1u << 2,        // right-aligned text
    kSunken = 1u << 3,       // sunken edge with border
    kNotify = 1u << 4,       // static reports clicks
    kNoPrefix = 1u << 5,     // '&' shown as is
    kNumber = 1u << 6,       // edit accepts digits only
    kAutoHScroll = 1u << 7,  // edit scrolls sideways
    kSorted = 1u << 8,       // combo/list keeps its rows sorted
    kVScroll = 1u << 9,      // vertical scroll bar
    kDisabled = 1u << 10,    // starts disabled
    kReadOnly = 1u << 11,
};

inline constexpr int kIdStatic = -1;  // controls without an identifier
inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;

struct ControlTemplate {
    ControlKind kind;
    int id = kIdStatic;
    std::string text;
    DluRect rect;
    std::uint32_t style = kStyleNone;
};

struct DialogTemplate {
    int id = 0;
    std::string caption;
    DluRect rect;          // x, y usually 0; width and height are the client size in dialog units
    bool titleBar = true;  // false: a pop-up without a title bar, with a frame
    bool closeBox = true;
    std::string fontName = "MS Sans Serif";
    int fontPoints = 8;
    std::vector<ControlTemplate> controls;
};

// The template of an option dialog whose controls are still to come: a pop-up without a title
// bar, in the dialog font, with only its "Modify" and "Cancel" buttons.
inline DialogTemplate PlaceholderTemplate(int id, std::string caption) {
    return {id,
            std::move(caption),
            {0, 0, 186, 60},
            false,
            false,
            "MS Sans Serif",
            8,
            {{ControlKind::DefPushButton, kIdOk, "Modify", {30, 40, 50, 14}},
             {ControlKind::PushButton, kIdCancel, "Cancel", {100, 40, 50, 14}}}};
}

}  // namespace vextor::fw
