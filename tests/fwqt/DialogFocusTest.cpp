// Where the keyboard starts in the real dialogs through the Qt host: a dialog that asks for text
// opens with its first field focused, so what the player types lands there and Enter presses
// the default button; the others start at their first tab stop.
#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "fw/qt/DialogWindow.h"
#include "fwqt/QtTestSupport.h"
#include "gamelink/CustomMessageDlg.h"
#include "park/BannersDlg.h"
#include "park/EntryFeeDlg.h"
#include "park/ParkOptionsDlg.h"
#include "rides/RideOptionsDlg.h"

namespace vextor {
namespace {

struct FocusCase {
    const char* name;
    const fw::DialogTemplate& (*dialogTemplate)();
    int focused;
};

const FocusCase kCases[] = {
    {"entry fee: the fee, though the buttons come first", EntryFeeTemplate, IDC_ENTRY_FEE},
    {"custom message: the first line", CustomMessageTemplate, IDC_MESSAGE_LINE1},
    {"ride options: the ride list", RideOptionsTemplate, IDC_RIDE_LIST},
    {"banners: no text field, the default button", BannersTemplate, fw::kIdOk},
    {"park options: no text field, the default button", ParkOptionsTemplate, fw::kIdOk},
};

TEST(DialogFocus, TheKeyboardStartsInTheFirstTextField) {
    fwqt_test::QtApp();
    for (const FocusCase& c : kCases) {
        SCOPED_TRACE(c.name);
        fw::Dialog dialog(c.dialogTemplate());
        fw::qt::DialogWindow window(dialog);
        window.Start();
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        QWidget* expected = window.ControlWidget(c.focused);
        ASSERT_NE(expected, nullptr);
        QWidget* focus = QApplication::focusWidget();
        // A drop-down box's edit field holds the focus for it.
        if (focus && qobject_cast<QComboBox*>(focus->parentWidget())) {
            focus = focus->parentWidget();
        }
        EXPECT_EQ(focus, expected);
    }
}

TEST(DialogFocus, TypedFeeThenEnterModifies) {
    fwqt_test::QtApp();
    fw::Dialog dialog(EntryFeeTemplate());
    fw::qt::DialogWindow window(dialog);
    window.Start();
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::keyClicks(QApplication::focusWidget(), "250");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(dialog.IsEnded());
    EXPECT_EQ(dialog.Result(), fw::kIdOk);
    EXPECT_EQ(dialog.GetText(IDC_ENTRY_FEE), "250");
}

// Tab enters each row of the banners dialog once, at its checked button, as on the platform;
// the arrows choose within the row and move the row's Tab stop with the check.
TEST(DialogFocus, TabEntersEachRadioGroupOnceAtItsCheckedButton) {
    fwqt_test::QtApp();
    CBannersDlg dialog;
    fw::qt::DialogWindow window(dialog);
    window.Start();
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    auto focused = [] { return QApplication::focusWidget(); };
    auto radio = [&](std::size_t row, int choice) {
        return window.ControlWidget(kBannerRows[row].firstRadio + choice);
    };
    ASSERT_EQ(focused(), window.ControlWidget(fw::kIdOk));
    QTest::keyClick(focused(), Qt::Key_Tab);
    ASSERT_EQ(focused(), window.ControlWidget(fw::kIdCancel));
    for (std::size_t row = 0; row < kBannerRows.size(); ++row) {
        SCOPED_TRACE(kBannerRows[row].caption);
        QTest::keyClick(focused(), Qt::Key_Tab);
        EXPECT_EQ(focused(), radio(row, BANNER_NO_CHANGE));
    }
    // Round to Modify again.
    QTest::keyClick(focused(), Qt::Key_Tab);
    EXPECT_EQ(focused(), window.ControlWidget(fw::kIdOk));

    // In the second row, Right wraps round to No Entry; Tab and Shift+Tab come back to it.
    QTest::keyClick(focused(), Qt::Key_Tab);
    QTest::keyClick(focused(), Qt::Key_Tab);
    QTest::keyClick(focused(), Qt::Key_Tab);
    ASSERT_EQ(focused(), radio(1, BANNER_NO_CHANGE));
    QTest::keyClick(focused(), Qt::Key_Right);
    EXPECT_EQ(focused(), radio(1, BANNER_NO_ENTRY));
    EXPECT_EQ(dialog.GetCheck(kBannerRows[1].firstRadio + BANNER_NO_ENTRY), 1);
    QTest::keyClick(focused(), Qt::Key_Tab);
    EXPECT_EQ(focused(), radio(2, BANNER_NO_CHANGE));
    QTest::keyClick(focused(), Qt::Key_Backtab);
    EXPECT_EQ(focused(), radio(1, BANNER_NO_ENTRY));
}

}  // namespace
}  // namespace vextor
