// A drop-down box's field through the Qt host shows its text selected only while it has the
// focus, as the platform does: a dialog that fills several boxes at once shows one selection,
// the focused box's.
#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "fw/qt/DialogWindow.h"
#include "fwqt/QtTestSupport.h"

namespace vextor {
namespace {

constexpr int kFirst = 1001;
constexpr int kSecond = 1002;

class TwoBoxesDialog : public fw::Dialog {
public:
    explicit TwoBoxesDialog(const fw::DialogTemplate& t) : fw::Dialog(t) {}
    bool OnInitDialog() override {
        fw::Dialog::OnInitDialog();
        for (int id : {kFirst, kSecond}) {
            AddString(id, "Log Flume");
            AddString(id, "Go Karts");
            SetCurSel(id, 1);
        }
        return true;
    }
};

fw::DialogTemplate TwoBoxes() {
    fw::DialogTemplate t;
    t.id = 902;
    t.rect = {0, 0, 140, 80};
    t.controls = {
        {fw::ControlKind::DefPushButton, fw::kIdOk, "OK", {45, 60, 50, 14}},
        {fw::ControlKind::ComboBox, kFirst, "", {10, 10, 120, 60}, fw::kVScroll},
        {fw::ControlKind::ComboBox, kSecond, "", {10, 30, 120, 60}, fw::kVScroll},
    };
    return t;
}

TEST(ComboSelection, OnlyTheFocusedBoxShowsItsTextSelected) {
    fwqt_test::QtApp();
    const fw::DialogTemplate t = TwoBoxes();
    TwoBoxesDialog dialog(t);
    fw::qt::DialogWindow window(dialog);
    window.Start();
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    auto* first = qobject_cast<QComboBox*>(window.ControlWidget(kFirst));
    auto* second = qobject_cast<QComboBox*>(window.ControlWidget(kSecond));
    ASSERT_TRUE(first && second);
    ASSERT_TRUE(first->lineEdit()->hasFocus());
    EXPECT_EQ(second->currentText(), QStringLiteral("Go Karts"));
    EXPECT_FALSE(second->lineEdit()->hasSelectedText());

    // The program choosing a row again selects it only in the focused box.
    dialog.SetCurSel(kFirst, 0);
    dialog.SetCurSel(kSecond, 0);
    window.FlushState();
    EXPECT_EQ(first->lineEdit()->selectedText(), QStringLiteral("Log Flume"));
    EXPECT_FALSE(second->lineEdit()->hasSelectedText());

    // Tab moves the selection with the focus.
    QTest::keyClick(first->lineEdit(), Qt::Key_Tab);
    ASSERT_TRUE(second->lineEdit()->hasFocus());
    EXPECT_EQ(second->lineEdit()->selectedText(), QStringLiteral("Log Flume"));
    EXPECT_FALSE(first->lineEdit()->hasSelectedText());
}

}  // namespace
}  // namespace vextor
