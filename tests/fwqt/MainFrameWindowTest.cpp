/*
 * Tests the main window that shows a FrameWindow: its geometry and style, its menus and its
 * painted view. A small test frame, menu and app cover the general rules, while two tests use the
 * trainer's own frame, one through the UI host and one together with its app and a simulated game.
 * Opening a menu asks the app to update each item and counts as a modal loop; chosen commands are
 * held back until the menu has closed. The window works on a frame and an app that must outlive
 * it, so both are created before it.
 */
#include "fw/qt/MainFrameWindow.h"

#include <gtest/gtest.h>
#include <QImage>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>

#include "app/MainFrame.h"
#include "app/VextorTrainerApp.h"
#include "fw/ResourceFiles.h"
#include "fw/qt/QtUiHost.h"
#include "fwqt/QtTestSupport.h"
#include "gamelink/GameFixture.h"

namespace vextor::fw::qt {
namespace {

constexpr int kChecked = 10;
constexpr int kInner = 11;
constexpr int kNoHandler = 12;
constexpr int kAbout = 20;

// Static because the frame keeps only a pointer to it. The tests reach items by position: in the
// File menu 0 is the checked item, 1 the separator, 2 the submenu and 3 the item without a
// handler.
const MenuResource& TestMenu() {
    static const MenuResource menu{
        1,
        {Submenu("&File", {MenuCommand("&Checked", kChecked), MenuSeparator(),
                           Submenu("&Sub", {MenuCommand("Inner", kInner)}),
                           MenuCommand("&No Handler", kNoHandler)}),
         Submenu("&Help", {MenuCommand("&About", kAbout)})}};
    return menu;
}

class TestApp : public App {
public:
    TestApp() {
        // kNoHandler is left out on purpose, since the missing handler is what must gray its item.
        for (int id : {kChecked, kInner, kAbout}) {
            // The id is captured by value, because the handler runs long after the loop variable
            // is gone.
            OnCommand(id, [this, id] {
                dispatched.push_back(id);
                modalDuringCommand = IsModalLoopActive();
            });
        }
        OnUpdateCommandUI(kChecked, [this](CommandUI& ui) {
            ui.SetCheck(checked);
            ui.SetText(checked ? "Un&check" : "&Check");
        });
    }
    bool InitInstance() override { return true; }

    bool checked = true;
    // Starts out as the failing value, so the test passes only if a command really ran and found
    // no modal loop active.
    bool modalDuringCommand = true;
    std::vector<int> dispatched;
};

// Records what the view was asked to paint.
class RecordingView : public View {
public:
    void OnPaint(PaintContext& dc) override {
        ++paints;
        // Stretches the whole 250 x 250 picture to 680 x 400. The result tells whether the picture
        // could be drawn, and the missing file on the next line must give false without disturbing
        // the paint.
        drewPicture = dc.StretchBitmap("bitmap138.png", {0, 0, 250, 250}, {0, 0, 680, 400});
        drewMissing = dc.StretchBitmap("no-such-picture.png", {0, 0, 1, 1}, {0, 0, 1, 1});
    }
    int paints = 0;
    bool drewPicture = false;
    // Starts true so that a paint that never happened can't look like a correctly reported missing
    // picture.
    bool drewMissing = true;
};

class MainFrameWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        fwqt_test::QtApp();
        m_frame.caption = "Test Frame";
        m_frame.geometry = {400, 0, 300, 45};
        m_frame.menu = &TestMenu();
        m_frame.iconResource = "icon128";
        auto view = std::make_unique<RecordingView>();
        // The plain pointer is taken before ownership moves into the frame; it stays valid for as
        // long as m_frame holds the view.
        m_view = view.get();
        m_frame.view = std::move(view);
    }

    QMenu* TopMenu(MainFrameWindow& window, int index) {
        return window.menuBar()->actions().at(index)->menu();
    }
    QAction* Item(QMenu* menu, int index) { return menu->actions().at(index); }

    TestApp m_app;
    FrameWindow m_frame;
    RecordingView* m_view = nullptr;
};

TEST_F(MainFrameWindowTest, WholeWindowTakesTheFramesGeometryWithItsStyle) {
    MainFrameWindow window(m_frame, &m_app);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Compared only after the window is exposed, because the title bar and borders, which this
    // rectangle includes, are known only then. The frame's 300 x 45 is thus the outer size, not
    // the client area's.
    EXPECT_EQ(window.frameGeometry(), QRect(400, 0, 300, 45));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Test Frame"));
    Qt::WindowFlags flags = window.windowFlags();
    EXPECT_TRUE(flags & Qt::WindowTitleHint);
    EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    // A sizing border: the window can be made larger.
    EXPECT_GT(window.maximumSize().width(), 300);
    EXPECT_GT(window.maximumSize().height(), 45);
    EXPECT_TRUE(window.findChildren<QToolBar*>().isEmpty());
    // Searches the children because QMainWindow's statusBar() creates a status bar when there is
    // none, which would spoil the check.
    EXPECT_EQ(window.findChild<QStatusBar*>(), nullptr);
    EXPECT_FALSE(window.windowIcon().isNull());
    QList<QSize> sizes = window.windowIcon().availableSizes();
    EXPECT_TRUE(sizes.contains(QSize(32, 32)) && sizes.contains(QSize(16, 16)));
}

