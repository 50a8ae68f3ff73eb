/*
 * Advances a simulated theme park by one tick, working directly on the park block in game memory.
 * ParkModel keeps what must outlast a tick in its State; Tick looks up the block and hands both to
 * a short-lived TickRun. Its steps run in a fixed order: time, weather, people and arrivals first,
 * then rides, map and rating at their own intervals. Income and costs gather in one sum that Cash
 * books near the end, and litter passes from guests to the map pass in a similar way. The rating
 * store, the cash code and the litter code are looked up in memory as the tick runs, so a change
 * there alters the result.
 */
#include "sim/ParkModel.h"

#include <algorithm>
#include <cstring>

#include "sim/Bytes.h"
#include "sim/GameTexts.h"
#include "sim/ModelState.h"

namespace vextor::sim {

using namespace layout;

namespace {

// How fast the game moves, in ticks.
constexpr std::uint32_t kMonthProgressPerTick = 218;  // a month in about 300 ticks
// At ten ticks a second this is a spell of about 30 seconds.
constexpr int kWeatherPeriod = 300;
constexpr int kNeedsEvery = 8;  // a guest's needs drift once in this many ticks
constexpr int kRidesEvery = 10;
constexpr int kMapEvery = 5;
constexpr int kMapChunk = 2048;  // elements looked at per map pass
constexpr int kRatingEvery = 20;
// 192, which is below the 200 a guest's nausea must pass in Guest before it is sick, so the target
// a ride sets does not lead there by itself.
constexpr std::uint8_t kRideNauseaCap = 0xC0;
constexpr std::int32_t kHandymanWage = 500;
constexpr std::int32_t kMechanicWage = 800;
constexpr std::int32_t kOtherStaffWage = 600;

// Moves value by at most step and stops on the target instead of passing it. The sum is made in
// int, so it cannot wrap: 250 toward 255 by 4 gives 254, then 255. An equal value takes the second
// return and stays as it is.
std::uint8_t Toward(std::uint8_t value, std::uint8_t target, int step) {
    if (value < target) {
        return static_cast<std::uint8_t>(std::min<int>(target, value + step));
    }
    return static_cast<std::uint8_t>(std::max<int>(target, value - step));
}

// Adds and stops at the ends of a byte, where plain byte arithmetic would wrap: 250 plus 120 gives
// 255, and 1 minus 4 gives 0.
std::uint8_t Add8(std::uint8_t value, int delta) {
    return static_cast<std::uint8_t>(std::clamp(value + delta, 0, 255));
}

// Does no range check: slot must lie in 0..kRideCountMax-1, which callers ensure through their
// loops or by testing a guest's ride byte first.
std::uint8_t* RideAt(std::uint8_t* park, int slot) {
    return park + kRides + kRideStride * slot;
}

// One tick of the game over its park block.
class TickRun {
public:
    // Made anew for each tick, so the cash, litter and vomit sums start at zero. The park pointer
    // must cover the whole park block.
    TickRun(ParkModel::State& s, GameMemory& memory, Edition edition, std::uint8_t* park)
        : m_s(s), m_memory(memory), m_edition(edition), m_park(park) {}

    // The order matters. People sets the handyman work that Map spends, Map takes in the tick's
    // litter before Cash looks for leftovers, and Cash must follow Month, People and Arrivals
    // because it books the money they put in m_cashDelta.
    void Run() {
        ++m_s.ticks;
        Put32(m_park + kTickCounter, Get32(m_park + kTickCounter) + 1);
        // Asked again each tick, so a change to the litter code in memory takes effect on the next
        // one.
        m_litterAllowed = !LitterDisabled(m_memory, m_edition);
        AdvanceTime();
        Weather();
        People();
        Arrivals();
        if (m_s.ticks % kRidesEvery == 0) {
            Rides();
        }
        if (m_s.ticks % kMapEvery == 0) {
            Map();
        }
        Cash();
        if (m_s.ticks % kRatingEvery == 0) {
            Rating();
        }
        Messages();
    }

private:
    Random& Rng() { return m_s.rng; }

    void AdvanceTime() {
        // The month is a 16-bit fraction, and the sum is kept in 32 bits so that the carry out of
        // it can be seen. The top two bits number the quarter: 16300 + 218 = 16518 goes from
        // quarter 0 to 1 and runs Week. From 65400 the sum is 65618, which runs Week and then
        // Month.
        const std::uint32_t before = Get16(m_park + kMonthProgress);
        const std::uint32_t after = before + kMonthProgressPerTick;
        Put16(m_park + kMonthProgress, after);
        if ((after >> 14) != (before >> 14)) {
            Week();
        }
        if (after > 0xFFFF) {
            Put16(m_park + kDateCounter, Get16(m_park + kDateCounter) + 1u);
            Month();
        }
    }

