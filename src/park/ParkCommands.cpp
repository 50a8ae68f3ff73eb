#include "park/ParkCommands.h"

#include <iterator>

#include "gamelink/GameMessage.h"
#include "gamelink/GameProcess.h"
#include "park/ParkLayout.h"

namespace vextor {

namespace {

struct FreezeTexts {
    const char* frozen;
    const char* unfrozen;
};

template <typename Hold>
void FreezeCommand(std::int32_t& toggle, Hold hold, const FreezeTexts& texts) {
    if (toggle != 0) {
        ShowGameMessage(texts.unfrozen);
        toggle = 0;
        return;
    }
    if (hold()) {
        ShowGameMessage(texts.frozen);
        toggle = 1;
    }
}

}  // namespace

void SetWeatherCommand(CParkOptionsDlg& park, Weather weather) {
    struct WeatherCommand {
        bool (CParkOptionsDlg::*set)();
        const char* message;
    };
    // In the order of the Weather values.
    static constexpr WeatherCommand kCommands[] = {
        {&CParkOptionsDlg::SetWeatherSunny, "Sunny Weather"},
        {&CParkOptionsDlg::SetWeatherRainy, "Rainy Weather"},
        {&CParkOptionsDlg::SetWeatherStormy, "Stormy Weather"},
        {&CParkOptionsDlg::SetWeatherNight, "Night Time"},
    };
    static_assert(std::size(kCommands) == static_cast<std::size_t>(Weather::Night) + 1);
    const WeatherCommand& command = kCommands[static_cast<int>(weather)];
    // Only a set the game took is confirmed: after the "Error" box a confirmation in the game
    // would report the failure as a success.
    if ((park.*command.set)()) {
        ShowGameMessage(command.message);
    }
}

void FreezeWeatherCommand(CParkOptionsDlg& park, std::int32_t& freezeWeather) {
    FreezeCommand(freezeWeather, [&park] { return park.HoldWeather(); },
                  {"Weather Frozen", "Weather Unfrozen"});
}

void FreezeTimeCommand(CParkOptionsDlg& park, std::int32_t& freezeTime) {
    FreezeCommand(freezeTime, [&park] { return park.HoldTime(); },
                  {"Time Frozen", "Time Unfrozen"});
}

void OpenCloseParkCommand(CParkOptionsDlg& park, std::int32_t& homeTime) {
    park.OpenClosePark(true);
    homeTime = 0;
}

std::optional<std::string> OpenCloseParkCaption() {
    if (!g_game.Connect(false)) {
        return std::nullopt;
    }
    // A failed read gives 0, as a closed park.
    if (g_game.Read8(park_layout::kOpenByte) != park_layout::kParkClosed) {
        return "Close Park";
    }
    return "Open Park";
}

}  // namespace vextor
