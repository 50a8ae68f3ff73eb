#include "park/CodePatches.h"

#include <algorithm>
#include <array>

#include "gamelink/GameMessage.h"
#include "gamelink/GameProcess.h"
#include "gamelink/GameWrites.h"
#include "park/ParkLayout.h"

namespace vextor {

namespace layout = park_layout;

// Discovery finds a frozen cash site by the freeze's first bytes.
static_assert(std::equal(kCashFrozenSignature.begin(), kCashFrozenSignature.end(),
                         layout::kCashFrozen.begin()));

namespace {

// A writer on g_game. A game that is not running gets the "Warning" box every other command
// gives, not the "Error" box of a refused write: the trainer finds the game again by itself, so
// "restart the trainer" would send the player the wrong way.
bool Reach(CheckedWriter& game) {
    return game.Connected();
}

// What the store instruction writes to: the rating's own absolute address, whose low two
// bytes are b2 and b3.
RatingStoreBytes RatingAddressBytes() {
    const std::uint32_t address = ToGameAddress(layout::kParkRating);
    return {static_cast<std::uint8_t>(address), static_cast<std::uint8_t>(address >> 8), true};
}

template <std::size_t N>
bool SiteHolds(std::uint32_t site, const std::array<std::uint8_t, N>& pattern) {
    std::array<std::uint8_t, N> code{};
    return g_game.ReadBytes(site, code.data(), code.size()) && code == pattern;
}

}  // namespace

void FreezeCashCommand(std::int32_t& freezeCash) {
    CheckedWriter game(g_game, true);
    if (!Reach(game)) {
        return;
    }
    const bool freeze = freezeCash == 0;
    const auto& pattern = freeze ? layout::kCashFrozen : layout::kCashRestored;
    if (!game.WriteBytes(game.Locate(ENTRY_CASH_UPDATE_CODE), pattern.data(), pattern.size())) {
        return;
    }
    freezeCash = freeze ? 1 : 0;
    ShowGameMessage(freeze ? "Cash Frozen at $5,000,000" : "Cash Unfrozen");
}

void FreezeParkRatingCommand(std::int32_t& freezeRating, RatingStoreBytes& saved) {
    CheckedWriter game(g_game, true);
    if (!Reach(game)) {
        return;
    }
    const std::uint32_t site = game.Locate(ENTRY_RATING_STORE_CODE);
    if (!game.ok()) {
        return;
    }
    if (freezeRating == 0) {
        std::array<std::uint8_t, layout::kRatingStoreSize> code{};
        const bool read = game.ReadBytes(site, code.data(), code.size());
        if (read && code[0] == layout::kRatingStoreOp0 && code[1] == layout::kRatingStoreOp1) {
            saved = {code[layout::kRatingStoreLow], code[layout::kRatingStoreHigh], true};
        } else {
            // No store there: a freeze left in by an earlier run (six no-operations) or bytes
            // that could not be read. Its address bytes are never taken from those.
            saved = RatingAddressBytes();
        }
        game.Write16(layout::kParkRating, layout::kFrozenRating);
        game.WriteBytes(site, layout::kRatingFrozen.data(), layout::kRatingFrozen.size());
        if (!game.ok()) {
            return;
        }
        freezeRating = 1;
        ShowGameMessage("Park Rating Frozen at Maximum");
        return;
    }
    const RatingStoreBytes bytes = saved.saved ? saved : RatingAddressBytes();
    const auto restored = layout::RatingRestored(bytes.b2, bytes.b3);
    if (!game.WriteBytes(site, restored.data(), restored.size())) {
        return;
    }
    freezeRating = 0;
    ShowGameMessage("Park Rating Unfrozen");
}

void EnableAllScenariosCommand() {
    CheckedWriter game(g_game, true);
    if (!Reach(game)) {
        return;
    }
    const std::uint32_t site = game.Locate(ENTRY_SCENARIO_LOCK_CODE);
    game.WriteBytes(site, layout::kScenarioUnlock.data(), layout::kScenarioUnlock.size());
    game.Write8(site + layout::kScenarioUnlockSecond, layout::kScenarioUnlockSecondValue);
    if (game.ok()) {
        ShowGameMessage("All Scenarios Enabled");
    }
}

void WinCurrentScenarioCommand(std::int32_t& freezeRating, RatingStoreBytes& saved) {
    CheckedWriter game(g_game, true);
    if (!game.Connected()) {
        return;
    }
    // A rating that cannot be read counts as below 700.
    if (game.Read16(layout::kParkRating) < layout::kRatingToWin) {
        const std::size_t problems = ProblemsReported();
        FreezeParkRatingCommand(freezeRating, saved);
        if (ProblemsReported() != problems) {
            return;  // the freeze failed and said so; the scenario is left alone
        }
    }
    game.Write16(layout::kScenarioObjective, layout::kScenarioWon);
    game.Write16(layout::kScenarioDeadline, 0);
    if (game.ok()) {
        ShowGameMessage("Winning Scenario");
    }
}

CodePatchStates ReadCodePatchStates() {
    CodePatchStates states;
    if (!g_game.Connect(false)) {
        return states;
    }
    if (auto site = LocatedAddress(ENTRY_CASH_UPDATE_CODE)) {
        states.cashFrozen = SiteHolds(*site, layout::kCashFrozen);
    }
    if (auto site = LocatedAddress(ENTRY_RATING_STORE_CODE)) {
        states.ratingFrozen = SiteHolds(*site, layout::kRatingFrozen);
    }
    if (auto site = LocatedAddress(ENTRY_LITTER_JUMP)) {
        states.parkTidy = SiteHolds(*site, std::array<std::uint8_t, 1>{layout::kLitterJumpTidy});
    }
    return states;
}

}  // namespace vextor