    // A campaign byte holds a running flag and the weeks left. Three weeks count down 3, 2, 1 and
    // the next call clears the byte with a news line. A byte already at zero stays silent.
    void Week() {
        for (int i = 0; i < kCampaignCount; ++i) {
            std::uint8_t& campaign = m_park[kCampaigns + i];
            const int weeks = campaign & kCampaignWeeksMask;
            if (weeks <= 1) {
                if (campaign != 0) {
                    PushNews(m_park, "An advertising campaign has finished", kNewsColour);
                }
                campaign = 0;
            } else {
                campaign = static_cast<std::uint8_t>((campaign & kCampaignRunning) | (weeks - 1));
            }
        }
    }

    void Month() {
        for (int slot = 0; slot < kRideCountMax; ++slot) {
            const std::uint8_t* ride = RideAt(m_park, slot);
            if (ride[kRideType] != kRideFree && RideClassOf(ride[kRideType]) != CLASS_NONE &&
                ride[kRideStatus] != 0) {
                // The cap keeps a huge value in the cost field, such as 0xFFFFFFFF, from taking
                // billions from the park in one month.
                m_cashDelta -= std::min<std::uint32_t>(Get32(ride + kRideRunningCost), 100000);
            }
        }
        for (int k = 0; k < kPersonCount; ++k) {
            const std::uint8_t* p = m_park + kPersons + kPersonStride * k;
            if (IsStaffRecord(p)) {
                const std::uint8_t role = p[kPersonRole];
                m_cashDelta -= role == ROLE_HANDYMAN   ? kHandymanWage
                               : role == ROLE_MECHANIC ? kMechanicWage
                                                       : kOtherStaffWage;
            }
        }
        // The flag limits this to one announcement, since the objective field may still hold
        // kScenarioWon at later month ends.
        if (Get16(m_park + kScenarioObjective) == kScenarioWon && !m_s.scenarioAnnounced) {
            m_s.scenarioAnnounced = true;
            PushNews(m_park, "Congratulations! You have achieved your objective",
                     kObjectiveNewsColour);
        }
        // Word of mouth: the rating and the running campaigns draw the next month's visitors.
        int chance = 0x0400 + 3 * std::min<int>(Get16(m_park + kParkRating), 999);
        // The result is a chance per tick out of 65536. A rating of 600 gives 1024 + 1800 = 2824;
        // two campaigns raise it to 3848, about 6% a tick or some 17 guests a month.
        for (int i = 0; i < kCampaignCount; ++i) {
            if (m_park[kCampaigns + i] != 0) {
                chance += 0x200;
            }
        }
        Put16(m_park + kGuestGeneration, static_cast<std::uint32_t>(std::min(chance, 0xFFFF)));
    }

    void Weather() {
        std::uint8_t* refresh = m_memory.At(kWeatherRefresh, 4);
        if (refresh != nullptr) {
            const std::uint32_t value = Get32(refresh);
            // Acts on the change to kWeatherRedraw, not on the value itself. Otherwise the timer
            // would be held at zero for as long as the value stayed in memory and no spell would
            // ever end.
            if (value == kWeatherRedraw && m_s.lastRefresh != value) {
                m_s.weatherTimer = 0;  // the new weather is drawn and starts its spell now
            }
            m_s.lastRefresh = value;
        }
        if (++m_s.weatherTimer < kWeatherPeriod) {
            return;
        }
        m_s.weatherTimer = 0;
        // Each weather field is a pair of current value and target. The old targets become current
        // before new ones are drawn, so the next kind is at most one step from the weather now
        // showing.
        for (int pair = 0; pair < kWeatherPairs; ++pair) {
            m_park[kWeather + 2 * pair] = m_park[kWeather + 2 * pair + kPairTarget];
        }
        const int kind = std::clamp(m_park[kWeather] + Rng().Between(-1, 1), 0, kWeatherKinds - 1);
        const int temperature = std::clamp(m_park[kTemperature] + Rng().Between(-3, 3), 5, 35);
        m_park[kWeather + kPairTarget] = static_cast<std::uint8_t>(kind);
        m_park[kTemperature + kPairTarget] = static_cast<std::uint8_t>(temperature);
        // Thunder, gloom and rain are derived from the same kind, so the targets of the next spell
        // agree with one another.
        m_park[kThunder + kPairTarget] = kind == WEATHER_THUNDER ? 2 : 0;
        m_park[kGloom + kPairTarget] = kind == WEATHER_THUNDER ? 2 : (kind >= WEATHER_RAIN ? 1 : 0);
        m_park[kRain + kPairTarget] = kind == WEATHER_RAIN ? 1 : (kind > WEATHER_RAIN ? 2 : 0);
    }

