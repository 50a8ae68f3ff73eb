// The in-memory DLGTEMPLATE made from a dialog template: read back word by word, and the real
// dialog the platform makes from it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fw/Dialog.h"
#include "fw/win32/DialogTemplateBuilder.h"
#include "fw/win32/DialogWindow.h"
#include "fw/win32/WideText.h"

namespace vextor::fw::win32 {
namespace {

constexpr int kCheck = 1001;
constexpr int kLabel = 1002;
constexpr int kCombo = 1003;
constexpr int kList = 1004;
constexpr int kEdit = 1005;
constexpr int kSpinner = 1006;

// One control of each kind under test, with differing flags. The order matters: the builder test
// pairs these controls by index with its table of expected values.
const DialogTemplate& SampleTemplate() {
    static const DialogTemplate t{
        777,
        "Sample Options",
        {0, 0, 200, 120},
        true,
        true,
        "MS Sans Serif",
        8,
        {{ControlKind::CheckBox, kCheck, "&Freeze", {7, 7, 60, 10}, kGroup},
         {ControlKind::Label,
          kLabel,
          "Link & text",
          {7, 20, 80, 8},
          kCentred | kNotify | kNoPrefix},
         {ControlKind::Label, kIdStatic, "Plain", {7, 30, 40, 8}, kRight},
         {ControlKind::ComboBox, kCombo, "ignored", {7, 40, 80, 60}, kVScroll},
         {ControlKind::ListBox, kList, "", {100, 7, 60, 40}, kVScroll | kDisabled},
         {ControlKind::Edit, kEdit, "12", {100, 50, 40, 12}, kNumber | kAutoHScroll},
         {ControlKind::SpinnerList, kSpinner, "", {100, 70, 40, 12}},
         {ControlKind::DefPushButton, kIdOk, "Modify", {40, 100, 50, 14}},
         {ControlKind::PushButton, kIdCancel, "Cancel", {110, 100, 50, 14}}}};
    return t;
}

// Reads a DLGTEMPLATE back as the dialog manager does.
class TemplateReader {
public:
    // Keeps a pointer into the block, so the block must outlive the reader. Each 32-bit element
    // counts as two words.
    explicit TemplateReader(const std::vector<std::uint32_t>& block)
        : m_words(reinterpret_cast<const std::uint16_t*>(block.data())),
          m_count(block.size() * 2) {}
    std::uint16_t Word() {
        EXPECT_LT(m_at, m_count) << "read past the block";
        // Past the end this yields 0 after recording a failure, so a damaged block ends Text() at
        // once instead of reading on outside the vector.
        return m_at < m_count ? m_words[m_at++] : 0;
    }
    std::uint32_t DWord() {
        // The low word is read in a statement of its own, because the operands of | have no fixed
        // order of evaluation and the halves could otherwise be swapped.
        const std::uint32_t low = Word();
        return low | (std::uint32_t{Word()} << 16);
    }
    std::string Text() {
        std::wstring text;
        // The closing zero is consumed too, which leaves the reader at the field after the string.
        for (std::uint16_t c = Word(); c != 0; c = Word()) {
            text += static_cast<wchar_t>(c);
        }
        return Narrow(text);
    }
    // Skips one padding word when the position is odd: word 5 becomes 6, while 6 stays.
    void AlignToDWord() { m_at += m_at % 2; }
    std::size_t ByteOffset() const { return m_at * 2; }

private:
    const std::uint16_t* m_words;
    std::size_t m_count;
    std::size_t m_at = 0;
};

// Reads the block strictly in sequence, so one missing or extra word shifts each later field and
// the first failure is the one to look at.
TEST(DialogTemplateBuilder, WritesTheDialogAndEachControlAsTheDialogManagerReadsThem) {
    const DialogTemplate& t = SampleTemplate();
    const std::vector<std::uint32_t> block = BuildDialogTemplate(t);
    TemplateReader r(block);
    const std::uint32_t style = r.DWord();
    // Only the masked bits are compared; other style bits may be set without failing the test.
    EXPECT_EQ(style & (WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT | DS_MODALFRAME),
              static_cast<std::uint32_t>(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT |
                                         DS_MODALFRAME));
    EXPECT_EQ(r.DWord(), static_cast<std::uint32_t>(WS_EX_TOPMOST));
    EXPECT_EQ(r.Word(), t.controls.size());
    // Position x and y, then width and height, in dialog units as the template gives them.
    EXPECT_EQ(r.Word(), 0);
    EXPECT_EQ(r.Word(), 0);
    EXPECT_EQ(r.Word(), 200);
    EXPECT_EQ(r.Word(), 120);
    // A single zero word stands for no menu, and the next one for the standard dialog class.
    EXPECT_EQ(r.Word(), 0) << "menu";
    EXPECT_EQ(r.Word(), 0) << "class";
    EXPECT_EQ(r.Text(), "Sample Options");
    // The point size and face name are present only because DS_SETFONT is set in the style.
    EXPECT_EQ(r.Word(), 8) << "points";
    EXPECT_EQ(r.Text(), "MS Sans Serif");

    // Lies outside BS_TYPEMASK, so it can't be mistaken for a real button type.
    constexpr std::uint32_t kNotAButton = 0xFFFF;
    struct Expected {
        ItemClass itemClass;
        // Button types are numbers, not flags: BS_AUTOCHECKBOX is 3 and contains the bit of
        // BS_DEFPUSHBUTTON, which is 1, so a mustHave test could not tell them apart.
        std::uint32_t buttonType;  // BS_TYPEMASK bits, for buttons
        std::uint32_t mustHave;
        std::uint32_t mustLack;
        std::uint16_t id;
        std::string text;
    };
    // Some rows differ from the template on purpose: the combo box loses its text "ignored", the
    // edit gains a border, the spinner list becomes a list box with a scroll bar it did not ask
    // for, and the kIdStatic label has the 16-bit id 0xFFFF.
    const Expected expected[] = {
        {ItemClass::Button, BS_AUTOCHECKBOX, WS_GROUP | WS_TABSTOP, 0, kCheck, "&Freeze"},
        {ItemClass::Static, kNotAButton, SS_CENTER | SS_NOTIFY | SS_NOPREFIX, WS_GROUP, kLabel,
         "Link & text"},
        {ItemClass::Static, kNotAButton, SS_RIGHT, SS_NOTIFY, 0xFFFF, "Plain"},
        {ItemClass::ComboBox, kNotAButton, CBS_DROPDOWN | WS_VSCROLL, CBS_SORT, kCombo, ""},
        {ItemClass::ListBox, kNotAButton, LBS_NOTIFY | WS_VSCROLL | WS_DISABLED, LBS_SORT, kList,
         ""},
        {ItemClass::Edit, kNotAButton, ES_NUMBER | ES_AUTOHSCROLL | WS_BORDER, ES_READONLY, kEdit,
         "12"},
        {ItemClass::ListBox, kNotAButton, LBS_NOTIFY | WS_VSCROLL, LBS_SORT, kSpinner, ""},
        {ItemClass::Button, BS_DEFPUSHBUTTON, WS_TABSTOP, WS_DISABLED, kIdOk, "Modify"},
        {ItemClass::Button, BS_PUSHBUTTON, WS_TABSTOP, 0, kIdCancel, "Cancel"},
    };
    // Stops here on a mismatch, since the loop indexes both lists with the same i.
    ASSERT_EQ(std::size(expected), t.controls.size());
    for (std::size_t i = 0; i < t.controls.size(); ++i) {
        const Expected& e = expected[i];
        // The strings before an item can end on an odd word, but each item header starts on a
        // 4-byte boundary.
        r.AlignToDWord();
        EXPECT_EQ(r.ByteOffset() % 4, 0u) << i;
        const std::uint32_t itemStyle = r.DWord();
        EXPECT_EQ(itemStyle & (WS_CHILD | WS_VISIBLE),
                  static_cast<std::uint32_t>(WS_CHILD | WS_VISIBLE))
            << i;
        EXPECT_EQ(itemStyle & e.mustHave, e.mustHave) << i;
        // Static, edit and list controls give these low style bits other meanings, so the type is
        // compared for buttons only.
        if (e.buttonType != kNotAButton) {
            EXPECT_EQ(itemStyle & BS_TYPEMASK, e.buttonType) << i;
        }
        EXPECT_EQ(itemStyle & e.mustLack, 0u) << i;
        // No control asks for an extended style.
        EXPECT_EQ(r.DWord(), 0u) << i;
        const DluRect& rect = t.controls[i].rect;
        for (int value : {rect.x, rect.y, rect.width, rect.height}) {
            EXPECT_EQ(r.Word(), value) << i;
        }
        EXPECT_EQ(r.Word(), e.id) << i;
        // 0xFFFF announces that the class follows as a number instead of as a string.
        EXPECT_EQ(r.Word(), 0xFFFF) << i;
        EXPECT_EQ(r.Word(), static_cast<std::uint16_t>(e.itemClass)) << i;
        EXPECT_EQ(r.Text(), e.text) << i;
        // Must be consumed even though it is zero, or the next item would be read one word early.
        EXPECT_EQ(r.Word(), 0) << "creation data " << i;
    }
}

TEST(DialogTemplateBuilder, APopUpWithoutTitleBarHasAFrameAndNoCaption) {
    const DialogTemplate t = PlaceholderTemplate(135, "Park Options");
    const std::uint32_t style = DialogStyleOf(t);
    // WS_CAPTION is made of two bits, WS_BORDER and WS_DLGFRAME; comparing with 0 requires both to
    // be off.
    EXPECT_EQ(style & WS_CAPTION, 0u);
    EXPECT_EQ(style & WS_SYSMENU, 0u);
    EXPECT_NE(style & DS_MODALFRAME, 0u);
    EXPECT_NE(style & WS_POPUP, 0u);
}

std::wstring ClassName(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

// Creates a real window from the same sample, which shows that the platform accepts the block and
// not just that its words match the table above.
TEST(DialogTemplateBuilder, ThePlatformMakesTheDialogInDialogUnitsAndTheTemplateFont) {
    Dialog dialog(SampleTemplate());
    DialogWindow window(dialog, nullptr);
    HWND hwnd = window.Create();
    // Fatal, because everything below queries this window.
    ASSERT_NE(hwnd, nullptr) << "GetLastError " << GetLastError();

    wchar_t caption[64] = {};
    GetWindowTextW(hwnd, caption, 64);
    EXPECT_EQ(Narrow(caption), "Sample Options");
    // Zeroed first, so that if the dialog has no font of its own the face name stays empty and the
    // comparison fails.
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(hwnd, WM_GETFONT, 0, 0)), sizeof font, &font);
    EXPECT_EQ(Narrow(font.lfFaceName), "MS Sans Serif");

