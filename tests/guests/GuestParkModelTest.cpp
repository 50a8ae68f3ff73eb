// What the park model makes of the guest commands, as its live view shows them, and the
// persons its generated park holds.
#include <gtest/gtest.h>

#include <set>

#include "app/VextorTrainerApp.h"
#include "app/resources/CommandIds.h"
#include "guests/GuestLayout.h"
#include "park/TickingPark.h"

namespace vextor {
namespace {

using testing::TickingPark;
namespace layout = guest_layout;

// Sends commands through the trainer app to a simulated park and reads the outcome from the
// model's snapshots; this first test instead sorts the generated person table by type and role.
// The command tests run the park once before they dispatch anything. A snapshot taken straight
// after a command shows its direct effect, and one taken after a further Run shows how the
// simulation reacts to it.
TEST(GuestParkModel, GeneratedParkHoldsEveryKindOfRecord) {
    TickingPark park;
    std::set<int> neitherRoles, staffRoles;
    int guests = 0, free = 0, otherKinds = 0;
    for (int k = 0; k < layout::kPersonCount; ++k) {
        const std::uint32_t record = layout::PersonRecord(k);
        const std::uint8_t type = park.Byte(record + layout::kRecordType);
        const std::uint8_t role = park.Byte(record + layout::kRole);
        // Type is tested before role, because the role only sorts records of type 1.
        if (type == 0xFF) {
            ++free;
        } else if (type != 1) {
            ++otherKinds;
        } else if (role == 0 || (role >= 16 && role != 20)) {
            ++guests;
        } else if (role >= 1 && role <= 11) {
            staffRoles.insert(role);
        } else {
            neitherRoles.insert(role);
        }
    }
    EXPECT_GT(guests, 100);
    EXPECT_GE(staffRoles.size(), 3u);
    // The branches above leave just these five roles over, so equality demands that the park holds
    // every one of them.
    EXPECT_EQ(neitherRoles, (std::set<int>{12, 13, 14, 15, 20}));
    EXPECT_GT(free, 1000);
    EXPECT_GT(otherKinds, 0);
}

TEST(GuestParkModel, HappyRichGuestsShowInTheCrowdAndNamedGuests) {
    TickingPark park;
    CVextorTrainerApp app;
    park.Run(app, 1);
    app.m_guestOptions.m_bMakeHappy = 1;
    app.m_guestOptions.m_bMakeRich = 1;
    app.DispatchCommand(ID_MODIFY_GUESTS);

    const sim::ParkSnapshot s = park.model->Snapshot();
    EXPECT_EQ(s.averageHappiness, 255);
    EXPECT_EQ(s.crowd.averageCashTenths, 10000);
    // ASSERT ends the test here on a wrong size, since the next lines index the list.
    ASSERT_EQ(s.crowd.named.size(), 4u);
    EXPECT_EQ(s.crowd.named[0].happiness, 255);
    // rfind with position 0 can match only at the start, so a result of 0 means the name begins
    // with this prefix.
    EXPECT_EQ(s.crowd.named[0].name.rfind("Guest ", 0), 0u);
    EXPECT_GT(s.crowd.handymen + s.crowd.mechanics + s.crowd.security, 0);
}

TEST(GuestParkModel, LunchTimeMakesGuestsHungryAndTheyGoToEat) {
    TickingPark park;
    CVextorTrainerApp app;
    park.Run(app, 1);
    app.DispatchCommand(ID_LUNCH_TIME);
    const sim::ParkSnapshot hungry = park.model->Snapshot();
    // The hunger scale runs downwards: 0 is hungriest, and feeding raises the value.
    EXPECT_EQ(hungry.averageHunger, 0);
    EXPECT_EQ(hungry.averageThirst, 0);
    park.Run(app, 20);
    EXPECT_GT(park.model->Snapshot().averageHunger, 20);  // the stalls feed them
}

TEST(GuestParkModel, DisastersShowInTheCrowdUntilStopped) {
    TickingPark park;
    CVextorTrainerApp app;
    park.Run(app, 1);
    for (int id : {ID_EPIDEMIC, ID_RIOT, ID_SPONTANEOUS_COMBUSTION}) {
        app.DispatchCommand(id);
    }
    // The snapshot is taken after another run, so the disasters must still show once the park has
    // moved on.
    park.Run(app, 1);
    sim::ParkSnapshot s = park.model->Snapshot();
    EXPECT_GT(s.crowd.sick, 0);
    EXPECT_GT(s.crowd.rioting, 0);
    EXPECT_GT(s.crowd.burning, 0);
    EXPECT_TRUE(s.disasterRiot && s.disasterCombustion && s.disasterEpidemic);

    app.DispatchCommand(ID_STOP_DISASTER);
    // No run comes between the stop command and this snapshot, so the crowd must be clear at once.
    s = park.model->Snapshot();
    EXPECT_EQ(s.crowd.sick + s.crowd.rioting + s.crowd.burning, 0);
    EXPECT_FALSE(s.disasterRiot || s.disasterCombustion || s.disasterEpidemic);
}

TEST(GuestParkModel, FastStaffAndGuestsSentHome) {
    TickingPark park;
    CVextorTrainerApp app;
    park.Run(app, 1);
    // Starting from zero shows that the match with the staff count below comes from the command.
    ASSERT_EQ(park.model->Snapshot().crowd.fastStaff, 0);
    app.DispatchCommand(ID_FAST_STAFF);
    EXPECT_EQ(park.model->Snapshot().crowd.fastStaff, park.model->Snapshot().staff);

    // The count is taken before guests begin to leave, as it is the base for both checks below.
    const int guests = park.model->Snapshot().guests;
    app.DispatchCommand(ID_HOME_TIME);
    EXPECT_EQ(park.model->Snapshot().crowd.leaving, guests);
    park.Run(app, 10);
    EXPECT_LT(park.model->Snapshot().guests, guests / 2);
    EXPECT_FALSE(park.model->Snapshot().open);
}

}  // namespace
}  // namespace vextor
