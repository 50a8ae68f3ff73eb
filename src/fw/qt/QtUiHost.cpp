#include "fw/qt/QtUiHost.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QMessageBox>
#include <QScreen>
#include <QUrl>

#include "fw/Dialog.h"
#include "fw/qt/DialogWindow.h"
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

QtUiHost::QtUiHost(App* app) : m_app(app) {}

QtUiHost::~QtUiHost() = default;

MsgResult QtUiHost::MessageBox(std::string_view text, std::string_view caption, MsgIcon icon,
                               MsgButtons buttons) {
    ModalLoopScope modal;
    // No owner window.
    QMessageBox box(QtIcon(icon), QString::fromUtf8(caption.data(), caption.size()),
                    QString::fromUtf8(text.data(), text.size()), QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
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
    DialogWindow window(dialog, m_mainWindow.get());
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

void QtUiHost::RaiseFrame() {
    if (m_mainWindow) {
        m_mainWindow->showNormal();
        m_mainWindow->raise();
        m_mainWindow->activateWindow();
    }
}

void QtUiHost::CloseFrame() {
    m_mainWindow.reset();
}

}  // namespace vextor::fw::qt
