// The game comes and goes while the trainer runs: the heartbeat lets a gone game go, finds the
// next one by itself, discovers it, and the freezes carry on there.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app/Heartbeat.h"
#include "app/HeartbeatFixture.h"
#include "app/VextorTrainerApp.h"
#include "app/resources/CommandIds.h"
#include "gamelink/Discovery.h"
#include "gamelink/DiscoveryImages.h"
#include "landscape/BuildMark.h"
#include "park/ParkLayout.h"

namespace vextor {
namespace {

using testing::EditionImage;
using testing::FakeTickClock;
using testing::GameFixture;
using testing::MessageSlotText;
using testing::ScanImage;
namespace layout = park_layout;

constexpr std::uint32_t kUkParkBase = 0x906FF0;
constexpr std::uint32_t kUsParkBase = 0x9071E0;

// A user who takes five seconds to close each box.
class SlowUser : public fw::HeadlessUiHost {
public:
    explicit SlowUser(FakeTickClock& clock) : fw::HeadlessUiHost(true), m_clock(clock) {
        m_previous = fw::SetUi(this);
    }
    ~SlowUser() override { fw::SetUi(m_previous); }
    SlowUser(const SlowUser&) = delete;
    SlowUser& operator=(const SlowUser&) = delete;

    fw::MsgResult MessageBox(std::string_view text, std::string_view caption, fw::MsgIcon icon,
                             fw::MsgButtons buttons) override {
        m_clock.now += 5000;
        return fw::HeadlessUiHost::MessageBox(text, caption, icon, buttons);
    }
    int Captioned(const std::string& caption) const {
        int n = 0;
        for (const auto& box : Boxes()) {
            n += box.caption == caption;
        }
        return n;
    }

private:
    FakeTickClock& m_clock;
    fw::UiHost* m_previous = nullptr;
};

// The trainer's own tasks and commands on an in-memory game that can end and start again.
struct Trainer {
    Trainer() : game(kUkParkBase, 0), user(clock) {
        game.host.AddRegion(ScanImage::kBase, EditionImage(GAME_UK).bytes);
    }
    void IdleFor(std::uint32_t ms, std::uint32_t step = 100) {
        for (std::uint32_t t = 0; t < ms; t += step) {
            clock.now += step;
            heartbeat.Run();
        }
    }
    // A new game process, of the edition given, in the place of the old one.
    void StartGame(std::uint32_t pid, int edition) {
        game.host.StartNewProcess(pid);
        game.host.AddRegion(ScanImage::kBase, EditionImage(edition).bytes);
    }
    std::uint32_t TimeOfDay(std::uint32_t parkBase) {
        std::uint32_t value;
        std::memcpy(&value, game.host.Bytes(parkBase + layout::kTime, 4), 4);
        return value;
    }
    void SetTimeOfDay(std::uint32_t parkBase, std::uint32_t value) {
        std::memcpy(game.host.Bytes(parkBase + layout::kTime, 4), &value, 4);
    }

