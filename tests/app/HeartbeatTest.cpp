#include "app/Heartbeat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/HeartbeatFixture.h"
#include "fw/UiHost.h"
#include "gamelink/AddressTable.h"
#include "gamelink/Discovery.h"
#include "gamelink/DiscoveryImages.h"

namespace vextor {
namespace {

using testing::FakeTickClock;
using testing::HeartbeatFixture;

// Tasks that record their runs, with conditions the test switches.
struct Recorder {
    std::vector<std::string> runs;
    std::vector<int> on;

    TimedTask Task(std::uint32_t interval, int index) {
        return {interval, [this, index] { return on[index] != 0; },
                [this, index] { runs.push_back("task" + std::to_string(index)); }};
    }
    std::vector<TimedTask> Tasks(std::vector<std::uint32_t> intervals) {
        on.assign(intervals.size(), 1);
        std::vector<TimedTask> tasks;
        for (std::size_t i = 0; i < intervals.size(); ++i) {
            tasks.push_back(Task(intervals[i], static_cast<int>(i)));
        }
        return tasks;
    }
    std::size_t Count(const std::string& name) const {
        return static_cast<std::size_t>(std::count(runs.begin(), runs.end(), name));
    }
};

TEST(Heartbeat, NothingRunsOnTheFirstCallAndEachTaskWaitsMoreThanItsInterval) {
    HeartbeatFixture f;
    Recorder r;
    CHeartbeat heartbeat(r.Tasks({1000, 20000}));
    f.clock.now = 50000;
    heartbeat.Run();
    heartbeat.Run();
    EXPECT_TRUE(r.runs.empty());

    // Calls at irregular times; a run needs more than the interval since the last one.
    struct Step {
        std::uint32_t at;
        std::vector<std::string> expected;  // runs made by this call
    };
    const Step steps[] = {
        {51000, {}},        {51001, {"task0"}}, {51500, {}},        {52001, {}},
        {52002, {"task0"}}, {55000, {"task0"}}, {55999, {}},        {70000, {"task0"}},
        {70001, {"task1"}}, {71002, {"task0"}}, {90001, {"task0"}}, {90002, {"task1"}},
    };
    for (const Step& step : steps) {
        r.runs.clear();
        f.clock.now = step.at;
        heartbeat.Run();
        EXPECT_EQ(r.runs, step.expected) << "at " << step.at;
    }
}

TEST(Heartbeat, DueTasksRunInTableOrder) {
    HeartbeatFixture f;
    Recorder r;
    CHeartbeat heartbeat(r.Tasks({3000, 1000, 2000}));
    heartbeat.Run();
    f.clock.now = 10000;
    heartbeat.Run();
    EXPECT_EQ(r.runs, (std::vector<std::string>{"task0", "task1", "task2"}));
}

// A task that shows a box is not due again the moment the box closes: its interval counts from
// the end of its run. The tasks after it in the same call still run.
TEST(Heartbeat, IntervalCountsFromTheEndOfTheTasksRun) {
    HeartbeatFixture f;
    Recorder r;
    std::vector<TimedTask> tasks = r.Tasks({1000, 1000});
    tasks[0].operation = [&] {
        r.runs.push_back("task0");
        f.clock.now += 7000;  // a box the user takes seven seconds to close
    };
    CHeartbeat heartbeat(std::move(tasks));
    heartbeat.Run();
    f.clock.now = 1001;
    heartbeat.Run();
    EXPECT_EQ(r.runs, (std::vector<std::string>{"task0", "task1"}));
    const std::uint32_t boxClosed = 8001;
    struct Step {
        std::uint32_t at;
        std::size_t task0Runs;
    };
    const Step steps[] = {{boxClosed + 10, 1}, {boxClosed + 1000, 1}, {boxClosed + 1001, 2}};
    for (const Step& step : steps) {
        f.clock.now = std::max(f.clock.now, step.at);
        heartbeat.Run();
        EXPECT_EQ(r.Count("task0"), step.task0Runs) << "at " << step.at;
    }
}

TEST(Heartbeat, ConditionTurnedOnLongAfterStartUpRunsAtTheVeryNextCall) {
    HeartbeatFixture f;
    Recorder r;
    CHeartbeat heartbeat(r.Tasks({20000, 1000}));
    r.on = {0, 0};
    for (std::uint32_t t = 0; t <= 600000; t += 250) {
        f.clock.now = t;
        heartbeat.Run();
    }
    EXPECT_TRUE(r.runs.empty());
    r.on = {1, 1};
    f.clock.now += 1;
    heartbeat.Run();
    EXPECT_EQ(r.runs, (std::vector<std::string>{"task0", "task1"}));
    // And then it keeps its interval again.
    r.runs.clear();
    f.clock.now += 1000;
    heartbeat.Run();
    EXPECT_TRUE(r.runs.empty());
}

// The tick count wraps past zero every 49.7 days; the difference since the last run decides.
TEST(Heartbeat, IntervalsHoldAcrossTheTickWrap) {
    struct Case {
        const char* name;
        std::uint32_t start;
        std::vector<std::pair<std::uint32_t, bool>> calls;  // time, whether the task runs
    };
    const Case cases[] = {
        // last + interval overflows: no run at every call before the wrap
        {"start just before the wrap",
         0xFFFFFF00,
         {{0xFFFFFF10, false}, {0xFFFFFFFF, false}, {0x000002E8, false}, {0x000002E9, true}}},
        // a run long before the wrap does not hold the task back after it
        {"last run long before the wrap",
         0xFFFF0000,
         {{0xFFFF03E9, true}, {0x00000100, true}, {0x00000200, false}, {0x000004E9, true}}},
        // a long pause is one run, not a burst
        {"a long pause", 0x10, {{0x80000000, true}, {0x80000001, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeartbeatFixture f;
        Recorder r;
        CHeartbeat heartbeat(r.Tasks({1000}));
        f.clock.now = c.start;
        heartbeat.Run();
        for (const auto& [at, runs] : c.calls) {
            r.runs.clear();
            f.clock.now = at;
            heartbeat.Run();
            EXPECT_EQ(r.runs.size(), runs ? 1u : 0u) << std::hex << "at 0x" << at;
        }
    }
}

TEST(Heartbeat, DueConditionOffThenOnAfterTheDifferenceWrapsStillRuns) {
    HeartbeatFixture f;
    Recorder r;
    CHeartbeat heartbeat(r.Tasks({1000}));
    r.on = {0};
    heartbeat.Run();
    f.clock.now = 5000;  // due, but its condition is off
    heartbeat.Run();
    // Turned on after 2^32 ms: the plain difference is small again, but the task was due.
    r.on = {1};
    f.clock.now = 100;
    heartbeat.Run();
    EXPECT_EQ(r.runs.size(), 1u);
}

TEST(Heartbeat, NoTaskRunsWhileAModalLoopIsOpenOverdueOnesRunAfter) {
    HeartbeatFixture f;
    Recorder r;
    CHeartbeat heartbeat(r.Tasks({1000, 20000}));
    heartbeat.Run();
    {
        fw::ModalLoopScope dialog;
        for (std::uint32_t t = 500; t <= 30000; t += 500) {
            f.clock.now = t;
            heartbeat.Run();
        }
        EXPECT_TRUE(r.runs.empty());
    }
    f.clock.now = 30001;
    heartbeat.Run();
    EXPECT_EQ(r.runs, (std::vector<std::string>{"task0", "task1"}));
}

TEST(Heartbeat, InertRowsNeverRunAndAreNotWaitedFor) {
    HeartbeatFixture f;
    Recorder r;
    std::vector<TimedTask> tasks = r.Tasks({1000, 5000});
    tasks[0].operation = nullptr;  // its subsystem has not built it
    tasks.push_back({200000, nullptr, nullptr});
    CHeartbeat heartbeat(std::move(tasks));
    heartbeat.Run();
    EXPECT_EQ(heartbeat.TaskWaitMilliseconds(), 5001);
    f.clock.now = 400000;
    heartbeat.Run();
    EXPECT_EQ(r.runs, (std::vector<std::string>{"task1"}));
}

// How long the host may sleep: until the next due task whose condition holds.
TEST(Heartbeat, WaitLastsUntilTheNextDueTask) {
    HeartbeatFixture f;
    Recorder r;
    CHeartbeat heartbeat(r.Tasks({1000, 20000}));
    EXPECT_EQ(heartbeat.TaskWaitMilliseconds(), 0);  // not yet called: call at once
    f.clock.now = 7000;
    heartbeat.Run();
    EXPECT_EQ(heartbeat.TaskWaitMilliseconds(), 1001);
    f.clock.now = 7600;
    EXPECT_EQ(heartbeat.TaskWaitMilliseconds(), 401);
    f.clock.now = 8001;
    EXPECT_EQ(heartbeat.TaskWaitMilliseconds(), 0);
    heartbeat.Run();
    r.on = {0, 1};
    EXPECT_EQ(heartbeat.TaskWaitMilliseconds(), 20001 - 1001);
    r.on = {0, 0};
    EXPECT_EQ(heartbeat.TaskWaitMilliseconds(), -1);  // no task waits
    // A due task with its condition off does not wake the host; once on it runs at once.
    f.clock.now = 60000;
    EXPECT_EQ(heartbeat.TaskWaitMilliseconds(), -1);
    r.on = {1, 0};
    EXPECT_EQ(heartbeat.TaskWaitMilliseconds(), 0);
}

TEST(Heartbeat, FirstContactIsSilentRetriedWhileTheGameIsAbsentAndDoneOncePerGame) {
    testing::GameFixture game(0x906FF0, 0);
    game.host.AddRegion(testing::ScanImage::kBase, testing::EditionImage(GAME_UK).bytes);
    FakeTickClock clock;
    game.host.RemoveWindow();
    Recorder r;
    int discoveries = 0;
    CHeartbeat heartbeat(r.Tasks({1000}), [&] { ++discoveries; });
    std::size_t searches = game.host.WindowSearches();
    for (int call = 0; call < 5; ++call) {
        clock.now += 700;
        heartbeat.Run();
        EXPECT_EQ(game.host.WindowSearches(), ++searches) << "call " << call;
        EXPECT_LE(heartbeat.WaitMilliseconds(), CHeartbeat::kContactRetryMs);
    }
    EXPECT_TRUE(game.ui.Boxes().empty());
    EXPECT_FALSE(g_game.IsInitialised());
    EXPECT_EQ(discoveries, 0);
    // The tasks run all the same; their operations connect on their own.
    EXPECT_GE(r.runs.size(), 2u);

    game.host.SetWindow("Rollercoaster Tycoon", 4242);
    clock.now += 10;
    heartbeat.Run();
    EXPECT_EQ(g_game.IsInitialised(), 1);
    EXPECT_EQ(discoveries, 1);
    EXPECT_EQ(g_addressTable[ENTRY_PARK_BASE].address, 0x906FF0u);
    EXPECT_EQ(testing::MessageSlotText(game.host, 0x906FF0), kDiscoveryDoneMessage);
    EXPECT_TRUE(game.ui.Boxes().empty());

    // While the same game runs: no second scan; the window is looked at once a second at
    // most, to see whether another game owns it now.
    searches = game.host.WindowSearches();
    game.host.ClearTransfers();
    r.on = {0};
    for (int call = 0; call < 20; ++call) {
        clock.now += 250;
        heartbeat.Run();
    }
    EXPECT_EQ(discoveries, 1);
    EXPECT_EQ(game.host.ReadCount(), 0u);
    EXPECT_LE(game.host.WindowSearches() - searches, 5u);
    EXPECT_EQ(heartbeat.WaitMilliseconds(), CHeartbeat::kGoneCheckMs);
}

TEST(Heartbeat, NoFirstContactWhileAModalLoopIsOpen) {
    testing::GameFixture game;
    FakeTickClock clock;
    CHeartbeat heartbeat(std::vector<TimedTask>{});
    {
        fw::ModalLoopScope box;
        heartbeat.Run();
    }
    EXPECT_EQ(game.host.WindowSearches(), 0u);
    EXPECT_FALSE(g_game.IsInitialised());
}

}  // namespace
}  // namespace vextor
