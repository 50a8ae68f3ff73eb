// Advertisements, Fix Park, Renew Park Data and Clear Messages through the Park and Special
// menus.
#include <gtest/gtest.h>

#include <array>

#include "ParkFixture.h"
#include "app/VextorTrainerApp.h"
#include "app/resources/CommandIds.h"
#include "app/resources/ShellDialogs.h"
#include "gamelink/MessageSlot.h"

namespace vextor {
namespace {

using testing::ParkFixture;

// Offset from the park base of six one-byte campaign slots. Zero means no campaign runs in that
// slot, and any other value counts as running.
constexpr std::uint32_t kCampaigns = 0x19955A;
// The byte directly before this one is the park's open byte, so a write wider than one byte or off
// by one would open or close the park.
constexpr std::uint32_t kFixByte = 0x19883D;
// The two bounds form a half-open range of 0x3F68 (16232) bytes, so their difference is the length
// to clear.
constexpr std::uint32_t kAreaStart = 0x1F4338;
constexpr std::uint32_t kAreaEnd = 0x1F82A0;  // one past the last byte

using Campaigns = std::array<std::uint8_t, 6>;

Campaigns ReadCampaigns(ParkFixture& game) {
    Campaigns c;
    std::memcpy(c.data(), game.Park(kCampaigns, 6), 6);
    return c;
}

// Renew sets every nonzero slot to 6 whatever it held, so 0x83 and 1 both become 6. Cancel sets
// every nonzero slot to 0. The all-zero row shows that Renew still confirms when it had nothing to
// change.
TEST(Advertisements, RenewAndCancelTouchOnlyRunningCampaigns) {
    struct Case {
        int command;
        Campaigns before, after;
        const char* message;
    };
    const Case cases[] = {
        {ID_RENEW_ADVERTISEMENTS,
         {0x83, 1, 0, 0, 0, 0},
         {6, 6, 0, 0, 0, 0},
         "Advertisments Renewed"},
        {ID_RENEW_ADVERTISEMENTS, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, "Advertisments Renewed"},
        {ID_CANCEL_ADVERTISEMENTS,
         {0, 4, 0, 0x85, 0, 1},
         {0, 0, 0, 0, 0, 0},
         "Advertisments Cancelled"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        ParkFixture game;
        std::memcpy(game.Park(kCampaigns, 6), c.before.data(), 6);
        CVextorTrainerApp app;
        // Set in every case so that the last check can tell the commands apart: Cancel must clear
        // the freeze, Renew must leave it on.
        app.m_bFreezeAdvertisements = 1;
        app.DispatchCommand(c.command);
        EXPECT_EQ(ReadCampaigns(game), c.after);
        EXPECT_EQ(game.MessageText(), c.message);
        // Idle campaigns get no write at all.
        int running = 0;
        // Each comparison adds 0 or 1, giving 2, 0 and 3 expected writes for the three cases.
        // GameWrites leaves out the message slot, so the confirmation text does not disturb the
        // count.
        for (std::uint8_t b : c.before) {
            running += b != 0;
        }
        EXPECT_EQ(game.GameWrites().size(), static_cast<std::size_t>(running));
        EXPECT_EQ(app.m_bFreezeAdvertisements, c.command == ID_CANCEL_ADVERTISEMENTS ? 0 : 1);
    }
}

// The freeze lives in the application and not in the game, so Cancel has to clear it even when it
// cannot reach the campaign bytes.
TEST(Advertisements, CancelEndsTheFreezeEvenWithTheGameAbsent) {
    ParkFixture game;
    game.host.RemoveWindow();
    CVextorTrainerApp app;
    app.m_bFreezeAdvertisements = 1;
    app.DispatchCommand(ID_CANCEL_ADVERTISEMENTS);
    EXPECT_EQ(app.m_bFreezeAdvertisements, 0);
    // The two counts together prove that the warning is the only box shown.
    EXPECT_EQ(game.BoxesCaptioned("Warning"), 1);
    EXPECT_EQ(game.ui.Boxes().size(), 1u);
}

TEST(Advertisements, ARefusedWriteStopsWithoutTheMessage) {
    ParkFixture game;
    const Campaigns before{1, 2, 3, 0, 0, 0};
    std::memcpy(game.Park(kCampaigns, 6), before.data(), 6);
    // Writes are counted from 1, so the first slot is renewed and the second is refused. The walk
    // must end there: slot one reads 6, slot two keeps its 2, and slot three keeps its 3 because
    // it is never tried.
    game.host.FailWriteNumber(2);
    CVextorTrainerApp app;
    app.DispatchCommand(ID_RENEW_ADVERTISEMENTS);
    EXPECT_EQ(ReadCampaigns(game), (Campaigns{6, 2, 3, 0, 0, 0}));
    EXPECT_EQ(game.BoxesCaptioned("Error"), 1);
    EXPECT_EQ(game.MessagesStarted(), 0);
}

// Toggling only changes the application's flag. The status messages do write to the game, but
// GameWrites filters them out, so an empty list means no campaign byte was written.
TEST(Advertisements, FreezeTogglesWithoutTouchingTheGame) {
    ParkFixture game;
    CVextorTrainerApp app;
    app.DispatchCommand(ID_FREEZE_ADVERTISEMENTS);
    EXPECT_EQ(app.m_bFreezeAdvertisements, 1);
    EXPECT_EQ(game.MessageText(), "Advertisments Frozen");
    app.DispatchCommand(ID_FREEZE_ADVERTISEMENTS);
    EXPECT_EQ(app.m_bFreezeAdvertisements, 0);
    EXPECT_EQ(game.MessageText(), "Advertisments Unfrozen");
    EXPECT_TRUE(game.GameWrites().empty());
}

// Any nonzero value counts as set, so 0x41 is cleared like 1. When the byte is already 0 no write
// is made, yet the message still appears if it was asked for.
TEST(FixPark, ClearsTheByteOnlyWhenSetAndAnnouncesOnlyWhenAsked) {
    struct Case {
        std::uint8_t before;
        bool announce;
    };
    for (const Case& c : {Case{0, true}, Case{1, true}, Case{0x41, false}, Case{0, false}}) {
        // The cast makes the trace print a number, since a uint8_t would be streamed as a
        // character.
        SCOPED_TRACE(::testing::Message() << int(c.before) << c.announce);
        ParkFixture game;
        *game.Park(kFixByte) = c.before;
        *game.Park(kFixByte - 1) = 1;  // the open byte beside it stays
        CParkOptionsDlg park;
        park.FixPark(c.announce);
        EXPECT_EQ(game.Byte(kFixByte), 0);
        EXPECT_EQ(game.Byte(kFixByte - 1), 1);
        EXPECT_EQ(game.GameWrites().size(), c.before != 0 ? 1u : 0u);
        // A new fixture's message slot reads as an empty string, so an unannounced fix must leave
        // it that way.
        EXPECT_EQ(game.MessageText(), c.announce ? "Park Has Been Fixed" : "");
        EXPECT_TRUE(game.ui.Boxes().empty());
    }
}

TEST(ClearMessages, OneWriteZeroesTheWholeAreaAndNothingBeside) {
    ParkFixture game;
    // Four guard bytes on each side of the area are filled too, which makes a clear that starts
    // early or runs long visible.
    std::memset(game.Park(kAreaStart - 4, kAreaEnd - kAreaStart + 8), 0x5A,
                kAreaEnd - kAreaStart + 8);
    CVextorTrainerApp app;
    app.DispatchCommand(ID_CLEAR_MESSAGES);
    // This looks at all transfers rather than GameWrites, so a write into the message slot would
    // count as well. A total of one therefore also shows that no status message follows the clear.
    const auto& writes = game.host.Transfers();
    std::size_t writeCount = 0;
    for (const auto& t : writes) {
        writeCount += t.kind == MemoryProcessHost::TransferKind::Write;
    }
    EXPECT_EQ(writeCount, 1u);
    // ASSERT ends the test at the first byte left over instead of reporting thousands of failures.
    for (std::uint32_t a = kAreaStart; a < kAreaEnd; ++a) {
        ASSERT_EQ(game.Byte(a), 0) << std::hex << a;
    }
    EXPECT_EQ(game.Value(kAreaStart - 4, 4), 0x5A5A5A5Au);
    EXPECT_EQ(game.Value(kAreaEnd, 4), 0x5A5A5A5Au);
    EXPECT_TRUE(game.ui.Boxes().empty());
}

// Each field starts nonzero, so a skipped reset would show. Note that 0x1F06A4 is set to 1 while
// the other three words go to 0.
TEST(RenewParkData, ResetsAndEndsWithTheHomepageAlone) {
    ParkFixture game;
    game.SetValue(0x0, 2, 33);  // the date
    game.SetValue(0x199BA0, 2, 0x1111);
    game.SetValue(0x1F06A4, 2, 0x2222);
    game.SetValue(0x19A49C, 2, 0x3333);
    std::memset(game.Park(0x1F5000, 16), 0x77, 16);  // an old message further down the area
    CVextorTrainerApp app;
    app.DispatchCommand(ID_RENEW_PARK_DATA);
    EXPECT_EQ(game.Value(0x0, 2), 0u);
    EXPECT_EQ(game.Value(0x199BA0, 2), 0u);
    EXPECT_EQ(game.Value(0x1F06A4, 2), 1u);
    EXPECT_EQ(game.Value(0x19A49C, 2), 0u);
    EXPECT_EQ(game.Value(0x1F5000, 4), 0u);
    EXPECT_EQ(game.MessageText(), HomepageAddress());
    EXPECT_TRUE(game.ui.Boxes().empty());
}

TEST(RenewParkData, WithoutTheGameItWarnsOnceAndShowsNothing) {
    ParkFixture game;
    game.host.RemoveWindow();
    CVextorTrainerApp app;
    app.DispatchCommand(ID_RENEW_PARK_DATA);
    EXPECT_EQ(game.BoxesCaptioned("Warning"), 1);
    // The message writer is silent without the game.
    EXPECT_EQ(game.ui.Boxes().size(), 1u);
}

// The first step the game refuses ends Renew Park Data: one "Error" box, nothing written after
// it and no homepage message.
TEST(RenewParkData, TheFirstRefusedWriteEndsIt) {
    // GameWrites also records refused attempts. A size of one thus means the date write was tried
    // and no later step wrote anything.
    ParkFixture game;
    game.host.FailWriteNumber(1);  // the date
    CVextorTrainerApp app;
    app.DispatchCommand(ID_RENEW_PARK_DATA);
    ASSERT_EQ(game.GameWrites().size(), 1u);
    EXPECT_EQ(game.BoxesCaptioned("Error"), 1);
    EXPECT_EQ(game.ui.Boxes().size(), 1u);
    EXPECT_EQ(game.MessagesStarted(), 0);
}

}  // namespace
}  // namespace vextor
