// The simulated game's rides: records as the saved-park format has them, the generated park's
// mix, and how the rides move on.
#include <gtest/gtest.h>

#include <set>

#include "SimFixture.h"
#include "sim/ParkBuilder.h"

namespace vextor::sim {
namespace {

using testing::LoadedGame;

constexpr std::uint32_t kRides = 0x1A38A0;
constexpr std::uint32_t kStride = 0x260;

std::uint8_t* Ride(LoadedGame& game, int slot) {
    return game.Park(kRides + kStride * slot, kStride);
}

TEST(GeneratedRides, EveryClassFreeSlotsACustomNameAndTheFormatsFields) {
    for (ParkSize size : {ParkSize::Small, ParkSize::Large}) {
        ImageOptions options;
        options.size = size;
        LoadedGame game(options);
        std::set<std::string> kinds;
        int free = 0, custom = 0, broken = 0;
        bool freeBeforeRide = false;
        for (int slot = 0; slot < 255; ++slot) {
            const std::uint8_t* r = Ride(game, slot);
            if (r[0] == 0xFF) {
                ++free;
                continue;
            }
            freeBeforeRide |= free > 0;
            EXPECT_LT(r[0], 85) << slot;
            custom += r[0x22] != 1;
            const std::uint16_t lifecycle = static_cast<std::uint16_t>(r[0x02] | r[0x03] << 8);
            EXPECT_NE(lifecycle & 0x0002, 0) << slot;  // tested
            const bool down = (lifecycle & 0x0080) != 0;
            broken += down;
            EXPECT_EQ(r[0x143] == 0xFF, !down) << slot;  // a breakdown has its reason
            EXPECT_LE(game.Park16(kRides + kStride * slot + 0x130), game.Park16(0));
            EXPECT_LE(r[0x147], 100);
        }
        HostMemory memory(game.host);
        for (const RideSummary& r : ParkModel(memory, Edition::UK, 1).Snapshot().rides) {
            kinds.insert(r.kind);
            EXPECT_FALSE(r.status.empty());
        }
        EXPECT_EQ(kinds, (std::set<std::string>{"ride", "shop", "stall", "bathroom"}));
        EXPECT_GT(free, 0);
        EXPECT_TRUE(freeBeforeRide);
        EXPECT_GT(custom, 0);
        EXPECT_GT(broken, 0);
    }
}

TEST(GeneratedRides, SeedsOfTheUnknownTypeStepHoldOneSlotOfAnUnknownType) {
    for (std::uint32_t seed : {1u, 96u, kUnknownTypeSeedStep, 2 * kUnknownTypeSeedStep}) {
        ImageOptions options;
        options.seed = seed;
        LoadedGame game(options);
        int unknown = 0;
        for (int slot = 0; slot < 255; ++slot) {
            if (Ride(game, slot)[0] != 0xFF && Ride(game, slot)[0] >= 85) {
                ++unknown;
                EXPECT_EQ(Ride(game, slot)[0], kUnknownRideType);
                EXPECT_GE(slot, kUnknownTypeSlot);
            }
        }
        EXPECT_EQ(unknown, seed % kUnknownTypeSeedStep == 0 ? 1 : 0) << seed;
    }
}

// A ride as a saved park holds it: customers per hour where the old view looked for a breakdown,
// the breakdown in the lifecycle flags, the age from the build date.
TEST(SavedParkRides, StatusBreakdownAndAgeComeFromTheFormatsFields) {
    LoadedGame game;
    HostMemory memory(game.host);
    ParkModel model(memory, Edition::UK, 1);
    std::uint8_t* r = Ride(game, 0);
    game.SetPark16(0, 100);
    game.SetPark16(kRides + 0x130, 100 - 19);
    game.SetPark16(kRides + 0xD4, 57);  // customers per hour
    r[0x02] = 0x02;                     // tested, running
    r[0x21] = 1;
    EXPECT_EQ(model.Snapshot().rides.front().status, "Open");
    EXPECT_EQ(model.Snapshot().rides.front().ageMonths, 19);
    r[0x21] = 2;
    EXPECT_EQ(model.Snapshot().rides.front().status, "Testing");
    r[0x02] = 0x82;
    r[0x143] = 3;
    EXPECT_TRUE(model.Snapshot().rides.front().brokenDown);
}

class RidesTicking : public ::testing::Test {
protected:
    RidesTicking() : model(memory, Edition::UK, 5) {}
    void Run(int ticks) {
        for (int i = 0; i < ticks; ++i) {
            model.Tick();
        }
    }
    LoadedGame game;
    HostMemory memory{game.host};
    ParkModel model;
};

TEST_F(RidesTicking, RatingsDriftSlowlyAndTheLiftHillDrivesCoasters) {
    // Slot 0 is an open coaster of the small park.
    ASSERT_EQ(Ride(game, 0)[0x21], 1);
    const int before = game.Park16(kRides + 0xF0);
    int changes = 0, last = before;
    for (int second = 0; second < 20; ++second) {
        Run(10);
        const int now = game.Park16(kRides + 0xF0);
        EXPECT_LE(std::abs(now - last), 6) << second;  // slowly
        changes += now != last;
        last = now;
    }
    EXPECT_GT(changes, 3);
    // A fast lift hill makes the coaster more intense.
    const int intensity = game.Park16(kRides + 0xF2);
    *game.Abs(game.Entry(ENTRY_LIFT_SPEED_CODE) + 2) = 12;
    Run(400);
    EXPECT_GT(game.Park16(kRides + 0xF2), intensity + 100);
    // A rating above what the game gives (the trainer's) is left as it stands.
    game.SetPark16(kRides + 0xF0, 2500);
    Run(100);
    EXPECT_EQ(game.Park16(kRides + 0xF0), 2500);
}

TEST_F(RidesTicking, TheViewShowsTheRidesFieldsAndTheResearchCounts) {
    const ParkSnapshot before = model.Snapshot();
    ASSERT_FALSE(before.rides.empty());
    const RideSummary& coaster = before.rides.front();
    EXPECT_EQ(coaster.slot, 0);
    EXPECT_EQ(coaster.name, "Thunder Run");
    EXPECT_EQ(coaster.mode, "Continuous Circuit Mode");
    EXPECT_EQ(coaster.trains, Ride(game, 0)[0x78]);
    EXPECT_EQ(coaster.status, "Open");
    // The trainer's All Rides and Attractions bytes: every ride type and vehicle but the
    // reserved ones.
    std::memset(game.Park(0x19885C, 11), 0xFF, 11);
    game.Park(0x19885C)[8] = 0xEE;
    game.Park(0x19885C)[10] = 0x1F;
    std::memset(game.Park(0x19887C, 12), 0xFF, 12);
    game.Park(0x19887C)[9] = 0xFB;
    game.Park(0x19887C)[11] = 0x01;
    const ParkSnapshot after = model.Snapshot();
    EXPECT_EQ(after.rideTypesAvailable, 83);
    EXPECT_EQ(after.vehiclesAvailable, 88);
    // A broken-down ride says so, whatever its status byte.
    Ride(game, 0)[0x02] |= 0x80;
    EXPECT_EQ(model.Snapshot().rides.front().status, "Broken down");
}

}  // namespace
}  // namespace vextor::sim
