#include "app/Heartbeat.h"

namespace vextor {

// First cut: nothing is scheduled yet.
void CHeartbeat::Run() {
    (void)m_app;
}
int CHeartbeat::WaitMilliseconds() const {
    return -1;
}

}  // namespace vextor
