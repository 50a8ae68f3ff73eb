#pragma once

// Shared set-up of the Qt host tests: one QApplication for the whole test run (the offscreen
// platform unless QT_QPA_PLATFORM says otherwise), and small event-loop helpers.

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <functional>

namespace vextor::fwqt_test {

inline QApplication& QtApp() {
    static int argc = 1;
    static char name[] = "fwqt_tests";
    static char* argv[] = {name, nullptr};
    // Never destroyed: widgets of finished tests may still be waiting for deferred deletion.
    static QApplication* app = [] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        return new QApplication(argc, argv);
    }();
    return *app;
}

// Runs the event loop for `ms` milliseconds.
inline void RunEventsFor(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Runs the event loop until `done` gives true or `ms` passed; gives `done`'s last answer.
inline bool RunEventsUntil(const std::function<bool()>& done, int ms = 2000) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return done();
}

}  // namespace vextor::fwqt_test
