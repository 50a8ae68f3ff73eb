// What the view shows of the crowd beyond the averages.
#include "sim/Bytes.h"
#include "sim/ModelState.h"

namespace vextor::sim {

using namespace layout;

namespace {

// Walks the person records once and gathers crowd counts, the guests' average cash, staff numbers
// by role and a short list of sample guests. SummariseCrowd fills the caller's CrowdSummary and
// asks Doing for the text of each sample guest. This limit sets how many guests are listed; they
// are the first ones in record order.
constexpr std::size_t kNamedGuests = 4;

// The order of the tests is the priority: a burning guest on a ride is "on fire", and the plain
// state counts only when nothing more urgent applies.
std::string Doing(const std::uint8_t* p) {
    if (p[kPersonCombustion] == kCombustionValue) {
        return "on fire";
    }
    if (p[kPersonRiot] == kRiotValue || p[kPersonRiot2] == kRiotValue2) {
        return "rioting";
    }
    if (p[kPersonGoHome] != 0) {
        return "going home";
    }
    if (IsFallingIll(p)) {
        return "ill";
    }
    switch (p[kPersonState]) {
        case STATE_BUYING:
            return "buying";
        case STATE_ON_RIDE:
            return "on a ride";
        case STATE_QUEUING:
            return "queuing";
        case STATE_WAITING:
            return "boarding";
        default:
            return "walking";
    }
}

}  // namespace

// The counts are added to what out already holds, so it has to come in with zero counts and an
// empty list. One guest may raise several of them, being both sick and leaving, for example.
void SummariseCrowd(const std::uint8_t* park, CrowdSummary& out) {
    // 64 bits wide, so adding up many 32-bit amounts cannot overflow.
    std::int64_t cash = 0;
    int guests = 0;
    for (int k = 0; k < kPersonCount; ++k) {
        const std::uint8_t* p = park + kPersons + kPersonStride * k;
        if (IsGuestRecord(p)) {
            ++guests;
            cash += static_cast<std::int32_t>(Get32(p + kPersonCash));
            out.sick += IsFallingIll(p) ? 1 : 0;
            out.rioting += (p[kPersonRiot] == kRiotValue || p[kPersonRiot2] == kRiotValue2);
            out.burning += p[kPersonCombustion] == kCombustionValue;
            out.leaving += p[kPersonGoHome] != 0;
            if (out.named.size() < kNamedGuests) {
                NamedGuest g;
                g.name = "Guest " + std::to_string(Get32(p + kPersonNumber));
                g.happiness = p[kPersonHappiness];
                g.hunger = p[kPersonHunger];
                g.thirst = p[kPersonThirst];
                g.nausea = p[kPersonNausea];
                g.cashTenths = static_cast<std::int32_t>(Get32(p + kPersonCash));
                g.doing = Doing(p);
                out.named.push_back(std::move(g));
            }
        } else if (IsStaffRecord(p)) {
            const std::uint8_t role = p[kPersonRole];
            out.handymen += role == ROLE_HANDYMAN;
            out.mechanics += role == ROLE_MECHANIC;
            out.security += role == ROLE_SECURITY;
            // Takes in every role value from ROLE_ENTERTAINER upwards, not just that one.
            out.entertainers += role >= ROLE_ENTERTAINER;
            out.fastStaff += p[kPersonEnergy] >= kFastStaffEnergy;
        }
    }
    // Avoids dividing by zero; without guests the average keeps the value it came with. The
    // division drops fractions: 500 and 301 tenths average to 400.
    if (guests > 0) {
        out.averageCashTenths = cash / guests;
    }
}

}  // namespace vextor::sim