TEST_F(MainFrameWindowTest, WithoutSizingBorderTheSizeIsFixed) {
    m_frame.style.sizingBorder = false;
    m_frame.style.minimizeBox = false;
    MainFrameWindow window(m_frame, &m_app);
    // Equal minimum and maximum sizes are how Qt expresses a window that can't be resized.
    EXPECT_EQ(window.minimumSize(), window.maximumSize());
    EXPECT_FALSE(window.windowFlags() & Qt::WindowMinimizeButtonHint);
}

TEST_F(MainFrameWindowTest, TheTrainersFrameSitsInTheScreensTopRightCorner) {
    QtUiHost host(&m_app);
    int screenWidth = host.PrimaryScreenWidth();
    ASSERT_EQ(screenWidth, QGuiApplication::primaryScreen()->geometry().width());
    CMainFrame frame(screenWidth);
    host.ShowFrame(frame);
    ASSERT_NE(host.MainWindow(), nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host.MainWindow()));
    // The 300 pixel wide frame ends at the screen's right edge: on a screen 1920 wide, for
    // example, it starts at x = 1620.
    EXPECT_EQ(host.MainWindow()->frameGeometry(), QRect(screenWidth - 300, 0, 300, 45));
    EXPECT_EQ(host.MainWindow()->windowTitle(), QStringLiteral("Vextor Trainer v2.2"));
    EXPECT_EQ(host.MainWindow()->menuBar()->actions().size(), 6);
    // The whole bar fits across the narrow window: no item is pushed into an overflow.
    for (QAction* menu : host.MainWindow()->menuBar()->actions()) {
        // A menu bar gives an empty rectangle to an item it has moved into its overflow, so both
        // this and the right edge are checked.
        EXPECT_FALSE(host.MainWindow()->menuBar()->actionGeometry(menu).isEmpty())
            << menu->text().toStdString();
        EXPECT_LT(host.MainWindow()->menuBar()->actionGeometry(menu).right(),
                  host.MainWindow()->menuBar()->width())
            << menu->text().toStdString();
    }
    // The frame is declared after the host and so destroyed first; the window showing it has to be
    // closed before that.
    host.CloseFrame();
    EXPECT_EQ(host.MainWindow(), nullptr);
}

TEST_F(MainFrameWindowTest, MenuBarFollowsTheMenuResource) {
    MainFrameWindow window(m_frame, &m_app);
    QList<QAction*> bar = window.menuBar()->actions();
    ASSERT_EQ(bar.size(), 2);
    EXPECT_EQ(bar[0]->text(), QStringLiteral("&File"));
    EXPECT_EQ(bar[1]->text(), QStringLiteral("&Help"));
    QMenu* file = TopMenu(window, 0);
    ASSERT_EQ(file->actions().size(), 4);
    // The resource's caption still stands here, as the app's update handler sets its own text only
    // when the menu opens.
    EXPECT_EQ(Item(file, 0)->text(), QStringLiteral("&Checked"));
    EXPECT_TRUE(Item(file, 1)->isSeparator());
    ASSERT_NE(Item(file, 2)->menu(), nullptr);
    EXPECT_EQ(Item(file, 2)->menu()->actions().at(0)->text(), QStringLiteral("Inner"));
}

TEST_F(MainFrameWindowTest, OpeningAMenuUpdatesItsItemsAndCountsAsAModalLoop) {
    MainFrameWindow window(m_frame, &m_app);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QMenu* file = TopMenu(window, 0);
    ASSERT_FALSE(IsModalLoopActive());

    // Alt and the mnemonic letter open the menu, as on the platform.
    QTest::keyClick(&window, Qt::Key_F, Qt::AltModifier);
    // The key press may open the menu only after further events, so the test waits for it to be
    // visible.
    ASSERT_TRUE(fwqt_test::RunEventsUntil([&] { return file->isVisible(); }));
    EXPECT_TRUE(IsModalLoopActive());
    EXPECT_TRUE(Item(file, 0)->isChecked());
    EXPECT_EQ(Item(file, 0)->text(), QStringLiteral("Un&check"));
    EXPECT_TRUE(Item(file, 0)->isEnabled());
    EXPECT_FALSE(Item(file, 3)->isEnabled()) << "an item without a handler is grayed";

    file->hide();
    EXPECT_FALSE(IsModalLoopActive());

    // Unchecked, the item shows no mark at all.
    m_app.checked = false;
    // The update runs while the menu is being opened, so its effects can be checked on the next
    // line without running events.
    file->popup(QPoint(0, 0));
    EXPECT_FALSE(Item(file, 0)->isChecked());
    EXPECT_FALSE(Item(file, 0)->isCheckable());
    EXPECT_EQ(Item(file, 0)->text(), QStringLiteral("&Check"));
    file->hide();
    EXPECT_FALSE(IsModalLoopActive());
}

