#pragma once

#include <string_view>

namespace vextor {

// Writes a one-line purple status text (at most 71 characters) into the game's message slot
// through g_game; silent when the game cannot be reached.
void ShowGameMessage(std::string_view text);

}  // namespace vextor
