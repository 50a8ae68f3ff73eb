#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "app/Json.h"
#include "e2e/support/LiveGame.h"
#include "park/ParkLayout.h"

namespace vextor::e2e {

// `--status --json`'s park readout against the park block the test reads itself: cash, rating,
// guests and entry fee, and the game found with every address located, UK edition.
inline void ExpectStatusMatchesGame(const JsonValue& status, LiveGame& game) {
    namespace layout = park_layout;
    const JsonValue* park = status.Get("park");
    ASSERT_TRUE(park && park->AsObject());
    EXPECT_EQ(*park->Get("cash")->Number(),
              static_cast<std::int32_t>(game.Value(layout::kCash, 4)));
    EXPECT_EQ(*park->Get("rating")->Number(), game.Value(layout::kParkRating, 2));
    EXPECT_EQ(*park->Get("guests")->Number(), game.Value(layout::kGuestsInPark, 2));
    EXPECT_EQ(*park->Get("entryFee")->Number(), game.Value(layout::kEntryFee, 2));
    EXPECT_EQ(*status.Get("game")->Get("located")->Number(), 17);
    EXPECT_EQ(*status.Get("game")->Get("edition")->String(), "UK");
}

}  // namespace vextor::e2e
