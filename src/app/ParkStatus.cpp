/*
 * Takes a one-time snapshot of the running game and renders it as plain text or as JSON.
 * ReadParkStatus fills a ParkStatus in stages, and its found and parkRead flags record how far it
 * got. Both formatters test those flags in the same order before using the fields behind them, so
 * a default zero is not shown as a real reading. They share the date and weather helpers, while
 * money is formatted for the text form only.
 */
#include "app/ParkStatus.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "app/Json.h"
#include "gamelink/AddressTable.h"
#include "gamelink/GameWrites.h"
#include "gamelink/RegionCopy.h"
#include "park/CodePatches.h"
#include "park/ParkLayout.h"
#include "platform/ProcessHost.h"

namespace vextor {

namespace {

namespace layout = park_layout;

// Indexed by the same number as an address entry's defaults, so the order here must follow the
// order of those columns.
constexpr const char* kEditionNames[kGameVersionCount] = {"UK", "US", "German", "Dutch"};
// The days of the season's months, March to October.
constexpr std::array<int, layout::kMonthsPerYear> kDaysInMonth{31, 30, 31, 30, 31, 31, 30, 31};
// One more than the largest 16-bit progress value, so the scaled day offset stays below the
// month's length.
constexpr std::uint32_t kMonthProgressSteps = 0x10000;

// A code freeze as the game's code holds it; nothing when its patch site is not located.
std::optional<bool> PatchState(AddressEntryIndex entry, bool on) {
    // The flag arrives already computed, so it is dropped here when there is no located site to
    // back it.
    return LocatedAddress(entry) ? std::optional<bool>(on) : std::nullopt;
}

// Works on a 64-bit amount, so negating even the lowest 32-bit cash value cannot overflow. For
// example -123456 tenths becomes 1234560 cents, split into "12345" and 60, and comes out as
// "-$12,345.60".
std::string Money(std::int64_t tenths) {
    const bool negative = tenths < 0;
    const std::int64_t cents = (negative ? -tenths : tenths) * 10;
    // Thousands separated, built from the right.
    const std::string digits = std::to_string(cents / 100);
    std::string whole;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in when the digits still to come form whole groups of three: in "12345"
        // that is at i = 2. The i > 0 test keeps "123" from starting with a comma.
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            whole += ',';
        }
        whole += digits[i];
    }
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, ".%02d", static_cast<int>(cents % 100));
    std::string money = negative ? "-$" : "$";
    return money.append(whole).append(buffer);
}

// A kind beyond the name table is shown by its number instead of indexing past the end.
std::string WeatherName(std::uint8_t kind) {
    return kind < layout::kWeatherKindNames.size() ? layout::kWeatherKindNames[kind]
                                                   : "kind " + std::to_string(kind);
}

// The counter runs on through the years, eight months to each, and progress is the fraction of the
// month gone by. Counter 10 with progress 0x8000 gives month index 2 of Year 2, and 32768 * 31 /
// 65536 = 15, so day 16.
std::string DateText(std::uint16_t counter, std::uint16_t progress) {
    const int month = counter % layout::kMonthsPerYear;
    const int year = counter / layout::kMonthsPerYear + 1;
    const int day = static_cast<int>(static_cast<std::uint32_t>(progress) * kDaysInMonth[month] /
                                     kMonthProgressSteps) +
                    1;
    return std::string(layout::kMonthNames[month]) + " " + std::to_string(day) + ", Year " +
           std::to_string(year);
}

// Tests for presence first, then the value, so "off" and "unknown" stay distinct.
std::string FreezeText(const std::optional<bool>& on) {
    return on ? (*on ? "on" : "off") : "unknown (not located)";
}
std::string FreezeJson(const std::optional<bool>& on) {
    return on ? (*on ? "true" : "false") : "null";
}

}  // namespace