TEST_F(MainFrameWindowTest, ChosenItemRunsItsCommandOnceTheMenuHasClosed) {
    MainFrameWindow window(m_frame, &m_app);
    window.show();
    QMenu* file = TopMenu(window, 0);
    QMenu* sub = Item(file, 2)->menu();
    file->popup(QPoint(0, 0));
    // Both items are triggered while the File menu is open. The one in the submenu has to wait for
    // the File menu as well, although the submenu itself was never opened.
    Item(file, 0)->trigger();
    Item(sub, 0)->trigger();
    EXPECT_TRUE(m_app.dispatched.empty()) << "commands wait for the menu to close";
    file->hide();
    ASSERT_TRUE(fwqt_test::RunEventsUntil([&] { return m_app.dispatched.size() == 2; }));
    // The held commands run in the order in which they were chosen.
    EXPECT_EQ(m_app.dispatched, (std::vector<int>{kChecked, kInner}));
    EXPECT_FALSE(m_app.modalDuringCommand);
}

// The trainer's own menu: Park > Park Operations keeps its resource caption until the game has
// been reached, then follows the park's open byte each time it opens, and reads "Open Park" once
// the game has ended.
TEST_F(MainFrameWindowTest, ParkOperationsCaptionFollowsTheGame) {
    ::vextor::testing::GameFixture game;
    game.SetParkBase();
    // Without its window the game can't be found, which gives the state before the first contact.
    game.host.RemoveWindow();
    CVextorTrainerApp app;
    CMainFrame frame(1024);
    MainFrameWindow window(frame, &app);
    QMenu* park = TopMenu(window, 0);
    QMenu* operations = nullptr;
    for (QAction* item : park->actions()) {
        if (item->text() == QStringLiteral("Park Operations")) {
            operations = item->menu();
        }
    }
    ASSERT_NE(operations, nullptr);
    // Opens and closes the menu on every call, so each caption comes from a fresh update. The item
    // must be enabled whatever state the game is in.
    auto captionWhenOpened = [&] {
        operations->popup(QPoint(0, 0));
        QString caption = Item(operations, 0)->text();
        EXPECT_TRUE(Item(operations, 0)->isEnabled());
        operations->hide();
        return caption.toStdString();
    };

    EXPECT_EQ(captionWhenOpened(), "Open/Close Park");
    // A second opening without the game must not change the caption either.
    EXPECT_EQ(captionWhenOpened(), "Open/Close Park");
    // With the window back the game can be reached. The byte is then read at each opening: 1 and
    // 0x40 both give "Close Park", and 0 gives "Open Park".
    game.host.SetWindow("Rollercoaster Tycoon", 4242);
    *game.Park(0x19883C) = 1;
    EXPECT_EQ(captionWhenOpened(), "Close Park");
    *game.Park(0x19883C) = 0;
    EXPECT_EQ(captionWhenOpened(), "Open Park");
    *game.Park(0x19883C) = 0x40;
    EXPECT_EQ(captionWhenOpened(), "Close Park");
    game.host.EndProcess();
    EXPECT_EQ(captionWhenOpened(), "Close Park");  // the game cannot be reached: kept
    EXPECT_TRUE(game.ui.Boxes().empty());          // the menu never warns
}

TEST_F(MainFrameWindowTest, ViewPaintsTheStretchedPictureOnEveryPaint) {
    std::string path = FindResourceFile("bitmap138.png");
    ASSERT_FALSE(path.empty());
    QImage source(QString::fromStdString(path));
    // The probes below calculate with a source size of 250, so another picture size has to stop
    // the test here.
    ASSERT_EQ(source.size(), QSize(250, 250));

    MainFrameWindow window(m_frame, &m_app);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The user enlarges the window by its border.
    window.resize(700, 460);
    QImage shown = window.View()->grab().toImage();
    EXPECT_GE(m_view->paints, 1);
    EXPECT_TRUE(m_view->drewPicture);
    EXPECT_FALSE(m_view->drewMissing);
    // Stops the test if the view is smaller than the stretched picture, since the probe at (679,
    // 399) would then lie outside the grabbed image.
    ASSERT_GE(shown.width(), 680);
    ASSERT_GE(shown.height(), 400);
    // Stretched 250 -> 680 across and 250 -> 400 down, without smoothing.
    struct Probe {
        int x, y;
    };
    for (Probe p : {Probe{0, 0}, Probe{340, 200}, Probe{679, 399}, Probe{100, 300}}) {
        // Integer division picks the source pixel: (340, 200) comes from (125, 125), and the last
        // pixel (679, 399) from (249, 249). Smoothing would blend neighbours and break the exact
        // comparison.
        QColor expected = source.pixelColor(p.x * 250 / 680, p.y * 250 / 400);
        EXPECT_EQ(shown.pixelColor(p.x, p.y), expected) << p.x << "," << p.y;
    }
    int before = m_view->paints;
    // repaint() paints at once instead of queueing an update, so the count must have risen by
    // exactly one when it returns.
    window.View()->repaint();
    EXPECT_EQ(m_view->paints, before + 1);
}

}  // namespace
}  // namespace vextor::fw::qt
