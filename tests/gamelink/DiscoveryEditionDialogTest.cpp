/*
 * Checks the edition dialog in two independent halves: the static template it is built from, and
 * the way clicks reach g_gameVersion. The template half compares literal values field by field and
 * creates no dialog. The behaviour half drives a CGameVersionDlg directly through UserClicked,
 * OnOK and OnCancel, reading the result from the global. Since that global outlives each dialog,
 * it is set before every round and put back at the end.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "fw/Dialog.h"
#include "gamelink/AddressTable.h"
#include "gamelink/GameVersionDlg.h"

namespace vextor {
namespace {

using fw::ControlKind;

TEST(GameVersionDlg, TemplateHasItsCaptionLabelsGroupAndButtons) {
    const fw::DialogTemplate& t = GameVersionTemplate();
    EXPECT_EQ(t.id, 144);
    EXPECT_EQ(t.caption, "VEXTOR TRAINER");
    EXPECT_EQ(t.rect.width, 179);
    EXPECT_EQ(t.rect.height, 126);
    EXPECT_TRUE(t.titleBar);
    EXPECT_TRUE(t.closeBox);
    EXPECT_EQ(t.fontName, "MS Sans Serif");
    EXPECT_EQ(t.fontPoints, 8);

    struct Expected {
        ControlKind kind;
        int id;
        std::string text;
        fw::DluRect rect;
    };
    // Order matters: entries are matched to the template's controls by index, so moving a control
    // there means moving its row here.
    const Expected expected[] = {
        {ControlKind::Label,
         fw::kIdStatic,
         "The Vextor Trainer was unable to initlialize properly. Please select which version of "
         "the game you are running to use the default values. Some commands may not work "
         "properly.",
         {5, 4, 170, 36}},
        {ControlKind::Label,
         fw::kIdStatic,
         "If your version is not listed, or the trainer still does not work - restart RCT and "
         "the trainer and try again.",
         {5, 42, 163, 18}},
        {ControlKind::GroupBox, fw::kIdStatic, "Select Your Version", {5, 63, 167, 56}},
        {ControlKind::RadioButton, 1041, "US Version", {11, 74, 51, 10}},
        {ControlKind::RadioButton, 1042, "UK Version", {11, 87, 51, 10}},
        {ControlKind::RadioButton, 1043, "German Version", {83, 74, 66, 10}},
        {ControlKind::RadioButton, 1046, "Dutch Version", {83, 87, 67, 10}},
        {ControlKind::PushButton, 1022, "OK", {62, 100, 50, 14}},
    };
    // Must be an ASSERT: the loop indexes expected by the template's count, so a longer template
    // would read past the array.
    ASSERT_EQ(t.controls.size(), std::size(expected));
    for (std::size_t i = 0; i < t.controls.size(); ++i) {
        const fw::ControlTemplate& c = t.controls[i];
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.kind, expected[i].kind);
        EXPECT_EQ(c.id, expected[i].id);
        EXPECT_EQ(c.text, expected[i].text);
        EXPECT_EQ(c.rect.x, expected[i].rect.x);
        EXPECT_EQ(c.rect.y, expected[i].rect.y);
        EXPECT_EQ(c.rect.width, expected[i].rect.width);
        EXPECT_EQ(c.rect.height, expected[i].rect.height);
    }
}

// Each click stores its edition at once; the four buttons form one group, so one click unchecks
// the others; however the dialog then closes, the last click stands.
TEST(GameVersionDlg, ClicksStoreTheEditionAtOnceAndEveryWayOfClosingKeepsIt) {
    const std::pair<int, std::int16_t> buttons[] = {
        {IDC_VERSION_US, GAME_US},
        {IDC_VERSION_UK, GAME_UK},
        {IDC_VERSION_GERMAN, GAME_GERMAN},
        {IDC_VERSION_DUTCH, GAME_DUTCH},
    };
    struct Closing {
        const char* name;
        std::function<void(CGameVersionDlg&)> close;
    };
    const Closing closings[] = {
        {"OK button", [](CGameVersionDlg& d) { d.UserClicked(IDC_VERSION_OK); }},
        {"Enter", [](CGameVersionDlg& d) { d.OnOK(); }},
        {"Escape or close box", [](CGameVersionDlg& d) { d.OnCancel(); }},
    };
    for (const Closing& closing : closings) {
        SCOPED_TRACE(closing.name);
        // Each round starts from the same edition, since the previous one ended on GAME_GERMAN.
        g_gameVersion = GAME_UK;
        CGameVersionDlg dialog;
        for (const auto& [id, edition] : buttons) {
            EXPECT_EQ(dialog.GetCheck(id), 0);  // none checked before any click
        }
        // The US click comes first, so the UK click has to change the value back from GAME_US and
        // can't pass merely because the round began at GAME_UK.
        for (const auto& [id, edition] : buttons) {
            dialog.UserClicked(id);
            EXPECT_EQ(g_gameVersion, edition);
            for (const auto& [other, unused] : buttons) {
                EXPECT_EQ(dialog.GetCheck(other), other == id ? 1 : 0);
            }
        }
        // The loop ended on Dutch, so German differs from both the previous click and the starting
        // UK; a close that restored either value would show up below.
        dialog.UserClicked(IDC_VERSION_GERMAN);
        closing.close(dialog);
        EXPECT_TRUE(dialog.IsEnded());
        EXPECT_EQ(g_gameVersion, GAME_GERMAN);
    }
    // Later tests in the same process share this global, so the last round's GAME_GERMAN must not
    // leak into them.
    g_gameVersion = GAME_UK;
}

}  // namespace
}  // namespace vextor
