/*
 * Drives the Qt host through real widgets and checks message boxes, modal dialogs, the help window
 * and link opening. The fixture makes its own host the current one for the length of a test and
 * then puts the earlier host back. Message boxes and dialogs block their caller, so a test first
 * arms a polling timer with the action to play, then makes the blocking call. The action runs
 * inside the nested event loop, notes what it sees and presses a button, which lets the call
 * return for the checks.
 */
#include "fw/qt/QtUiHost.h"

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QProxyStyle>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

#include "fw/Dialog.h"
#include "fw/FrameWindow.h"
#include "fw/qt/DialogWindow.h"
#include "fw/qt/HelpWindow.h"
#include "fwqt/QtTestSupport.h"

namespace vextor::fw::qt {
namespace {

// A desktop style that puts standard icons on dialog buttons, as many Linux themes do.
class IconButtonsStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override {
        // Only this one hint is forced; the others go to the base style, so the rest of the look
        // stays that of the desktop.
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons) {
            return 1;
        }
        return QProxyStyle::styleHint(hint, option, widget, data);
    }
};

// The host is a member, so it outlives the test body and is still there when TearDown swaps the
// earlier host back in.
class QtUiHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        fwqt_test::QtApp();
        // SetUi hands back the host it replaces, which TearDown needs to restore the global state.
        m_previous = SetUi(&m_host);
    }
    void TearDown() override { SetUi(m_previous); }

    // Plays `act` on the first modal window once it shows.
    void WhenModalShows(std::function<void(QWidget*)> act) {
        // The timer lives on the heap because this method returns before a modal window exists;
        // the callback holds its own copy of `act` for the same reason.
        auto* poll = new QTimer;
        poll->setInterval(5);
        QObject::connect(poll, &QTimer::timeout, [poll, act] {
            // A modal window can already be active while still hidden, so the action also waits
            // for visibility.
            if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->isVisible()) {
                // Stopped before acting: `act` may run events itself, and a live timer could then
                // play it twice. Deletion is deferred because this code runs inside the timer's
                // own signal.
                poll->stop();
                poll->deleteLater();
                act(modal);
            }
        });
        poll->start();
    }

    QtUiHost m_host;
    UiHost* m_previous = nullptr;
};

