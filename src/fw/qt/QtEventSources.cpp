/*
 * Turns readiness of a descriptor into a handler call through Qt's event loop, keeping one socket
 * notifier per descriptor in a map that owns it.
 */
#include "fw/qt/QtEventSources.h"

namespace vextor::fw::qt {

QtEventSources::QtEventSources() = default;

QtEventSources::~QtEventSources() = default;

void QtEventSources::Watch(int fd, std::function<void()> onReadable) {
    auto notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    QObject::connect(notifier.get(), &QSocketNotifier::activated,
                     [handler = std::move(onReadable)] {
                         if (handler) {
                             handler();
                         }
                     });
    m_notifiers[fd] = std::move(notifier);
}

void QtEventSources::Unwatch(int fd) {
    auto it = m_notifiers.find(fd);
    if (it != m_notifiers.end()) {
        // The handler that asks may be this notifier's own: let it finish first.
        it->second->setEnabled(false);
        // Ownership leaves the map first, so erase destroys nothing but an empty pointer and the
        // event loop frees the notifier later.
        it->second.release()->deleteLater();
        m_notifiers.erase(it);
    }
}

}  // namespace vextor::fw::qt