    // Guests and staff: needs, visits, litter, disasters, leaving.
    void People() {
        // Riders are counted afresh from the guest records each tick, so nothing has to be
        // subtracted when a guest walks off or leaves the park.
        m_s.riders.fill(0);
        int handymen = 0, fastHandymen = 0, mechanics = 0, security = 0;
        int guests = 0;
        bool riot = false, combustion = false, epidemic = false;
        for (int k = 0; k < kPersonCount; ++k) {
            std::uint8_t* p = m_park + kPersons + kPersonStride * k;
            // Spreads the slower work over eight ticks by slot number: when ticks is 3, slots 5,
            // 13, 21 and so on are due.
            const bool due = (static_cast<std::uint64_t>(k) + m_s.ticks) % kNeedsEvery == 0;
            if (IsGuestRecord(p)) {
                if (Guest(p, due)) {
                    ++guests;
                    riot |= p[kPersonRiot] == kRiotValue || p[kPersonRiot2] == kRiotValue2;
                    combustion |= p[kPersonCombustion] == kCombustionValue;
                    epidemic |= IsFallingIll(p);
                }
            } else if (IsStaffRecord(p)) {
                const std::uint8_t role = p[kPersonRole];
                // A fast member of staff counts as three ordinary ones. Mechanics and guards are
                // weighted here, handymen after the loop.
                const bool fast = p[kPersonEnergy] >= kFastStaffEnergy;
                if (role == ROLE_HANDYMAN) {
                    ++handymen;
                    fastHandymen += fast ? 1 : 0;
                } else if (role == ROLE_MECHANIC) {
                    mechanics += fast ? 3 : 1;
                } else if (role == ROLE_SECURITY) {
                    security += fast ? 3 : 1;
                }
                if (due) {
                    // Staff tire slowly back to their usual pace.
                    p[kPersonEnergy] = Toward(p[kPersonEnergy], p[kPersonEnergy + kPairTarget], 1);
                    // The target itself falls by one on about one due tick in four, so roughly
                    // every 32 ticks, until it reaches 0x80. The energy follows it through Toward.
                    if (p[kPersonEnergy + kPairTarget] > 0x80 && Rng().Below(4) == 0) {
                        --p[kPersonEnergy + kPairTarget];
                    }
                }
            }
        }
        Announce(riot, m_s.riot, "Guests are rioting in the park!");
        Announce(combustion, m_s.combustion, "Guests are bursting into flames!");
        Announce(epidemic, m_s.epidemic, "Guests are falling ill all over the park");
        // Fast handymen are already in the first count, so adding two more for each makes three: 5
        // handymen with 2 fast ones give 5 + 4 = 9.
        m_s.handymanWork = handymen + 2 * fastHandymen;
        m_s.mechanicWork = mechanics;
        m_s.securityWork = security;
        Put16(m_park + kGuestsInPark, static_cast<std::uint32_t>(guests));
        for (int slot = 0; slot < kRideCountMax; ++slot) {
            std::uint8_t* ride = RideAt(m_park, slot);
            // Shops, stalls and bathrooms keep their own field contents; only records of
            // CLASS_RIDE receive the count.
            if (ride[kRideType] != kRideFree && RideClassOf(ride[kRideType]) == CLASS_RIDE) {
                Put32(ride + kRideRiders, m_s.riders[static_cast<std::size_t>(slot)]);
            }
        }
    }

    // Reports a disaster when it begins and stays quiet while it lasts. Storing the new state each
    // time lets a later outbreak be announced again.
    void Announce(bool now, bool& before, const char* text) {
        if (now && !before) {
            PushNews(m_park, text, kDisasterNewsColour);
        }
        before = now;
    }

