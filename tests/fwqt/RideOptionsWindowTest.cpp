// The ride options dialog through the Qt host: typing into the ride list, scrolling a spinner
// list from the keyboard and the wheel, and the freeze boxes, as the user meets them.
#include <gtest/gtest.h>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWheelEvent>

#include "fw/qt/DialogWindow.h"
#include "fw/qt/SpinnerList.h"
#include "fwqt/QtTestSupport.h"
#include "rides/RideFixture.h"
#include "rides/RideOptionsDlg.h"

namespace vextor {
namespace {

class RideOptionsWindow : public ::testing::Test {
protected:
    RideOptionsWindow() {
        fwqt_test::QtApp();
        game.PutRide(0, 23, 1);  // Log Flume 1
        game.PutRide(2, 22, 1);  // Go Karts 1
        game.PutRide(3, 23, 2);  // Log Flume 2
        game.Set(2, 0xF0, 2, 650);
    }
    testing::RideFixture game;
    CRideOptionsDlg dialog;
};

TEST_F(RideOptionsWindow, TypedLettersStayAndTheFoundRowCompletesThem) {
    fw::qt::DialogWindow window(dialog);
    window.Start();
    window.show();
    auto* rides = qobject_cast<QComboBox*>(window.ControlWidget(IDC_RIDE_LIST));
    ASSERT_NE(rides, nullptr);
    ASSERT_EQ(rides->count(), 3);
    rides->lineEdit()->setFocus();
    QTest::keyClicks(rides->lineEdit(), "l");
    EXPECT_EQ(dialog.State().currentRide, 0);
    EXPECT_EQ(rides->currentText(), QStringLiteral("Log Flume 1"));
    EXPECT_EQ(rides->lineEdit()->selectedText(), QStringLiteral("og Flume 1"));
    // Each letter searches on from the row after the current one: a prefix that two rides
    // share moves to the next of them, the letters typed staying in the field.
    QTest::keyClicks(rides->lineEdit(), "o");
    EXPECT_EQ(dialog.State().currentRide, 3);
    EXPECT_EQ(rides->currentText(), QStringLiteral("Log Flume 2"));
    EXPECT_EQ(rides->lineEdit()->selectedText(), QStringLiteral("g Flume 2"));
    rides->lineEdit()->selectAll();
    QTest::keyClicks(rides->lineEdit(), "go");
    EXPECT_EQ(dialog.State().currentRide, 2);
    EXPECT_EQ(rides->lineEdit()->selectedText(), QStringLiteral(" Karts 1"));

    // The found ride is loaded; its excitement list scrolls by keys and the wheel.
    auto* excitement = qobject_cast<fw::qt::SpinnerList*>(window.ControlWidget(IDC_EXCITEMENT));
    ASSERT_NE(excitement, nullptr);
    EXPECT_EQ(excitement->VisibleText(), QStringLiteral("6.50"));
    excitement->setFocus();
    QTest::keyClick(excitement, Qt::Key_Down);
    QTest::keyClick(excitement, Qt::Key_Down);
    EXPECT_EQ(dialog.GetTopIndex(IDC_EXCITEMENT), 652);
    QWheelEvent wheel(QPointF(5, 5), excitement->mapToGlobal(QPointF(5, 5)), QPoint(),
                      QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(excitement, &wheel);
    EXPECT_EQ(dialog.GetTopIndex(IDC_EXCITEMENT), 651);
    EXPECT_EQ(excitement->VisibleText(), QStringLiteral("6.51"));

    auto* freeze = qobject_cast<QCheckBox*>(window.ControlWidget(IDC_FREEZE_EXCITEMENT));
    ASSERT_NE(freeze, nullptr);
    EXPECT_TRUE(freeze->isEnabled());
    freeze->click();
    EXPECT_NE(dialog.State().freezes[2].freezeExcitement, 0);
    qobject_cast<QPushButton*>(window.ControlWidget(fw::kIdOk))->click();
    EXPECT_EQ(game.Get(2, 0xF0, 2), 651u);
    EXPECT_EQ(game.MessageText(), "Ride Modified");
}

TEST_F(RideOptionsWindow, FreezeBoxesAreGrayUntilARideIsChosen) {
    fw::qt::DialogWindow window(dialog);
    window.Start();
    window.show();
    for (int id : {IDC_FREEZE_EXCITEMENT, IDC_FREEZE_INTENSITY, IDC_FREEZE_NAUSEA, IDC_FREEZE_AGE,
                   IDC_APPLY_TO_ALL}) {
        EXPECT_FALSE(window.ControlWidget(id)->isEnabled()) << id;
    }
    auto* rides = qobject_cast<QComboBox*>(window.ControlWidget(IDC_RIDE_LIST));
    rides->setCurrentIndex(1);
    EXPECT_EQ(dialog.State().currentRide, 2);
    for (int id : {IDC_FREEZE_EXCITEMENT, IDC_APPLY_TO_ALL}) {
        EXPECT_TRUE(window.ControlWidget(id)->isEnabled()) << id;
    }
}

}  // namespace
}  // namespace vextor