    GameFixture game;
    FakeTickClock clock;
    SlowUser user;
    CVextorTrainerApp app;
    int discoveries = 0;
    CHeartbeat heartbeat{ProgramTimedTasks(app), [this] {
                             ++discoveries;
                             app.OnGameDiscovered();
                         }};
};

TEST(Reconnect, FreezeTimeWarnsOncePerLossAndResumesOnTheNextGame) {
    Trainer t;
    t.IdleFor(1000);
    ASSERT_EQ(t.discoveries, 1);
    ASSERT_TRUE(t.app.DispatchCommand(ID_FREEZE_TIME));
    ASSERT_EQ(t.app.m_bFreezeTime, 1);
    t.SetTimeOfDay(kUkParkBase, 0x1234);
    t.IdleFor(1100);
    EXPECT_EQ(t.TimeOfDay(kUkParkBase), 0u);

    // The game is killed. Half a minute of idle calls: one box, the freeze stays on.
    t.app.m_bFreezeCash = 1;  // as if the cash had been frozen in that game's code
    t.game.host.EndProcess();
    t.IdleFor(30000);
    EXPECT_EQ(t.user.Captioned("Warning"), 1);
    EXPECT_EQ(t.user.Boxes().size(), 1u);
    EXPECT_EQ(t.app.m_bFreezeTime, 1);
    EXPECT_FALSE(g_game.IsOpen());

    // Another edition is started: found without a box, discovered once, announced in its own
    // message slot, and its clock is held.
    t.StartGame(5150, GAME_US);
    t.SetTimeOfDay(kUsParkBase, 0x777);
    t.IdleFor(100);
    EXPECT_EQ(t.discoveries, 2);
    EXPECT_EQ(g_addressTable[ENTRY_PARK_BASE].address, kUsParkBase);
    EXPECT_EQ(MessageSlotText(t.game.host, kUsParkBase), kDiscoveryDoneMessage);
    // The code freezes take what the new game's code holds: its cash code is its own.
    EXPECT_EQ(t.app.m_bFreezeCash, 0);
    t.IdleFor(1100);
    EXPECT_EQ(t.TimeOfDay(kUsParkBase), 0u);
    t.IdleFor(20000);
    EXPECT_EQ(t.discoveries, 2);
    EXPECT_EQ(t.user.Boxes().size(), 1u);

    // A command chosen now works without a restart of the trainer.
    ASSERT_TRUE(t.app.DispatchCommand(ID_WEATHER_SUNNY));
    EXPECT_EQ(MessageSlotText(t.game.host, kUsParkBase), "Sunny Weather");
    EXPECT_EQ(t.user.Boxes().size(), 1u);

    // The next loss warns once again.
    t.game.host.EndProcess();
    t.IdleFor(10000);
    EXPECT_EQ(t.user.Captioned("Warning"), 2);
    EXPECT_EQ(t.user.Boxes().size(), 2u);
}

TEST(Reconnect, CommandsWhileTheGameIsAbsentWarnEveryTimeWithOneBoxEach) {
    Trainer t;
    t.IdleFor(1000);
    ASSERT_TRUE(t.app.DispatchCommand(ID_FREEZE_TIME));
    t.game.host.EndProcess();
    struct Case {
        int command;
        int warnings;  // boxes the command shows; never an "Error" as well
    };
    // Sunny twice (each choice warns); turning the freeze off touches nothing in the game and
    // its message has nowhere to go, so it shows nothing at all.
    const Case cases[] = {{ID_WEATHER_SUNNY, 1}, {ID_WEATHER_SUNNY, 1}, {ID_FREEZE_TIME, 0}};
    for (const Case& c : cases) {
        t.user.ClearBoxes();
        ASSERT_TRUE(t.app.DispatchCommand(c.command));
        EXPECT_EQ(t.user.Captioned("Warning"), c.warnings) << c.command;
        EXPECT_EQ(t.user.Boxes().size(), static_cast<std::size_t>(c.warnings)) << c.command;
    }
    EXPECT_EQ(t.app.m_bFreezeTime, 0);
}

// A command chosen after the new game appeared but before the heartbeat has discovered it
// writes nothing at the old game's addresses and shows one box at most.
TEST(Reconnect, ACommandBeforeTheNewGameIsDiscoveredShowsOneBoxAtMost) {
    Trainer t;
    t.IdleFor(1000);
    t.StartGame(5150, GAME_US);
    t.game.host.ClearTransfers();
    ASSERT_TRUE(t.app.DispatchCommand(ID_WEATHER_SUNNY));
    EXPECT_LE(t.user.Boxes().size(), 1u);
    for (const auto& transfer : t.game.host.Transfers()) {
        EXPECT_NE(transfer.kind, MemoryProcessHost::TransferKind::Write)
            << std::hex << transfer.address;
    }
    // The next idle call discovers the new game all the same, and the command works then.
    t.user.ClearBoxes();
    t.IdleFor(100);
    EXPECT_EQ(t.discoveries, 2);
    ASSERT_TRUE(t.app.DispatchCommand(ID_WEATHER_SUNNY));
    EXPECT_EQ(MessageSlotText(t.game.host, kUsParkBase), "Sunny Weather");
    EXPECT_TRUE(t.user.Boxes().empty());
}

// A timed task whose writes the game refuses shows the failure box once, not every second.
TEST(Reconnect, ATimedTasksFailureBoxShowsOnceUntilTheNextGame) {
    Trainer t;
    t.IdleFor(1000);
    ASSERT_TRUE(t.app.DispatchCommand(ID_FREEZE_TIME));
    for (int i = 0; i < 10; ++i) {
        t.game.host.FailWriteNumber(1);
        t.IdleFor(1100);
    }
    EXPECT_EQ(t.user.Captioned("Error"), 1);
    EXPECT_EQ(t.app.m_bFreezeTime, 1);
    // A command the user chooses reports its own failure every time.
    t.game.host.FailWriteNumber(1);
    t.app.DispatchCommand(ID_WEATHER_SUNNY);
    EXPECT_EQ(t.user.Captioned("Error"), 2);
}

// A build mark points into the element list of the game it was set in; the next game's list is
// another one.
TEST(Reconnect, ANewGameForgetsTheBuildMark) {
    Trainer t;
    t.IdleFor(1000);
    ASSERT_EQ(t.discoveries, 1);
    g_buildMark = 0x1230;
    t.game.host.EndProcess();
    t.IdleFor(2000);

    t.StartGame(5150, GAME_US);
    t.IdleFor(100);

    EXPECT_EQ(t.discoveries, 2);
    EXPECT_EQ(g_buildMark, 0u);
}

}  // namespace
}  // namespace vextor