    // One guest's tick; false when the guest has left the park.
    bool Guest(std::uint8_t* p, bool due) {
        // Tested each tick, so a guest told to go home leaves after about 16 ticks on average. The
        // kind is set after the wipe because Arrivals finds free slots by it.
        if (p[kPersonGoHome] != 0 && Rng().Below(16) == 0) {
            std::memset(p, 0, kPersonStride);
            p[kPersonKind] = PERSON_KIND_EMPTY;
            return false;
        }
        // Taken before a guard may calm the guest, so Needs still treats this tick as a riot.
        const bool rioting = p[kPersonRiot] == kRiotValue || p[kPersonRiot2] == kRiotValue2;
        const bool burning = p[kPersonCombustion] == kCombustionValue;
        if (rioting) {
            if (Rng().Below(40) == 0) {
                ++m_s.pendingVandalism;
            }
            // Uses the guard count of the tick before, as People stores the new one after its
            // loop. Calming takes about 200 ticks on average.
            if (m_s.securityWork > 0 && Rng().Below(200) == 0) {
                p[kPersonRiot] = 0;  // a guard calms the guest down
                p[kPersonRiot2] = 0;
            }
        }
        if (m_litterAllowed) {
            // Each guest drops something every 100 to 250 ticks. Half of it waits in pendingLitter
            // for Map to find a bin; the other half goes straight to the ground in m_litter. While
            // litter is off the timer stands still.
            if (p[kPersonLitterTimer] == 0) {
                p[kPersonLitterTimer] = static_cast<std::uint8_t>(Rng().Between(100, 250));
                if (Rng().Below(2) == 0) {
                    ++m_s.pendingLitter;
                } else {
                    ++m_litter;
                }
            } else {
                --p[kPersonLitterTimer];
            }
            if (p[kPersonNausea] > 200 && Rng().Below(30) == 0) {
                ++m_vomit;
                p[kPersonNausea] = Add8(p[kPersonNausea], -40);
            }
        }
        const std::uint8_t state = p[kPersonState];
        const int ride = p[kPersonRide];
        // Counted before the due test so that the total is complete on each tick. The range test
        // keeps a ride byte beyond the table from indexing past the riders array.
        if ((state == STATE_QUEUING || state == STATE_WAITING || state == STATE_ON_RIDE) &&
            ride < kRideCountMax) {
            ++m_s.riders[static_cast<std::size_t>(ride)];
        }
        if (!due) {
            return true;
        }
        Needs(p, rioting, burning);
        Activity(p);
        return true;
    }

    // Hunger and thirst run down, so a low value means a need, while the bathroom value runs up.
    // Energy, nausea and happiness are pairs whose current value trails a target, which makes
    // their changes gradual.
    void Needs(std::uint8_t* p, bool rioting, bool burning) {
        p[kPersonHunger] = Add8(p[kPersonHunger], -1);
        p[kPersonThirst] = Add8(p[kPersonThirst], burning ? -4 : -1);
        p[kPersonBathroom] = Add8(p[kPersonBathroom], 1);
        if (Rng().Below(4) == 0) {
            // The floor of 0x20 lies below the 0x28 at which a guest may decide to go home, so a
            // tired guest can still reach that point.
            p[kPersonEnergy + kPairTarget] = std::max<std::uint8_t>(
                0x20, Add8(p[kPersonEnergy + kPairTarget], burning ? -8 : -1));
        }
        p[kPersonEnergy] = Toward(p[kPersonEnergy], p[kPersonEnergy + kPairTarget], 1);
        p[kPersonNausea + kPairTarget] = Add8(p[kPersonNausea + kPairTarget], -2);
        p[kPersonNausea] = Toward(p[kPersonNausea], p[kPersonNausea + kPairTarget], 1);

        // 208 is the mood of a guest with no complaint. Hunger 50 and bathroom 200 give 208 - 30 -
        // 40 = 138. With all needs at their worst the sum is -62, hence the clamp before the cast.
        int mood = 0xD0;
        if (p[kPersonHunger] < 80) {
            mood -= (80 - p[kPersonHunger]);
        }
        if (p[kPersonThirst] < 80) {
            mood -= (80 - p[kPersonThirst]);
        }
        if (p[kPersonBathroom] > 180) {
            mood -= 40;
        }
        if (p[kPersonNausea] > 128) {
            mood -= 40;
        }
        if (p[kPersonEnergy] < 60) {
            mood -= 30;
        }
        if (rioting || burning) {
            mood = 0;
        }
        p[kPersonHappiness + kPairTarget] =
            Toward(p[kPersonHappiness + kPairTarget],
                   static_cast<std::uint8_t>(std::clamp(mood, 0, 255)), 4);
        p[kPersonHappiness] = Toward(p[kPersonHappiness], p[kPersonHappiness + kPairTarget], 2);

        // Read as signed, so a debt counts as no money. The one-in-twenty chance is tried on due
        // ticks, which gives an unhappy guest about 160 ticks before giving up.
        const std::int32_t cash = static_cast<std::int32_t>(Get32(p + kPersonCash));
        if ((p[kPersonEnergy] < 0x28 || p[kPersonHappiness] < 0x18 || cash <= 0 || burning) &&
            Rng().Below(20) == 0) {
            p[kPersonGoHome] = 1;
        }
    }

    bool OpenForGuests(const std::uint8_t* ride) const {
        return ride[kRideType] != kRideFree && ride[kRideStatus] != 0 && !RideBrokenDown(ride);
    }

