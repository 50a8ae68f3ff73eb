#pragma once

#include <QFont>
#include <QRect>

#include "fw/Resources.h"

namespace vextor::fw::qt {

// The dialog font's base units: what one horizontal dialog unit (a quarter) and one vertical
// dialog unit (an eighth) are fractions of.
struct DialogBaseUnits {
    int averageCharWidth = 0;
    int charHeight = 0;
    // When set: the width of the 52 letters A-Z a-z, and the horizontal unit is a quarter of
    // its exact fiftysecond part instead of the rounded averageCharWidth. The rounding loses up
    // to half a pixel per character, which a font wider than the original's cannot spare.
    int alphabetWidth = 0;
};

// a * b / c rounded to the nearest integer, halves away from zero, as the platform's MulDiv.
int MulDivRound(int a, int b, int c);

// Pixels of a horizontal and a vertical dialog-unit measure.
int DluToPixelsX(int dluX, const DialogBaseUnits& units);
int DluToPixelsY(int dluY, const DialogBaseUnits& units);
QRect DluToPixels(const DluRect& rect, const DialogBaseUnits& units);

// Average width from the measured width of the 52 letters A-Z a-z, rounded as the platform does.
int AverageCharWidthFromAlphabet(int alphabetWidth);
// The font's base units: the exact alphabet width, and for the height the line height that
// wrapped text is laid out with (at least the font's height).
DialogBaseUnits BaseUnitsOf(const QFont& font);
// The base units a dialog on `dialogTemplate` is laid out with in `font`: the font's, made
// wider where needed (a little at a time, a third at most) until every static text of the
// template fits its rectangle. Texts laid out for the original's font then keep every line
// in a font whose words run wider for their letters.
DialogBaseUnits BaseUnitsFor(const DialogTemplate& dialogTemplate, const QFont& font);
// True when the static text `control` fits its rectangle in `font` at `units`.
bool StaticTextFits(const ControlTemplate& control, const QFont& font,
                    const DialogBaseUnits& units);

// The template's font ("MS Sans Serif" 8 point where it exists, else a font metric-compatible with
// its successor's neighbours (Liberation Sans), else the nearest sans font at the same size).
QFont DialogFont(const DialogTemplate& dialogTemplate);

}  // namespace vextor::fw::qt
