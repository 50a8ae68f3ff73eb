#include "fw/qt/DialogUnits.h"

#include <gtest/gtest.h>
#include <QFontInfo>
#include <QFontMetrics>

#include "fwqt/QtTestSupport.h"

namespace vextor::fw::qt {
namespace {

TEST(MulDivRoundTest, RoundsHalvesAwayFromZero) {
    struct Case {
        int a, b, c, expected;
    };
    const Case cases[] = {
        {7, 6, 4, 11},                     // 10.5 rounds up
        {5, 6, 4, 8},                      // 7.5
        {3, 6, 4, 5},                      // 4.5
        {1, 13, 8, 2},                     // 1.625
        {2, 13, 8, 3},                     // 3.25
        {4, 13, 8, 7},                     // 6.5
        {0, 13, 8, 0},                     // zero
        {-7, 6, 4, -11},                   // negative halves go away from zero too
        {7, -6, 4, -11},                   //
        {7, 6, -4, -11},                   //
        {-7, -6, 4, 11},                   //
        {1, 1, 0, -1},                     // the platform's answer to a zero divisor
        {100000, 100000, 100000, 100000},  // no overflow in the product
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MulDivRound(c.a, c.b, c.c), c.expected) << c.a << "*" << c.b << "/" << c.c;
    }
}

TEST(DialogUnitsTest, AverageWidthRoundsAsThePlatform) {
    struct Case {
        int alphabetWidth, expected;
    };
    // (w / 26 + 1) / 2 with integer division: 6.5 average rounds up, 6.48 down.
    const Case cases[] = {{312, 6}, {311, 6}, {337, 6}, {338, 7}, {364, 7}, {0, 0}, {25, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(AverageCharWidthFromAlphabet(c.alphabetWidth), c.expected) << c.alphabetWidth;
    }
}

TEST(DialogUnitsTest, ConvertsPositionAndSizeEachOnItsOwn) {
    // The base units of "MS Sans Serif" 8 point on the platform: 6 x 13.
    DialogBaseUnits units{6, 13};
    struct Case {
        DluRect dlu;
        QRect pixels;
    };
    const Case cases[] = {
        {{0, 0, 217, 93}, QRect(0, 0, 326, 151)},      // 325.5 -> 326, 151.125 -> 151
        {{7, 7, 20, 20}, QRect(11, 11, 30, 33)},       // 10.5 -> 11, 11.375 -> 11, 32.5 -> 33
        {{178, 7, 32, 14}, QRect(267, 11, 48, 23)},    // 22.75 -> 23
        {{27, 74, 167, 10}, QRect(41, 120, 251, 16)},  // 40.5 -> 41, 120.25, 250.5 -> 251, 16.25
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DluToPixels(c.dlu, units), c.pixels)
            << c.dlu.x << "," << c.dlu.y << "," << c.dlu.width << "," << c.dlu.height;
    }
}

// With the alphabet's width known, the horizontal unit is its exact part, not the rounded
// average: 333 / 52 = 6.40 pixels a character, where the rounded average would say 6.
TEST(DialogUnitsTest, TheExactAlphabetWidthGivesTheHorizontalUnit) {
    const DialogBaseUnits units{6, 13, 333};
    struct Case {
        int dlu, pixels;
    };
    const Case cases[] = {{163, 261}, {4, 6}, {0, 0}, {52, 83}, {-8, -13}};
    for (const Case& c : cases) {
        EXPECT_EQ(DluToPixelsX(c.dlu, units), c.pixels) << c.dlu;
    }
    EXPECT_EQ(DluToPixelsY(16, units), 26);
}

// A dialog whose text would lose a line in this font is widened until it fits, a third at
// most; one that fits keeps the font's units, and one that no widening saves is left alone.
TEST(DialogUnitsTest, ADialogIsWidenedJustEnoughForItsTexts) {
    fwqt_test::QtApp();
    DialogTemplate t;
    const QFont font = DialogFont(t);
    const DialogBaseUnits own = BaseUnitsOf(font);
    const std::string text = "If your version is not listed, or the trainer still does not work";
    // The text's own width in dialog units, at the font's units, less a little: one line
    // wraps into two at the font's units, and two lines do not fit an 8-unit rectangle.
    const int textDlu = QFontMetrics(font).horizontalAdvance(QString::fromStdString(text)) * 4 *
                        52 / own.alphabetWidth;
    struct Case {
        const char* name;
        DluRect rect;
        bool widened;
    };
    const Case cases[] = {
        {"fits as it is", {0, 0, textDlu + 10, 8}, false},
        {"a little too narrow", {0, 0, textDlu - 4, 8}, true},
        {"far too narrow", {0, 0, textDlu / 2, 8}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        t.controls = {{ControlKind::Label, kIdStatic, text, c.rect}};
        const DialogBaseUnits units = BaseUnitsFor(t, font);
        EXPECT_EQ(units.alphabetWidth > own.alphabetWidth, c.widened);
        EXPECT_EQ(units.charHeight, own.charHeight);
        EXPECT_LE(units.alphabetWidth, own.alphabetWidth * 4 / 3);
        if (c.widened) {
            EXPECT_TRUE(StaticTextFits(t.controls[0], font, units));
            DialogBaseUnits narrower = units;
            --narrower.alphabetWidth;
            EXPECT_FALSE(StaticTextFits(t.controls[0], font, narrower));
        }
    }
}

TEST(DialogUnitsTest, BaseUnitsComeFromTheFontsAlphabetAndHeight) {
    fwqt_test::QtApp();
    DialogTemplate t;
    QFont font = DialogFont(t);
    QFontMetrics metrics(font);
    DialogBaseUnits units = BaseUnitsOf(font);
    int alphabet = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    EXPECT_EQ(units.alphabetWidth, alphabet);
    EXPECT_EQ(units.averageCharWidth, (alphabet / 26 + 1) / 2);
    // The height of a wrapped line as it is laid out, never less than the font's height.
    const int twoLines =
        metrics.boundingRect(QRect(0, 0, 5, 1000), Qt::TextWordWrap, QStringLiteral("Xg Xg"))
            .height();
    EXPECT_GE(units.charHeight, metrics.height());
    EXPECT_EQ(2 * units.charHeight, twoLines);
    // A small dialog font: about 6 to 8 pixels wide and 11 to 16 high at 96 dots per inch.
    EXPECT_GE(units.averageCharWidth, 4);
    EXPECT_LE(units.averageCharWidth, 9);
    EXPECT_GE(units.charHeight, 9);
    EXPECT_LE(units.charHeight, 18);
}

TEST(DialogUnitsTest, MissingDialogFontFallsBackToASansFontOfTheSameSize) {
    fwqt_test::QtApp();
    DialogTemplate t;
    t.fontName = "No Such Font Family 12345";
    t.fontPoints = 8;
    QFontInfo info(DialogFont(t));
    EXPECT_EQ(info.pointSize(), 8);
    EXPECT_FALSE(info.family().contains("Serif") && !info.family().contains("Sans"))
        << info.family().toStdString();
    EXPECT_FALSE(info.fixedPitch()) << info.family().toStdString();
}

}  // namespace
}  // namespace vextor::fw::qt
