#pragma once

#include <functional>
#include <string_view>

namespace vextor {

// Told of every in-game confirmation that reached the game, with its text as written; the
// command line prints them. Installs `observer` (empty: none) and returns the previous one.
using GameMessageObserver = std::function<void(std::string_view text)>;
GameMessageObserver SetGameMessageObserver(GameMessageObserver observer);
// Called by the message writer once a text is in the game's message slot.
void NotifyGameMessage(std::string_view text);

}  // namespace vextor
