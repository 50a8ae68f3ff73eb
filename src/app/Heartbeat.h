#pragma once

namespace vextor {

class CVextorTrainerApp;

// The idle heartbeat: first contact with the game, address discovery once, and the timed tasks
// that keep frozen settings in force.
class CHeartbeat {
public:
    explicit CHeartbeat(CVextorTrainerApp& app) : m_app(app) {}

    // One idle call.
    void Run();
    // How long the host may wait before the next call when no event arrives.
    int WaitMilliseconds() const;

private:
    CVextorTrainerApp& m_app;
};

}  // namespace vextor
