#include "fw/qt/DialogUnits.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QStringList>
#include <algorithm>

namespace vextor::fw::qt {

namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
constexpr int kHorizontalDivisor = 4;  // a horizontal dialog unit is a quarter of the width
constexpr int kVerticalDivisor = 8;    // a vertical dialog unit is an eighth of the height
constexpr int kAlphabetLetters = 52;
// How far a dialog may be widened for its texts: a third of the font's own unit.
constexpr int kMostWidening = 3;
// The frame of a sunken static takes a pixel on each side.
constexpr int kSunkenFrame = 1;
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
    if (units.alphabetWidth > 0) {
        return MulDivRound(dluX, units.alphabetWidth, kHorizontalDivisor * kAlphabetLetters);
    }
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
    units.alphabetWidth = metrics.horizontalAdvance(QString::fromLatin1(kAlphabet));
    units.averageCharWidth = AverageCharWidthFromAlphabet(units.alphabetWidth);
    // Wrapped lines are laid out with the unrounded ascent and descent, which may come to a
    // pixel more than height() says.
    const int lineHeight =
        metrics.boundingRect(QRect(0, 0, 1000, 1000), Qt::TextWordWrap, QStringLiteral("Xg"))
            .height();
    units.charHeight = std::max(metrics.height(), lineHeight);
    return units;
}

bool StaticTextFits(const ControlTemplate& control, const QFont& font,
                    const DialogBaseUnits& units) {
    QRect room = DluToPixels(control.rect, units);
    if (control.style & kSunken) {
        room.adjust(kSunkenFrame, kSunkenFrame, -kSunkenFrame, -kSunkenFrame);
    }
    int flags = Qt::TextWordWrap | Qt::AlignTop;
    flags |= (control.style & kNoPrefix) ? 0 : Qt::TextShowMnemonic;
    const QRect needed = QFontMetrics(font).boundingRect(QRect(0, 0, room.width(), 100000), flags,
                                                         QString::fromStdString(control.text));
    return needed.width() <= room.width() && needed.height() <= room.height();
}

DialogBaseUnits BaseUnitsFor(const DialogTemplate& dialogTemplate, const QFont& font) {
    const DialogBaseUnits own = BaseUnitsOf(font);
    auto allFit = [&](const DialogBaseUnits& units) {
        for (const ControlTemplate& control : dialogTemplate.controls) {
            if (control.kind == ControlKind::Label && !StaticTextFits(control, font, units)) {
                return false;
            }
        }
        return true;
    };
    DialogBaseUnits units = own;
    const int widest = own.alphabetWidth + own.alphabetWidth / kMostWidening;
    while (!allFit(units) && units.alphabetWidth < widest) {
        ++units.alphabetWidth;
    }
    if (!allFit(units)) {
        return own;  // a text that no widening saves (too many lines): leave the dialog as drawn
    }
    units.averageCharWidth = AverageCharWidthFromAlphabet(units.alphabetWidth);
    return units;
}

QFont DialogFont(const DialogTemplate& dialogTemplate) {
    // The template's family, else its successor on the platform, else the sans font the font
    // matcher offers. (A condensed stand-in would match the original's base units but leaves
    // less room for the text after the platform's rounding, so it is not preferred.)
    // Liberation Sans has Arial's metrics, which the successor of the template's font follows
    // closely: of the fonts a Debian system can have, its texts run closest to the original's.
    const QString candidates[] = {QString::fromStdString(dialogTemplate.fontName),
                                  QStringLiteral("Microsoft Sans Serif"),
                                  QStringLiteral("Liberation Sans")};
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