// Each early return leaves the remaining fields at their defaults, with found or parkRead telling
// the formatters to skip them.
ParkStatus ReadParkStatus() {
    ParkStatus status;
    CheckedWriter game;
    if (!game.Connected()) {
        return status;
    }
    status.found = true;
    status.window = kGameWindowTitle;
    // The process is looked up separately from the connection, so it can come back empty; 0 then
    // stands for no process.
    status.pid = CurrentProcessHost().FindWindowProcess(kGameWindowTitle).value_or(0);
    status.located =
        static_cast<int>(std::count_if(g_addressTable.begin(), g_addressTable.end(),
                                       [](const AddressEntry& e) { return e.address != 0; }));
    status.edition = "unknown";
    const std::uint32_t base = g_addressTable[ENTRY_PARK_BASE].address;
    for (int v = 0; v < kGameVersionCount; ++v) {
        // A base of 0 means not located, and is ruled out first so that it cannot match a default
        // of 0.
        if (base != 0 && g_addressTable[ENTRY_PARK_BASE].defaults[v] == base) {
            status.edition = kEditionNames[v];
        }
    }

    // One read from the date to the end of the weather block covers every field shown.
    CRegionCopy park(game, layout::kDate, layout::kWeatherPairs.back().second + 1);
    // Fields are taken only from a loaded copy. They all come from that one copy, not from
    // separate reads of a changing game.
    status.parkRead = park.Loaded();
    if (status.parkRead) {
        // Cash is read as raw 32 bits and turned signed, so a debt shows as a negative amount.
        status.cash = static_cast<std::int32_t>(park.U32(layout::kCash));
        status.rating = park.U16(layout::kParkRating);
        status.guests = park.U16(layout::kGuestsInPark);
        status.dateCounter = park.U16(layout::kDate);
        status.monthProgress = park.U16(layout::kTime);
        status.weather = park.Byte(layout::kWeatherPairs.front().first);
        // Any value other than the closed one counts as open.
        status.open = park.Byte(layout::kOpenByte) != layout::kParkClosed;
        status.entryFee = park.U16(layout::kEntryFee);
    }
    // Read whether or not the park block loaded, since the patch states do not come from it.
    const CodePatchStates patches = ReadCodePatchStates();
    status.cashFrozen = PatchState(ENTRY_CASH_UPDATE_CODE, patches.cashFrozen);
    status.ratingFrozen = PatchState(ENTRY_RATING_STORE_CODE, patches.ratingFrozen);
    status.parkTidy = PatchState(ENTRY_LITTER_JUMP, patches.parkTidy);
    return status;
}

std::string ParkStatusText(const ParkStatus& s) {
    if (!s.found) {
        return "Game: not running\n";
    }
    std::string out = "Game: \"" + s.window + "\", process " + std::to_string(s.pid) + ", " +
                      s.edition + " edition, " + std::to_string(s.located) + " of " +
                      std::to_string(kAddressEntryCount) + " addresses located\n";
    if (!s.parkRead) {
        return out + "Park: cannot be read\n";
    }
    out += "Cash: " + Money(s.cash) + "\n";
    out += "Park rating: " + std::to_string(s.rating) + "\n";
    out += "Guests in the park: " + std::to_string(s.guests) + "\n";
    out += "Date: " + DateText(s.dateCounter, s.monthProgress) + "\n";
    out += "Weather: " + WeatherName(s.weather) + "\n";
    out += std::string("Park: ") + (s.open ? "open" : "closed") + "\n";
    out += "Entry fee: " + Money(s.entryFee) + "\n";
    out += "Freeze Cash in the game's code: " + FreezeText(s.cashFrozen) + "\n";
    out += "Freeze Park Rating in the game's code: " + FreezeText(s.ratingFrozen) + "\n";
    out += "Keep Park Tidy in the game's code: " + FreezeText(s.parkTidy) + "\n";
    return out;
}

// Cash and entry fee go out as raw tenths, unlike in the text form: 100 here is $10.00 there. The
// date and weather appear both as readable strings and as their raw numbers.
std::string ParkStatusJson(const ParkStatus& s) {
    if (!s.found) {
        return "{\"game\":null}\n";
    }
    std::string out = "{\"game\":{\"window\":" + JsonQuote(s.window) +
                      ",\"pid\":" + std::to_string(s.pid) + ",\"edition\":" + JsonQuote(s.edition) +
                      ",\"located\":" + std::to_string(s.located) + "}";
    if (!s.parkRead) {
        // The brace here closes the outer object, so an unreadable park also leaves out the
        // freezes.
        return out + ",\"park\":null}\n";
    }
    out += ",\"park\":{\"cash\":" + std::to_string(s.cash) +
           ",\"rating\":" + std::to_string(s.rating) + ",\"guests\":" + std::to_string(s.guests) +
           ",\"date\":" + JsonQuote(DateText(s.dateCounter, s.monthProgress)) +
           ",\"dateCounter\":" + std::to_string(s.dateCounter) +
           ",\"weather\":" + JsonQuote(WeatherName(s.weather)) +
           ",\"weatherKind\":" + std::to_string(s.weather) +
           ",\"open\":" + (s.open ? "true" : "false") +
           ",\"entryFee\":" + std::to_string(s.entryFee) + "}";
    out += ",\"freezes\":{\"cash\":" + FreezeJson(s.cashFrozen) +
           ",\"rating\":" + FreezeJson(s.ratingFrozen) + ",\"tidy\":" + FreezeJson(s.parkTidy) +
           "}}\n";
    return out;
}

}  // namespace vextor