    const struct {
        int id;
        const wchar_t* className;
    } classes[] = {{kCheck, L"Button"}, {kLabel, L"Static"}, {kCombo, L"ComboBox"},
                   {kList, L"ListBox"}, {kEdit, L"Edit"},    {kSpinner, L"ListBox"},
                   {kIdOk, L"Button"}};
    for (const auto& c : classes) {
        HWND control = GetDlgItem(hwnd, c.id);
        ASSERT_NE(control, nullptr) << c.id;
        // Window class names are case-insensitive on Windows, hence the comparison without case.
        EXPECT_EQ(_wcsicmp(ClassName(control).c_str(), c.className), 0) << c.id;
    }
    // The check box sits where its dialog units say.
    RECT expected{7, 7, 7 + 60, 7 + 10};
    // Converts dialog units to pixels in place, using the dialog's own font, so no pixel values
    // need to be written into the test.
    MapDialogRect(hwnd, &expected);
    RECT actual;
    GetWindowRect(GetDlgItem(hwnd, kCheck), &actual);
    // GetWindowRect answers in screen coordinates; passing the RECT as two points brings both
    // corners into the dialog's client area, where the expected rectangle lies.
    MapWindowPoints(nullptr, hwnd, reinterpret_cast<POINT*>(&actual), 2);
    EXPECT_EQ(actual.left, expected.left);
    EXPECT_EQ(actual.top, expected.top);
    EXPECT_EQ(actual.right - actual.left, expected.right - expected.left);
    // kDisabled in the template has to reach the live list box.
    EXPECT_EQ(IsWindowEnabled(GetDlgItem(hwnd, kList)), FALSE);
}

}  // namespace
}  // namespace vextor::fw::win32