TEST_F(QtUiHostTest, MessageBoxesShowTheirIconAndButtonsAndGiveTheAnswer) {
    // Even where the desktop style decorates dialog buttons, a box's buttons show only text.
    const QString previousStyle = QApplication::style()->name();
    // The style applies to the whole application, which takes ownership of it; the earlier one is
    // put back by name at the end so that later tests are not affected.
    QApplication::setStyle(new IconButtonsStyle);
    struct Case {
        MsgIcon icon;
        MsgButtons buttons;
        QMessageBox::Icon qtIcon;
        QMessageBox::StandardButton press;  // NoButton: Escape
        QMessageBox::StandardButtons shown;
        MsgResult expected;
    };
    // The two NoButton rows fix what Escape means: with OK and Cancel it answers Cancel, but in a
    // box with OK alone it answers Ok.
    const Case cases[] = {
        {MsgIcon::Stop, MsgButtons::Ok, QMessageBox::Critical, QMessageBox::Ok, QMessageBox::Ok,
         MsgResult::Ok},
        {MsgIcon::Exclamation, MsgButtons::OkCancel, QMessageBox::Warning, QMessageBox::Cancel,
         QMessageBox::Ok | QMessageBox::Cancel, MsgResult::Cancel},
        {MsgIcon::Exclamation, MsgButtons::OkCancel, QMessageBox::Warning, QMessageBox::Ok,
         QMessageBox::Ok | QMessageBox::Cancel, MsgResult::Ok},
        {MsgIcon::Information, MsgButtons::OkCancel, QMessageBox::Information,
         QMessageBox::NoButton, QMessageBox::Ok | QMessageBox::Cancel, MsgResult::Cancel},
        {MsgIcon::None, MsgButtons::Ok, QMessageBox::NoIcon, QMessageBox::NoButton, QMessageBox::Ok,
         MsgResult::Ok},
    };
    for (const Case& c : cases) {
        // Marks a failure with the row's icon and button in one number: Critical with Ok gives 3 *
        // 100 + 1024 = 1324.
        SCOPED_TRACE(static_cast<int>(c.qtIcon) * 100 + static_cast<int>(c.press));
        QMessageBox::Icon seenIcon = QMessageBox::NoIcon;
        QMessageBox::StandardButtons seenButtons;
        QString seenText, seenCaption;
        // These three start at the values the checks below reject, so a callback that never ran
        // cannot pass for a good result.
        bool owned = true, modal = false, buttonIcons = true;
        WhenModalShows([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(box, nullptr);
            seenIcon = box->icon();
            seenButtons = box->standardButtons();
            seenText = box->text();
            seenCaption = box->windowTitle();
            owned = box->parentWidget() != nullptr;
            modal = IsModalLoopActive();
            // Cleared only now that the box is at hand, then set again by the first button found
            // with an icon.
            buttonIcons = false;
            for (QAbstractButton* button : box->buttons()) {
                buttonIcons = buttonIcons || !button->icon().isNull();
            }
            if (c.press == QMessageBox::NoButton) {
                box->reject();  // Escape and the close box
            } else {
                box->button(c.press)->click();
            }
        });
        // Blocks until the callback above has closed the box, so the locals it captured by
        // reference are still alive when it runs.
        MsgResult result =
            m_host.MessageBox("First line\nsecond line", "Caption", c.icon, c.buttons);
        EXPECT_EQ(result, c.expected);
        EXPECT_EQ(seenIcon, c.qtIcon);
        EXPECT_EQ(seenButtons, c.shown);
        EXPECT_EQ(seenText, QStringLiteral("First line\nsecond line"));
        EXPECT_EQ(seenCaption, QStringLiteral("Caption"));
        EXPECT_FALSE(owned) << "before the main window shows, a box has no owner";
        EXPECT_FALSE(buttonIcons) << "the platform's box buttons carry only their text";
        EXPECT_TRUE(modal);
        // The modal state must end with the box, not merely be set while it is open.
        EXPECT_FALSE(IsModalLoopActive());
    }
    QApplication::setStyle(previousStyle);
}

