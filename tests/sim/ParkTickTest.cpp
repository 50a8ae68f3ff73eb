// Ticks move the park on and honour the trainer's code patches, read from the game's own code.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "SimFixture.h"
#include "sim/Random.h"

namespace vextor::sim {
namespace {

using testing::Elements;
using testing::IsGuest;
using testing::LoadedGame;

// Attaches a ParkModel to a generated park in host memory, changes bytes as a trainer would, runs
// ticks, and checks the outcome in park memory and in the model's Snapshot. The Ticking fixture
// gives each test a fresh game and a model seeded with 7, while tests that compare runs or need
// another image build their own. Code patches go to addresses looked up with Entry, and data
// changes go to offsets within the park block. No test notifies the model of a change; it has to
// notice by reading memory on a later tick or snapshot.
const std::vector<std::uint8_t> kCashFrozen = {0xB8, 0x80, 0xF0, 0xFA, 0x02, 0x90,
                                               0x90, 0x90, 0x90, 0x90, 0x90, 0x90};
// As long as kCashFrozen, so writing it to the same site replaces every byte the freeze put there.
const std::vector<std::uint8_t> kCashRestored = {0x35, 0x5A, 0x3C, 0x7E, 0x19, 0xC1,
                                                 0xC0, 0x0D, 0x2B, 0xC3, 0x70, 0x51};

class Ticking : public ::testing::Test {
protected:
    explicit Ticking(ImageOptions options = {})
        : game(options), memory(game.host), model(memory, options.edition, 7) {}
    void Run(int ticks) {
        for (int i = 0; i < ticks; ++i) {
            model.Tick();
        }
    }
    std::int32_t Cash() { return static_cast<std::int32_t>(game.Park32(0x198834)); }
    // Counts by walking all 5000 records instead of reading the stored total, so tests can check
    // that total and the snapshot against it.
    int Guests() {
        int guests = 0;
        for (int k = 0; k < 5000; ++k) {
            guests += IsGuest(game.Park(testing::kPersons + 0x100 * k, 0x100)) ? 1 : 0;
        }
        return guests;
    }
    // Takes a plain function pointer, so only lambdas without captures can be passed. Empty
    // records and staff are left untouched.
    void ForEachGuest(void (*change)(std::uint8_t*)) {
        for (int k = 0; k < 5000; ++k) {
            std::uint8_t* p = game.Park(testing::kPersons + 0x100 * k, 0x100);
            if (IsGuest(p)) {
                change(p);
            }
        }
    }
    // Litter and vomit on the ground plus what the bins have taken in.
    long LitterSeen() {
        // A bin's byte 7 counts down from 0xFF, so one at 0xF0 adds 15. Litter that moves from the
        // ground into a bin therefore does not look as if it had vanished.
        long seen = game.Park16(0x199CB0) + game.Park16(0x199CB2);
        for (const auto& e : Elements(game)) {
            if (e.bytes[0] >= 4 && e.bytes[0] <= 7 && e.bytes[5] == 3) {
                seen += 0xFF - e.bytes[7];
            }
        }
        return seen;
    }