    // Pays a ride's price from the guest's purse; false when the guest cannot.
    bool Pay(std::uint8_t* p, std::uint8_t* ride) {
        // The price is an unsigned 16-bit value, so paying cannot add money to the purse. The test
        // comes before the writes: a guest who cannot pay leaves purse, ride totals and park cash
        // untouched.
        const std::int32_t price = Get16(ride + kRidePrice);
        const std::int32_t cash = static_cast<std::int32_t>(Get32(p + kPersonCash));
        if (cash < price) {
            return false;
        }
        Put32(p + kPersonCash, static_cast<std::uint32_t>(cash - price));
        m_cashDelta += price;
        Put32(ride + kRideTotalCustomers, Get32(ride + kRideTotalCustomers) + 1);
        Put32(ride + kRideTotalIncome,
              Get32(ride + kRideTotalIncome) + static_cast<std::uint32_t>(price));
        return true;
    }

    // Tries six random slots instead of searching the table, so it may return nullptr although a
    // fitting ride exists. If half the slots fit, that happens once in 64 calls. Callers go on
    // without one and can try again on a later due tick.
    std::uint8_t* PickRide(RideClass wanted) {
        for (int attempt = 0; attempt < 6; ++attempt) {
            const int slot = static_cast<int>(Rng().Below(kRideCountMax));
            std::uint8_t* ride = RideAt(m_park, slot);
            if (OpenForGuests(ride) && RideClassOf(ride[kRideType]) == wanted) {
                return ride;
            }
        }
        return nullptr;
    }

    // The reverse of RideAt; the pointer must be the start of a record in this park block.
    int SlotOf(const std::uint8_t* ride) const {
        return static_cast<int>((ride - (m_park + kRides)) / kRideStride);
    }

    // Moves a guest through walking, queuing, waiting, riding and back to walking, one step per
    // due tick at most. The early cases return, so needs and new plans are considered only in the
    // remaining states.
    void Activity(std::uint8_t* p) {
        std::uint8_t& state = p[kPersonState];
        std::uint8_t* target =
            p[kPersonRide] < kRideCountMax ? RideAt(m_park, p[kPersonRide]) : nullptr;
        switch (state) {
            case STATE_QUEUING:
                // Adds eight because this runs once in eight ticks, which keeps the waiting time
                // in ticks. The limit of 3000 below is about five minutes.
                Put32(p + kPersonWaiting, Get32(p + kPersonWaiting) + kNeedsEvery);
                if (target == nullptr || !OpenForGuests(target)) {
                    state = STATE_WALKING;
                } else if (Get32(p + kPersonWaiting) > 3000) {
                    p[kPersonHappiness] = Add8(p[kPersonHappiness], -30);
                    state = STATE_WALKING;
                } else if (Rng().Below(4) == 0) {
                    state = STATE_WAITING;
                }
                return;
            case STATE_WAITING:
                Put32(p + kPersonWaiting, Get32(p + kPersonWaiting) + kNeedsEvery);
                // The ride is paid for on boarding, not on joining the queue. Pay stands last
                // because it moves money: a ride that closed or broke down meanwhile costs the
                // guest nothing.
                if (target != nullptr && OpenForGuests(target) && Pay(p, target)) {
                    state = STATE_ON_RIDE;
                    // Ratings are scaled down to the byte range of the guest: a nausea of 600 adds
                    // 15, an excitement of 700 adds 14. They go to the targets, so the effect
                    // builds up and later fades in Needs.
                    const int nausea = Get16(target + kRideNausea) / 40;
                    p[kPersonNausea + kPairTarget] = std::min<std::uint8_t>(
                        kRideNauseaCap, Add8(p[kPersonNausea + kPairTarget], nausea));
                    p[kPersonHappiness + kPairTarget] = Add8(p[kPersonHappiness + kPairTarget],
                                                             Get16(target + kRideExcitement) / 50);
                } else {
                    state = STATE_WALKING;
                }
                Put32(p + kPersonWaiting, 0);
                return;
            case STATE_ON_RIDE:
                // A ride lasts about three due ticks on average, or 24 ticks.
                if (Rng().Below(3) == 0) {
                    state = STATE_WALKING;
                }
                return;
            case STATE_BUYING:
                state = STATE_WALKING;
                return;
            default:
                break;
        }
        // Needs come before pleasure. If no open stall is drawn or the guest cannot pay, control
        // falls through to the bathroom and then to the rides.
        if (p[kPersonHunger] < 70 || p[kPersonThirst] < 70) {
            if (std::uint8_t* stall = PickRide(CLASS_DINING); stall != nullptr && Pay(p, stall)) {
                p[kPersonHunger] = Add8(p[kPersonHunger], 120);
                p[kPersonThirst] = Add8(p[kPersonThirst], 120);
                state = STATE_BUYING;
                return;
            }
        }
        if (p[kPersonBathroom] > 200) {
            if (std::uint8_t* bathroom = PickRide(CLASS_BATHROOM);
                bathroom != nullptr && Pay(p, bathroom)) {
                p[kPersonBathroom] = 0;
                return;
            }
        }
        // The price is not looked at here; a guest who cannot afford the ride finds out on
        // boarding. The shop draw is made only when this one fails.
        if (Rng().Below(6) == 0) {
            if (std::uint8_t* ride = PickRide(CLASS_RIDE); ride != nullptr) {
                p[kPersonRide] = static_cast<std::uint8_t>(SlotOf(ride));
                Put32(p + kPersonWaiting, 0);
                state = STATE_QUEUING;
            }
        } else if (Rng().Below(40) == 0) {
            if (std::uint8_t* shop = PickRide(CLASS_SHOP); shop != nullptr && Pay(p, shop)) {
                state = STATE_BUYING;
            }
        }
    }

