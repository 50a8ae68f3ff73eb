#pragma once

#include <QSocketNotifier>
#include <map>
#include <memory>

#include "fw/EventSources.h"

namespace vextor::fw::qt {

// Watched descriptors through the Qt event loop.
class QtEventSources : public EventSources {
public:
    QtEventSources();
    ~QtEventSources() override;
    void Watch(int fd, std::function<void()> onReadable) override;
    void Unwatch(int fd) override;

private:
    std::map<int, std::unique_ptr<QSocketNotifier>> m_notifiers;
};

}  // namespace vextor::fw::qt