// Boxes and dialogs open over the main window, owned by it, and stay above other windows (the
// game's) while they are open.
TEST_F(QtUiHostTest, BoxesAndDialogsBelongToTheMainWindowAndStayOnTop) {
    static const DialogTemplate t{903,
                                  "Owned",
                                  {0, 0, 100, 40},
                                  true,
                                  true,
                                  "MS Sans Serif",
                                  8,
                                  {{ControlKind::DefPushButton, kIdOk, "OK", {10, 10, 40, 14}}}};
    // Gives the host an application to work with; the start-up does nothing because the test shows
    // the frame itself.
    class Frameless : public App {
    public:
        bool InitInstance() override { return true; }
    } app;
    static const MenuResource menu{1, {Submenu("&File", {})}};
    FrameWindow frame;
    frame.caption = "Owner";
    frame.geometry = {0, 0, 300, 45};
    frame.menu = &menu;
    QtUiHost host(&app);
    // The dialog below is not handed a host, so the one with the main window has to be the current
    // one.
    SetUi(&host);
    host.ShowFrame(frame);
    ASSERT_NE(host.MainWindow(), nullptr);

    std::vector<QWidget*> owners;
    std::vector<bool> onTop;
    // Owner and flags are read while the window is open, since neither can be asked for once it
    // has closed.
    auto record = [&](QWidget* w) {
        owners.push_back(w->parentWidget());
        onTop.push_back(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    };
    WhenModalShows([&](QWidget* w) {
        record(w);
        qobject_cast<QMessageBox*>(w)->button(QMessageBox::Ok)->click();
    });
    host.MessageBox("text", "Error", MsgIcon::Stop, MsgButtons::Ok);
    Dialog dialog(t);
    WhenModalShows([&](QWidget* w) {
        record(w);
        static_cast<QPushButton*>(qobject_cast<DialogWindow*>(w)->ControlWidget(kIdOk))->click();
    });
    EXPECT_EQ(dialog.DoModal(), kIdOk);
    host.CloseFrame();
    // The local host dies at the end of this test, so the fixture's host becomes current again
    // first.
    SetUi(&m_host);

    // One entry for the message box and one for the dialog; fewer would mean that an action never
    // ran.
    ASSERT_EQ(owners.size(), 2u);
    for (std::size_t i = 0; i < owners.size(); ++i) {
        // The frame is closed by now, so the stored owners are only compared with null and not
        // followed.
        EXPECT_NE(owners[i], nullptr) << i;
        EXPECT_TRUE(onTop[i]) << i;
    }
}

TEST_F(QtUiHostTest, RunModalShowsTheDialogUntilItEnds) {
    static const DialogTemplate t{902,
                                  "Modal",
                                  {0, 0, 100, 40},
                                  true,
                                  true,
                                  "MS Sans Serif",
                                  8,
                                  {{ControlKind::DefPushButton, kIdOk, "OK", {10, 10, 40, 14}}}};
    Dialog dialog(t);
    // Sampled inside the dialog's loop, then compared with the state after DoModal returns.
    bool modal = false;
    WhenModalShows([&](QWidget* w) {
        modal = IsModalLoopActive();
        auto* window = qobject_cast<DialogWindow*>(w);
        ASSERT_NE(window, nullptr);
        static_cast<QPushButton*>(window->ControlWidget(kIdOk))->click();
    });
    EXPECT_EQ(dialog.DoModal(), kIdOk);
    EXPECT_TRUE(modal);
    EXPECT_FALSE(IsModalLoopActive());
}

// The program's own help window shows the file, and its links open in it.
TEST_F(QtUiHostTest, HelpWindowShowsTheFileAndFollowsItsLinks) {
    const QString dir = QDir::tempPath() + QStringLiteral("/vextor-help-test");
    QDir().mkpath(dir);
    // The file object closes when the lambda returns, so the page is fully on disk before the help
    // window reads it.
    auto write = [&](const char* name, const char* html) {
        QFile file(dir + QLatin1Char('/') + QLatin1String(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(html);
    };
    // The link is relative, so following it also proves that the window resolves addresses against
    // the folder of the open page.
    write("guide.html",
          "<html><head><title>Guide</title></head><body><p>First page</p>"
          "<p><a href=\"more.html\">More</a></p></body></html>");
    write("more.html", "<html><body><p>Second page</p></body></html>");

    // A missing file is reported by the return value.
    EXPECT_FALSE(m_host.ShowHelpWindow("/no/such/guide.html"));
    ASSERT_TRUE(m_host.ShowHelpWindow((dir + QStringLiteral("/guide.html")).toStdString()));
    HelpWindow* help = m_host.Help();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_TRUE(help->isWindow());
    // The window keeps the program's own title although the page names itself "Guide".
    EXPECT_EQ(help->windowTitle(), QStringLiteral("Vextor Trainer Help"));
    EXPECT_TRUE(help->toPlainText().contains(QStringLiteral("First page")));

    // Following the link from the keyboard, as a user without a mouse would.
    help->setFocus();
    // Tab moves to the page's only link and Return follows it, which is why the window needs the
    // focus first.
    QTest::keyClick(help, Qt::Key_Tab);
    QTest::keyClick(help, Qt::Key_Return);
    EXPECT_TRUE(help->toPlainText().contains(QStringLiteral("Second page")))
        << help->toPlainText().toStdString();

    // Asked again, the same window shows the guide again.
    ASSERT_TRUE(m_host.ShowHelpWindow((dir + QStringLiteral("/guide.html")).toStdString()));
    // The same pointer shows that the window is reused instead of a second one being opened.
    EXPECT_EQ(m_host.Help(), help);
    EXPECT_TRUE(help->toPlainText().contains(QStringLiteral("First page")));
    QDir(dir).removeRecursively();
}

// Covers an empty link, one of blanks only, and a missing file given both as a plain path and as a
// file URL.
TEST_F(QtUiHostTest, LinksThatCannotOpenGiveFalse) {
    EXPECT_FALSE(m_host.OpenLink(""));
    EXPECT_FALSE(m_host.OpenLink("   "));
    EXPECT_FALSE(m_host.OpenLink("/no/such/folder/vextor-guide.html"));
    EXPECT_FALSE(m_host.OpenLink("file:///no/such/folder/vextor-guide.html"));
}

}  // namespace
}  // namespace vextor::fw::qt
