// Freeze Cash, Freeze Park Rating, the scenario commands and the toggles read back from the
// game's code, over an in-memory game with its code at the patch sites.
#include <gtest/gtest.h>

#include "CodePatchFixture.h"
#include "app/Commands.h"
#include "app/VextorTrainerApp.h"
#include "app/resources/CommandIds.h"
#include "park/CodePatches.h"

namespace vextor {
namespace {

using testing::CodePatchFixture;

// Runs the commands that patch the game's code and checks the bytes, the toggles, the boxes and
// the messages they leave. CodePatchFixture lays the game's own bytes at the patch sites and
// points the shared g_addressTable at them, and the commands find their sites through that table.
// A toggle is passed by reference and should change only once the patch has succeeded. The rating
// commands also share a RatingStoreBytes, which carries the replaced bytes from switching on to
// switching off. ReadCodePatchStates and SyncCodePatchToggles go the other way and derive the
// toggles from the code.
constexpr std::uint32_t kRating = 0x199108;
constexpr std::uint32_t kObjective = 0x199550;
constexpr std::uint32_t kDeadline = 0x199558;
// As long as the six-byte store it replaces, so no part of the old instruction is left behind.
const std::vector<std::uint8_t> kNops(6, 0x90);
// Twelve bytes, the same length as kCashCode, with 0x90 filling the tail so that the code behind
// the site keeps its place.
const std::vector<std::uint8_t> kCashFrozen{0xB8, 0x80, 0xF0, 0xFA, 0x02, 0x90,
                                            0x90, 0x90, 0x90, 0x90, 0x90, 0x90};

// The cash command is handed no saved bytes, unlike the rating command, yet switching off must
// bring back all twelve of the game's own.
TEST(FreezeCash, OnAndOffPatchTheCodeAndFollowTheWrite) {
    CodePatchFixture game;
    std::int32_t toggle = 0;

    FreezeCashCommand(toggle);
    EXPECT_EQ(toggle, 1);
    EXPECT_EQ(game.Code(game.kCashSite, 12), kCashFrozen);
    EXPECT_EQ(game.MessageText(), "Cash Frozen at $5,000,000");

    FreezeCashCommand(toggle);
    EXPECT_EQ(toggle, 0);
    EXPECT_EQ(game.Code(game.kCashSite, 12), game.V(game.kCashCode));
    EXPECT_EQ(game.MessageText(), "Cash Unfrozen");
    EXPECT_TRUE(game.ui.Boxes().empty());
}

// The failures every code patch meets alike: the game absent, a refused write, an entry that
// discovery did not locate. Each reports once (an absent game with the "Warning" box, as every
// command does), changes nothing and keeps its toggle.
struct PatchFailure {
    const char* name;
    // Called after the fixture is built, since the fixture's constructor fills in the table
    // addresses that NotLocated sets to 0. The entry says which patch to break; the other two
    // failures ignore it.
    void (*arrange)(CodePatchFixture&, AddressEntryIndex);
    const char* box;
};
const PatchFailure kFailures[] = {
    {"GameAbsent", [](CodePatchFixture& g, AddressEntryIndex) { g.host.RemoveWindow(); },
     "Warning"},
    {"WriteRefused", [](CodePatchFixture& g, AddressEntryIndex) { g.host.FailWriteNumber(1); },
     "Error"},
    {"NotLocated", [](CodePatchFixture&, AddressEntryIndex e) { g_addressTable[e].address = 0; },
     "Error"},
};

// Two patches, three failures and two starting states make twelve runs. Starting from 0 fails
// while switching on, starting from 1 while switching off.
TEST(CodePatchFailures, ReportOnceAndKeepTheToggle) {
    struct Patch {
        const char* name;
        AddressEntryIndex entry;
        // A plain function pointer would not do here, because the rating lambda captures saved.
        std::function<void(std::int32_t&)> command;
    };
    RatingStoreBytes saved;
    const Patch patches[] = {
        {"cash", ENTRY_CASH_UPDATE_CODE, [](std::int32_t& t) { FreezeCashCommand(t); }},
        {"rating", ENTRY_RATING_STORE_CODE,
         [&saved](std::int32_t& t) { FreezeParkRatingCommand(t, saved); }},
    };
    for (const Patch& patch : patches) {
        for (const PatchFailure& failure : kFailures) {
            for (std::int32_t start : {0, 1}) {
                SCOPED_TRACE(std::string(patch.name) + " " + failure.name + " from " +
                             std::to_string(start));
                // Building the fixture again also restores the table entry that a NotLocated run
                // has zeroed.
                CodePatchFixture game;
                failure.arrange(game, patch.entry);
                // Both sites are copied whichever patch runs, so a write that lands on the other
                // patch's site is noticed too.
                const auto cash = game.Code(game.kCashSite, 12);
                const auto rating = game.Code(game.kRatingSite, 6);
                std::int32_t toggle = start;

                patch.command(toggle);

                EXPECT_EQ(toggle, start);
                EXPECT_EQ(game.BoxesCaptioned(failure.box), 1);
                EXPECT_EQ(game.ui.Boxes().size(), 1u);
                EXPECT_EQ(game.Code(game.kCashSite, 12), cash);
                EXPECT_EQ(game.Code(game.kRatingSite, 6), rating);
                EXPECT_EQ(game.MessagesStarted(), 0);
                // Nothing lands at the start of the park data for an unlocated entry.
                EXPECT_EQ(game.Value(0, 4), 0u);
            }
        }
    }
}

TEST(FreezeParkRating, OnHoldsTheRatingAndOffWritesBackTheGamesBytes) {
    CodePatchFixture game;
    // Another edition's store address, to see exactly these bytes come back.
    game.Put(game.kRatingSite, std::array<std::uint8_t, 6>{0x66, 0xA3, 0x34, 0x12, 0xAA, 0x00});
    game.SetValue(kRating, 2, 412);
    std::int32_t toggle = 0;
    RatingStoreBytes saved;

    FreezeParkRatingCommand(toggle, saved);
    EXPECT_EQ(toggle, 1);
    EXPECT_EQ(game.Value(kRating, 2), 999u);
    EXPECT_EQ(game.Code(game.kRatingSite, 6), kNops);
    EXPECT_EQ(game.MessageText(), "Park Rating Frozen at Maximum");

    // The same saved object must be passed to both calls. The bytes 34 12 AA 00 are the address
    // 0x00AA1234, while a store rebuilt from the rating's own address would hold 0x00AA00F8, so
    // the check tells the two ways of restoring apart.
    FreezeParkRatingCommand(toggle, saved);
    EXPECT_EQ(toggle, 0);
    EXPECT_EQ(game.Code(game.kRatingSite, 6),
              (std::vector<std::uint8_t>{0x66, 0xA3, 0x34, 0x12, 0xAA, 0x00}));
    EXPECT_EQ(game.MessageText(), "Park Rating Unfrozen");
    EXPECT_TRUE(game.ui.Boxes().empty());
}

// A trainer started again while an earlier run's freeze is still in the game: the site holds six
// no-operations, which are never saved as address bytes. The restore stores to the rating's own
// address: 0x906FF0 + 0x199108 = 0xAA00F8.
TEST(FreezeParkRating, AfterARestartTheRestoreStoresToTheRatingItself) {
    // Reaches the frozen state in two ways, by reading the code and by pressing the command again.
    // Neither leaves usable bytes in saved, so switching off has to build the store itself. Had
    // the no-operations been saved, switching off would write them back and the rating would stay
    // frozen with the toggle at 0.
    for (bool syncedFromGame : {false, true}) {
        SCOPED_TRACE(syncedFromGame);
        CodePatchFixture game;
        game.Put(game.kRatingSite, std::array<std::uint8_t, 6>{0x90, 0x90, 0x90, 0x90, 0x90, 0x90});
        std::int32_t toggle = 0;
        RatingStoreBytes saved;
        if (syncedFromGame) {
            toggle = ReadCodePatchStates().ratingFrozen ? 1 : 0;  // as at discovery
            ASSERT_EQ(toggle, 1);
        } else {
            FreezeParkRatingCommand(toggle, saved);  // on again over the old freeze
            ASSERT_EQ(toggle, 1);
        }
        FreezeParkRatingCommand(toggle, saved);
        EXPECT_EQ(toggle, 0);
        EXPECT_EQ(game.Code(game.kRatingSite, 6), game.V(game.kRatingStore));
    }
}

TEST(CodePatchStates, TheTogglesFollowTheGamesCodeAtDiscovery) {
    struct Case {
        bool cash, rating, tidy;
    };
    // The mixed cases show that each toggle follows its own site and not a neighbour's.
    for (const Case& c : {Case{false, false, false}, Case{true, true, true},
                          Case{true, false, true}, Case{false, true, false}}) {
        SCOPED_TRACE(::testing::Message() << c.cash << c.rating << c.tidy);
        CodePatchFixture game;
        if (c.cash) {
            std::memcpy(game.host.Bytes(game.kCashSite, 12), kCashFrozen.data(), 12);
        }
        if (c.rating) {
            std::memcpy(game.host.Bytes(game.kRatingSite, 6), kNops.data(), 6);
        }
        *game.host.Bytes(game.kLitterSite, 1) = c.tidy ? 0xEB : 0x74;
        CVextorTrainerApp app;
        // All three start opposite to the expected result, so a toggle the sync skips fails its
        // check.
        app.m_bFreezeCash = !c.cash;  // whatever the trainer thought before
        app.m_bFreezeParkRating = !c.rating;
        app.m_bKeepParkTidy = !c.tidy;

        SyncCodePatchToggles(app);

        EXPECT_EQ(app.m_bFreezeCash, c.cash ? 1 : 0);
        EXPECT_EQ(app.m_bFreezeParkRating, c.rating ? 1 : 0);
        EXPECT_EQ(app.m_bKeepParkTidy, c.tidy ? 1 : 0);
        EXPECT_TRUE(game.GameWrites().empty());
    }
}

TEST(CodePatchStates, UnlocatedOrUnreadableSitesCountAsTheGamesOwnCode) {
    CodePatchFixture game;
    // The site does hold the frozen bytes, so cashFrozen can be false only because the entry's
    // address is 0.
    std::memcpy(game.host.Bytes(game.kCashSite, 12), kCashFrozen.data(), 12);
    g_addressTable[ENTRY_CASH_UPDATE_CODE].address = 0;
    game.host.MakeUnreadable(game.kRatingSite, 6);
    const CodePatchStates states = ReadCodePatchStates();
    EXPECT_FALSE(states.cashFrozen);
    EXPECT_FALSE(states.ratingFrozen);
}

// Discovery in the heartbeat's first contact ends with the toggles taken from the game.
TEST(CodePatchStates, FirstContactSetsTheCheckMarks) {
    CodePatchFixture game;
    std::memcpy(game.host.Bytes(game.kCashSite, 12), kCashFrozen.data(), 12);
    // A copy, because discovery overwrites the table. The script puts it back while the dialog is
    // up, before OnIdle returns; that is what lets the toggles be read from the right sites.
    const auto table = g_addressTable;
    CVextorTrainerApp app;
    // Discovery over this small image finds nothing; the addresses are put back after it, as
    // the scan would have found them.
    game.ui.QueueDialogScript([&table](fw::Dialog&) {
        g_addressTable = table;
        return 1;
    });
    app.OnIdle(0);
    ASSERT_TRUE(g_game.IsInitialised());
    g_addressTable = table;
    EXPECT_EQ(app.m_bFreezeCash, 1);
    EXPECT_EQ(app.m_bFreezeParkRating, 0);
}

// Below 700 the freeze is flipped, not simply switched on: 699 takes the toggle from 0 to 1, but
// 650 with the freeze already on takes it from 1 to 0. At 700 and above it keeps its state.
TEST(WinCurrentScenario, FlipsTheRatingFreezeOnlyBelow700) {
    struct Case {
        std::uint16_t rating;
        std::int32_t freezeBefore;
        std::int32_t freezeAfter;
    };
    const Case cases[] = {{699, 0, 1}, {700, 0, 0}, {0, 0, 1}, {650, 1, 0}, {900, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rating);
        CodePatchFixture game;
        game.SetValue(kRating, 2, c.rating);
        game.SetValue(kDeadline, 2, 0x1234);
        // The code has to agree with the toggle at the start. For the 650 case nothing was saved,
        // so the store that comes back is the one built from the rating's address.
        if (c.freezeBefore) {
            std::memcpy(game.host.Bytes(game.kRatingSite, 6), kNops.data(), 6);
        }
        std::int32_t toggle = c.freezeBefore;
        RatingStoreBytes saved;

        WinCurrentScenarioCommand(toggle, saved);

        EXPECT_EQ(toggle, c.freezeAfter);
        EXPECT_EQ(game.Code(game.kRatingSite, 6),
                  c.freezeAfter ? kNops : game.V(game.kRatingStore));
        EXPECT_EQ(game.Value(kObjective, 2), 0x0806u);
        EXPECT_EQ(game.Value(kDeadline, 2), 0u);
        // At a rating below 700 the freeze command runs as well, yet the scenario's text is the
        // one left showing.
        EXPECT_EQ(game.MessageText(), "Winning Scenario");
        EXPECT_TRUE(game.ui.Boxes().empty());
    }
}

TEST(WinCurrentScenario, FailuresStopWithoutTheMessage) {
    {
        CodePatchFixture game;
        game.host.RemoveWindow();
        std::int32_t toggle = 0;
        RatingStoreBytes saved;
        WinCurrentScenarioCommand(toggle, saved);
        EXPECT_EQ(game.BoxesCaptioned("Warning"), 1);
        EXPECT_EQ(toggle, 0);
    }
    {
        CodePatchFixture game;
        // A rating of 800 leaves the freeze alone, so the objective is write 1 and the deadline
        // write 2. The objective stays written when the deadline fails; nothing is rolled back.
        game.SetValue(kRating, 2, 800);
        game.host.FailWriteNumber(2);  // the deadline
        std::int32_t toggle = 0;
        RatingStoreBytes saved;
        WinCurrentScenarioCommand(toggle, saved);
        EXPECT_EQ(game.BoxesCaptioned("Error"), 1);
        EXPECT_EQ(game.Value(kObjective, 2), 0x0806u);
        EXPECT_EQ(game.MessagesStarted(), 0);
    }
}

TEST(EnableAllScenarios, PatchesTheLockOnce) {
    CodePatchFixture game;
    EnableAllScenariosCommand();
    EXPECT_EQ(game.Code(game.kScenarioSite, 5),
              (std::vector<std::uint8_t>{0x90, 0x90, 0x33, 0xC9, 0x89}));
    // The patch is two separate writes, five bytes at the site and one at site + 0x10. The 11
    // bytes between them must keep the fixture's 0xCC filler: 5 + 11 = 16 = 0x10.
    EXPECT_EQ(game.Code(game.kScenarioSite + 5, 11), std::vector<std::uint8_t>(11, 0xCC));
    EXPECT_EQ(game.Code(game.kScenarioSite + 0x10, 1), std::vector<std::uint8_t>{0x22});
    EXPECT_EQ(game.MessageText(), "All Scenarios Enabled");
}

TEST(EnableAllScenarios, AFailureStopsAtThatWrite) {
    for (const PatchFailure& failure : kFailures) {
        SCOPED_TRACE(failure.name);
        CodePatchFixture game;
        failure.arrange(game, ENTRY_SCENARIO_LOCK_CODE);
        EnableAllScenariosCommand();
        EXPECT_EQ(game.BoxesCaptioned(failure.box), 1);
        EXPECT_EQ(game.ui.Boxes().size(), 1u);
        // Only the first write is refused, so a second one would succeed if it were tried. The
        // filler still at + 0x10 shows that the command stopped.
        EXPECT_EQ(game.Code(game.kScenarioSite + 0x10, 1), std::vector<std::uint8_t>{0xCC});
        EXPECT_EQ(game.MessagesStarted(), 0);
    }
}

TEST(ParkMenuPatches, CheckMarksFollowTheCommands) {
    CodePatchFixture game;
    CVextorTrainerApp app;
    for (int id : {ID_FREEZE_CASH, ID_FREEZE_PARK_RATING}) {
        ASSERT_TRUE(app.DispatchCommand(id));
        fw::CommandUI ui(id);
        app.UpdateCommandUI(ui);
        EXPECT_EQ(ui.Check(), true) << id;
        // Enabled() is empty if no handler set it, and value_or(false) makes that case fail too.
        EXPECT_TRUE(ui.Enabled().value_or(false)) << id;
    }
    EXPECT_EQ(game.Code(game.kCashSite, 12), kCashFrozen);
    EXPECT_EQ(game.Code(game.kRatingSite, 6), kNops);
    app.DispatchCommand(ID_FREEZE_PARK_RATING);
    EXPECT_EQ(game.Code(game.kRatingSite, 6), game.V(game.kRatingStore));
    EXPECT_EQ(app.m_bFreezeParkRating, 0);
}

}  // namespace
}  // namespace vextor
