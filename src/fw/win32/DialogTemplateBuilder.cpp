#include "fw/win32/DialogTemplateBuilder.h"

#include "fw/win32/WinApi.h"

#include <cstring>

#include "fw/win32/WideText.h"

namespace vextor::fw::win32 {

namespace {

// Builds the block in 16-bit units, the template's own granularity.
class TemplateWriter {
public:
    void Word(std::uint16_t value) { m_words.push_back(value); }
    void DWord(std::uint32_t value) {
        Word(static_cast<std::uint16_t>(value & 0xFFFF));
        Word(static_cast<std::uint16_t>(value >> 16));
    }
    void Short(int value) { Word(static_cast<std::uint16_t>(static_cast<std::int16_t>(value))); }
    void Text(const std::string& text) {
        for (wchar_t c : Widen(text)) {
            Word(static_cast<std::uint16_t>(c));
        }
        Word(0);
    }
    void AlignToDWord() {
        if (m_words.size() % 2 != 0) {
            Word(0);
        }
    }
    std::vector<std::uint32_t> Take() {
        AlignToDWord();
        std::vector<std::uint32_t> block(m_words.size() / 2);
        std::memcpy(block.data(), m_words.data(), m_words.size() * sizeof(std::uint16_t));
        return block;
    }

private:
    std::vector<std::uint16_t> m_words;
};

}  // namespace

ItemClass ItemClassOf(ControlKind kind) {
    switch (kind) {
        case ControlKind::CheckBox:
        case ControlKind::RadioButton:
        case ControlKind::PushButton:
        case ControlKind::DefPushButton:
        case ControlKind::GroupBox:
            return ItemClass::Button;
        case ControlKind::Edit:
            return ItemClass::Edit;
        case ControlKind::ComboBox:
            return ItemClass::ComboBox;
        case ControlKind::ListBox:
        case ControlKind::SpinnerList:
            return ItemClass::ListBox;
        case ControlKind::Label:
        case ControlKind::Icon:
            break;
    }
    return ItemClass::Static;
}

std::uint32_t DialogStyleOf(const DialogTemplate& t) {
    std::uint32_t style = WS_POPUP | DS_SETFONT | DS_MODALFRAME | DS_3DLOOK | DS_CENTER;
    if (t.titleBar) {
        style |= WS_CAPTION;
        if (t.closeBox) {
            style |= WS_SYSMENU;
        }
    }
    return style;
}

std::uint32_t ControlStyleOf(const ControlTemplate& c) {
    std::uint32_t style = WS_CHILD | WS_VISIBLE;
    if (c.style & kGroup) {
        style |= WS_GROUP;
    }
    if (c.style & kDisabled) {
        style |= WS_DISABLED;
    }
    // Automatic buttons, so the keyboard works as in the platform's dialogs (arrow keys choose
    // within a radio group); the dialog object still decides every check, which is shown again
    // after each click. Lists do not sort themselves: the dialog keeps its rows in order.
    switch (c.kind) {
        case ControlKind::CheckBox:
            style |= BS_AUTOCHECKBOX | WS_TABSTOP;
            break;
        case ControlKind::RadioButton:
            style |= BS_AUTORADIOBUTTON | WS_TABSTOP;
            break;
        case ControlKind::PushButton:
            style |= BS_PUSHBUTTON | WS_TABSTOP;
            break;
        case ControlKind::DefPushButton:
            style |= BS_DEFPUSHBUTTON | WS_TABSTOP;
            break;
        case ControlKind::GroupBox:
            style |= BS_GROUPBOX;
            break;
        case ControlKind::Label:
            style |= (c.style & kCentred) ? SS_CENTER : (c.style & kRight) ? SS_RIGHT : SS_LEFT;
            break;
        case ControlKind::Icon:
            style |= SS_ICON;
            break;
        case ControlKind::Edit:
            style |= ES_LEFT | WS_BORDER | WS_TABSTOP;
            if (c.style & kAutoHScroll) {
                style |= ES_AUTOHSCROLL;
            }
            if (c.style & kNumber) {
                style |= ES_NUMBER;
            }
            if (c.style & kReadOnly) {
                style |= ES_READONLY;
            }
            break;
        case ControlKind::ComboBox:
            style |= CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP;
            break;
        case ControlKind::ListBox:
            style |= LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_BORDER | WS_TABSTOP;
            if (c.style & kVScroll) {
                style |= WS_VSCROLL;
            }
            break;
        case ControlKind::SpinnerList:
            // One row high: the scroll bar's arrows step the row that shows.
            style |= LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_BORDER | WS_VSCROLL | WS_TABSTOP;
            break;
    }
    if (c.kind == ControlKind::Label || c.kind == ControlKind::Icon) {
        if (c.style & kNoPrefix) {
            style |= SS_NOPREFIX;
        }
        if (c.style & kNotify) {
            style |= SS_NOTIFY;
        }
        if (c.style & kSunken) {
            style |= SS_SUNKEN | WS_BORDER;
        }
    }
    return style;
}

std::uint16_t ItemIdOf(int id) {
    return static_cast<std::uint16_t>(id);
}

std::vector<std::uint32_t> BuildDialogTemplate(const DialogTemplate& t) {
    TemplateWriter w;
    w.DWord(DialogStyleOf(t));
    // Above other windows while open, so a dialog never opens behind the game.
    w.DWord(WS_EX_TOPMOST);
    w.Word(static_cast<std::uint16_t>(t.controls.size()));
    w.Short(t.rect.x);
    w.Short(t.rect.y);
    w.Short(t.rect.width);
    w.Short(t.rect.height);
    w.Word(0);  // no menu
    w.Word(0);  // the dialog class
    w.Text(t.caption);
    w.Word(static_cast<std::uint16_t>(t.fontPoints));
    w.Text(t.fontName);
    for (const ControlTemplate& c : t.controls) {
        w.AlignToDWord();
        w.DWord(ControlStyleOf(c));
        w.DWord(0);  // extended style
        w.Short(c.rect.x);
        w.Short(c.rect.y);
        w.Short(c.rect.width);
        w.Short(c.rect.height);
        w.Word(ItemIdOf(c.id));
        w.Word(0xFFFF);  // a predefined class by atom follows
        w.Word(static_cast<std::uint16_t>(ItemClassOf(c.kind)));
        // An icon's picture and a combo box's text are set once the control exists.
        const bool textInTemplate = c.kind != ControlKind::Icon && c.kind != ControlKind::ComboBox;
        w.Text(textInTemplate ? c.text : std::string());
        w.Word(0);  // no creation data
    }
    return w.Take();
}

}  // namespace vextor::fw::win32
