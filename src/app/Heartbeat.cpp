#include "app/Heartbeat.h"

#include <algorithm>
#include <limits>

#include "app/VextorTrainerApp.h"
#include "app/resources/CommandIds.h"
#include "fw/UiHost.h"
#include "gamelink/Discovery.h"
#include "gamelink/GameProcess.h"
#include "gamelink/TimedOperationBoxes.h"
#include "platform/TickClock.h"

namespace vextor {

namespace {

// Ends the re-entry guard on every way out of Run.
class RunningScope {
public:
    explicit RunningScope(bool& running) : m_running(running) { m_running = true; }
    ~RunningScope() { m_running = false; }
    RunningScope(const RunningScope&) = delete;
    RunningScope& operator=(const RunningScope&) = delete;

private:
    bool& m_running;
};

}  // namespace

std::vector<TimedTask> ProgramTimedTasks(CVextorTrainerApp& app) {
    namespace interval = heartbeat_interval;
    CParkOptionsDlg& park = app.m_parkOptions;
    return {
        {interval::kRideFreezes, [&app] { return app.m_rideOptions.m_bFreezeActive != 0; },
         [&app] { app.m_rideOptions.ReapplyRideFreezes(); }},
        {interval::kTimedGuestOptions, [&app] { return app.m_guestOptions.m_bSetOnTimer != 0; },
         [&app] { app.m_guestOptions.ModifyGuests(); }},
        {interval::kTimedParkOptions, [&park] { return park.m_bSetOnTimer != 0; },
         [&park] { park.ApplyParkOptions(); }},
        {interval::kFreezeTime, [&app] { return app.m_bFreezeTime == 1; },
         [&park] { park.HoldTime(); }},
        {interval::kFreezeWeather, [&app] { return app.m_bFreezeWeather == 1; },
         [&park] { park.HoldWeather(); }},
        // As if the user chose Home Time again.
        {interval::kHomeTime, [&app] { return app.m_bHomeTime == 1; },
         [&app] { app.DispatchCommand(ID_HOME_TIME); }},
        // Always, without an in-game message.
        {interval::kFixPark, nullptr, [&park] { park.FixPark(false); }},
        // Renewal without a message; its result is not wanted here.
        {interval::kFreezeAdvertisements, [&app] { return app.m_bFreezeAdvertisements == 1; },
         [&park] { park.SetAdvertisements(true); }},
    };
}

CHeartbeat::CHeartbeat(CVextorTrainerApp& app)
    : CHeartbeat(ProgramTimedTasks(app), [&app] { app.OnGameDiscovered(); }) {}

CHeartbeat::CHeartbeat(std::vector<TimedTask> tasks, std::function<void()> onDiscovered)
    : m_tasks(std::move(tasks)),
      m_onDiscovered(std::move(onDiscovered)),
      m_lastRun(m_tasks.size(), 0),
      m_overdue(m_tasks.size(), false) {}

bool CHeartbeat::Live(std::size_t task) const {
    return static_cast<bool>(m_tasks[task].operation);
}

bool CHeartbeat::Due(std::size_t task, std::uint32_t now) const {
    // Unsigned difference: correct across the tick count's wrap past zero.
    return m_overdue[task] || now - m_lastRun[task] > m_tasks[task].intervalMs;
}

void CHeartbeat::Run() {
    // A menu, dialog or box runs its own loop; tasks wait until it closes. The guard also keeps
    // a loop opened by first contact or a task from running the heartbeat inside itself.
    if (m_running || fw::IsModalLoopActive()) {
        return;
    }
    RunningScope running(m_running);

    const std::uint32_t now = CurrentTickClock().Now();
    Contact(now);
    if (!m_timesSet) {
        std::fill(m_lastRun.begin(), m_lastRun.end(), now);
        m_timesSet = true;
        return;
    }
    for (std::size_t i = 0; i < m_tasks.size(); ++i) {
        if (!Live(i) || !Due(i, now)) {
            continue;
        }
        if (m_tasks[i].condition && !m_tasks[i].condition()) {
            m_overdue[i] = true;  // runs at the first call once its condition holds
            continue;
        }
        {
            CTimedOperationScope timed;
            m_tasks[i].operation();
        }
        // The interval counts from the end of the run, a box it showed included, so a task
        // is never due again the moment its box closes.
        m_lastRun[i] = CurrentTickClock().Now();
        m_overdue[i] = false;
    }
}

void CHeartbeat::Contact(std::uint32_t now) {
    if (g_game.IsInitialised()) {
        const bool look = now - m_lastWindowLook >= static_cast<std::uint32_t>(kGoneCheckMs);
        if (look) {
            m_lastWindowLook = now;
        }
        if (!g_game.DropIfGone(look)) {
            return;
        }
    }
    // Silent: a game that is not there is looked for again at the next call.
    if (g_game.Connect(false)) {
        DiscoverAddresses();
        g_game.SetInitialised(1);
        m_lastWindowLook = now;
        NoteGameDiscovered();
        if (m_onDiscovered) {
            m_onDiscovered();
        }
    }
}

int CHeartbeat::WaitMilliseconds() const {
    if (!m_timesSet) {
        return 0;
    }
    const int tasks = TaskWaitMilliseconds();
    const int contact = g_game.IsInitialised() ? kGoneCheckMs : kContactRetryMs;
    return tasks < 0 ? contact : std::min(tasks, contact);
}

int CHeartbeat::TaskWaitMilliseconds() const {
    if (!m_timesSet) {
        return 0;
    }
    const std::uint32_t now = CurrentTickClock().Now();
    std::int64_t wait = -1;
    auto consider = [&wait](std::int64_t ms) { wait = wait < 0 ? ms : std::min(wait, ms); };
    for (std::size_t i = 0; i < m_tasks.size(); ++i) {
        if (!Live(i) || (m_tasks[i].condition && !m_tasks[i].condition())) {
            continue;
        }
        if (Due(i, now)) {
            consider(0);
        } else {
            // Due once the difference exceeds the interval.
            consider(std::int64_t{m_tasks[i].intervalMs} - (now - m_lastRun[i]) + 1);
        }
    }
    return static_cast<int>(std::min<std::int64_t>(wait, std::numeric_limits<int>::max()));
}

}  // namespace vextor
