// Park-wide state: open/close, weather, the two hold steps, date and ride resets.
#include <vector>

#include "gamelink/GameMessage.h"
#include "gamelink/GameWrites.h"
#include "gamelink/RegionCopy.h"
#include "park/ParkLayout.h"
#include "park/ParkOptionsDlg.h"

namespace vextor {

namespace layout = park_layout;

namespace {

// Pairs in ascending address order, then the refresh value the game needs to notice.
bool WriteWeather(const layout::WeatherSet& set) {
    CheckedWriter game;
    for (int pair = 0; pair < layout::kWeatherPairCount; ++pair) {
        if (set[pair]) {
            game.Write8(layout::kWeatherPairs[pair].first, *set[pair]);
            game.Write8(layout::kWeatherPairs[pair].second, *set[pair]);
        }
    }
    game.Write32(layout::kWeatherRefresh, layout::kWeatherRefreshValue);
    return game.ok();
}

}  // namespace

void CParkOptionsDlg::OpenClosePark(bool toggle) {
    CheckedWriter game;
    if (!game.Connected()) {
        return;
    }
    if (!toggle) {
        game.Write8(layout::kOpenByte, layout::kParkClosed);
        return;
    }
    // A failed read gives 0: the park then counts as closed and is opened.
    if (game.Read8(layout::kOpenByte) == layout::kParkClosed) {
        if (game.Write8(layout::kOpenByte, layout::kParkOpen)) {
            ShowGameMessage("Park Now Open");
        }
    } else if (game.Write8(layout::kOpenByte, layout::kParkClosed)) {
        ShowGameMessage("Park Now Closed");
    }
}

bool CParkOptionsDlg::SetWeatherSunny() {
    return WriteWeather(layout::kSunny);
}
bool CParkOptionsDlg::SetWeatherRainy() {
    return WriteWeather(layout::kRainy);
}
bool CParkOptionsDlg::SetWeatherStormy() {
    return WriteWeather(layout::kStormy);
}
bool CParkOptionsDlg::SetWeatherNight() {
    return WriteWeather(layout::kNight);
}

bool CParkOptionsDlg::HoldWeather() {
    CheckedWriter game;
    // The whole weather block in one read; each pair's second byte takes its first.
    CRegionCopy weather(game, layout::kWeatherPairs.front().first,
                        layout::kWeatherPairs.back().second + 1);
    if (game.ok() && !weather.Loaded()) {
        // Copying the zeros of a failed read would change the weather instead of holding it.
        game.Fail();
        return false;
    }
    for (const layout::WeatherPair& pair : layout::kWeatherPairs) {
        weather.Write8(pair.second, weather.Byte(pair.first));
    }
    game.Write32(layout::kWeatherRefresh, layout::kWeatherRefreshValue);
    return game.ok();
}

bool CParkOptionsDlg::HoldTime() {
    CheckedWriter game;
    game.Write32(layout::kTime, layout::kHeldTime);
    return game.ok();
}

void CParkOptionsDlg::ResetDate() {
    {
        CheckedWriter game;
        if (!game.Write16(layout::kDate, layout::kFirstDate)) {
            return;
        }
    }
    // Only a complete reset is confirmed.
    if (ResetRideRecords(true)) {
        ShowGameMessage("Date Reset");
    }
}

void CParkOptionsDlg::ResetRides(bool buildDateOnly) {
    ResetRideRecords(buildDateOnly);
}

bool CParkOptionsDlg::ResetRideRecords(bool buildDateOnly) {
    CheckedWriter game;
    if (!game.Connected()) {
        return false;
    }
    // The type bytes of all records in one read: from the first record's byte 0 to the last's.
    constexpr std::size_t kSpan = layout::kRideStride * (layout::kRideCount - 1) + 1;
    std::vector<std::uint8_t> table(kSpan);
    if (!game.ReadBytes(layout::RideRecord(0) + layout::kRideType, table.data(), table.size())) {
        // Without the type bytes the free slots cannot be told apart; writing blind would
        // scribble over them.
        game.Fail();
        return false;
    }
    for (int slot = 0; slot < layout::kRideCount && game.ok(); ++slot) {
        if (table[layout::kRideStride * slot] == layout::kFreeRideSlot) {
            continue;
        }
        const std::uint32_t record = layout::RideRecord(slot);
        if (buildDateOnly) {
            game.Write16(record + layout::kRideBuildDate, 0);
            continue;
        }
        for (const layout::RideField& field : layout::kRideFullReset) {
            game.Write(record + field.offset, field.width, field.value);
        }
    }
    if (!game.ok()) {
        return false;
    }
    if (!buildDateOnly) {
        ShowGameMessage("Rides Reset");
    }
    return true;
}

}  // namespace vextor
