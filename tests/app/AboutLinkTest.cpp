/*
 * Checks how a link control looks, what a click on it opens and what happens when opening fails,
 * with a headless host in place of a real user interface. The modal tests queue a script before
 * DoModal; the script clicks and paints while the box is open, and the results are checked after
 * it closes. The last test drives a small dialog of its own directly, without a modal run.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/AboutDlg.h"
#include "app/StaticLink.h"
#include "app/resources/ShellDialogs.h"
#include "fw/HeadlessUiHost.h"
#include "fw/UiHost.h"

namespace vextor {
namespace {

constexpr int kLink = 1032;

class AboutLinkTest : public ::testing::Test {
protected:
    // SetUi hands back the host it replaces. Restoring that one in TearDown matters because `ui`
    // dies with the fixture, and the global setting would otherwise point at a dead object.
    void SetUp() override { m_previous = fw::SetUi(&ui); }
    void TearDown() override { fw::SetUi(m_previous); }

    // Each call starts from a fresh ControlPaint, so a value found in the result was set by this
    // painting and is not left from an earlier one.
    static fw::ControlPaint Paint(fw::Dialog& d) {
        fw::ControlPaint paint;
        d.OnControlPaint(kLink, paint);
        return paint;
    }

    fw::HeadlessUiHost ui{true};

private:
    fw::UiHost* m_previous = nullptr;
};

TEST_F(AboutLinkTest, BlueAndUnderlinedUntilAnAcceptedClickTurnsItPurple) {
    CAboutDlg about;
    fw::ControlPaint before, after, again;
    // Both paintings happen inside one script, around the click, because the visited state belongs
    // to the open box.
    ui.QueueDialogScript([&](fw::Dialog& d) {
        before = Paint(d);
        d.UserClicked(kLink);
        after = Paint(d);
        return fw::kIdOk;
    });
    EXPECT_EQ(about.DoModal(), fw::kIdOk);
    // Colours are in 0x00BBGGRR order, so this is pure blue, and 0x00800080 below is purple.
    EXPECT_EQ(before.textColour, 0x00FF0000u);
    EXPECT_TRUE(before.underline);
    EXPECT_TRUE(before.transparent);
    EXPECT_EQ(after.textColour, 0x00800080u);
    EXPECT_TRUE(after.underline);
    ASSERT_EQ(ui.LinksOpened().size(), 1u);
    EXPECT_EQ(ui.LinksOpened()[0], HomepageAddress());
    EXPECT_EQ(ui.Beeps(), 0);
    EXPECT_TRUE(about.m_linkCtrl.m_font.has_value());
    EXPECT_TRUE(about.m_linkCtrl.m_font->underline);

    // A new box has forgotten the visit.
    CAboutDlg next;
    ui.QueueDialogScript([&](fw::Dialog& d) {
        again = Paint(d);
        return fw::kIdOk;
    });
    next.DoModal();
    EXPECT_EQ(again.textColour, 0x00FF0000u);
}

TEST_F(AboutLinkTest, ARefusedClickBeepsStaysBlueAndShowsTheAddress) {
    // Makes the host report that the link could not be opened, which must leave the link
    // unvisited.
    ui.SetOpenLinkResult(false);
    CAboutDlg about;
    fw::ControlPaint after;
    ui.QueueDialogScript([&](fw::Dialog& d) {
        d.UserClicked(kLink);
        after = Paint(d);
        return fw::kIdOk;
    });
    about.DoModal();
    EXPECT_EQ(ui.Beeps(), 1);
    EXPECT_EQ(after.textColour, 0x00FF0000u);
    EXPECT_EQ(about.m_linkCtrl.m_bVisited, 0);
    // A box says so and carries the address, so the user can copy it.
    ASSERT_EQ(ui.Boxes().size(), 1u);
    // Only the parts that matter are matched, so the rest of the wording may change.
    EXPECT_NE(ui.Boxes()[0].text.find("could not be opened"), std::string::npos);
    EXPECT_NE(ui.Boxes()[0].text.find(HomepageAddress()), std::string::npos);
    EXPECT_EQ(ui.Boxes()[0].caption, "Vextor Trainer");
}

TEST_F(AboutLinkTest, TheBoxShowsTheProgramAndTheBuildSettings) {
    CAboutDlg about;
    const fw::DialogTemplate& t = about.Template();
    EXPECT_EQ(t.id, 100);
    EXPECT_EQ(t.caption, "About Vextor Trainer v2.2");
    EXPECT_EQ(t.rect.width, 217);
    EXPECT_EQ(t.rect.height, 93);
    EXPECT_EQ(about.GetText(kLink), HomepageAddress());
    EXPECT_LE(std::string(HomepageAddress()).size(), 71u);
    // Looked up by text among all the controls, so the test does not depend on the line's id or
    // position.
    bool copyrightShown = false;
    for (const fw::ControlTemplate& c : t.controls) {
        copyrightShown = copyrightShown || c.text == CopyrightLine();
    }
    EXPECT_TRUE(copyrightShown);
    // OK closes it.
    ui.QueueDialogScript([](fw::Dialog& d) {
        // The script itself returns 0, so the kIdOk expected below has to come from this click.
        d.UserClicked(fw::kIdOk);
        return 0;
    });
    EXPECT_EQ(about.DoModal(), fw::kIdOk);
}

// A link without a target of its own opens its text.
const fw::DialogTemplate& PlainLinkTemplate() {
    // Static, so the returned reference stays valid for as long as any dialog uses it.
    static const fw::DialogTemplate t{
        902,
        "Links",
        {0, 0, 100, 40},
        true,
        true,
        "MS Sans Serif",
        8,
        {{fw::ControlKind::Label, kLink, "https://example.org/a?b=1&c=2", {0, 0, 90, 10}},
         {fw::ControlKind::Icon, 7, "icon128", {0, 20, 20, 20}}}};
    return t;
}

// A minimal dialog with one text link and one icon, both attached to the same control class, to
// show how that class treats each kind.
class PlainLinkDlg : public fw::Dialog {
public:
    PlainLinkDlg() : fw::Dialog(PlainLinkTemplate()) {
        // The dialog receives the click and has to pass it on to the link object.
        OnClicked(kLink, [this] { link.OnClicked(); });
    }
    bool OnInitDialog() override {
        link.SubclassDlgItem(kLink, *this);
        icon.SubclassDlgItem(7, *this);
        return fw::Dialog::OnInitDialog();
    }
    CStaticLink link;
    CStaticLink icon;
};

TEST_F(AboutLinkTest, WithoutATargetTheControlsOwnTextIsOpened) {
    PlainLinkDlg dlg;
    // Called by hand since there is no modal run; it attaches both link objects to their controls,
    // which the painting and the click below rely on.
    dlg.OnInitDialog();
    fw::ControlPaint paint;
    dlg.link.OnCtlColor(paint);
    EXPECT_NE(dlg.Control(kLink).style & fw::kNotify, 0u);  // the link now reports clicks
    dlg.UserClicked(kLink);
    ASSERT_EQ(ui.LinksOpened().size(), 1u);
    EXPECT_EQ(ui.LinksOpened()[0], "https://example.org/a?b=1&c=2");
    // The control's text has also become the link's stored target.
    EXPECT_EQ(dlg.link.m_link, "https://example.org/a?b=1&c=2");

    // A picture keeps its default painting.
    fw::ControlPaint iconPaint;
    dlg.icon.OnCtlColor(iconPaint);
    // No colour set means the default is kept, and no underlined font was made for the icon
    // either, unlike the text link in the first test.
    EXPECT_FALSE(iconPaint.textColour.has_value());
    EXPECT_FALSE(iconPaint.underline);
    EXPECT_FALSE(dlg.icon.m_font.has_value());
}

}  // namespace
}  // namespace vextor
