#pragma once

// The guests in a live game's person table, counted for the guest tests of both trainers.

#include <cstdint>
#include <cstring>

#include "e2e/support/LiveGame.h"
#include "guests/GuestLayout.h"

namespace vextor::e2e {

struct Guests {
    int count = 0;
    double happiness = 0, cash = 0;                     // averages
    int happy = 0, rich = 0, rioting = 0, leaving = 0;  // counts
};

inline Guests ReadGuests(LiveGame& game) {
    namespace layout = guest_layout;
    const auto table =
        game.Read(layout::kPersonTable, layout::kPersonTableEnd - layout::kPersonTable);
    Guests g;
    for (int k = 0; k < layout::kPersonCount; ++k) {
        const std::uint8_t* p = table.data() + layout::kPersonStride * k;
        const std::uint8_t role = p[layout::kRole];
        if (p[layout::kRecordType] != 1 || !(role == 0 || (role >= 16 && role != 20))) {
            continue;
        }
        std::int32_t cash = 0;
        std::memcpy(&cash, p + layout::kCash, 4);
        ++g.count;
        g.happiness += p[layout::kHappiness];
        g.cash += cash;
        // The park moves on at once: needs and purchases pull the values a little.
        g.happy += p[layout::kHappiness] >= 240;
        g.rich += cash >= 9900;
        g.rioting += p[layout::kRiot1] == 2 && p[layout::kRiot2] == 9;
        g.leaving += p[layout::kGoHome] == 1;
    }
    if (g.count > 0) {
        g.happiness /= g.count;
        g.cash /= g.count;
    }
    return g;
}

}  // namespace vextor::e2e
