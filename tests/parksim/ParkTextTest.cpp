/*
 * Checks the functions that turn raw park numbers and news texts into what is shown on screen.
 * Money, dates, ratings and ages are compared as exact strings, with rows at the points where
 * rounding, wrapping or the sign could go wrong. Messages are checked twice, once for the cleaned
 * text and once for the colour chosen.
 */
#include "sim/parksim/ParkText.h"

#include <gtest/gtest.h>

#include <limits>

namespace vextor::parksim {
namespace {

TEST(ParkText, MoneyInTenthsOfADollar) {
    struct Case {
        std::int64_t tenths;
        const char* shown;
    };
    // The last digit is a tenth, so 12345678 is 1234567.8 and gains a zero and separators. The
    // smallest 64-bit value has no positive counterpart in its type, so plain negation would
    // overflow.
    const Case cases[] = {
        {0, "$0.00"},
        {5, "$0.50"},
        {9999, "$999.90"},
        {10000, "$1,000.00"},
        {12345678, "$1,234,567.80"},
        {-30, "-$3.00"},
        {std::numeric_limits<std::int64_t>::min(), "-$922,337,203,685,477,580.80"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatMoney(c.tenths), c.shown) << c.tenths;
    }
}

TEST(ParkText, DateFromMonthAndItsProgress) {
    struct Case {
        int year, month, fraction;
        const char* shown;
    };
    // The fraction counts in 65536ths of a month: 32768 of April's 30 days is 15 full days, hence
    // the 16th at 00:00. Month 9 wraps to 9 - 8 = 1, April.
    const Case cases[] = {
        {1, 0, 0, "1 March, Year 1  00:00"},
        {2, 1, 32768, "16 April, Year 2  00:00"},  // half of 30 days
        {3, 7, 65535, "31 October, Year 3  23:59"},
        {4, 9, 0, "1 April, Year 4  00:00"},  // months beyond the season wrap
    };
    for (const Case& c : cases) {
        sim::ParkSnapshot park;
        park.year = c.year;
        park.month = c.month;
        park.dayFraction = c.fraction;
        EXPECT_EQ(FormatDate(park), c.shown);
    }
}

TEST(ParkText, RatingsAndAges) {
    EXPECT_EQ(FormatHundredths(654), "6.54");
    EXPECT_EQ(FormatHundredths(5), "0.05");
    EXPECT_EQ(FormatHundredths(-5), "-0.05");
    // A game year is the eight months of one season.
    EXPECT_EQ(FormatAge(0), "0m");
    EXPECT_EQ(FormatAge(7), "7m");
    EXPECT_EQ(FormatAge(8), "1y 0m");
    // 19 months are two seasons of 8 with 3 left over.
    EXPECT_EQ(FormatAge(19), "2y 3m");
    EXPECT_EQ(FormatAge(-3), "0m");
}

TEST(ParkText, MessagesLoseControlBytesAndKeepTheirColour) {
    EXPECT_EQ(PrintableText("\x93Gold\x05second\nthird\x01!", " / "), "Gold / second / third!");
    EXPECT_EQ(PrintableText("Caf\xE9"), "Caf\xE9") << "Latin-1 letters stay";

    struct Case {
        sim::NewsItem item;
        std::uint8_t colour;
    };
    // The item's own colour wins; with 0 the code in the text decides, and white is the fallback,
    // also for an unknown value.
    const Case cases[] = {
        {{"\x91Red in the text", kColourAqua}, kColourAqua},
        {{"\x91Red in the text", 0}, kColourRed},
        {{"plain", 0}, kColourWhite},
        {{"plain", 0x42}, kColourWhite},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ColourOf(c.item), c.colour) << c.item.text;
    }
    EXPECT_EQ(ColourRgb(0x42), ColourRgb(kColourWhite));
    EXPECT_NE(ColourRgb(kColourRed), ColourRgb(kColourWhite));
}

}  // namespace
}  // namespace vextor::parksim
