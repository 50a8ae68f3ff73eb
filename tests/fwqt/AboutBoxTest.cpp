/*
 * Builds the About box in a real Qt window and compares it with its dialog template, then clicks
 * its link and reads the colour back from grabbed pixels. A headless UI host stands in for the
 * desktop during each test: it decides whether opening a link succeeds, and records the links and
 * beeps that the tests check.
 */
#include <gtest/gtest.h>
#include <QImage>
#include <QPushButton>
#include <QTest>

#include "app/AboutDlg.h"
#include "app/resources/CommandIds.h"
#include "app/resources/ShellDialogs.h"
#include "fw/HeadlessUiHost.h"
#include "fw/qt/DialogWindow.h"
#include "fw/qt/StaticControls.h"
#include "fwqt/QtTestSupport.h"

namespace vextor::fw::qt {
namespace {

// Counts exact matches only. Smoothed edges of letters blend with the background and are left out,
// so callers ask for a small minimum such as 8 rather than a full count.
int PixelsOfColour(const QImage& image, const QColor& colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            count += image.pixelColor(x, y) == colour;
        }
    }
    return count;
}

class AboutBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        fwqt_test::QtApp();
        // SetUi hands back the host it replaces. TearDown puts that one back before m_ui is
        // destroyed, so no pointer to a dead host stays installed.
        m_previous = SetUi(&m_ui);
    }
    void TearDown() override { SetUi(m_previous); }

    HeadlessUiHost m_ui{true};
    UiHost* m_previous = nullptr;
};

TEST_F(AboutBoxTest, EveryControlOfTheTemplateSitsAtItsConvertedRectangle) {
    CAboutDlg about;
    DialogWindow window(about);
    const DialogTemplate& t = AboutTemplate();
    const DialogBaseUnits& units = window.BaseUnits();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("About Vextor Trainer v2.2"));
    EXPECT_EQ(window.ClientArea()->size(),
              QSize(DluToPixelsX(217, units), DluToPixelsY(93, units)));
    // The loop pairs widgets and template controls by index, so a different count has to stop the
    // test here.
    ASSERT_EQ(window.ControlWidgets().size(), t.controls.size());
    for (std::size_t i = 0; i < t.controls.size(); ++i) {
        const ControlTemplate& c = t.controls[i];
        QWidget* w = window.ControlWidgets()[i];
        SCOPED_TRACE("control " + std::to_string(i) + " \"" + c.text + "\"");
        QRect expected = DluToPixels(c.rect, units);
        if (c.kind == ControlKind::Icon) {
            // The platform sizes an icon control to its 32 x 32 picture.
            ASSERT_TRUE(static_cast<StaticIcon*>(w)->HasPicture());
            EXPECT_EQ(w->geometry(), QRect(expected.topLeft(), QSize(32, 32)));
        } else {
            EXPECT_EQ(w->geometry(), expected);
        }
    }
    auto* ok = qobject_cast<QPushButton*>(window.ControlWidget(kIdOk));
    ASSERT_NE(ok, nullptr);
    EXPECT_TRUE(ok->isDefault());
    auto* link = qobject_cast<StaticText*>(window.ControlWidget(IDC_HOMEPAGE_LINK));
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->Text(), QString::fromUtf8(HomepageAddress()));
    EXPECT_TRUE(link->Alignment() & Qt::AlignHCenter);
}

TEST_F(AboutBoxTest, LinkIsBlueUntilAClickOpenedItThenPurple) {
    CAboutDlg about;
    DialogWindow window(about);
    window.Start();
    window.show();
    auto* link = qobject_cast<StaticText*>(window.ControlWidget(IDC_HOMEPAGE_LINK));
    ASSERT_NE(link, nullptr);
    const QColor blue(0, 0, 255), purple(128, 0, 128);
    EXPECT_GE(PixelsOfColour(link->grab().toImage(), blue), 8);

    // A link the desktop cannot open beeps and stays blue.
    m_ui.SetOpenLinkResult(false);
    QTest::mouseClick(link, Qt::LeftButton);
    ASSERT_EQ(m_ui.LinksOpened().size(), 1u);
    EXPECT_EQ(m_ui.LinksOpened()[0], HomepageAddress());
    EXPECT_EQ(m_ui.Beeps(), 1);
    // Flushed before the grab, so that a missing purple means the link was not marked as visited,
    // not that the picture was out of date.
    window.FlushState();
    EXPECT_EQ(PixelsOfColour(link->grab().toImage(), purple), 0);

    m_ui.SetOpenLinkResult(true);
    QTest::mouseClick(link, Qt::LeftButton);
    // The refused attempt was recorded too, so the second click makes two.
    EXPECT_EQ(m_ui.LinksOpened().size(), 2u);
    window.FlushState();
    QImage visited = link->grab().toImage();
    EXPECT_GE(PixelsOfColour(visited, purple), 8);
    EXPECT_EQ(PixelsOfColour(visited, blue), 0);
}

}  // namespace
}  // namespace vextor::fw::qt