    void Arrivals() {
        if (m_park[kParkOpen] == 0) {
            return;
        }
        // Admits at most one guest a tick. The draw runs from 0 to 65535, so a chance of 0 admits
        // nobody.
        if (Rng().Below(0x10000) >= Get16(m_park + kGuestGeneration)) {
            return;
        }
        // Takes the first empty slot. With the table full the loop ends without a guest, a number
        // or a fee.
        for (int k = 0; k < kPersonCount; ++k) {
            std::uint8_t* p = m_park + kPersons + kPersonStride * k;
            if (p[kPersonKind] != PERSON_KIND_EMPTY) {
                continue;
            }
            std::memset(p, 0, kPersonStride);
            p[kPersonKind] = PERSON_KIND_PERSON;
            Put32(p + kPersonNumber, ++m_s.lastGuestNumber);
            p[kPersonRole] =
                Rng().Below(2) == 0 ? 0 : static_cast<std::uint8_t>(16 + Rng().Below(4));
            p[kPersonX] = 64;
            p[kPersonY] = 6;
            p[kPersonHappiness] = p[kPersonHappiness + kPairTarget] = 0xB0;
            p[kPersonEnergy] = p[kPersonEnergy + kPairTarget] = 0xC0;
            p[kPersonHunger] = static_cast<std::uint8_t>(Rng().Between(120, 255));
            p[kPersonThirst] = static_cast<std::uint8_t>(Rng().Between(120, 255));
            p[kPersonBathroom] = static_cast<std::uint8_t>(Rng().Between(0, 60));
            // A random start keeps guests who arrive together from dropping litter together.
            p[kPersonLitterTimer] = Rng().Byte();
            const std::int32_t fee = Get16(m_park + kEntryFee);
            Put32(p + kPersonCash, static_cast<std::uint32_t>(Rng().Between(300, 1500)));
            m_cashDelta += fee;
            // People has already stored its count for this tick, so the newcomer is added here.
            Put16(m_park + kGuestsInPark, Get16(m_park + kGuestsInPark) + 1u);
            return;
        }
    }

    void Rides() { TickRides(m_s, m_memory, m_edition, m_park); }

