#include "park/ParkCommands.h"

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
    switch (weather) {
        case Weather::Sunny:
            park.SetWeatherSunny();
            ShowGameMessage("Sunny Weather");
            break;
        case Weather::Rainy:
            park.SetWeatherRainy();
            ShowGameMessage("Rainy Weather");
            break;
        case Weather::Stormy:
            park.SetWeatherStormy();
            ShowGameMessage("Stormy Weather");
            break;
        case Weather::Night:
            park.SetWeatherNight();
            ShowGameMessage("Night Time");
            break;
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
