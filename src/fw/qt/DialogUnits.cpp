#include "fw/qt/DialogUnits.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QStringList>

namespace vextor::fw::qt {

namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
constexpr int kHorizontalDivisor = 4;  // a horizontal dialog unit is a quarter of the width
constexpr int kVerticalDivisor = 8;    // a vertical dialog unit is an eighth of the height
}  // namespace

int MulDivRound(int a, int b, int c) {
    if (c == 0) {
        return -1;  // the platform's answer to a zero divisor
    }
    long long product = static_cast<long long>(a) * b;
    bool negative = (product < 0) != (c < 0);
    long long magnitude = product < 0 ? -product : product;
    long long divisor = c < 0 ? -static_cast<long long>(c) : c;
    long long rounded = (magnitude + divisor / 2) / divisor;
    return static_cast<int>(negative ? -rounded : rounded);
}

int DluToPixelsX(int dluX, const DialogBaseUnits& units) {
    return MulDivRound(dluX, units.averageCharWidth, kHorizontalDivisor);
}

int DluToPixelsY(int dluY, const DialogBaseUnits& units) {
    return MulDivRound(dluY, units.charHeight, kVerticalDivisor);
}

QRect DluToPixels(const DluRect& rect, const DialogBaseUnits& units) {
    // Position and size are converted each on its own, as the platform's dialog manager does.
    return QRect(DluToPixelsX(rect.x, units), DluToPixelsY(rect.y, units),
                 DluToPixelsX(rect.width, units), DluToPixelsY(rect.height, units));
}

int AverageCharWidthFromAlphabet(int alphabetWidth) {
    return (alphabetWidth / 26 + 1) / 2;
}

DialogBaseUnits BaseUnitsOf(const QFont& font) {
    QFontMetrics metrics(font);
    DialogBaseUnits units;
    units.averageCharWidth =
        AverageCharWidthFromAlphabet(metrics.horizontalAdvance(QString::fromLatin1(kAlphabet)));
    units.charHeight = metrics.height();
    return units;
}

QFont DialogFont(const DialogTemplate& dialogTemplate) {
    // The template's family, else its successor on the platform, else the sans font the font
    // matcher offers. (A condensed stand-in would match the original's base units but leaves
    // less room for the text after the platform's rounding, so it is not preferred.)
    const QString candidates[] = {QString::fromStdString(dialogTemplate.fontName),
                                  QStringLiteral("Microsoft Sans Serif")};
    const QStringList installed = QFontDatabase::families();
    QFont font;
    font.setStyleHint(QFont::SansSerif);
    font.setFamily(QStringLiteral("Sans Serif"));
    for (const QString& family : candidates) {
        if (!family.isEmpty() && installed.contains(family, Qt::CaseInsensitive)) {
            font.setFamily(family);
            break;
        }
    }
    font.setPointSize(dialogTemplate.fontPoints > 0 ? dialogTemplate.fontPoints : 8);
    return font;
}

}  // namespace vextor::fw::qt
