/*
 * Tests DialogWindow by putting it around a scripted dialog and driving both sides. User input
 * goes in through QTest on the real widgets and is read back from the dialog's state and recorded
 * notifications; program changes go in through the dialog's setters and are read back from the
 * widgets. Start() runs the dialog's initialisation without blocking, while Run() blocks until the
 * dialog ends, so tests using Run() queue their actions beforehand. After a setter, FlushState()
 * brings the widgets up to date at once; otherwise they follow when the event loop runs. The
 * dialog is declared before its window in these tests, because the window works on it by
 * reference.
 */
#include "fw/qt/DialogWindow.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <algorithm>
#include <string>
#include <vector>

#include "fw/qt/SpinnerList.h"
#include "fw/qt/StaticControls.h"
#include "fwqt/QtTestSupport.h"

namespace vextor::fw::qt {
namespace {

// Tests use these ids to address the same control on both sides: the dialog's getters and setters
// take them, and so does the window's ControlWidget().
constexpr int kCheck = 1000;
constexpr int kRadioA = 1001;
constexpr int kRadioB = 1002;
constexpr int kRadioC = 1003;  // starts a second group
constexpr int kEdit = 1010;
constexpr int kNumberEdit = 1011;
constexpr int kCombo = 1020;
constexpr int kList = 1030;
constexpr int kSpinner = 1040;
constexpr int kLink = 1050;

// One control of every kind.
DialogTemplate SmallTemplate(bool titleBar = false) {
    DialogTemplate t;
    t.id = 900;
    t.caption = "Small";
    t.titleBar = titleBar;
    t.rect = {0, 0, 200, 160};
    // The order matters. Widgets are compared with this list position by position, and the labels
    // "Right" and "Sunken" are fetched as entries 5 and 6, so a new control belongs at the end.
    // kGroup on A and C splits the radio buttons into the groups A, B and C alone.
    t.controls = {
        {ControlKind::GroupBox, kIdStatic, "Group", {4, 4, 190, 60}},
        {ControlKind::CheckBox, kCheck, "&Check", {10, 14, 60, 10}},
        {ControlKind::RadioButton, kRadioA, "A", {10, 26, 40, 10}, kGroup},
        {ControlKind::RadioButton, kRadioB, "B", {10, 38, 40, 10}},
        {ControlKind::RadioButton, kRadioC, "C", {60, 26, 40, 10}, kGroup},
        {ControlKind::Label, kIdStatic, "Right", {100, 14, 40, 8}, kRight},
        {ControlKind::Label, kIdStatic, "Sunken", {100, 40, 60, 16}, kSunken | kCentred},
        {ControlKind::Edit, kEdit, "", {10, 70, 80, 14}, kAutoHScroll},
        {ControlKind::Edit, kNumberEdit, "", {100, 70, 40, 14}, kNumber},
        {ControlKind::ComboBox, kCombo, "", {10, 90, 80, 48}, kVScroll},
        {ControlKind::ListBox, kList, "", {100, 90, 40, 30}, kVScroll},
        {ControlKind::SpinnerList, kSpinner, "", {150, 90, 42, 13}},
        {ControlKind::Label, kLink, "link", {10, 126, 60, 10}, kNotify | kCentred},
        {ControlKind::DefPushButton, kIdOk, "OK", {40, 140, 50, 14}},
        {ControlKind::PushButton, kIdCancel, "Cancel", {110, 140, 50, 14}},
    };
    return t;
}

// Records what the user did and lets a test decide how the link paints.
class RecordingDialog : public Dialog {
public:
    // The handlers are registered before any window exists. Each reads the new value back from the
    // dialog, not from the widget, so a recorded entry also shows that the dialog's state was
    // already updated when the notification came.
    explicit RecordingDialog(const DialogTemplate& t) : Dialog(t) {
        OnClicked(kLink, [this] { ++linkClicks; });
        OnComboSelChange(kCombo, [this] { comboSelections.push_back(GetCurSel(kCombo)); });
        OnComboEditChange(kCombo, [this] { comboEdits.push_back(GetText(kCombo)); });
        OnEditChange(kEdit, [this] { edits.push_back(GetText(kEdit)); });
        OnListSelChange(kSpinner, [this] { spinnerTops.push_back(GetTopIndex(kSpinner)); });
    }

