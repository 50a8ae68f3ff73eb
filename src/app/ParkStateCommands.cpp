// The Park menu's park-state items: open/close, weather, the two freezes and the date.
#include "app/Commands.h"
#include "app/VextorTrainerApp.h"
#include "app/resources/CommandIds.h"
#include "park/ParkCommands.h"

namespace vextor {

void RegisterParkStateCommands(CVextorTrainerApp& app) {
    CParkOptionsDlg& park = app.m_parkOptions;

    app.OnCommand(ID_OPEN_CLOSE_PARK,
                  [&app, &park] { OpenCloseParkCommand(park, app.m_bHomeTime); });
    app.OnUpdateCommandUI(ID_OPEN_CLOSE_PARK, [](fw::CommandUI& ui) {
        if (auto caption = OpenCloseParkCaption()) {
            ui.SetText(*caption);
        }
    });

    const std::pair<int, Weather> weathers[] = {
        {ID_WEATHER_SUNNY, Weather::Sunny},
        {ID_WEATHER_RAINY, Weather::Rainy},
        {ID_WEATHER_STORMY, Weather::Stormy},
        {ID_WEATHER_NIGHT, Weather::Night},
    };
    for (const auto& [id, weather] : weathers) {
        app.OnCommand(id, [&park, weather = weather] { SetWeatherCommand(park, weather); });
    }

    // The check marks of the two freezes are the shell's toggle rule (a mark exactly when the
    // toggle is 1); only the commands are added here.
    app.OnCommand(ID_FREEZE_WEATHER,
                  [&app, &park] { FreezeWeatherCommand(park, app.m_bFreezeWeather); });
    app.OnCommand(ID_FREEZE_TIME, [&app, &park] { FreezeTimeCommand(park, app.m_bFreezeTime); });

    app.OnCommand(ID_SET_DATE_MARCH_1ST, [&park] { park.ResetDate(); });
}

}  // namespace vextor
