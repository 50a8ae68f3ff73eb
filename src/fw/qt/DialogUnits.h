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
};

// a * b / c rounded to the nearest integer, halves away from zero, as the platform's MulDiv.
int MulDivRound(int a, int b, int c);

// Pixels of a horizontal and a vertical dialog-unit measure.
int DluToPixelsX(int dluX, const DialogBaseUnits& units);
int DluToPixelsY(int dluY, const DialogBaseUnits& units);
QRect DluToPixels(const DluRect& rect, const DialogBaseUnits& units);

// Average width from the measured width of the 52 letters A-Z a-z, rounded as the platform does.
int AverageCharWidthFromAlphabet(int alphabetWidth);
DialogBaseUnits BaseUnitsOf(const QFont& font);

// The template's font ("MS Sans Serif" 8 point where it exists, else the nearest sans font at the
// same size).
QFont DialogFont(const DialogTemplate& dialogTemplate);

}  // namespace vextor::fw::qt