    // Leaves known contents for the tests: three combo rows with none selected, spinner rows "0"
    // to "40" in tens, list rows "row 0" to "row 4", and radio A checked.
    bool OnInitDialog() override {
        Dialog::OnInitDialog();
        for (const char* colour : {"Blue", "Green", "Red"}) {
            AddString(kCombo, colour);
        }
        for (int r = 0; r < 5; ++r) {
            AddString(kSpinner, std::to_string(r * 10));
            AddString(kList, "row " + std::to_string(r));
        }
        // Comes after the rows are added, so index 2 names an existing row, the one reading "20"
        // (2 * 10).
        SetTopIndex(kSpinner, 2);
        SetCheck(kRadioA, 1);
        ++inits;
        return true;
    }
    // Counts the call before handing on to the base class, which ends the dialog; the Run() tests
    // compare this count with the result.
    void OnOK() override {
        ++oks;
        Dialog::OnOK();
    }
    void OnCancel() override {
        ++cancels;
        // Skipping the base call is what makes a refusal: the attempt is counted, but the dialog
        // isn't ended.
        if (!refuseCancel) {
            Dialog::OnCancel();
        }
    }
    // The paint argument goes both ways. For the link it is overwritten with linkPaint, while for
    // other ids it keeps the values the caller passed in.
    void OnControlPaint(int id, ControlPaint& paint) override {
        paintedIds.push_back(id);
        if (id == kLink) {
            paint = linkPaint;
        }
    }