    // A slice of the map: grass grows, flowers dry, bins fill, rioters break things, handymen
    // tidy up.
    void Map() {
        // The handymen's work is a budget for this pass, spent one unit per job in the order the
        // elements lie. What remains goes to sweeping.
        int work = m_s.handymanWork;
        int index = m_s.mapCursor;
        const int end = std::min(index + kMapChunk, kMaxElements);
        bool wrapped = false;
        for (; index < end; ++index) {
            std::uint8_t* e = m_park + kMapElements + kElementSize * index;
            // Eight zero bytes mark the end of the element list, and the next pass starts again
            // from the beginning.
            if (Get32(e) == 0 && Get32(e + 4) == 0) {
                wrapped = true;
                break;
            }
            const std::uint8_t type = e[kElementType];
            if (IsLand(type)) {
                if ((e[kLandOwnership] & kOwned) != 0 && e[kLandGrass] < kGrassMax &&
                    Rng().Below(10) == 0) {
                    ++e[kLandGrass];
                }
                // Mowing starts at length 4. A value beyond kGrassMax neither grows nor is cut.
                if (work > 0 && e[kLandGrass] >= 4 && e[kLandGrass] <= kGrassMax) {
                    e[kLandGrass] = 0;
                    --work;
                }
            } else if (IsPath(type)) {
                const std::uint8_t addition = e[kPathAddition];
                if (addition == ADDITION_BIN) {
                    // The status is the room left, so it falls as the bin fills. A bin at 0x47
                    // takes one piece, drops to 0x3F and is emptied in the same visit if work
                    // remains.
                    if (m_s.pendingLitter > 0 && e[kPathBinStatus] >= 8) {
                        e[kPathBinStatus] = static_cast<std::uint8_t>(e[kPathBinStatus] - 8);
                        --m_s.pendingLitter;
                    }
                    if (work > 0 && e[kPathBinStatus] < 0x40) {
                        e[kPathBinStatus] = kBinEmpty;
                        --work;
                    }
                }
                // The upper bound leaves out additions that are already broken, so the step is not
                // added twice.
                if (m_s.pendingVandalism > 0 && addition >= 1 && addition <= ADDITION_LAST_INTACT &&
                    Rng().Below(4) == 0) {
                    e[kPathAddition] = static_cast<std::uint8_t>(addition + kBrokenAdditionStep);
                    --m_s.pendingVandalism;
                }
            } else if (IsSmallScenery(type) && IsFlower(e[kSceneryObject])) {
                if (e[kSceneryDryness] < kFlowerWilted && Rng().Below(6) == 0) {
                    ++e[kSceneryDryness];
                }
                if (work > 0 && e[kSceneryDryness] >= 0x30 && e[kSceneryDryness] <= kFlowerWilted) {
                    e[kSceneryDryness] = 0;
                    --work;
                }
            }
        }
        m_s.mapCursor = (wrapped || index >= kMaxElements) ? 0 : index;
        // Litter that found no bin in this stretch lies on the path; handymen sweep some of it.
        m_litter += m_s.pendingLitter;
        m_s.pendingLitter = 0;
        // Unspent vandalism is carried from slice to slice and dropped once the whole list has
        // been passed, so it does not pile up where there is nothing left to break.
        if (m_s.mapCursor == 0) {
            m_s.pendingVandalism = 0;
        }
        // Sweeping gets half the work left over, and vomit half of that: 9 units clear 4 pieces of
        // litter and 2 of vomit.
        const int sweep = work / 2;
        int litter = Get16(m_park + kLitterCount) + m_litter;
        int vomit = Get16(m_park + kVomitCount) + m_vomit;
        litter = std::max(0, litter - sweep);
        vomit = std::max(0, vomit - sweep / 2);
        Put16(m_park + kLitterCount, static_cast<std::uint32_t>(std::min(litter, 0xFFFF)));
        Put16(m_park + kVomitCount, static_cast<std::uint32_t>(std::min(vomit, 0xFFFF)));
        // Cleared so that Cash does not add the same amounts again this tick.
        m_litter = m_vomit = 0;
    }

    void Cash() {
        if (m_litter != 0 || m_vomit != 0) {
            // Litter dropped on ticks without a map pass still lands on the paths.
            Put16(m_park + kLitterCount, static_cast<std::uint32_t>(std::min(
                                             Get16(m_park + kLitterCount) + m_litter, 0xFFFF)));
            Put16(m_park + kVomitCount, static_cast<std::uint32_t>(std::min(
                                            Get16(m_park + kVomitCount) + m_vomit, 0xFFFF)));
            m_litter = m_vomit = 0;
        }
        const std::int32_t cash = static_cast<std::int32_t>(Get32(m_park + kCash));
        // Any difference from the balance last stored here counts as outside money. The model's
        // own income must therefore go through m_cashDelta; writing kCash elsewhere would set the
        // mark. cashKnown exempts the first tick, when there is no balance to compare with.
        if (m_s.cashKnown && cash != m_s.lastCash) {
            m_park[kParkFlagsHigh] |= kCheatMark;  // money the game did not make
        }
        std::int32_t frozen = 0;
        std::int32_t next = 0;
        // A frozen amount replaces the balance, and the tick's income and costs are dropped.
        // Otherwise the sum is made in 64 bits and clamped, so a full balance stays at its limit
        // instead of turning negative.
        if (CashCodeFrozen(m_memory, m_edition, &frozen)) {
            next = frozen;
        } else {
            const std::int64_t sum = static_cast<std::int64_t>(cash) + m_cashDelta;
            next = static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, INT32_MIN, INT32_MAX));
        }
        Put32(m_park + kCash, static_cast<std::uint32_t>(next));
        m_s.lastCash = next;
        m_s.cashKnown = true;
    }

