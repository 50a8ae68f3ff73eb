// Group boxes through the Qt host: the frame's top line runs through the caption, so the rows
// of a dialog laid out for that look (the banners dialog's thin rows) keep their buttons inside
// the frame instead of on its line.
#include <gtest/gtest.h>
#include <QImage>
#include <QRadioButton>
#include <QTest>

#include <vector>

#include "fw/qt/DialogWindow.h"
#include "fw/qt/GroupFrame.h"
#include "fwqt/QtTestSupport.h"
#include "park/BannersDlg.h"

namespace vextor {
namespace {

// The topmost row of the group's left edge that the frame painted, in the group's coordinates;
// -1 when none.
int PaintedFrameTop(fw::qt::GroupFrame& group) {
    QImage image = group.grab().toImage();
    QColor window = group.palette().color(QPalette::Window);
    for (int y = 0; y < image.height(); ++y) {
        QColor pixel = image.pixelColor(0, y);
        if (pixel.alpha() > 0 && pixel != window) {
            return y;
        }
    }
    return -1;
}

TEST(GroupFrame, BannerRowsKeepTheirButtonsBetweenTheFrameLines) {
    fwqt_test::QtApp();
    fw::Dialog dialog(BannersTemplate());
    fw::qt::DialogWindow window(dialog);
    window.Start();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    QList<fw::qt::GroupFrame*> groups = window.findChildren<fw::qt::GroupFrame*>();
    ASSERT_EQ(static_cast<std::size_t>(groups.size()), kBannerRows.size());
    for (std::size_t s = 0; s < kBannerRows.size(); ++s) {
        SCOPED_TRACE(kBannerRows[s].caption);
        fw::qt::GroupFrame* group = groups[static_cast<qsizetype>(s)];
        EXPECT_EQ(group->title().toStdString(), kBannerRows[s].caption);
        int frameTop = PaintedFrameTop(*group);
        ASSERT_GE(frameTop, 0);
        // The line passes through the caption's text, not below it.
        QRect caption = group->CaptionRect();
        EXPECT_GT(frameTop, caption.top());
        EXPECT_LT(frameTop, caption.bottom());
        EXPECT_LE(caption.right(), group->width());
        for (int r = 0; r < 3; ++r) {
            auto* radio =
                qobject_cast<QRadioButton*>(window.ControlWidget(kBannerRows[s].firstRadio + r));
            ASSERT_NE(radio, nullptr);
            // Below the top line and above the bottom one.
            EXPECT_GT(radio->y(), group->y() + frameTop);
            EXPECT_LE(radio->geometry().bottom(), group->geometry().bottom());
        }
    }
}

TEST(GroupFrame, ClicksReachTheControlsItCovers) {
    fwqt_test::QtApp();
    fw::DialogTemplate t;
    t.id = 901;
    t.rect = {0, 0, 120, 60};
    constexpr int kRadio = 1001;
    // The group comes after the button, so it lies on top of it.
    t.controls = {
        {fw::ControlKind::RadioButton, kRadio, "Inside", {14, 16, 60, 10}, fw::kGroup},
        {fw::ControlKind::GroupBox, fw::kIdStatic, "Group", {7, 5, 100, 30}},
        {fw::ControlKind::DefPushButton, fw::kIdOk, "OK", {35, 40, 50, 14}},
    };
    fw::Dialog dialog(t);
    fw::qt::DialogWindow window(dialog);
    window.Start();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QWidget* radio = window.ControlWidget(kRadio);
    ASSERT_NE(radio, nullptr);
    // Through the window, so the click lands on whatever widget lies at that point.
    QPoint at = radio->mapTo(&window, QPoint(radio->width() / 2, radio->height() / 2));
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, at);
    fwqt_test::RunEventsFor(20);
    EXPECT_EQ(dialog.GetCheck(kRadio), 1);
}

}  // namespace
}  // namespace vextor
