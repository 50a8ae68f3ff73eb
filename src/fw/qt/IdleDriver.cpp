#include "fw/qt/IdleDriver.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QThread>

#include "fw/UiHost.h"

namespace vextor::fw::qt {

namespace {
// While a modal loop is open the hook waits; this is how often it looks whether the loop
// closed when no event would tell it.
constexpr int kModalRecheckMilliseconds = 250;
}  // namespace

IdleDriver::IdleDriver(App& app, QObject* parent) : QObject(parent), m_app(app) {
    for (QTimer* timer : {&m_idleTimer, &m_waitTimer, &m_modalTimer}) {
        timer->setSingleShot(true);
    }
    m_idleTimer.setInterval(0);
    m_modalTimer.setInterval(kModalRecheckMilliseconds);
    connect(&m_idleTimer, &QTimer::timeout, this, &IdleDriver::RunIdle);
    connect(&m_waitTimer, &QTimer::timeout, this, &IdleDriver::WaitOver);
    connect(&m_modalTimer, &QTimer::timeout, this, &IdleDriver::AboutToBlock);
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance(thread())) {
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this,
                &IdleDriver::AboutToBlock);
    }
    QCoreApplication::instance()->installEventFilter(this);
    // The queue may already be empty when the loop starts.
    m_idleTimer.start();
}

IdleDriver::~IdleDriver() {
    if (QCoreApplication* app = QCoreApplication::instance()) {
        app->removeEventFilter(this);
    }
}

bool IdleDriver::IsOwnTimer(QObject* watched) const {
    return watched == &m_idleTimer || watched == &m_waitTimer || watched == &m_modalTimer;
}

bool IdleDriver::eventFilter(QObject* watched, QEvent* event) {
    // Any event but our own timers' ends the idle period and restarts the count.
    if (!(event->type() == QEvent::Timer && IsOwnTimer(watched))) {
        if (m_idleDone) {
            m_idleDone = false;
            m_waitTimer.stop();
        }
        m_count = 0;
    }
    return false;
}

void IdleDriver::AboutToBlock() {
    if (m_idleDone || m_inIdle || m_idleTimer.isActive()) {
        return;
    }
    if (IsModalLoopActive()) {
        if (!m_modalTimer.isActive()) {
            m_modalTimer.start();
        }
        return;
    }
    // Out of the dispatcher's signal: the hook may open boxes and run event loops.
    m_idleTimer.start();
}

void IdleDriver::RunIdle() {
    if (m_idleDone || m_inIdle) {
        return;
    }
    if (IsModalLoopActive()) {
        AboutToBlock();
        return;
    }
    m_inIdle = true;
    long count = m_count++;
    ++m_calls;
    m_app.OnIdle(count);
    m_inIdle = false;
    // Events the hook itself caused are part of this idle period.
    m_idleDone = true;
    int wait = m_app.IdleWaitMilliseconds();
    if (wait >= 0) {
        m_waitTimer.start(wait);
    }
}

void IdleDriver::WaitOver() {
    m_idleDone = false;
    AboutToBlock();
}

}  // namespace vextor::fw::qt
