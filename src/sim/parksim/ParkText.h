#pragma once

#include <cstdint>
#include <string>

#include "sim/GameLayout.h"
#include "sim/ParkModel.h"

namespace vextor::parksim {

// The game's text colour codes.
using sim::layout::kColourAqua;
using sim::layout::kColourBlue;
using sim::layout::kColourGold;
using sim::layout::kColourGreen;
using sim::layout::kColourPink;
using sim::layout::kColourPurple;
using sim::layout::kColourRed;
using sim::layout::kColourWhite;

// 0xRRGGBB for a colour code, readable on the view's dark background; white when unknown.
std::uint32_t ColourRgb(std::uint8_t code);
// The item's colour, or the first colour code in its text when the item carries none.
std::uint8_t ColourOf(const sim::NewsItem& item);
// The text without colour codes or other control bytes, as Latin-1; the game's line break mark
// (or a newline) becomes `lineBreak`.
std::string PrintableText(const std::string& text, const std::string& lineBreak = " / ");

// "14 May, Year 2  09:30"
std::string FormatDate(const sim::ParkSnapshot& park);
// Money counted in tenths of a dollar: "$1,234.50", "-$3.00".
std::string FormatMoney(std::int64_t tenths);
// Hundredths: "6.54".
std::string FormatHundredths(int value);
// Whole game years (one season each) and months: "3m", "1y 2m".
std::string FormatAge(int months);

}  // namespace vextor::parksim