    // The order of these three is fixed: members are constructed as declared, and memory is built
    // on game.host, then model on memory.
    LoadedGame game;
    HostMemory memory;
    ParkModel model;
};

TEST_F(Ticking, FrozenCashCodeHoldsFiftyMillionUntilRestored) {
    const std::uint32_t site = game.Entry(ENTRY_CASH_UPDATE_CODE);
    game.WriteAbs(site, kCashFrozen);
    for (int i = 0; i < 300; ++i) {
        model.Tick();
        // Checked after every tick, not just at the end, so that even a brief departure from the
        // frozen amount fails.
        ASSERT_EQ(Cash(), 50'000'000) << "tick " << i;
    }
    EXPECT_TRUE(model.Snapshot().codeCashFrozen);
    game.WriteAbs(site, kCashRestored);
    Run(300);
    EXPECT_NE(Cash(), 50'000'000);
    EXPECT_FALSE(model.Snapshot().codeCashFrozen);
    EXPECT_FALSE(model.Snapshot().cheatMarked);  // the game's own code made that money
}

TEST_F(Ticking, CashMovesWithIncomeAndMoneyFromOutsideIsMarked) {
    const std::int32_t before = Cash();
    Run(300);
    EXPECT_NE(Cash(), before);
    EXPECT_FALSE(model.Snapshot().cheatMarked);
    // Written straight into the cash field, past the game's own code, which is what the next tick
    // has to notice.
    game.SetPark32(0x198834, 99'999'990);
    Run(1);
    EXPECT_TRUE(model.Snapshot().cheatMarked);
    EXPECT_EQ(*game.Park(0x19883D) & 1, 1);
    *game.Park(0x19883D) = 0;  // Fix Park
    // The outside money is not taken back, so these ticks show that clearing the flag is enough
    // and the same money does not set it again.
    Run(20);
    EXPECT_FALSE(model.Snapshot().cheatMarked);
}

TEST_F(Ticking, RatingIsStoredByTheGamesInstructionOnly) {
    const std::uint32_t site = game.Entry(ENTRY_RATING_STORE_CODE);
    // Copies the six bytes before they are overwritten; the later restore needs them, and the
    // iterators would otherwise read the patched code.
    const std::vector<std::uint8_t> own(game.Abs(site), game.Abs(site) + 6);
    game.SetPark16(0x199108, 999);
    game.WriteAbs(site, std::vector<std::uint8_t>(6, 0x90));
    Run(400);
    EXPECT_EQ(game.Park16(0x199108), 999);
    EXPECT_TRUE(model.Snapshot().codeRatingFrozen);
    game.WriteAbs(site, own);
    Run(40);
    EXPECT_NE(game.Park16(0x199108), 999);
    // Together with the check above this means the rating has dropped below 999, and not merely
    // changed.
    EXPECT_LE(game.Park16(0x199108), 999);
}

TEST_F(Ticking, NoLitterOrVomitWhileTheLitterJumpIsNeverTaken) {
    *game.Abs(game.Entry(ENTRY_LITTER_JUMP)) = 0xEB;
    ForEachGuest([](std::uint8_t* p) { p[0x3C] = p[0x3D] = 0xFF; });  // sick enough to vomit
    long seen = LitterSeen();
    for (int round = 0; round < 10; ++round) {
        Run(40);
        const long now = LitterSeen();
        // The total may fall but must not rise. Moving the baseline each round also catches litter
        // that appears after an earlier drop.
        ASSERT_LE(now, seen) << "round " << round;
        seen = now;
    }
    EXPECT_TRUE(model.Snapshot().codeNoLitter);
    *game.Abs(game.Entry(ENTRY_LITTER_JUMP)) = 0x74;
    // The guests are made sick again because the 400 ticks before may have changed these bytes,
    // and the second half needs vomit to appear.
    ForEachGuest([](std::uint8_t* p) { p[0x3C] = p[0x3D] = 0xFF; });
    const int vomitBefore = game.Park16(0x199CB2);
    Run(400);
    EXPECT_GT(LitterSeen(), seen);
    EXPECT_GT(game.Park16(0x199CB2), vomitBefore);
}

struct ReliabilityCase {
    const char* name;
    bool patchFirst, patchSecond, breakdowns;
};

// Ticking already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class Breakdowns : public Ticking, public ::testing::WithParamInterface<ReliabilityCase> {};

TEST_P(Breakdowns, StopOnlyWithBothCodeStretchesPatched) {
    const ReliabilityCase& c = GetParam();
    if (c.patchFirst) {
        game.WriteAbs(game.Entry(ENTRY_BREAKDOWN_CODE), std::vector<std::uint8_t>(8, 0x90));
    }
    if (c.patchSecond) {
        // Two separate writes: bytes 0 to 8 and bytes 16 to 17 of the site. The seven bytes
        // between them keep their contents.
        const std::uint32_t site = game.Entry(ENTRY_RELIABILITY_CODE);
        game.WriteAbs(site, std::vector<std::uint8_t>(9, 0x90));
        game.WriteAbs(site + 16, {0x00, 0x64});
    }
    for (int slot = 0; slot < 255; ++slot) {
        std::uint8_t* ride = game.Park(testing::kRides + testing::kRideStride * slot, 0x260);
        ride[0x02] &= 0x7F;  // running: the lifecycle's broken-down flag clear
        ride[0x147] = 10;    // worn out
    }
    int newBreakdowns = 0;
    for (int i = 0; i < 300; ++i) {
        Run(10);
        for (int slot = 0; slot < 255; ++slot) {
            std::uint8_t* ride = game.Park(testing::kRides + testing::kRideStride * slot, 0x260);
            // The flag is cleared as soon as it is counted, so a ride that breaks down again in a
            // later round counts again, and one breakdown is not counted in every round.
            if (ride[0] != 0xFF && (ride[0x02] & 0x80) != 0) {
                ++newBreakdowns;
                ride[0x02] &= 0x7F;
            }
        }
    }
    // Works in both directions: the patched case must see no breakdown at all, and each other case
    // must see at least one in 3000 ticks.
    EXPECT_EQ(newBreakdowns > 0, c.breakdowns);
    EXPECT_EQ(model.Snapshot().codeRidesReliable, !c.breakdowns);
    if (!c.breakdowns) {
        EXPECT_EQ(game.Park(testing::kRides)[0x147], 100);  // slot 0 keeps full reliability
    }
}

// All four combinations of the two patches, of which only the last stops breakdowns. The names
// become part of the test names, where GoogleTest allows no spaces or hyphens.
INSTANTIATE_TEST_SUITE_P(Patches, Breakdowns,
                         ::testing::Values(ReliabilityCase{"none", false, false, true},
                                           ReliabilityCase{"firstOnly", true, false, true},
                                           ReliabilityCase{"secondOnly", false, true, true},
                                           ReliabilityCase{"both", true, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A power surge (a very fast lift hill) makes coasters break down even when well kept.
TEST(PowerSurge, FastLiftHillsBreakCoastersDown) {
    // Indexed by surge: 0 is the run at normal lift speed, 1 the fast one. Both use the same seed
    // and the same default image.
    int breakdowns[2] = {0, 0};
    for (int surge = 0; surge < 2; ++surge) {
        LoadedGame game;
        HostMemory memory(game.host);
        ParkModel model(memory, Edition::UK, 11);
        *game.Abs(game.Entry(ENTRY_LIFT_SPEED_CODE) + 2) = surge == 1 ? 0x1F : 2;
        for (int round = 0; round < 300; ++round) {
            for (int slot = 0; slot < 255; ++slot) {
                std::uint8_t* ride =
                    game.Park(testing::kRides + testing::kRideStride * slot, 0x260);
                if (ride[0] == 0xFF) {
                    continue;
                }
                // Round 0 is skipped because no tick has run yet, so any flag found there came
                // with the image.
                breakdowns[surge] += (ride[0x02] & 0x80) != 0 && round > 0 ? 1 : 0;
                ride[0x02] &= 0x7F;
                // Reliability is put back to 100 every round, so wear cannot explain the extra
                // breakdowns.
                ride[0x147] = 100;
            }
            for (int i = 0; i < 10; ++i) {
                model.Tick();
            }
        }
        EXPECT_EQ(model.Snapshot().disasterPowerSurge, surge == 1);
    }
    // Ordinary breakdowns can occur in both runs, hence a margin: with 2 in the normal run, the
    // fast one needs at least 6.
    EXPECT_GT(breakdowns[1], breakdowns[0] + 3);
}

TEST_F(Ticking, TimeRollsTheMonthUnlessHeldAtZero) {
    const std::uint16_t date = game.Park16(0);
    // Starting from the beginning of a month makes 350 ticks cross exactly one month end.
    game.SetPark16(2, 0);
    Run(350);
    EXPECT_EQ(game.Park16(0), date + 1);
    const std::uint16_t held = game.Park16(0);
    for (int second = 0; second < 120; ++second) {
        game.SetPark32(2, 0);  // Freeze Time, once a second
        Run(ParkModel::kTicksPerSecond);
    }
    EXPECT_EQ(game.Park16(0), held);
    const ParkSnapshot s = model.Snapshot();
    // The date counts months from zero with eight to a year, so 13 reads as year 13 / 8 + 1 = 2
    // and month 13 % 8 = 5.
    EXPECT_EQ(s.year, held / 8 + 1);
    EXPECT_EQ(s.month, held % 8);
}

TEST_F(Ticking, WeatherChangesOverTimeButNotWhileHeld) {
    std::set<int> kinds;
    for (int i = 0; i < 60; ++i) {
        Run(100);
        // Packs two bytes into one number so that a change in either gives a new entry: 1 and 2
        // become 258.
        kinds.insert(game.Park(0x1F432E)[0] * 256 + game.Park(0x1F4330)[0]);
    }
    EXPECT_GT(kinds.size(), 1u);
    const std::vector<std::uint8_t> held(game.Park(0x1F432E), game.Park(0x1F432E) + 10);
    for (int i = 0; i < 30; ++i) {
        // Copies the first byte of each pair over the second, five pairs in ten bytes. Only the
        // first bytes are compared afterwards, since this loop rewrites the others.
        for (int pair = 0; pair < 5; ++pair) {
            game.Park(0x1F432F + 2 * pair)[0] = game.Park(0x1F432E + 2 * pair)[0];
        }
        game.WriteAbs(0xAAA88C, {0x7F, 0xF9, 0x69, 0x00});
        Run(200);  // Freeze Weather repeats every 20 s
        for (int pair = 0; pair < 5; ++pair) {
            ASSERT_EQ(game.Park(0x1F432E + 2 * pair)[0], held[2 * pair]) << "round " << i;
        }
    }
}

TEST_F(Ticking, TramsBringGuestsAndGuestsGoHomeWhenTold) {
    *game.Park(0x19883C) = 1;
    const int before = Guests();
    *game.Park(0x199545) = 0xFF;  // Huge Tram
    Run(100);
    EXPECT_GE(Guests(), before + 50);
    // The stored count must follow the arrivals, not just the person table.
    EXPECT_EQ(game.Park16(0x198C9C), Guests());

    *game.Park(0x19883C) = 0;  // closed: nobody new comes in
    // Tells every guest now in the park to leave; with the park closed, nobody replaces them.
    ForEachGuest([](std::uint8_t* p) { p[0xC8] = 1; });
    Run(300);
    EXPECT_LT(Guests(), 5);
    EXPECT_EQ(model.Snapshot().guests, Guests());
}

// Covers only 0x41 to 0x4D, which is narrower than the model's IsFlower: that one accepts 0xCA as
// well.
bool IsFlowerElement(const std::uint8_t* e) {
    return (e[0] & 0x3C) == 0x0C && e[4] >= 0x41 && e[4] <= 0x4D;
}

TEST_F(Ticking, NeedsDriftGrassGrowsAndFlowersDry) {
    ForEachGuest([](std::uint8_t* p) { p[0x3E] = 200; });
    for (const auto& e : Elements(game)) {
        if (e.bytes[0] == 0) {
            // Changes go through the element's offset into park memory, where the model will read
            // them.
            game.Park(e.offset + 6)[0] = 0;  // Mow Grass
        }
        if (IsFlowerElement(e.bytes)) {
            game.Park(e.offset + 5)[0] = 0;  // Water Gardens
        }
    }
    Run(600);
    int hungrier = 0, grown = 0, grownUnowned = 0, dry = 0;
    for (int k = 0; k < 5000; ++k) {
        const std::uint8_t* p = game.Park(testing::kPersons + 0x100 * k, 0x100);
        hungrier += IsGuest(p) && p[0x3E] < 200 ? 1 : 0;
    }
    for (const auto& e : Elements(game)) {
        if (e.bytes[0] == 0 && e.bytes[6] > 0) {
            // The conditional picks which counter to increment: land whose byte 7 is 0x20 is
            // owned, and everything else goes to grownUnowned, which must stay at zero.
            ++(e.bytes[7] == 0x20 ? grown : grownUnowned);
        }
        dry += IsFlowerElement(e.bytes) && e.bytes[5] > 0 ? 1 : 0;
    }
    EXPECT_GT(hungrier, 50);
    EXPECT_GT(grown, 100);
    EXPECT_EQ(grownUnowned, 0);  // the map's border, the first element included, stays as it is
    EXPECT_GT(dry, 10);
}

// Handymen mow long grass as they pass; Fast Staff (full energy) makes them cover more of it.
TEST(StaffAtWork, FastHandymenMowMoreGrass) {
    int mown[2] = {0, 0};
    for (int fast = 0; fast < 2; ++fast) {
        LoadedGame game;
        HostMemory memory(game.host);
        ParkModel model(memory, Edition::UK, 5);
        for (int k = 0; k < 5000; ++k) {
            std::uint8_t* p = game.Park(testing::kPersons + 0x100 * k, 0x100);
            if (fast == 1 && testing::IsStaff(p)) {
                p[0x38] = p[0x39] = 0xFF;
            }
        }
        // Gives all owned grass the same length, so both runs start with equal work and a length
        // of 0 at the end shows that the tile was mown.
        for (const auto& e : Elements(game)) {
            if (e.bytes[0] == 0 && e.bytes[7] == 0x20) {
                game.Park(e.offset + 6)[0] = 5;
            }
        }
        for (int i = 0; i < 200; ++i) {
            model.Tick();
        }
        for (const auto& e : Elements(game)) {
            mown[fast] += e.bytes[0] == 0 && e.bytes[7] == 0x20 && e.bytes[6] == 0 ? 1 : 0;
        }
    }
    EXPECT_GT(mown[0], 0);
    // Integer arithmetic, multiplying first: 21 tiles in the normal run give 63 / 2 = 31, so the
    // fast run needs at least 32.
    EXPECT_GT(mown[1], mown[0] * 3 / 2);
}

TEST_F(Ticking, DisastersShowInTheParkAndStopWhenCleared) {
    ForEachGuest([](std::uint8_t* p) {
        p[0xF3] = 9;
        p[0xC9] = 2;
    });
    // The generated park already contains broken path items, so the riot's damage is measured
    // against this starting count.
    int broken = 0;
    for (const auto& e : Elements(game)) {
        broken += e.bytes[0] >= 4 && e.bytes[0] <= 7 && e.bytes[5] >= 8 && e.bytes[5] <= 14 ? 1 : 0;
    }
    const int happiness = model.Snapshot().averageHappiness;
    // Rioters lose their mood; guards calm some and new guests arrive happy, so the average
    // falls first and may climb back later in the run.
    int lowest = happiness;
    for (int part = 0; part < 8; ++part) {
        Run(50);
        lowest = std::min(lowest, model.Snapshot().averageHappiness);
    }
    ParkSnapshot s = model.Snapshot();
    EXPECT_TRUE(s.disasterRiot);
    // The riot goes on for 400 ticks but must be reported once, not on every tick that finds
    // rioters.
    EXPECT_EQ(std::count_if(
                  s.news.begin(), s.news.end(),
                  [](const NewsItem& n) { return n.text.find("rioting") != std::string::npos; }),
              1);
    EXPECT_LT(lowest, happiness);
    int brokenAfter = 0;
    for (const auto& e : Elements(game)) {
        brokenAfter +=
            e.bytes[0] >= 4 && e.bytes[0] <= 7 && e.bytes[5] >= 8 && e.bytes[5] <= 14 ? 1 : 0;
    }
    EXPECT_GT(brokenAfter, broken);

    // Ends the riot and sets up the other two disasters in one step. A single tick later the
    // snapshot must show the new state, with nothing left over from the riot.
    ForEachGuest([](std::uint8_t* p) {
        p[0xF3] = p[0xC9] = 0;
        p[0xCA] = 4;
        p[0x3C] = p[0x3D] = p[0x40] = 0xFF;
    });
    Run(1);
    s = model.Snapshot();
    EXPECT_FALSE(s.disasterRiot);
    EXPECT_TRUE(s.disasterCombustion);
    EXPECT_TRUE(s.disasterEpidemic);
    ForEachGuest([](std::uint8_t* p) { p[0xCA] = p[0x3C] = p[0x3D] = p[0x40] = 0; });
    Run(1);
    s = model.Snapshot();
    EXPECT_FALSE(s.disasterCombustion || s.disasterEpidemic);
}

TEST_F(Ticking, CampaignsCountDownByTheWeek) {
    // The pointer refers to live park memory, so the checks after Run see the model's changes
    // without fetching it again.
    std::uint8_t* campaigns = game.Park(0x19955A, 6);
    // The length is given explicitly because the bytes contain zeros, at which a string copy would
    // stop.
    std::memcpy(campaigns, "\x86\x00\x06\x00\x01\x00", 6);
    game.SetPark16(2, 0);
    Run(80);  // a quarter of a month
    // The high bit survives the countdown: 0x86 becomes 0x85, just as the plain 6 becomes 5.
    EXPECT_EQ(campaigns[0], 0x85);
    EXPECT_EQ(campaigns[1], 0);
    EXPECT_EQ(campaigns[2], 5);  // a renewed campaign counts down as well
    EXPECT_EQ(campaigns[4], 0);  // its last week is over
}

TEST_F(Ticking, AWonScenarioIsAnnouncedOnceAtTheMonthsEnd) {
    game.SetPark16(0x199550, 0x0806);
    game.SetPark16(0x199558, 0);
    game.SetPark16(2, 0);
    // Running past a second month end is the point: a win announced at every month end would be
    // counted twice.
    Run(700);  // two month ends
    const ParkSnapshot s = model.Snapshot();
    EXPECT_TRUE(s.scenarioWon);
    const auto won = std::count_if(s.news.begin(), s.news.end(), [](const NewsItem& n) {
        return n.text.find("objective") != std::string::npos;
    });
    EXPECT_EQ(won, 1);
}

void WriteMessage(LoadedGame& game, const std::string& text, std::uint8_t colour) {
    std::uint8_t* slot = game.Park(0x1F4338, 0x114);
    // Clears the first eight bytes after the 0x10C-byte record, so old data there cannot be taken
    // for another message.
    std::memset(slot + 0x10C, 0, 8);
    slot[0] = 8;
    slot[1] = 0;
    slot[0x8] = 5;
    slot[0xA] = 30;
    slot[0xC] = colour;
    // The cleared 127 bytes also supply the terminating zero, so the text has to be shorter than
    // that.
    std::memset(slot + 0xD, 0, 127);
    std::memcpy(slot + 0xD, text.data(), text.size());
}

TEST_F(Ticking, MessagesInTheSlotJoinTheNewsLog) {
    WriteMessage(game, "Sunny Weather", 0x97);
    Run(2);
    ParkSnapshot s = model.Snapshot();
    EXPECT_EQ(s.latestMessage.text, "Sunny Weather");
    EXPECT_EQ(s.latestMessage.colour, 0x97);
    ASSERT_FALSE(s.news.empty());
    EXPECT_EQ(s.news.front().text, "Sunny Weather");

    // Byte 0x05 is the line break code and comes out as a newline in the decoded text. The second
    // message must go in front and push the first to position 1.
    WriteMessage(game, std::string("Hi") + '\x05' + "there", 0x91);
    Run(2);
    s = model.Snapshot();
    EXPECT_EQ(s.news.front().text, "Hi\nthere");
    EXPECT_EQ(s.news.front().colour, 0x91);
    EXPECT_EQ(s.news.at(1).text, "Sunny Weather");

    std::memset(game.Park(0x1F4338, 16232), 0, 16232);  // Clear Messages
    Run(2);
    s = model.Snapshot();
    EXPECT_TRUE(s.latestMessage.text.empty());
    EXPECT_TRUE(s.news.empty());
}

TEST_F(Ticking, SameSeedAndImageGiveTheSameParkAfterManyTicks) {
    LoadedGame twin;
    HostMemory twinMemory(twin.host);
    ParkModel twinModel(twinMemory, Edition::UK, 7);
    for (int i = 0; i < 500; ++i) {
        // The two models take turns, so any random state shared between them would make the parks
        // drift apart.
        model.Tick();
        twinModel.Tick();
    }
    // Compares the whole park block, so a difference in a field no other test looks at is caught
    // too.
    EXPECT_EQ(std::memcmp(game.Park(0, 0x1F850C), twin.Park(0, 0x1F850C), 0x1F850C), 0);
}

TEST_F(Ticking, SnapshotDescribesThePark) {
    const ParkSnapshot s = model.Snapshot();
    EXPECT_EQ(s.guests, Guests());
    EXPECT_GT(s.staff, 0);
    EXPECT_TRUE(s.open);
    EXPECT_EQ(s.entryFeeTenths, game.Park16(0x198840));
    EXPECT_EQ(s.cashTenths, Cash());
    EXPECT_EQ(s.weather, "Sunny");
    ASSERT_EQ(s.mapRows.size(), 128u);
    std::string all;
    for (const auto& row : s.mapRows) {
        EXPECT_EQ(row.size(), 128u);
        all += row;
    }
    for (char c : std::string(".#T*B~ ")) {
        // Each of these map symbols has to occur somewhere in the 128 rows; the message names the
        // one that is absent.
        EXPECT_NE(all.find(c), std::string::npos) << c;
    }
    const auto coaster = std::find_if(s.rides.begin(), s.rides.end(),
                                      [](const RideSummary& r) { return r.slot == 0; });
    // Stops the test before the iterator is dereferenced if slot 0 is not in the list.
    ASSERT_NE(coaster, s.rides.end());
    EXPECT_EQ(coaster->name, "Thunder Run");
    EXPECT_EQ(coaster->kind, "ride");
    const auto stall = std::find_if(s.rides.begin(), s.rides.end(),
                                    [](const RideSummary& r) { return r.slot == 1; });
    ASSERT_NE(stall, s.rides.end());
    EXPECT_EQ(stall->name, "Ice Cream Stall 1");
    EXPECT_EQ(stall->kind, "stall");
    EXPECT_EQ(s.liftHillSpeed, 2);
    EXPECT_FALSE(s.news.empty());
}

// Whatever the trainer (or a fault) leaves in memory, the game keeps running.
TEST(TickRobustness, GarbageEverywhereNeverBreaksATick) {
    LoadedGame game;
    Random rng(42);
    // Fills every mapped region, code as well as data, so patch detection meets garbage too. The
    // fixed seed makes a failure repeatable.
    for (const auto& [base, size] : game.host.Regions()) {
        std::uint8_t* bytes = game.host.Bytes(base, size);
        for (std::size_t i = 0; i < size; ++i) {
            bytes[i] = rng.Byte();
        }
    }
    HostMemory memory(game.host);
    ParkModel model(memory, Edition::UK, 1);
    for (int i = 0; i < 200; ++i) {
        model.Tick();
        if (i % 50 == 0) {
            (void)model.Snapshot();
        }
    }
    // The opposite extreme to random bytes: every person and ride record now reads as empty, and
    // every map element carries the end-of-tile flag.
    std::memset(game.Park(0, 0x1F850C), 0xFF, 0x1F850C);
    for (int i = 0; i < 100; ++i) {
        model.Tick();
    }
    const ParkSnapshot s = model.Snapshot();
    EXPECT_EQ(s.mapRows.size(), 128u);
}

TEST(TickRobustness, AnUnmappedParkIsLeftAlone) {
    // Nothing is loaded into this host, so every read the model attempts finds no park; the
    // snapshot must come back empty instead of failing.
    MemoryProcessHost host;
    HostMemory memory(host);
    ParkModel model(memory, Edition::US, 1);
    model.Tick();
    const ParkSnapshot s = model.Snapshot();
    EXPECT_EQ(s.guests, 0);
    EXPECT_TRUE(s.rides.empty());
}

// The refresh value lies in a custom name slot in some editions; the names the park uses stay.
TEST(TickRobustness, WeatherRedrawKeepsRideNames) {
    for (Edition edition : {Edition::US, Edition::Dutch, Edition::German}) {
        ImageOptions options;
        options.edition = edition;
        options.size = ParkSize::Large;
        LoadedGame game(options);
        HostMemory memory(game.host);
        ParkModel model(memory, edition, 3);
        // Names are collected before the refresh value is written, as a damaged name would
        // otherwise be taken for the expected one.
        std::vector<std::string> names;
        for (const auto& r : model.Snapshot().rides) {
            names.push_back(r.name);
        }
        game.WriteAbs(0xAAA88C, {0x7F, 0xF9, 0x69, 0x00});
        for (int i = 0; i < 30; ++i) {
            model.Tick();
        }
        std::vector<std::string> after;
        for (const auto& r : model.Snapshot().rides) {
            after.push_back(r.name);
        }
        // Comparing whole vectors also fails if a ride disappears or the order changes.
        EXPECT_EQ(names, after) << static_cast<int>(edition);
    }
}

}  // namespace
}  // namespace vextor::sim
