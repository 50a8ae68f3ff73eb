// What the park model makes of the trainer's park-state writes, as its live view shows them.
#include <gtest/gtest.h>

#include "TickingPark.h"
#include "app/VextorTrainerApp.h"
#include "app/resources/CommandIds.h"

namespace vextor {
namespace {

using testing::TickingPark;

TEST(ParkModelEffects, OpenCloseParkShowsAndStopsArrivals) {
    TickingPark park;
    CVextorTrainerApp app;
    // The first run makes contact and lets discovery find the park before any command is sent.
    park.Run(app, 1);
    ASSERT_TRUE(park.model->Snapshot().open);

    app.DispatchCommand(ID_OPEN_CLOSE_PARK);
    // The snapshot shows the closed state without another run, whereas the message below needs a
    // tick to appear.
    EXPECT_FALSE(park.model->Snapshot().open);
    park.Run(app, 1);  // the game shows a new message on its next tick
    EXPECT_EQ(park.model->Snapshot().latestMessage.text, "Park Now Closed");
    // Guests may still leave a closed park, so the count is only required not to grow.
    const int guests = park.model->Snapshot().guests;
    park.Run(app, 30);
    EXPECT_LE(park.model->Snapshot().guests, guests);  // nobody comes in

    app.DispatchCommand(ID_OPEN_CLOSE_PARK);
    EXPECT_TRUE(park.model->Snapshot().open);
    park.Run(app, 1);
    EXPECT_EQ(park.model->Snapshot().latestMessage.text, "Park Now Open");
}

TEST(ParkModelEffects, DateResetShowsMarchFirstAndNewRides) {
    TickingPark park;
    CVextorTrainerApp app;
    park.Run(app, 1);
    const sim::ParkSnapshot before = park.model->Snapshot();
    ASSERT_FALSE(before.rides.empty());
    // The model must start later than March of year 1, or the reset would have nothing to change.
    // Months count from March as 0.
    ASSERT_TRUE(before.year > 1 || before.month > 0);

    app.DispatchCommand(ID_SET_DATE_MARCH_1ST);

    const sim::ParkSnapshot after = park.model->Snapshot();
    EXPECT_EQ(after.year, 1);
    EXPECT_EQ(after.month, 0);  // March
    // Ride ages drop to 0 because the build dates are reset along with the current date. The
    // earlier ASSERT that rides exist keeps this loop from passing emptily.
    for (const sim::RideSummary& ride : after.rides) {
        EXPECT_EQ(ride.ageMonths, 0) << ride.name;
    }
    park.Run(app, 1);
    EXPECT_EQ(park.model->Snapshot().latestMessage.text, "Date Reset");
}

TEST(ParkModelEffects, WeatherSetShowsAtOnce) {
    const std::pair<int, const char*> sets[] = {
        {ID_WEATHER_STORMY, "Thunderstorm"},
        {ID_WEATHER_SUNNY, "Sunny"},
    };
    // Both settings run on one park, so the sunny step has to replace the storm set just before
    // it.
    TickingPark park;
    CVextorTrainerApp app;
    park.Run(app, 1);
    for (const auto& [id, shown] : sets) {
        app.DispatchCommand(id);
        park.Run(app, 1);
        EXPECT_EQ(park.model->Snapshot().weather, shown);
    }
}

}  // namespace
}  // namespace vextor
