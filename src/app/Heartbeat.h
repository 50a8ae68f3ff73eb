#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace vextor {

class CVextorTrainerApp;

// One task the heartbeat re-applies on a fixed interval, while its condition holds. A task
// without an operation (its subsystem has not built it) is inert: never run, never waited for.
struct TimedTask {
    std::uint32_t intervalMs = 0;
    std::function<bool()> condition;
    std::function<void()> operation;
};

// The intervals of the program's timed tasks, in milliseconds.
namespace heartbeat_interval {
inline constexpr std::uint32_t kRideFreezes = 1000;
inline constexpr std::uint32_t kTimedGuestOptions = 20000;
inline constexpr std::uint32_t kTimedParkOptions = 2000000;
inline constexpr std::uint32_t kFreezeTime = 1000;
inline constexpr std::uint32_t kFreezeWeather = 20000;
inline constexpr std::uint32_t kHomeTime = 20000;
inline constexpr std::uint32_t kFixPark = 200000;
inline constexpr std::uint32_t kFreezeAdvertisements = 400000;
}  // namespace heartbeat_interval

// The program's eight timed tasks, in the order they are examined, on the application's
// toggles and dialog members.
std::vector<TimedTask> ProgramTimedTasks(CVextorTrainerApp& app);

// The idle heartbeat: first contact with the game, address discovery once, and the timed tasks
// that keep frozen settings in force. The host calls Run whenever its event queue is empty and
// then sleeps until an event arrives or WaitMilliseconds has passed, so an idle program does not
// keep a processor busy.
class CHeartbeat {
public:
    explicit CHeartbeat(CVextorTrainerApp& app);
    explicit CHeartbeat(std::vector<TimedTask> tasks);

    // One idle call: nothing while a menu, dialog or message box is open; else first contact
    // until it succeeds, then every task that is due and whose condition holds.
    void Run();
    // How long the host may wait before the next call when no event arrives: until the next
    // due task whose condition holds, at most kContactRetryMs while the game has not been
    // found; -1 when nothing is waiting.
    int WaitMilliseconds() const;

    // How often first contact is retried while the game is not running.
    static constexpr int kContactRetryMs = 500;

private:
    bool Due(std::size_t task, std::uint32_t now) const;
    bool Live(std::size_t task) const;

    CVextorTrainerApp* m_app = nullptr;  // the program's own heartbeat: its toggles follow the game
    std::vector<TimedTask> m_tasks;
    std::vector<std::uint32_t> m_lastRun;
    // A task once due stays due until it runs, so a 32-bit difference that wraps after a very
    // long wait cannot hold it back again.
    std::vector<bool> m_overdue;
    bool m_timesSet = false;
    bool m_running = false;
};

}  // namespace vextor
