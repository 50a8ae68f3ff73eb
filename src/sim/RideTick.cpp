// How the game moves its rides on: wear and breakdowns (unless the reliability patch is in),
// mechanics' repairs, inspections, and ratings that drift with use and with the lift hill speed.
#include <algorithm>

#include "sim/Bytes.h"
#include "sim/GameTexts.h"
#include "sim/ModelState.h"

namespace vextor::sim {

using namespace layout;

namespace {

constexpr int kSurgeWear = 200;
constexpr std::uint16_t kRatingCeiling = 2000;  // 20.00, as far as the game rates a ride

std::uint8_t Add8(std::uint8_t value, int delta) {
    return static_cast<std::uint8_t>(std::clamp(value + delta, 0, 255));
}

void Drift(std::uint8_t* ride, int field, int delta) {
    const int value = Get16(ride + field);
    if (value > kRatingCeiling) {
        return;  // a rating the game did not give (the trainer's); it is left to stand
    }
    Put16(ride + field,
          static_cast<std::uint32_t>(std::clamp(value + delta, 0, int{kRatingCeiling})));
}

}  // namespace

bool RideBrokenDown(const std::uint8_t* ride) {
    return (Get16(ride + kRideLifecycle) & LIFECYCLE_BROKEN_DOWN) != 0;
}

void TickRides(ParkModel::State& s, GameMemory& memory, Edition edition, std::uint8_t* park) {
    int reliability = 0;
    const bool reliable = RidesReliable(memory, edition, &reliability);
    const int lift = LiftHillSpeed(memory, edition);
    const bool surge = lift >= kSurgeLiftSpeed;
    for (int slot = 0; slot < kRideCountMax; ++slot) {
        std::uint8_t* ride = park + kRides + kRideStride * slot;
        if (ride[kRideType] == kRideFree || RideClassOf(ride[kRideType]) != CLASS_RIDE ||
            ride[kRideStatus] != RIDE_STATUS_OPEN) {
            continue;
        }
        const bool coaster = RideTypeName(ride[kRideType]) == "Roller Coaster";
        // Ratings move a little with every pass: riders' verdicts, and on coasters the lift
        // hill's pace (faster than the game's own 2 thrills more and shakes more).
        const int pace = coaster ? std::clamp((lift - kDefaultLiftSpeed) / 2, -1, 3) : 0;
        auto nudge = [&s] { return (s.rng.Below(2) == 0 ? -1 : 1) * s.rng.Between(1, 2); };
        Drift(ride, kRideExcitement, nudge() + pace);
        Drift(ride, kRideIntensity, nudge() + 2 * pace);
        Drift(ride, kRideNausea, nudge() + pace);
        ride[kRideLastInspection] = Add8(ride[kRideLastInspection], 1);
        std::uint16_t flags = static_cast<std::uint16_t>(Get16(ride + kRideLifecycle));
        if (RideBrokenDown(ride)) {
            if (s.mechanicWork > 0 && s.rng.Below(4) == 0) {
                --s.mechanicWork;
                flags &= static_cast<std::uint16_t>(
                    ~(LIFECYCLE_BROKEN_DOWN | LIFECYCLE_BREAKDOWN_PENDING));
                Put16(ride + kRideLifecycle, flags);
                ride[kRideBreakdownReason] = BREAKDOWN_NONE;
                ride[kRideReliability] =
                    std::min<std::uint8_t>(Add8(ride[kRideReliability], 10), 100);
                ride[kRideLastInspection] = 0;
            }
            continue;
        }
        if (reliable) {
            ride[kRideReliability] = static_cast<std::uint8_t>(reliability);
            continue;
        }
        const int interval = std::min<int>(ride[kRideInspection], kInspectionIntervals - 1);
        if (s.rng.Below(30u + 10u * static_cast<std::uint32_t>(interval)) == 0) {
            ride[kRideReliability] = Add8(ride[kRideReliability], -1);
        }
        // Wear grows fast as reliability falls: a worn-out ride breaks down every few seconds.
        const int worn = 100 - std::min<int>(ride[kRideReliability], 100);
        int wear = worn * worn / 10 + 2;
        if (surge && coaster) {
            wear += kSurgeWear;  // lift chains driven far too fast
        }
        if (static_cast<int>(s.rng.Below(8000)) < wear) {
            Put16(ride + kRideLifecycle, flags | LIFECYCLE_BROKEN_DOWN);
            ride[kRideBreakdownReason] =
                static_cast<std::uint8_t>(s.rng.Below(kRideBreakdownReasons));
            ride[kRideDowntime] = Add8(ride[kRideDowntime], 1);
            PushNews(park, RideName(park, slot) + " has broken down", kBreakdownNewsColour);
        }
    }
}

}  // namespace vextor::sim