    int inits = 0, oks = 0, cancels = 0, linkClicks = 0;
    // Read at each cancel, so a test can switch it while the dialog is running.
    bool refuseCancel = false;
    std::vector<int> comboSelections;
    std::vector<std::string> comboEdits, edits;
    std::vector<int> spinnerTops;
    std::vector<int> paintedIds;
    // Copied at each paint of the link, so a change made between two paints shows in the second
    // without any other call.
    ControlPaint linkPaint;
};

// Clicks a check box or radio button on its indicator, which always takes the click.
void ClickIndicator(QAbstractButton* button) {
    // Six pixels from the left edge at half height falls on the indicator, whereas the widget's
    // centre could lie beyond a short caption such as "A".
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

class DialogWindowTest : public ::testing::Test {
protected:
    // Qt needs its application object before the first widget is built, so this comes ahead of any
    // DialogWindow in the test bodies.
    void SetUp() override { fwqt_test::QtApp(); }

    template <typename W>
    W* Widget(DialogWindow& window, int id) {
        // The cast gives null both when the id has no widget and when the widget is of another
        // class. Either way the failure is reported with the id, and null goes back to the caller.
        auto* widget = qobject_cast<W*>(window.ControlWidget(id));
        EXPECT_NE(widget, nullptr) << "control " << id;
        return widget;
    }

    // A fresh copy for each test, since the test framework builds a new fixture every time. Tests
    // that need other controls change a template of their own.
    DialogTemplate m_template = SmallTemplate();
};

TEST_F(DialogWindowTest, EveryControlSitsAtItsConvertedRectangleAsItsKindOfWidget) {
    RecordingDialog dialog(m_template);
    DialogWindow window(dialog);
    const DialogBaseUnits& units = window.BaseUnits();
    // Must stop the test on a mismatch, because the loop below uses one index for both lists.
    ASSERT_EQ(window.ControlWidgets().size(), m_template.controls.size());
    EXPECT_EQ(window.ClientArea()->size(),
              QSize(DluToPixelsX(200, units), DluToPixelsY(160, units)));

    for (std::size_t i = 0; i < m_template.controls.size(); ++i) {
        const ControlTemplate& c = m_template.controls[i];
        QWidget* w = window.ControlWidgets()[i];
        SCOPED_TRACE("control " + std::to_string(i) + " \"" + c.text + "\"");
        EXPECT_EQ(w->parentWidget(), window.ClientArea());
        QRect expected = DluToPixels(c.rect, units);
        if (c.kind == ControlKind::ComboBox) {
            // The template's height is the dropped list's; the closed box is one field high.
            EXPECT_EQ(w->pos(), expected.topLeft());
            EXPECT_EQ(w->width(), expected.width());
            EXPECT_LT(w->height(), expected.height());
            EXPECT_GE(w->height(), units.charHeight);
        } else {
            EXPECT_EQ(w->geometry(), expected);
        }
        // Stays empty for a kind the switch doesn't list, which then fails the name comparison
        // instead of passing unnoticed.
        const char* kind = "";
        switch (c.kind) {
            case ControlKind::CheckBox:
                kind = "QCheckBox";
                break;
            case ControlKind::RadioButton:
                kind = "QRadioButton";
                break;
            case ControlKind::PushButton:
            case ControlKind::DefPushButton:
                kind = "QPushButton";
                break;
            case ControlKind::GroupBox:
                kind = "vextor::fw::qt::GroupFrame";
                break;
            case ControlKind::Label:
                kind = "vextor::fw::qt::StaticText";
                break;
            case ControlKind::Icon:
                kind = "vextor::fw::qt::StaticIcon";
                break;
            case ControlKind::Edit:
                kind = "QLineEdit";
                break;
            case ControlKind::ComboBox:
                kind = "QComboBox";
                break;
            case ControlKind::ListBox:
                kind = "QListWidget";
                break;
            case ControlKind::SpinnerList:
                kind = "vextor::fw::qt::SpinnerList";
                break;
        }
        // Compares the exact class name, namespace included, so a widget of a derived class with
        // its own meta-object would fail where a cast would succeed.
        EXPECT_STREQ(w->metaObject()->className(), kind);
    }

    auto* ok = Widget<QPushButton>(window, kIdOk);
    auto* cancel = Widget<QPushButton>(window, kIdCancel);
    EXPECT_TRUE(ok->isDefault());
    EXPECT_FALSE(cancel->isDefault());
    // The plain labels share kIdStatic, so an id can't tell them apart and they are taken by
    // position. The class names checked in the loop are what the static casts rely on.
    auto* right = static_cast<StaticText*>(window.ControlWidgets()[5]);
    EXPECT_TRUE(right->Alignment() & Qt::AlignRight);
    auto* sunken = static_cast<StaticText*>(window.ControlWidgets()[6]);
    EXPECT_TRUE(sunken->Alignment() & Qt::AlignHCenter);
    EXPECT_EQ(sunken->frameShadow(), QFrame::Sunken);
    EXPECT_GT(sunken->frameWidth(), 0);
    // The label without kSunken serves as the counterexample: it has no frame at all, so the width
    // above comes from the style flag.
    EXPECT_EQ(right->frameWidth(), 0);
}

TEST_F(DialogWindowTest, AmpersandsMarkMnemonicsUnlessTheControlShowsThemAsTheyAre) {
    DialogTemplate t = SmallTemplate();
    // With kNoPrefix the ampersand is meant to be seen. Qt would take a single one as a mnemonic
    // mark, so the widget has to hold it doubled: "Salt & Pepper" becomes "Salt && Pepper".
    t.controls.push_back(
        {ControlKind::CheckBox, 1099, "Salt & Pepper", {10, 150, 60, 10}, kNoPrefix});
    RecordingDialog dialog(t);
    DialogWindow window(dialog);
    window.Start();
    EXPECT_EQ(Widget<QCheckBox>(window, kCheck)->text(), QStringLiteral("&Check"));
    EXPECT_EQ(Widget<QCheckBox>(window, 1099)->text(), QStringLiteral("Salt && Pepper"));
    // A text set later must go through the same doubling as the template's caption; the flag
    // belongs to the control, not to its first text.
    dialog.SetText(1099, "A & B");
    window.FlushState();
    EXPECT_EQ(Widget<QCheckBox>(window, 1099)->text(), QStringLiteral("A && B"));
}

TEST_F(DialogWindowTest, WindowFrameFollowsTheTemplate) {
    RecordingDialog popup(m_template);
    DialogWindow popupWindow(popup);
    EXPECT_TRUE(popupWindow.windowFlags() & Qt::FramelessWindowHint);
    // The pop-up draws its own frame around the client area.
    EXPECT_GT(popupWindow.width(), popupWindow.ClientArea()->width());
    // The frame is equally thick on opposite sides, so the client area starts at half the size
    // difference. A window 4 pixels wider than its client area, for example, would have it at x =
    // 2.
    EXPECT_EQ(popupWindow.ClientArea()->pos(),
              QPoint((popupWindow.width() - popupWindow.ClientArea()->width()) / 2,
                     (popupWindow.height() - popupWindow.ClientArea()->height()) / 2));

    DialogTemplate titled = SmallTemplate(true);
    RecordingDialog boxed(titled);
    DialogWindow boxedWindow(boxed);
    EXPECT_FALSE(boxedWindow.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(boxedWindow.windowFlags() & Qt::WindowTitleHint);
    EXPECT_TRUE(boxedWindow.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(boxedWindow.windowTitle(), QStringLiteral("Small"));
    // With a title bar the platform supplies the border, so the window adds no margin of its own
    // and the client area fills it.
    EXPECT_EQ(boxedWindow.size(), boxedWindow.ClientArea()->size());
}

TEST_F(DialogWindowTest, WidgetsShowTheDialogsStateAfterInitialisation) {
    RecordingDialog dialog(m_template);
    DialogWindow window(dialog);
    window.Start();
    EXPECT_EQ(dialog.inits, 1);
    EXPECT_TRUE(Widget<QRadioButton>(window, kRadioA)->isChecked());
    EXPECT_FALSE(Widget<QRadioButton>(window, kRadioB)->isChecked());
    auto* combo = Widget<QComboBox>(window, kCombo);
    ASSERT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->itemText(2), QStringLiteral("Red"));
    // Adding rows selects nothing. A QComboBox filled directly would move to its first row, so the
    // window has to keep -1 to match the dialog.
    EXPECT_EQ(combo->currentIndex(), -1);
    auto* spinner = Widget<SpinnerList>(window, kSpinner);
    EXPECT_EQ(spinner->Rows().size(), 5);
    EXPECT_EQ(spinner->VisibleText(), QStringLiteral("20"));
    EXPECT_EQ(Widget<QListWidget>(window, kList)->count(), 5);
}

TEST_F(DialogWindowTest, ClicksReachTheDialogWhichDecidesTheChecks) {
    RecordingDialog dialog(m_template);
    DialogWindow window(dialog);
    window.Start();
    window.show();
    auto* a = Widget<QRadioButton>(window, kRadioA);
    auto* b = Widget<QRadioButton>(window, kRadioB);
    auto* c = Widget<QRadioButton>(window, kRadioC);
    auto* check = Widget<QCheckBox>(window, kCheck);

    // No flush follows the click: the dialog's answer must already be on both widgets when the
    // click returns.
    ClickIndicator(b);
    EXPECT_EQ(dialog.GetCheck(kRadioB), 1);
    EXPECT_EQ(dialog.GetCheck(kRadioA), 0);
    EXPECT_TRUE(b->isChecked());
    EXPECT_FALSE(a->isChecked()) << "the group's other button is cleared by the dialog";

    // Clicking the checked radio again keeps it checked (the widget alone would uncheck it).
    ClickIndicator(b);
    EXPECT_TRUE(b->isChecked());

    // Another group is left alone.
    ClickIndicator(c);
    EXPECT_TRUE(c->isChecked());
    EXPECT_TRUE(b->isChecked());

    ClickIndicator(check);
    EXPECT_EQ(dialog.GetCheck(kCheck), 1);
    EXPECT_TRUE(check->isChecked());
}

TEST_F(DialogWindowTest, ArrowKeysChooseTheNextButtonOfTheSameGroup) {
    RecordingDialog dialog(m_template);
    DialogWindow window(dialog);
    window.Start();
    window.show();
    auto* a = Widget<QRadioButton>(window, kRadioA);
    // The arrow key is handled relative to the button that receives it, so the walk starts from A,
    // which initialisation left checked.
    a->setFocus();
    QTest::keyClick(a, Qt::Key_Down);
    EXPECT_EQ(dialog.GetCheck(kRadioB), 1);
    EXPECT_EQ(dialog.GetCheck(kRadioA), 0);
    // Asks the window for its focus widget instead of asking the button whether it has focus,
    // since the latter also depends on the window being active.
    EXPECT_EQ(window.focusWidget(), Widget<QRadioButton>(window, kRadioB));
    // Past the group's last button it wraps to its first; the next group is not entered.
    QTest::keyClick(Widget<QRadioButton>(window, kRadioB), Qt::Key_Down);
    EXPECT_EQ(dialog.GetCheck(kRadioA), 1);
    EXPECT_EQ(dialog.GetCheck(kRadioC), 0);
    // The wrap works backwards too: Up from A, the first of its group, lands on B, the last.
    QTest::keyClick(a, Qt::Key_Up);
    EXPECT_EQ(dialog.GetCheck(kRadioB), 1);
}

TEST_F(DialogWindowTest, DialogStateChangesShowOnTheWidgets) {
    RecordingDialog dialog(m_template);
    DialogWindow window(dialog);
    window.Start();

    // All setters run before the single flush, so several pending changes to different controls
    // have to arrive together.
    dialog.SetCheck(kCheck, 1);
    dialog.SetCheck(kRadioA, 0);
    dialog.SetText(kEdit, "typed by the program");
    dialog.SetCurSel(kCombo, 1);
    dialog.SetTopIndex(kSpinner, 4);
    dialog.EnableControl(kNumberEdit, false);
    dialog.SetText(kLink, "new link");
    window.FlushState();

    EXPECT_TRUE(Widget<QCheckBox>(window, kCheck)->isChecked());
    EXPECT_FALSE(Widget<QRadioButton>(window, kRadioA)->isChecked());
    EXPECT_EQ(Widget<QLineEdit>(window, kEdit)->text(), QStringLiteral("typed by the program"));
    auto* combo = Widget<QComboBox>(window, kCombo);
    EXPECT_EQ(combo->currentIndex(), 1);
    EXPECT_EQ(combo->currentText(), QStringLiteral("Green"));
    EXPECT_EQ(Widget<SpinnerList>(window, kSpinner)->VisibleText(), QStringLiteral("40"));
    EXPECT_FALSE(Widget<QLineEdit>(window, kNumberEdit)->isEnabled());
    EXPECT_EQ(Widget<StaticText>(window, kLink)->Text(), QStringLiteral("new link"));
    // Mirroring the program's changes reported nothing back as user actions.
    EXPECT_TRUE(dialog.comboSelections.empty());
    EXPECT_TRUE(dialog.edits.empty());
    EXPECT_TRUE(dialog.spinnerTops.empty());

    // Changes also show without an explicit flush, once the event loop runs.
    dialog.SetCheck(kCheck, 0);
    // Waits for the condition instead of a fixed time; the widget is looked up afresh on each
    // pass.
    EXPECT_TRUE(
        fwqt_test::RunEventsUntil([&] { return !Widget<QCheckBox>(window, kCheck)->isChecked(); }));
}

TEST_F(DialogWindowTest, TypingReachesTheDialogWithinItsLimits) {
    RecordingDialog dialog(m_template);
    DialogWindow window(dialog);
    window.Start();
    dialog.SetTextLimit(kEdit, 5);
    // The limit must be on the line edit before the first key arrives, or the typing below would
    // run against the old one.
    window.FlushState();
    window.show();

    auto* edit = Widget<QLineEdit>(window, kEdit);
    // Eight keys against a limit of five: "a" to "e" are taken and reported one by one, while "f",
    // "g" and "h" change nothing and so report nothing.
    QTest::keyClicks(edit, "abcdefgh");
    EXPECT_EQ(edit->text(), QStringLiteral("abcde"));
    EXPECT_EQ(dialog.GetText(kEdit), "abcde");
    ASSERT_FALSE(dialog.edits.empty());
    EXPECT_EQ(dialog.edits.back(), "abcde");
    EXPECT_EQ(dialog.edits.size(), 5u) << "one notification per accepted character";

    auto* number = Widget<QLineEdit>(window, kNumberEdit);
    // kNumber lets only digits through. The rejected "a" and "-" don't block the keys after them,
    // so 1, 2 and 3 still join up.
    QTest::keyClicks(number, "1a2-3");
    EXPECT_EQ(number->text(), QStringLiteral("123"));
    EXPECT_EQ(dialog.GetText(kNumberEdit), "123");
}

TEST_F(DialogWindowTest, ComboReportsSelectionAndTypingWithoutEchoes) {
    RecordingDialog dialog(m_template);
    DialogWindow window(dialog);
    window.Start();
    window.show();
    auto* combo = Widget<QComboBox>(window, kCombo);

    // Choosing a row as the user does (keyboard in the closed box).
    combo->setFocus();
    // Nothing is selected yet, so Down moves from -1 to row 0, "Blue". That is one step and must
    // give one notification.
    QTest::keyClick(combo, Qt::Key_Down);
    ASSERT_EQ(dialog.comboSelections.size(), 1u);
    EXPECT_EQ(dialog.comboSelections[0], 0);
    EXPECT_EQ(dialog.GetText(kCombo), "Blue");
    EXPECT_EQ(combo->currentText(), QStringLiteral("Blue"));

    // Typing into its field: each keystroke is one edit notification; the text is what was
    // typed (no completion, no new row).
    combo->lineEdit()->clear();
    // Drops whatever choosing the row or clearing the field reported, so the count below covers
    // just the two keystrokes.
    dialog.comboEdits.clear();
    QTest::keyClicks(combo->lineEdit(), "gr");
    ASSERT_EQ(dialog.comboEdits.size(), 2u);
    EXPECT_EQ(dialog.comboEdits[1], "gr");
    QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(combo->count(), 3) << "Enter must not add the typed text as a row";
    // Still the one selection from the Down key: neither typing nor Enter may pass for choosing a
    // row.
    EXPECT_EQ(dialog.comboSelections.size(), 1u);
}

TEST_F(DialogWindowTest, SpinnerArrowsScrollOneRowWithinRange) {
    RecordingDialog dialog(m_template);
    DialogWindow window(dialog);
    window.Start();
    window.show();
    auto* spinner = Widget<SpinnerList>(window, kSpinner);
    ASSERT_EQ(dialog.GetTopIndex(kSpinner), 2);

    // The trace from row 2: down gives 3, then three ups give 2, 1 and 0. The fourth up has
    // nowhere to go and must not notify, which is why the recorded list ends in a single 0.
    QTest::mouseClick(spinner->DownButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.GetTopIndex(kSpinner), 3);
    EXPECT_EQ(spinner->VisibleText(), QStringLiteral("30"));
    QTest::mouseClick(spinner->UpButton(), Qt::LeftButton);
    QTest::mouseClick(spinner->UpButton(), Qt::LeftButton);
    QTest::mouseClick(spinner->UpButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.GetTopIndex(kSpinner), 0);
    // At the top the up arrow does nothing.
    QTest::mouseClick(spinner->UpButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.GetTopIndex(kSpinner), 0);
    EXPECT_EQ(dialog.spinnerTops, (std::vector<int>{3, 2, 1, 0}));

    // Index 4 is the last of the five rows. The flush puts the spinner there, so the next click
    // starts from the end of the range.
    dialog.SetTopIndex(kSpinner, 4);
    window.FlushState();
    QTest::mouseClick(spinner->DownButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.GetTopIndex(kSpinner), 4) << "no row past the last";
}

TEST_F(DialogWindowTest, ListBoxSelectionGoesBothWays) {
    RecordingDialog dialog(m_template);
    DialogWindow window(dialog);
    window.Start();
    window.show();
    auto* list = Widget<QListWidget>(window, kList);
    ASSERT_EQ(list->count(), 5);

    // Item views receive the mouse on their viewport, and visualItemRect() is in viewport
    // coordinates, so the click goes there and not to the list widget itself.
    QRect row = list->visualItemRect(list->item(1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
    EXPECT_EQ(dialog.GetCurSel(kList), 1);

    dialog.SetCurSel(kList, 0);
    window.FlushState();
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_EQ(dialog.GetCurSel(kList), 0) << "mirroring is not reported back";
}

TEST_F(DialogWindowTest, NotifyingStaticReportsClicksAndPaintsAsTheDialogSays) {
    RecordingDialog dialog(m_template);
    // The value keeps blue in its high byte and red in its low one, so 0x00FF0000 has to appear on
    // screen as QColor(0, 0, 255). Treating it as Qt's RGB order would give red.
    dialog.linkPaint.textColour = 0x00FF0000;  // blue as the platform writes it
    dialog.linkPaint.underline = true;
    DialogWindow window(dialog);
    window.Start();
    window.show();
    auto* link = Widget<StaticText>(window, kLink);

    QImage image = link->grab().toImage();
    EXPECT_NE(std::find(dialog.paintedIds.begin(), dialog.paintedIds.end(), kLink),
              dialog.paintedIds.end());
    // The underline is a run of pure text-colour pixels.
    int bluePixels = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // The comparison adds 1 for each exact match. Smoothed letter edges blend with the
            // background and don't count, so the straight underline has to supply the minimum of
            // 8.
            bluePixels += image.pixelColor(x, y) == QColor(0, 0, 255);
        }
    }
    EXPECT_GE(bluePixels, 8);

    dialog.linkPaint.textColour = 0x00800080;  // purple
    // Grabbing renders the widget again, which asks the dialog for its colours anew. No flush is
    // needed, because linkPaint isn't part of the dialog's control state.
    image = link->grab().toImage();
    int purplePixels = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            purplePixels += image.pixelColor(x, y) == QColor(128, 0, 128);
        }
    }
    EXPECT_GE(purplePixels, 8);

    QTest::mouseClick(link, Qt::LeftButton);
    EXPECT_EQ(dialog.linkClicks, 1);
    dialog.EnableControl(kLink, false);
    // The disabled state reaches the widget only with this flush, so it has to come before the
    // second click.
    window.FlushState();
    QTest::mouseClick(link, Qt::LeftButton);
    EXPECT_EQ(dialog.linkClicks, 1) << "a disabled static takes no clicks";
}

TEST_F(DialogWindowTest, RunEndsWithTheButtonThatEndedTheDialog) {
    // Each case has one user action, the value Run() must return, and how often OnOK and OnCancel
    // must have been called.
    struct Case {
        const char* name;
        std::function<void(DialogWindow&)> act;
        int result, oks, cancels;
    };
    const Case cases[] = {
        {"OK button",
         [](DialogWindow& w) {
             QTest::mouseClick(static_cast<QPushButton*>(w.ControlWidget(kIdOk)), Qt::LeftButton);
         },
         kIdOk, 1, 0},
        {"Cancel button",
         [](DialogWindow& w) {
             QTest::mouseClick(static_cast<QPushButton*>(w.ControlWidget(kIdCancel)),
                               Qt::LeftButton);
         },
         kIdCancel, 0, 1},
        {"Enter presses the default button",
         [](DialogWindow& w) { QTest::keyClick(&w, Qt::Key_Return); }, kIdOk, 1, 0},
        {"Enter presses the focused button",
         [](DialogWindow& w) {
             // The focus takes Enter away from the default button: Cancel has it, so Cancel is
             // pressed even though OK is the default.
             w.ControlWidget(kIdCancel)->setFocus();
             QTest::keyClick(w.ControlWidget(kIdCancel), Qt::Key_Return);
         },
         kIdCancel, 0, 1},
        {"Enter in a field presses the default button",
         [](DialogWindow& w) {
             w.ControlWidget(kEdit)->setFocus();
             QTest::keyClick(w.ControlWidget(kEdit), Qt::Key_Return);
         },
         kIdOk, 1, 0},
        {"Escape cancels", [](DialogWindow& w) { QTest::keyClick(&w, Qt::Key_Escape); }, kIdCancel,
         0, 1},
        {"close box cancels", [](DialogWindow& w) { w.close(); }, kIdCancel, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new dialog and window for each case, since an ended dialog can't be run again here and
        // the counts must start from 0.
        RecordingDialog dialog(m_template);
        DialogWindow window(dialog);
        // Run() doesn't return until the dialog ends, so the action is queued first and fires once
        // the event loop is turning. Capturing by reference works because Run() is called within
        // the same scope.
        QTimer::singleShot(0, &window, [&] {
            window.activateWindow();
            c.act(window);
        });
        EXPECT_EQ(window.Run(), c.result);
        EXPECT_TRUE(dialog.IsEnded());
        EXPECT_EQ(dialog.oks, c.oks);
        EXPECT_EQ(dialog.cancels, c.cancels);
        EXPECT_FALSE(window.isVisible());
    }
}

TEST_F(DialogWindowTest, EnterWithoutADefaultButtonIsTheDialogsOk) {
    DialogTemplate t = SmallTemplate();
    // Removes the OK button, the template's only default one. Cancel is still there, so this also
    // shows that Enter doesn't fall to the remaining push button.
    t.controls.erase(std::remove_if(t.controls.begin(), t.controls.end(),
                                    [](const ControlTemplate& c) {
                                        return c.kind == ControlKind::DefPushButton;
                                    }),
                     t.controls.end());
    RecordingDialog dialog(t);
    DialogWindow window(dialog);
    QTimer::singleShot(0, &window, [&] {
        // The focus goes to a control that isn't a push button; a focused push button would take
        // Enter for itself.
        window.ControlWidget(kRadioA)->setFocus();
        QTest::keyClick(window.ControlWidget(kRadioA), Qt::Key_Return);
    });
    EXPECT_EQ(window.Run(), kIdOk);
    EXPECT_EQ(dialog.oks, 1);
}

TEST_F(DialogWindowTest, ARefusedCancelKeepsTheDialogOpen) {
    RecordingDialog dialog(m_template);
    dialog.refuseCancel = true;
    DialogWindow window(dialog);
    bool stillOpen = false;
    QTimer::singleShot(0, &window, [&] {
        QTest::keyClick(&window, Qt::Key_Escape);
        window.close();
        // Has to be taken here, inside the running loop, because once Run() returns the window is
        // hidden and the dialog ended.
        stillOpen = window.isVisible() && !dialog.IsEnded();
        dialog.refuseCancel = false;
        // Something has to end the dialog, or Run() would never return. OK does so without passing
        // through OnCancel, which keeps the cancel count at two: one for Escape and one for
        // close().
        QTest::mouseClick(static_cast<QPushButton*>(window.ControlWidget(kIdOk)), Qt::LeftButton);
    });
    EXPECT_EQ(window.Run(), kIdOk);
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(dialog.cancels, 2);
}

TEST_F(DialogWindowTest, DialogEndedDuringInitialisationNeverShows) {
    // Replaces the whole initialisation without calling the base version, so the dialog is ended
    // before the event loop starts. Run() must notice this and hand back 7 without waiting for
    // input.
    struct EndsAtOnce : RecordingDialog {
        using RecordingDialog::RecordingDialog;
        bool OnInitDialog() override {
            EndDialog(7);
            return true;
        }
    } dialog(m_template);
    DialogWindow window(dialog);
    EXPECT_EQ(window.Run(), 7);
    EXPECT_FALSE(window.isVisible());
}

TEST_F(DialogWindowTest, DestroyedWindowLeavesTheDialogUsable) {
    // Declared outside the inner block so that it outlives the window, the reverse of what happens
    // in the other tests.
    RecordingDialog dialog(m_template);
    {
        DialogWindow window(dialog);
        window.Start();
    }
    // No listener of the gone window may be called.
    dialog.SetCheck(kCheck, 1);
    dialog.AddString(kCombo, "Yellow");
    // Gives any update still queued for the destroyed window the chance to run, so that a leftover
    // one would show up here and not in a later test.
    fwqt_test::RunEventsFor(10);
    EXPECT_EQ(dialog.GetCheck(kCheck), 1);
}

}  // namespace
}  // namespace vextor::fw::qt
