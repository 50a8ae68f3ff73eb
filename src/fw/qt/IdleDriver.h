#pragma once

#include <QObject>
#include <QTimer>

#include "fw/App.h"

namespace vextor::fw::qt {

// Calls the application's idle hook when the event queue has run empty: once per idle period,
// then again only after the next event, or after the application's idle wait has passed. It
// never calls it while a menu, dialog or message box is open, so the hook's overdue work runs
// at the first idle moment after that closes. It never polls.
class IdleDriver : public QObject {
    Q_OBJECT
public:
    explicit IdleDriver(App& app, QObject* parent = nullptr);
    ~IdleDriver() override;

    // Idle calls made so far.
    long Calls() const { return m_calls; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void AboutToBlock();
    void RunIdle();
    void WaitOver();
    bool IsOwnTimer(QObject* watched) const;

    App& m_app;
    QTimer m_idleTimer;       // zero timer: runs the hook outside the dispatcher's signal
    QTimer m_waitTimer;       // the application's idle wait after a call
    QTimer m_modalTimer;      // looks again after a modal loop may have closed without an event
    bool m_idleDone = false;  // the hook ran in this idle period
    bool m_inIdle = false;
    long m_count = 0;
    long m_calls = 0;
};

}  // namespace vextor::fw::qt
