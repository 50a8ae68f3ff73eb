// The Peeps and Special commands through the application: trams, Home Time, the events with
// their messages, and the timed guest options.
#include <gtest/gtest.h>

#include "app/HeartbeatFixture.h"
#include "app/VextorTrainerApp.h"
#include "app/resources/CommandIds.h"
#include "guests/GuestFixture.h"

namespace vextor {
namespace {

using testing::FakeTickClock;
using testing::GuestFixture;
using Write = GuestFixture::Write;
namespace layout = guest_layout;

// Runs the menu commands through CVextorTrainerApp, by DispatchCommand and, for timed work, by
// OnIdle with a fake clock, and checks the game bytes, the in-game message and the boxes that
// result. Some commands leave state in the application for later calls: m_bHomeTime turns a second
// Home Time into a silent repeat, and m_guestOptions holds what the timer applies again. Timed
// tests connect g_game, mark it initialised and call OnIdle once before moving the clock. The
// first four constants are park-relative offsets, while kLiftCode is an absolute address.
constexpr std::uint32_t kArrival = 0x199545;
constexpr std::uint32_t kOpenByte = 0x19883C;
constexpr std::uint32_t kWeatherKind = 0x1F432E;
constexpr std::uint32_t kRides = 0x1A38A0;
constexpr std::uint32_t kLiftCode = 0x570365;

TEST(GuestCommands, EveryPeepsAndEventItemHasAHandler) {
    GuestFixture game;
    CVextorTrainerApp app;
    for (int id :
         {ID_MODIFY_GUEST_OPTIONS, ID_MODIFY_GUESTS, ID_TRAM_HUGE, ID_TRAM_LARGE, ID_TRAM_MEDIUM,
          ID_TRAM_SMALL, ID_FAST_STAFF, ID_LUNCH_TIME, ID_HOME_TIME, ID_EPIDEMIC, ID_POWER_SURGE,
          ID_RIOT, ID_SPONTANEOUS_COMBUSTION, ID_STOP_DISASTER}) {
        fw::CommandUI ui(id);
        app.UpdateCommandUI(ui);
        // Compared with a filled optional, so an item whose state was never set fails just as a
        // disabled one does.
        EXPECT_EQ(ui.Enabled(), std::optional<bool>(true)) << id;
    }
}

TEST(GuestCommands, ModifyGuestOptionsShowsTheDialogAndModifyApplies) {
    GuestFixture game;
    game.PutGuest(0);
    CVextorTrainerApp app;
    // Queued before the command because the dialog runs inside DispatchCommand. The script plays
    // the user, choosing Make Happy and then OK.
    game.ui.QueueDialogScript([](fw::Dialog& d) {
        EXPECT_EQ(d.Template().id, 131);
        d.UserClicked(IDC_MAKE_HAPPY);
        d.UserClicked(fw::kIdOk);
        return fw::kIdOk;
    });

    app.DispatchCommand(ID_MODIFY_GUEST_OPTIONS);

    EXPECT_EQ(game.ui.DialogsRun(), 1u);
    EXPECT_EQ(game.At8(0, layout::kHappiness), 0xFF);
    EXPECT_EQ(game.MessageText(), "Guests Modified");
}

TEST(GuestCommands, TramsWriteTheirSizeThroughTheSharedAccessor) {
    struct Case {
        int id;
        std::uint8_t size;
        const char* message;
    };
    const Case cases[] = {
        {ID_TRAM_HUGE, 255, "Huge Tram Has Arrived!"},
        {ID_TRAM_LARGE, 75, "Large Tram Has Arrived!"},
        {ID_TRAM_MEDIUM, 50, "Medium Tram Has Arrived!"},
        {ID_TRAM_SMALL, 16, "Small Tram Has Arrived!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        GuestFixture game;
        CVextorTrainerApp app;
        app.DispatchCommand(c.id);
        EXPECT_EQ(game.Byte(kArrival), c.size);
        // Exactly one write to the arrival byte, so a wider write that spilled into its neighbours
        // would fail here even if the byte itself were right.
        EXPECT_EQ(game.GameWrites(), (std::vector<Write>{{game.At(kArrival), 1, true}}));
        EXPECT_EQ(game.MessageText(), c.message);
        EXPECT_EQ(game.host.OpensMade(), 1u);  // g_game, kept open for the message
    }
}

TEST(GuestCommands, RefusedTramReportsAndShowsNoMessage) {
    GuestFixture game;
    CVextorTrainerApp app;
    // Write number 1 is the tram size itself, so the command stops before its message.
    game.host.FailWriteNumber(1);
    app.DispatchCommand(ID_TRAM_HUGE);
    EXPECT_EQ(game.BoxesCaptioned("Error"), 1);
    EXPECT_EQ(game.MessagesStarted(), 0);
}

// The game is declared before the application, so it is built first and destroyed last, and the
// application never outlives the fixture it works on.
class HomeTimeTest : public ::testing::Test {
protected:
    // Starts from an open park with one guest, one staff member and one open ride, so that each
    // effect of Home Time has something to change.
    void SetUp() override {
        *game.Park(kOpenByte) = 1;
        game.PutGuest(0);
        game.PutPerson(1, 3);
        *game.Park(kRides) = 5;  // a ride nobody is on
        *game.Park(kRides + 0x21) = 1;
    }
    GuestFixture game;
    CVextorTrainerApp app;
};

TEST_F(HomeTimeTest, FirstRunClosesTheParkSendsGuestsHomeAndIsRepeated) {
    app.DispatchCommand(ID_HOME_TIME);

    EXPECT_EQ(game.Byte(kOpenByte), 0);
    EXPECT_EQ(game.At8(0, layout::kGoHome), 1);
    // The fill value shows that the staff record was not touched, which a plain zero could not.
    EXPECT_EQ(game.At8(1, layout::kGoHome), GuestFixture::kFill);  // staff stay
    EXPECT_EQ(game.Byte(kWeatherKind), 2);                         // night
    EXPECT_EQ(game.Byte(kRides + 0x21), 0);
    EXPECT_EQ(game.MessageText(), "Time To Go Home!");
    EXPECT_EQ(app.m_bHomeTime, 1);

    // Again: night and the rides only, silently.
    *game.Park(kOpenByte) = 1;
    // These four bytes are put back to what they were before the first run or to zero. A repeat
    // must leave the park byte and the guest alone and set the weather and the ride again, so each
    // of them tells the two kinds of run apart.
    game.Set8(0, layout::kGoHome, 0);
    *game.Park(kWeatherKind) = 0;
    *game.Park(kRides + 0x21) = 1;
    const int messages = game.MessagesStarted();
    app.DispatchCommand(ID_HOME_TIME);
    EXPECT_EQ(game.Byte(kOpenByte), 1);
    EXPECT_EQ(game.At8(0, layout::kGoHome), 0);
    EXPECT_EQ(game.Byte(kWeatherKind), 2);
    EXPECT_EQ(game.Byte(kRides + 0x21), 0);
    EXPECT_EQ(game.MessagesStarted(), messages);
    EXPECT_EQ(app.m_bHomeTime, 1);
}

// The first run closes the park, so Open/Close opens it again and clears m_bHomeTime. The next
// Home Time is then a full run, with the guests, the park byte and the message, not a silent
// repeat.
TEST_F(HomeTimeTest, OpenCloseParkEndsItSoTheNextRunStartsAfresh) {
    app.DispatchCommand(ID_HOME_TIME);
    app.DispatchCommand(ID_OPEN_CLOSE_PARK);
    EXPECT_EQ(app.m_bHomeTime, 0);
    EXPECT_EQ(game.Byte(kOpenByte), 1);
    // Cleared so that the 1 expected below can come only from the second run.
    game.Set8(0, layout::kGoHome, 0);

    app.DispatchCommand(ID_HOME_TIME);

    EXPECT_EQ(game.Byte(kOpenByte), 0);
    EXPECT_EQ(game.At8(0, layout::kGoHome), 1);
    EXPECT_EQ(game.MessageText(), "Time To Go Home!");
    EXPECT_EQ(app.m_bHomeTime, 1);
}

TEST_F(HomeTimeTest, TheHeartbeatRepeatsNightAndRideClosingEvery20Seconds) {
    FakeTickClock clock;
    ASSERT_TRUE(g_game.Connect(false));
    g_game.SetInitialised(1);
    // Starts the heartbeat's clocks before Home Time is on, so the intervals below are measured
    // from here.
    app.OnIdle(0);
    app.DispatchCommand(ID_HOME_TIME);
    const int messages = game.MessagesStarted();
    *game.Park(kWeatherKind) = 0;
    *game.Park(kRides + 0x21) = 1;
    *game.Park(kOpenByte) = 1;

    clock.now += 19000;
    app.OnIdle(0);
    EXPECT_EQ(game.Byte(kWeatherKind), 0);
    // 19000 + 1500 = 20500 ms, just past the 20 second mark that the check before it stayed under.
    clock.now += 1500;
    app.OnIdle(0);
    EXPECT_EQ(game.Byte(kWeatherKind), 2);
    EXPECT_EQ(game.Byte(kRides + 0x21), 0);
    EXPECT_EQ(game.Byte(kOpenByte), 1);  // not closed again
    EXPECT_EQ(game.MessagesStarted(), messages);

    app.DispatchCommand(ID_OPEN_CLOSE_PARK);  // ends it
    *game.Park(kWeatherKind) = 0;
    // Twice the interval, so a repeat still running would have set the weather byte again.
    clock.now += 40000;
    app.OnIdle(0);
    EXPECT_EQ(game.Byte(kWeatherKind), 0);
}

TEST_F(HomeTimeTest, GameNotRunningWarnsOnceAndEndsIt) {
    game.host.RemoveWindow();
    // Set by hand so that the command starts as a repeat. With the game gone it has to clear the
    // flag, or the timer would go on trying.
    app.m_bHomeTime = 1;
    app.DispatchCommand(ID_HOME_TIME);
    EXPECT_EQ(app.m_bHomeTime, 0);
    EXPECT_EQ(game.ui.Boxes().size(), 1u);
    EXPECT_EQ(game.BoxesCaptioned("Warning"), 1);
    EXPECT_TRUE(game.GameWrites().empty());
}

TEST_F(HomeTimeTest, RefusedGoHomeWriteEndsItWithoutSuccess) {
    game.host.FailWriteNumber(2);  // the park closes, the guest's go-home byte is refused
    // Remembered before the command, so the checks compare with the real starting values.
    const std::uint8_t weather = game.Byte(kWeatherKind);
    const std::uint8_t ride = game.Byte(kRides + 0x21);
    app.DispatchCommand(ID_HOME_TIME);
    EXPECT_EQ(game.BoxesCaptioned("Error"), 1);
    EXPECT_EQ(game.MessagesStarted(), 0);
    // Nothing after the refusal: home time has not started, the weather and rides are as they
    // were.
    EXPECT_EQ(app.m_bHomeTime, 0);
    EXPECT_EQ(game.Byte(kWeatherKind), weather);
    EXPECT_EQ(game.Byte(kRides + 0x21), ride);
    // The refused write is in this list too: the park byte, then the guest's go-home byte.
    EXPECT_EQ(game.GameWrites().size(), 2u);
}

// The events with a message from their handler, and what a refused write or an absent game
// does to it.
class EventCommandTest : public ::testing::Test {
protected:
    // Marks the 255 ride slots 0xFF so that none has a type Power Surge changes. The slots are
    // 0x260 bytes apart and the last starts at 0x1C93E0. The lift code lies outside the park, so
    // it needs its own region and table entry.
    void SetUp() override {
        game.host.AddRegion(0x570000, 0x1000);
        g_addressTable[ENTRY_LIFT_SPEED_CODE].address = kLiftCode;
        for (int slot = 0; slot < 255; ++slot) {
            *game.Park(kRides + 0x260 * slot) = 0xFF;
        }
        game.PutGuest(0);
        game.PutGuest(1);
        // A path element with a bench, for Riot's vandalism.
        *game.Park(0x10) = 4;
        *game.Park(0x15) = 2;
    }
    // Reads the speed byte two past the located address, at 0x570367, straight from the host's
    // memory and so without a logged read.
    std::uint8_t LiftSpeed() { return *game.host.Bytes(kLiftCode + 2, 1); }
    GuestFixture game;
    CVextorTrainerApp app;
};

struct EventCommand {
    int id;
    const char* message;
};
// The order matters to the success test, which runs the commands on one game and checks the end
// state: Stop Disaster has to follow Riot and Power Surge to undo them. That test also picks the
// combustion message by its index, 2.
const EventCommand kEventCommands[] = {
    {ID_LUNCH_TIME, "Guests Are Hungry"},
    {ID_EPIDEMIC, "Guests Say Your Burgers Taste Funny"},
    {ID_SPONTANEOUS_COMBUSTION, "\"It's Rather Hot In This Park!\""},
    {ID_RIOT, "Guests Are Rioting"},
    {ID_POWER_SURGE, "Reports Of A Power Surge"},
    {ID_STOP_DISASTER, "Disasters Stopped"},
    {ID_FAST_STAFF, "Staff Will Now Work Faster"},
};

TEST_F(EventCommandTest, SuccessShowsTheMessage) {
    game.PutPerson(2, 2);  // a mechanic for Fast Staff
    for (const EventCommand& c : kEventCommands) {
        SCOPED_TRACE(c.message);
        app.DispatchCommand(c.id);
        EXPECT_EQ(game.MessageText(), c.message);
    }
    // The quotation marks are part of the message: 29 characters of text plus 2 make 31.
    EXPECT_EQ(std::string(kEventCommands[2].message).size(), 31u);
    EXPECT_TRUE(game.ui.Boxes().empty());
    // Riot broke the bench; Stop Disaster calmed the guests and slowed the lift hills.
    EXPECT_EQ(game.Byte(0x15), 9);
    EXPECT_EQ(game.At8(0, layout::kRiot1), 0);
    // Power Surge had raised this to 0x1F earlier in the loop.
    EXPECT_EQ(LiftSpeed(), 2);
}

TEST_F(EventCommandTest, RefusedWriteShowsNoSuccessAndEndsTheCommand) {
    game.PutPerson(2, 2);
    for (const EventCommand& c : kEventCommands) {
        SCOPED_TRACE(c.message);
        game.ui.ClearBoxes();
        const int before = game.MessagesStarted();
        *game.Park(0x15) = 2;
        *game.host.Bytes(kLiftCode + 2, 1) = 0x1F;
        // Armed again for each command, so the fault meets the first write of that command. The
        // bench and the lift byte are reset above for the same reason: the checks below need known
        // values.
        game.host.FailWriteNumber(1);

        app.DispatchCommand(c.id);

        EXPECT_EQ(game.BoxesCaptioned("Error"), 1);
        EXPECT_EQ(game.MessagesStarted(), before);
        // The second steps do not run after the refusal.
        if (c.id == ID_RIOT) {
            // Riot writes to the guests first; when that is refused, the vandalism must not
            // follow.
            EXPECT_EQ(game.Byte(0x15), 2);
        }
        if (c.id == ID_STOP_DISASTER) {
            // Stop Disaster calms the guests before it slows the lift hills, so the surge speed is
            // still there.
            EXPECT_EQ(LiftSpeed(), 0x1F);
        }
    }
}

TEST_F(EventCommandTest, GameNotRunningWarnsOncePerCommand) {
    game.host.RemoveWindow();
    for (const EventCommand& c : kEventCommands) {
        SCOPED_TRACE(c.message);
        // Boxes are cleared for each command, so the count of one holds for that command and not
        // for the whole loop.
        game.ui.ClearBoxes();
        app.DispatchCommand(c.id);
        EXPECT_EQ(game.ui.Boxes().size(), 1u);
        EXPECT_EQ(game.BoxesCaptioned("Warning"), 1);
    }
    EXPECT_TRUE(game.GameWrites().empty());
}

// Lunch Time has to switch off the two feeding options. If it left them on, the Modify Guests call
// that follows would feed the guests again and the zeros checked at the end would be gone.
TEST_F(EventCommandTest, LunchTimeEndsTheTimedFeeding) {
    app.m_guestOptions.m_bReduceHunger = 1;
    app.m_guestOptions.m_bReduceThirst = 1;
    app.m_guestOptions.m_bSetOnTimer = 1;

    app.DispatchCommand(ID_LUNCH_TIME);
    app.DispatchCommand(ID_MODIFY_GUESTS);

    EXPECT_EQ(app.m_guestOptions.m_bReduceHunger, 0);
    EXPECT_EQ(app.m_guestOptions.m_bReduceThirst, 0);
    EXPECT_EQ(game.At8(0, layout::kHunger), 0);
    EXPECT_EQ(game.At8(1, layout::kThirst), 0);
}

TEST(TimedGuestOptions, RepeatEvery20SecondsSilentlyAndStopWhenTheGameIsGone) {
    GuestFixture game;
    FakeTickClock clock;
    ASSERT_TRUE(g_game.Connect(false));
    g_game.SetInitialised(1);
    game.PutGuest(0);
    CVextorTrainerApp app;
    app.m_guestOptions.m_bMakeRich = 1;
    app.m_guestOptions.m_bSetOnTimer = 1;
    app.OnIdle(0);  // the heartbeat's first call sets its clocks

    // Moves the clock in 500 ms steps with an idle call after each, so a repeat that falls due in
    // the middle is noticed there and not at the end.
    auto runFor = [&](std::uint32_t ms) {
        for (std::uint32_t t = 0; t < ms; t += 500) {
            clock.now += 500;
            app.OnIdle(0);
        }
    };
    // Clears just the lowest of the four cash bytes, so the filled value reads 0x55555500 until
    // the timer writes 10000.
    game.Set8(0, layout::kCash, 0);
    runFor(19500);
    EXPECT_EQ(game.At32(0, layout::kCash), 0x55555500u);  // not yet
    runFor(1000);
    EXPECT_EQ(game.At32(0, layout::kCash), 10000u);
    // 10000 is 0x2710, so clearing the low byte leaves 0x2700, and the 10000 seen next proves a
    // second write.
    game.Set8(0, layout::kCash, 0);
    runFor(20500);
    EXPECT_EQ(game.At32(0, layout::kCash), 10000u);
    EXPECT_EQ(game.MessagesStarted(), 0);

    game.host.EndProcess();
    runFor(20500);
    // The first repeat that finds the game gone warns and clears the timer option itself, which is
    // what keeps the next 60 seconds quiet.
    EXPECT_EQ(app.m_guestOptions.m_bSetOnTimer, 0);
    EXPECT_EQ(game.BoxesCaptioned("Warning"), 1);
    runFor(60000);
    EXPECT_EQ(game.ui.Boxes().size(), 1u);  // off for good: no box every 20 s
}

}  // namespace
}  // namespace vextor
