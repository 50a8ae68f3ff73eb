#include "fw/qt/QtHost.h"

#include <QApplication>
#include <QWidget>
#include <memory>

#include "fw/App.h"
#include "fw/qt/IdleDriver.h"
#include "fw/qt/MainFrameWindow.h"
#include "fw/qt/QtEventSources.h"
#include "fw/qt/QtUiHost.h"

namespace vextor::fw::qt {

int RunQtApplication(fw::App& app, int& argc, char** argv) {
    // A QApplication that already exists (a test's) is used as it is.
    std::unique_ptr<QApplication> ownApplication;
    if (!QApplication::instance()) {
        ownApplication = std::make_unique<QApplication>(argc, argv);
    }
    // The run ends when the main window closes or the application quits, not whenever the
    // last window happens to close (a box shown before the main window).
    QApplication::setQuitOnLastWindowClosed(false);

    QtUiHost host(&app);
    UiHost* previous = SetUi(&host);
    QtEventSources events;
    EventSources* previousEvents = SetEvents(&events);
    app.SetQuitListener([&host] {
        // Out of the command that asked, once it has returned.
        QMetaObject::invokeMethod(
            qApp,
            [&host] {
                // Hidden, not destroyed: a dialog still running on top of it is its child.
                if (QWidget* main = host.MainWindow()) {
                    main->hide();
                }
                QCoreApplication::quit();
            },
            Qt::QueuedConnection);
    });

    int code = 1;
    if (app.InitInstance()) {
        IdleDriver idle(app);
        if (!app.QuitRequested()) {
            QApplication::exec();
        }
        host.CloseFrame();
        code = app.ExitInstance();
    }
    host.CloseFrame();
    app.SetQuitListener(nullptr);
    SetUi(previous);
    SetEvents(previousEvents);
    return code;
}

}  // namespace vextor::fw::qt
