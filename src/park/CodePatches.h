#pragma once

#include <cstdint>

namespace vextor {

// The park commands that patch the game's own code, through the shared accessor g_game (which
// the heartbeat connects; a game it cannot reach is reported as a failed write). An address-table
// entry that discovery did not locate is reported and never written at.

// The two address bytes of the rating store instruction, kept for the run so that turning the
// freeze off writes back what the game had.
struct RatingStoreBytes {
    std::uint8_t b2 = 0;
    std::uint8_t b3 = 0;
    bool saved = false;  // false: not taken from the game this run
};

// Freeze Cash: the cash patch in or out; the toggle (0 or 1) follows only a successful write.
void FreezeCashCommand(std::int32_t& freezeCash);
// Freeze Park Rating: the rating held at 999 with its store patched out, or the store written
// back; the toggle follows only a successful write.
void FreezeParkRatingCommand(std::int32_t& freezeRating, RatingStoreBytes& saved);
// Enable All Scenarios: the scenario lock patched open ("All Scenarios Enabled"). No undo.
void EnableAllScenariosCommand();
// Win Current Scenario: below a rating of 700 the rating freeze is flipped first, then the
// scenario is marked won ("Winning Scenario").
void WinCurrentScenarioCommand(std::int32_t& freezeRating, RatingStoreBytes& saved);

// What the game's code holds at the three patch sites, read through g_game; a site that is not
// located or cannot be read counts as the game's own code.
struct CodePatchStates {
    bool cashFrozen = false;
    bool ratingFrozen = false;
    bool parkTidy = false;
};
CodePatchStates ReadCodePatchStates();

}  // namespace vextor
