#pragma once

#include <functional>
#include <memory>

class QSocketNotifier;

namespace vextor::parksim {

// Turns SIGTERM and SIGINT into a call on the event loop, so the program ends the way a window
// close does: objects destroyed, memory unmapped, exit code 0.
class TerminationSignal {
public:
    explicit TerminationSignal(std::function<void()> onSignal);
    ~TerminationSignal();
    TerminationSignal(const TerminationSignal&) = delete;
    TerminationSignal& operator=(const TerminationSignal&) = delete;

    bool Installed() const { return m_bInstalled; }

private:
    std::function<void()> m_onSignal;
    std::unique_ptr<QSocketNotifier> m_notifier;
    bool m_bInstalled = false;
};

}  // namespace vextor::parksim
