// The Win32 host widens a dialog whose static texts do not fit their rectangles in the dialog
// font, as the Qt host does: the program's every dialog shows all of its words under Wine.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/VextorTrainerApp.h"
#include "fw/Dialog.h"
#include "fw/DialogTemplates.h"
#include "fw/win32/DialogWindow.h"
#include "fw/win32/WideText.h"
#include "gamelink/GameFixture.h"

namespace vextor::fw::win32 {
namespace {

constexpr int kLabel = 1001;
constexpr int kButton = 1002;

std::vector<HWND> Children(HWND dialog) {
    std::vector<HWND> children;
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        children.push_back(child);
    }
    return children;
}

// The room the static control's text takes as the control wraps it in its own font and width.
SIZE Needed(HWND label) {
    wchar_t text[1024] = {};
    GetWindowTextW(label, text, 1024);
    RECT room;
    GetClientRect(label, &room);
    HDC dc = GetDC(label);
    HGDIOBJ previous =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0)));
    UINT format = DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS;
    if (GetWindowLongPtrW(label, GWL_STYLE) & SS_NOPREFIX) {
        format |= DT_NOPREFIX;
    }
    RECT needed{0, 0, room.right, 0};
    DrawTextW(dc, text, -1, &needed, format);
    SelectObject(dc, previous);
    ReleaseDC(label, dc);
    return {needed.right, needed.bottom};
}

RECT ClientOf(HWND window) {
    RECT r;
    GetClientRect(window, &r);
    return r;
}

RECT PlaceIn(HWND dialog, HWND control) {
    RECT r;
    GetWindowRect(control, &r);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// All the templates the program has: those registered with their definitions, and those of
// the dialogs the application object holds (it registers them).
std::vector<const DialogTemplate*> ProgramTemplates() {
    ::vextor::testing::GameFixture game;
    CVextorTrainerApp app;
    return RegisteredDialogTemplates();
}

TEST(Win32DialogTextFit, EveryStaticTextOfEveryTemplateFitsItsRectangle) {
    const std::vector<const DialogTemplate*> templates = ProgramTemplates();
    ASSERT_GE(templates.size(), 9u);
    int labels = 0;
    for (const DialogTemplate* t : templates) {
        Dialog dialog(*t);
        DialogWindow window(dialog, nullptr);
        HWND hwnd = window.Create();
        ASSERT_NE(hwnd, nullptr) << "template " << t->id;
        const std::vector<HWND> children = Children(hwnd);
        ASSERT_EQ(children.size(), t->controls.size()) << "template " << t->id;
        for (std::size_t i = 0; i < children.size(); ++i) {
            if (t->controls[i].kind != ControlKind::Label) {
                continue;
            }
            ++labels;
            const RECT room = ClientOf(children[i]);
            const SIZE needed = Needed(children[i]);
            EXPECT_LE(needed.cy, room.bottom)
                << "template " << t->id << ", \"" << t->controls[i].text
                << "\": its last line is cut off";
            EXPECT_LE(needed.cx, room.right) << "template " << t->id << ", \""
                                             << t->controls[i].text << "\": cut off at the right";
            // The widened control stays inside the dialog.
            EXPECT_LE(PlaceIn(hwnd, children[i]).right, ClientOf(hwnd).right)
                << "template " << t->id;
        }
    }
    EXPECT_GE(labels, 7);  // the About box's five and the edition dialog's two
}

// One line of text in a label given a share of the dialog units it needs, beside a button.
DialogTemplate OneLabel(int labelWidth, const std::string& text) {
    return {901,
            "Fit",
            {0, 0, labelWidth + 70, 40},
            true,
            true,
            "MS Sans Serif",
            8,
            {{ControlKind::Label, kLabel, text, {5, 5, labelWidth, 8}},
             {ControlKind::PushButton, kButton, "OK", {labelWidth + 10, 5, 50, 14}}}};
}

TEST(Win32DialogTextFit, ADialogWidensAThirdAtMostForItsTexts) {
    const std::string text = "If your version is not listed, restart and try again.";
    // The text's width in dialog units of the dialog font, from a label wide enough for it.
    int neededUnits = 0;
    {
        const DialogTemplate wide = OneLabel(400, text);
        Dialog probe(wide);
        DialogWindow window(probe, nullptr);
        HWND hwnd = window.Create();
        ASSERT_NE(hwnd, nullptr);
        RECT unit{0, 0, 4, 8};
        MapDialogRect(hwnd, &unit);
        neededUnits = (Needed(GetDlgItem(hwnd, kLabel)).cx * 4 + unit.right - 1) / unit.right;
    }
    ASSERT_GT(neededUnits, 40);

    const struct {
        const char* name;
        int labelWidth;
        bool widened;
    } cases[] = {
        {"room to spare", neededUnits + 4, false},
        {"a tenth short", neededUnits * 9 / 10, true},
        {"half short: no widening saves it", neededUnits / 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DialogTemplate t = OneLabel(c.labelWidth, text);
        Dialog dialog(t);
        DialogWindow window(dialog, nullptr);
        HWND hwnd = window.Create();
        ASSERT_NE(hwnd, nullptr);
        RECT made{0, 0, t.rect.width, t.rect.height};
        MapDialogRect(hwnd, &made);
        const RECT client = ClientOf(hwnd);
        EXPECT_EQ(client.bottom, made.bottom);  // only ever wider
        const HWND label = GetDlgItem(hwnd, kLabel);
        if (!c.widened) {
            EXPECT_EQ(client.right, made.right);
            continue;
        }
        EXPECT_GT(client.right, made.right);
        EXPECT_LE(client.right, made.right + made.right / 3 + 2);
        EXPECT_LE(Needed(label).cx, ClientOf(label).right) << "the text still does not fit";
        // Every control moves and grows with the dialog: the button keeps its share of the
        // width and its vertical place.
        const RECT button = PlaceIn(hwnd, GetDlgItem(hwnd, kButton));
        EXPECT_NEAR(button.left, client.right * (c.labelWidth + 10) / t.rect.width, 2);
        EXPECT_NEAR(button.right - button.left, client.right * 50 / t.rect.width, 2);
        RECT buttonMade{0, 5, 0, 5 + 14};
        MapDialogRect(hwnd, &buttonMade);
        EXPECT_EQ(button.top, buttonMade.top);
        EXPECT_EQ(button.bottom, buttonMade.bottom);
        EXPECT_LE(PlaceIn(hwnd, label).right, button.left);
    }
}

}  // namespace
}  // namespace vextor::fw::win32