    void Rating() {
        long happiness = 0;
        int guests = 0, rioters = 0;
        for (int k = 0; k < kPersonCount; ++k) {
            const std::uint8_t* p = m_park + kPersons + kPersonStride * k;
            if (IsGuestRecord(p)) {
                happiness += p[kPersonHappiness];
                ++guests;
                rioters += (p[kPersonRiot] == kRiotValue || p[kPersonRiot2] == kRiotValue2) ? 1 : 0;
            }
        }
        int broken = 0;
        for (int slot = 0; slot < kRideCountMax; ++slot) {
            const std::uint8_t* ride = RideAt(m_park, slot);
            if (ride[kRideType] != kRideFree && RideBrokenDown(ride)) {
                ++broken;
            }
        }
        // With 400 guests at an average happiness of 150 this gives 180 + 300 + 20 = 500. Litter
        // 200, vomit 20 and two broken rides take off 50, 10 and 50, leaving 390. Each of the
        // penalties is capped, and rioting costs a flat 150 however many take part.
        int rating = 180;
        if (guests > 0) {
            rating += static_cast<int>(2 * happiness / guests);
        }
        rating += std::min(guests, 2000) / 20;
        rating -= std::min<int>(Get16(m_park + kLitterCount) / 4, 150);
        rating -= std::min<int>(Get16(m_park + kVomitCount) / 2, 100);
        rating -= std::min(broken * 25, 200);
        rating -= rioters > 0 ? 150 : 0;
        rating = std::clamp(rating, 0, 950);
        StoreRating(static_cast<std::uint16_t>(rating));
    }

    // Runs the game's store instruction as it now stands in the code.
    void StoreRating(std::uint16_t rating) {
        // The instruction is two opcode bytes and a four-byte address. If it has been overwritten,
        // nothing is stored and the rating field keeps its value; if its address has been changed,
        // the rating goes there. Byte 5 must be zero, as it is the top byte of the address.
        const std::uint8_t* code =
            m_memory.At(CodeSite(m_edition, SITE_RATING_STORE_CODE), kRatingStoreSize);
        if (code == nullptr || code[0] != kStoreAxOpcode0 || code[1] != kStoreAxOpcode1 ||
            code[5] != 0) {
            return;  // no-operations, or bytes the game would not run sensibly
        }
        const std::uint32_t address = Get32(code + 2);
        // Keeps the store from writing below the data range.
        if (address < kDataBase) {
            return;
        }
        if (std::uint8_t* target = m_memory.At(address, 2); target != nullptr) {
            Put16(target, rating);
        }
    }

    // A message written into the slot joins the news once it has stopped changing.
    void Messages() {
        const std::uint8_t* slot = m_park + kMessageSlot;
        // A changed slot is only copied now and decoded on a later tick that finds it unchanged,
        // so a message written in several pieces is not read half done. An empty text clears the
        // latest message and adds no news.
        if (!std::equal(m_s.lastSlot.begin(), m_s.lastSlot.end(), slot)) {
            m_s.lastSlot.assign(slot, slot + kNewsStride);
            m_s.slotPending = true;
            return;
        }
        if (!m_s.slotPending) {
            return;
        }
        m_s.slotPending = false;
        const NewsItem item = DecodeNewsRecord(slot);
        if (item.text.empty()) {
            m_s.latest = {};
            return;
        }
        m_s.latest = item;
        PushNews(m_park, item.text, item.colour);
    }

    ParkModel::State& m_s;
    GameMemory& m_memory;
    Edition m_edition;
    std::uint8_t* m_park;
    bool m_litterAllowed = true;
    // Income less costs of this tick. Nothing reaches the park's balance until Cash adds it.
    std::int64_t m_cashDelta = 0;
    // Litter and vomit already on the ground, unlike pendingLitter in the state, which may still
    // find a bin.
    int m_litter = 0;
    int m_vomit = 0;
};

}  // namespace

// The slot's present content is taken as already seen, so an old message is not reported as news
// on the first tick. Without a mapped slot, zeros give lastSlot the full kNewsStride bytes that
// Messages compares.
ParkModel::ParkModel(GameMemory& memory, Edition edition, std::uint32_t seed)
    : m_memory(memory),
      m_edition(edition),
      m_parkBase(ParkBaseOf(edition)),
      m_state(new State(seed)) {
    if (const std::uint8_t* slot = m_memory.At(m_parkBase + kMessageSlot, kNewsStride);
        slot != nullptr) {
        m_state->lastSlot.assign(slot, slot + kNewsStride);
        m_state->latest = DecodeNewsRecord(slot);
    } else {
        m_state->lastSlot.assign(kNewsStride, 0);
    }
}

// The model is the only owner of its state, as copying is deleted in the class.
ParkModel::~ParkModel() {
    delete m_state;
}

// The block is looked up on each tick, so no pointer is kept between ticks. While it is not mapped
// the call does nothing and the tick count stands still.
void ParkModel::Tick() {
    std::uint8_t* park = m_memory.At(m_parkBase, kParkBlockSize);
    if (park == nullptr) {
        return;
    }
    TickRun(*m_state, m_memory, m_edition, park).Run();
}

}  // namespace vextor::sim
