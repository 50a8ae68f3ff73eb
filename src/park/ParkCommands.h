#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "park/ParkOptionsDlg.h"

namespace vextor {

// The Park menu's park-state commands as the application runs them, over the park options
// object and the application's toggles (32-bit, 0 or 1).

enum class Weather { Sunny, Rainy, Stormy, Night };

// Set Weather: the set, then its in-game message when the game took the whole set.
void SetWeatherCommand(CParkOptionsDlg& park, Weather weather);

// Freeze Weather / Freeze Time. Turning off touches nothing in the game; turning on takes a
// successful first hold step, and a failed one leaves the toggle off without a message.
void FreezeWeatherCommand(CParkOptionsDlg& park, std::int32_t& freezeWeather);
void FreezeTimeCommand(CParkOptionsDlg& park, std::int32_t& freezeTime);

// Open/Close Park: toggles the park, and ends Home Time whether or not the game was reached.
void OpenCloseParkCommand(CParkOptionsDlg& park, std::int32_t& homeTime);

// The Open/Close Park item's caption from the game's open byte through g_game (connected
// without a warning); nothing, so the caption stays, when the game cannot be reached.
std::optional<std::string> OpenCloseParkCaption();

}  // namespace vextor
