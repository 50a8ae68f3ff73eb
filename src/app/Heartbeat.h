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

// The idle heartbeat: contact with the game (address discovery for every game it meets, the
// first one and each one started again later), and the timed tasks that keep frozen settings
// in force. The host calls Run whenever its event queue is empty and then sleeps until an
// event arrives or WaitMilliseconds has passed, so an idle program does not keep a processor
// busy.
class CHeartbeat {
public:
    explicit CHeartbeat(CVextorTrainerApp& app);
    // `onDiscovered` runs after each discovery.
    explicit CHeartbeat(std::vector<TimedTask> tasks, std::function<void()> onDiscovered = {});

    // One idle call: nothing while a menu, dialog or message box is open; else contact (a game
    // that has gone is let go, a game found is discovered), then every task that is due and
    // whose condition holds.
    void Run();
    // How long the host may wait before the next call when no event arrives: until the next
    // due task whose condition holds, at most kContactRetryMs while the game has not been
    // found and kGoneCheckMs while it has; -1 when nothing is waiting.
    int WaitMilliseconds() const;
    // The part of that wait that the timed tasks ask for; -1 when no task is waiting.
    int TaskWaitMilliseconds() const;

    // How often contact is retried while the game is not running.
    static constexpr int kContactRetryMs = 500;
    // How often a found game is looked at to see whether it has gone (a process that ended is
    // noticed at every call; a window that another process owns now, at this pace).
    static constexpr int kGoneCheckMs = 1000;

private:
    void Contact(std::uint32_t now);
    bool Due(std::size_t task, std::uint32_t now) const;
    bool Live(std::size_t task) const;

    std::vector<TimedTask> m_tasks;
    std::function<void()> m_onDiscovered;
    std::uint32_t m_lastWindowLook = 0;
    std::vector<std::uint32_t> m_lastRun;
    // A task once due stays due until it runs, so a 32-bit difference that wraps after a very
    // long wait cannot hold it back again.
    std::vector<bool> m_overdue;
    bool m_timesSet = false;
    bool m_running = false;
};

}  // namespace vextor
