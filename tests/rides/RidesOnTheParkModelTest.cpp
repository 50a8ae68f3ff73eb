// The Rides menu against the ticking park model: frozen ratings hold while the game drifts
// them, reliable rides stop breaking down, open/close and renewing show in the game.
#include <gtest/gtest.h>

#include "app/VextorTrainerApp.h"
#include "app/resources/CommandIds.h"
#include "park/TickingPark.h"
#include "rides/RideOptionsDlg.h"

namespace vextor {
namespace {

using testing::TickingPark;

// Runs the app beside a park model that changes its own memory, so the ride commands are judged by
// what the game does afterwards. Each test first runs both together, then dispatches a command and
// lets time pass where the effect needs it. Results are read from raw park memory or from the
// model's snapshot.
constexpr std::uint32_t kRides = 0x1A38A0;
constexpr std::uint32_t kStride = 0x260;

// Reads a little-endian value relative to the park base: 1234 is 0x04D2, stored as D2 04.
std::uint16_t Get16(TickingPark& park, std::uint32_t offset) {
    const std::uint8_t* p = park.fixture.host.Bytes(park.base + offset, 2);
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

TEST(RidesWithTheGame, AFrozenRatingIsPutBackWithinASecondOfTheGamesDrift) {
    TickingPark park;
    CVextorTrainerApp app;
    park.Run(app, 1);
    park.fixture.ui.QueueDialogScript([](fw::Dialog& d) {
        d.UserEditedText(IDC_RIDE_LIST, "thu");  // Thunder Run, slot 0
        d.UserClicked(IDC_FREEZE_EXCITEMENT);
        d.UserScrolled(IDC_EXCITEMENT, 1234);
        d.UserClicked(fw::kIdOk);
        return fw::kIdOk;
    });
    app.DispatchCommand(ID_MODIFY_RIDE_OPTIONS);
    ASSERT_EQ(Get16(park, kRides + 0xF0), 1234);
    int drifted = 0, longest = 0, run = 0;
    for (int tick = 0; tick < 300; ++tick) {
        // The order matters: the clock moves, the game drifts the value, then the app gets its
        // idle call. The read afterwards counts only drift that the app has left standing.
        park.clock.now += testing::kTickMs;
        park.model->Tick();
        app.OnIdle(0);
        const bool off = Get16(park, kRides + 0xF0) != 1234;
        drifted += off;
        run = off ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    // Without this check the test would also pass if the model had never touched the rating.
    EXPECT_GT(drifted, 0);   // the game did move it
    EXPECT_LE(longest, 11);  // and it never stayed moved for more than about a second
    EXPECT_TRUE(park.fixture.ui.Boxes().empty());
}

TEST(RidesWithTheGame, ReliableRidesStopBreakingDown) {
    TickingPark park;
    CVextorTrainerApp app;
    park.Run(app, 1);
    auto breakdowns = [&](int seconds) {
        int n = 0;
        for (int s = 0; s < seconds; ++s) {
            park.Run(app, 1);
            for (int slot = 0; slot < 255; ++slot) {
                // Points into the game's memory, so the writes below change the park itself.
                std::uint8_t* ride =
                    park.fixture.host.Bytes(park.base + kRides + kStride * slot, kStride);
                if (ride[0] != 0xFF && (ride[0x02] & 0x80) != 0) {
                    ++n;
                    // Clearing bit 0x80 counts a breakdown once and lets the same ride break down
                    // again.
                    ride[0x02] &= 0x7F;  // the mechanic was quick
                }
                // The cap is applied in both runs, so the second count is not zero merely because
                // this byte stays high.
                ride[0x147] = std::min<std::uint8_t>(ride[0x147], 20);  // worn rides
            }
        }
        return n;
    };
    EXPECT_GT(breakdowns(60), 0);
    app.DispatchCommand(ID_RIDES_RELIABLE);
    EXPECT_EQ(breakdowns(60), 0);
}

TEST(RidesWithTheGame, OpenCloseRidesAndRenewingShowInTheGame) {
    TickingPark park;
    CVextorTrainerApp app;
    park.Run(app, 1);
    app.DispatchCommand(ID_OPEN_CLOSE_RIDES);  // the warning is answered OK
    park.Run(app, 1);
    for (const sim::RideSummary& r : park.model->Snapshot().rides) {
        if (r.kind == "ride") {
            // A ride may break down during the second just run, so that status also counts as
            // opened.
            EXPECT_TRUE(r.status == "Open" || r.status == "Broken down") << r.name;
        }
    }
    app.DispatchCommand(ID_OPEN_CLOSE_RIDES);
    park.Run(app, 1);
    for (const sim::RideSummary& r : park.model->Snapshot().rides) {
        if (r.kind == "ride") {
            EXPECT_NE(r.status, "Open") << r.name;
        }
    }
    app.DispatchCommand(ID_RIDES_NEW);
    // The snapshot is taken without running the park again, so no game time can add to the ages.
    for (const sim::RideSummary& r : park.model->Snapshot().rides) {
        EXPECT_EQ(r.ageMonths, 0) << r.name;
    }
}

}  // namespace
}  // namespace vextor
