/*
 * Converts raw park values and game text into strings and colours for display. The functions keep
 * no state and depend only on their arguments and the constant tables below. Text and colour are
 * handled apart: ColourOf looks for a colour code in the raw text, PrintableText drops such codes,
 * so the colour must be taken from the unfiltered item.
 */
#include "sim/parksim/ParkText.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "sim/GameLayout.h"

namespace vextor::parksim {

namespace {

struct MonthInfo {
    const char* name;
    int days;
};
// The park season runs from March to October.
constexpr MonthInfo kMonths[] = {
    {"March", 31}, {"April", 30},  {"May", 31},       {"June", 30},
    {"July", 31},  {"August", 31}, {"September", 30}, {"October", 31},
};
constexpr int kMonthCount = sizeof kMonths / sizeof kMonths[0];
constexpr int kMonthFractionSteps = 65536;
constexpr int kMinutesPerDay = 24 * 60;
constexpr int kMonthsPerYear = kMonthCount;  // a game year is one season

// Control bytes of the game's text: colour codes and formatting.
constexpr unsigned char kFirstControl = 0x80;
constexpr unsigned char kLastControl = 0x9F;
constexpr unsigned char kFirstPrintable = 0x20;

struct ColourInfo {
    std::uint8_t code;
    std::uint32_t rgb;
};
// White has to stay first, because ColourRgb falls back to entry 0.
constexpr ColourInfo kColours[] = {
    {kColourWhite, 0xFFFFFF}, {kColourRed, 0xFF5A5A},  {kColourGreen, 0x5AD65A},
    {kColourGold, 0xFFCC33},  {kColourBlue, 0x6EA8FF}, {kColourPurple, 0xB98CFF},
    {kColourPink, 0xFF8CC8},  {kColourAqua, 0x4FE3E3},
};

bool IsColourCode(std::uint8_t code) {
    for (const ColourInfo& c : kColours) {
        if (c.code == code) {
            return true;
        }
    }
    return false;
}

std::string Grouped(std::uint64_t value) {
    std::string digits = std::to_string(value);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever the digits still to come are a multiple of three: 1234567 gets
        // one with six left and one with three left, giving 1,234,567.
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            out += ',';
        }
        out += digits[i];
    }
    return out;
}

}  // namespace

std::uint32_t ColourRgb(std::uint8_t code) {
    for (const ColourInfo& c : kColours) {
        if (c.code == code) {
            return c.rgb;
        }
    }
    return kColours[0].rgb;
}

std::uint8_t ColourOf(const sim::NewsItem& item) {
    if (IsColourCode(item.colour)) {
        return item.colour;
    }
    for (char ch : item.text) {
        const auto code = static_cast<std::uint8_t>(ch);
        if (IsColourCode(code)) {
            return code;
        }
    }
    return kColourWhite;
}

std::string PrintableText(const std::string& text, const std::string& lineBreak) {
    std::string out;
    for (char ch : text) {
        const auto byte = static_cast<unsigned char>(ch);
        // Tested before the control bytes are dropped, since a newline lies below 0x20 and would
        // otherwise vanish.
        if (byte == sim::layout::kMessageLineBreak || ch == '\n') {
            out += lineBreak;
            continue;
        }
        if (byte < kFirstPrintable || (byte >= kFirstControl && byte <= kLastControl)) {
            continue;
        }
        out += ch;
    }
    return out;
}

std::string FormatDate(const sim::ParkSnapshot& park) {
    // Wraps any month into the table, negative ones too: 8 becomes March and -1 becomes October.
    const int month = ((park.month % kMonthCount) + kMonthCount) % kMonthCount;
    const MonthInfo& info = kMonths[month];
    // 64-bit: the product overflows a 32-bit long (Windows) late in a long month.
    const long long fraction = std::llabs(park.dayFraction) % kMonthFractionSteps;
    // Scales the fraction to minutes, then splits those into day and time. In March 32768 gives
    // 32768 * 31 * 1440 / 65536 = 22320 minutes, which is day 16 at 12:00. The largest fraction,
    // 65535, gives day 31 at 23:59, so the day never passes the month's end.
    const long long minutesIntoMonth = fraction * info.days * kMinutesPerDay / kMonthFractionSteps;
    const long long day = minutesIntoMonth / kMinutesPerDay + 1;
    const long long minute = minutesIntoMonth % kMinutesPerDay;
    char text[80];
    std::snprintf(text, sizeof text, "%lld %s, Year %d  %02lld:%02lld", day, info.name, park.year,
                  minute / 60, minute % 60);
    return text;
}

std::string FormatMoney(std::int64_t tenths) {
    const bool negative = tenths < 0;
    // Negating as unsigned also works for the lowest 64-bit value, which has no positive
    // counterpart.
    const std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(tenths) : static_cast<std::uint64_t>(tenths);
    return std::string(negative ? "-" : "") + "$" + Grouped(magnitude / 10) + "." +
           std::to_string(magnitude % 10) + "0";
}

std::string FormatHundredths(int value) {
    char text[32];
    // The sign is written separately because -50 / 100 is 0 and would lose it; this way -50 gives
    // "-0.50".
    std::snprintf(text, sizeof text, "%s%d.%02d", value < 0 ? "-" : "", std::abs(value) / 100,
                  std::abs(value) % 100);
    return text;
}

std::string FormatAge(int months) {
    // Negative ages count as 0. With eight months to a year, 10 gives "1y 2m" and 8 gives "1y 0m".
    months = std::max(months, 0);
    const int years = months / kMonthsPerYear;
    const int rest = months % kMonthsPerYear;
    if (years == 0) {
        return std::to_string(rest) + "m";
    }
    return std::to_string(years) + "y " + std::to_string(rest) + "m";
}

}  // namespace vextor::parksim
