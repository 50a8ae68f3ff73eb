#include "fw/qt/QtUiHost.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <QUrl>

#include "fw/Dialog.h"
#include "fw/qt/DialogWindow.h"
#include "fw/qt/HelpWindow.h"
#include "fw/qt/MainFrameWindow.h"

namespace vextor::fw::qt {

namespace {

QMessageBox::Icon QtIcon(MsgIcon icon) {
    switch (icon) {
        case MsgIcon::Stop:
            return QMessageBox::Critical;
        case MsgIcon::Exclamation:
            return QMessageBox::Warning;
        case MsgIcon::Information:
            return QMessageBox::Information;
        case MsgIcon::None:
            break;
    }
    return QMessageBox::NoIcon;
}

// A local file path becomes a file address; anything with a scheme is used as it stands.
QUrl LinkUrl(const QString& target) {
    QUrl url(target, QUrl::StrictMode);
    bool hasScheme = url.isValid() && url.scheme().size() > 1;
    if (!hasScheme || QFileInfo(target).isAbsolute()) {
        return QUrl::fromLocalFile(QFileInfo(target).absoluteFilePath());
    }
    return url;
}

}  // namespace

void RaiseOverOwner(QWidget& window) {
    // Above every other window, the game's included, for as long as it is open; a box behind
    // the game would make the trainer look frozen.
    window.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    QTimer::singleShot(0, &window, [&window] {
        window.raise();
        window.activateWindow();
    });
}

QtUiHost::QtUiHost(App* app) : m_app(app) {}

QWidget* QtUiHost::Owner() const {
    // A box raised from inside a dialog opens over that dialog, itself the main window's.
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal->isVisible()) {
        return modal;
    }
    QWidget* main = m_mainWindow.get();
    return main && main->isVisible() ? main : nullptr;
}

QtUiHost::~QtUiHost() = default;

MsgResult QtUiHost::MessageBox(std::string_view text, std::string_view caption, MsgIcon icon,
                               MsgButtons buttons) {
    ModalLoopScope modal;
    // Owned by the main window while it shows, so it opens over it.
    QMessageBox box(QtIcon(icon), QString::fromUtf8(caption.data(), caption.size()),
                    QString::fromUtf8(text.data(), text.size()), QMessageBox::Ok, Owner());
    RaiseOverOwner(box);
    box.setTextFormat(Qt::PlainText);
    // A box's text can be selected and copied (an address, a path, the kernel's answer).
    box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    if (buttons == MsgButtons::OkCancel) {
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.setEscapeButton(QMessageBox::Cancel);
    } else {
        box.setEscapeButton(QMessageBox::Ok);
    }
    box.setDefaultButton(QMessageBox::Ok);
    // Some desktop styles put icons on dialog buttons; the program's boxes show text alone.
    for (QAbstractButton* button : box.buttons()) {
        button->setIcon(QIcon());
    }
    box.exec();
    // Escape and the close box count as the escape button.
    QAbstractButton* clicked = box.clickedButton();
    if (!clicked) {
        clicked = box.escapeButton();
    }
    return clicked == box.button(QMessageBox::Ok) ? MsgResult::Ok : MsgResult::Cancel;
}

int QtUiHost::RunModal(Dialog& dialog) {
    ModalLoopScope modal;
    DialogWindow window(dialog, Owner());
    RaiseOverOwner(window);
    return window.Run();
}

void QtUiHost::Beep() {
    QApplication::beep();
}

bool QtUiHost::OpenLink(std::string_view target) {
    QString text = QString::fromUtf8(target.data(), target.size()).trimmed();
    if (text.isEmpty()) {
        return false;
    }
    QUrl url = LinkUrl(text);
    // The desktop's opener starts even for a file that is not there; such a link fails here.
    if (url.isLocalFile() && !QFileInfo::exists(url.toLocalFile())) {
        return false;
    }
    return QDesktopServices::openUrl(url);
}

bool QtUiHost::ShowHelpWindow(std::string_view path) {
    if (!m_helpWindow) {
        m_helpWindow = std::make_unique<HelpWindow>();
    }
    return m_helpWindow->ShowFile(QString::fromUtf8(path.data(), path.size()));
}

int QtUiHost::PrimaryScreenWidth() {
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().width() : 0;
}

void QtUiHost::ShowFrame(FrameWindow& frame) {
    App* app = m_app ? m_app : App::Current();
    m_mainWindow = std::make_unique<MainFrameWindow>(frame, app);
    QObject::connect(m_mainWindow.get(), &MainFrameWindow::closed, qApp,
                     [] { QCoreApplication::quit(); });
    m_mainWindow->show();
}

void QtUiHost::CloseFrame() {
    m_mainWindow.reset();
}

}  // namespace vextor::fw::qt
