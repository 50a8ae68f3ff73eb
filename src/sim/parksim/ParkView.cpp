/*
 * Draws a park snapshot as a dashboard with a header band, guest figures, a ride table, a map and
 * news. Show stores the snapshot, renders its tiles into an image with one pixel per tile and asks
 * for a repaint; paintEvent then lays out the window and passes each rectangle to a Paint method.
 * Those methods only read the stored snapshot and image, so resizing needs no new data. They share
 * one painter, whose font and pen stay as the previous method left them, so a section has to set
 * its own before drawing or measuring.
 */
#include "sim/parksim/ParkView.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

#include "sim/parksim/MapColours.h"
#include "sim/parksim/ParkText.h"

namespace vextor::parksim {

namespace {

constexpr int kMargin = 10;
// Has to hold the two baselines that PaintHeader sets at 22 and 46 pixels.
constexpr int kHeaderHeight = 58;
constexpr int kNewsHeight = 146;
constexpr int kMapPanelWidth = 250;
constexpr int kShowsHeight = 3 * 16 + 8;  // a heading and two lines of names
constexpr int kLineHeight = 16;
constexpr int kBodyPixels = 12;
constexpr int kHeadingPixels = 16;
constexpr int kNewsLines = 5;
constexpr int kNeedMaximum = 255;  // guests' needs are bytes
constexpr int kNeedBarWidth = 56;
constexpr int kCrowdLines = 6;  // two summary lines, four named guests

const QColor kBackground(0x1E, 0x26, 0x2E);
const QColor kBand(0x12, 0x18, 0x1E);
const QColor kText(0xE8, 0xE8, 0xE8);
const QColor kDim(0x9A, 0xA6, 0xB0);
const QColor kGood(0x5A, 0xD6, 0x5A);
const QColor kBad(0xFF, 0x5A, 0x5A);
const QColor kWarn(0xFF, 0xCC, 0x33);

// Treats each byte as one character, so bytes from 0x80 up survive, which decoding as UTF-8 would
// not guarantee. The explicit length keeps text after a zero byte.
QString Latin1(const std::string& text) {
    return QString::fromLatin1(text.data(), text.size());
}

QFont BodyFont(bool bold = false) {
    QFont font("DejaVu Sans");
    // Sized in pixels rather than points, so that the text keeps fitting the fixed 16 pixel lines
    // whatever the screen's resolution.
    font.setPixelSize(kBodyPixels);
    font.setBold(bold);
    return font;
}

QColor FromRgb(std::uint32_t rgb) {
    // This constructor ignores the alpha bits and makes the colour opaque, which matters because
    // ColourRgb leaves them zero.
    return QColor(QRgb(rgb));
}

// Here y is the text baseline, and the bar covers the 9 pixels above it. The label has 68 pixels
// before the bar begins.
void DrawNeed(QPainter& painter, int x, int y, const char* label, int value) {
    painter.setPen(kDim);
    painter.drawText(QPoint(x, y), label);
    const int barX = x + 68;
    // Only the bar is clamped; the number beside it shows the value as it came. A value of 128
    // fills 128 * 56 / 255 = 28 of the 56 pixels.
    const int filled = std::clamp(value, 0, kNeedMaximum) * kNeedBarWidth / kNeedMaximum;
    painter.fillRect(barX, y - 9, kNeedBarWidth, 9, kBand);
    painter.fillRect(barX, y - 9, filled, 9, kGood);
    painter.setPen(kText);
    painter.drawText(QPoint(barX + kNeedBarWidth + 4, y), QString::number(value));
}

}  // namespace

ParkView::ParkView(QWidget* parent) : QWidget(parent) {
    // paintEvent covers the whole widget itself, so a background fill by Qt would be wasted work.
    setAutoFillBackground(false);
    setMinimumSize(640, 480);
}

// The snapshot has to be stored before the image is rebuilt, because RebuildMapImage reads it from
// the member. update() only schedules the painting, so several calls in a row may end in one
// repaint.
void ParkView::Show(sim::ParkSnapshot park) {
    m_park = std::move(park);
    m_bHavePark = true;
    RebuildMapImage();
    update();
}

void ParkView::RebuildMapImage() {
    const std::vector<sim::MapTile>& tiles = m_park.map.tiles;
    const int side = m_park.mapWidth;
    // The tile count must match the map's size exactly, or the loops below would read past the
    // list. This also turns away a height of zero or less, as the product can't equal a positive
    // count. The null image left behind makes PaintMap show an empty square.
    if (tiles.empty() || side <= 0 || static_cast<int>(tiles.size()) != side * m_park.mapHeight) {
        m_map = QImage();
        return;
    }
    m_map = QImage(side, m_park.mapHeight, QImage::Format_RGB32);
    for (int y = 0; y < m_park.mapHeight; ++y) {
        for (int x = 0; x < side; ++x) {
            // Tiles are stored row by row: on a map 128 wide, x 3 and y 2 is tile 2 * 128 + 3 =
            // 259.
            m_map.setPixel(x, y,
                           TileColour(tiles[static_cast<std::size_t>(y * side + x)],
                                      m_park.waterColourChanged));
        }
    }
}

void ParkView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), kBackground);
    painter.setFont(BodyFont());
    // Until the first Show there is no snapshot to read, so the sections are skipped altogether.
    if (!m_bHavePark) {
        painter.setPen(kText);
        painter.drawText(rect(), Qt::AlignCenter, "Opening the park...");
        return;
    }
    // The news sits at the bottom, the map at the right, and the ride table takes the height the
    // other sections leave over. At 1024 by 768 the middle runs from 64 to 617, guests start at
    // 64, crowd at 165, rides at 266 with a height of 295, and shows at 564. QRect::bottom() is
    // top + height - 1, so each gap comes out one pixel narrower than the number added to it.
    const int w = width();
    const int h = height();
    const QRect header(0, 0, w, kHeaderHeight);
    const QRect news(0, h - kNewsHeight, w, kNewsHeight);
    const int middleTop = kHeaderHeight + 6;
    const int middleHeight = news.top() - middleTop - 4;
    const QRect map(w - kMapPanelWidth - kMargin, middleTop, kMapPanelWidth, middleHeight);
    const QRect left(kMargin, middleTop, map.left() - 2 * kMargin, middleHeight);
    const QRect guests(left.left(), left.top(), left.width(), 6 * kLineHeight + 2);
    const QRect crowd(left.left(), guests.bottom() + 4, left.width(), kCrowdLines * kLineHeight);
    const QRect rides(left.left(), crowd.bottom() + 6, left.width(),
                      left.bottom() - crowd.bottom() - 6 - kShowsHeight);
    // The 4 pixels taken off here are the gap above, so that rides and shows together stay within
    // the space reserved by kShowsHeight.
    const QRect shows(left.left(), rides.bottom() + 4, left.width(), kShowsHeight - 4);

    PaintHeader(painter, header);
    PaintGuests(painter, guests);
    PaintCrowd(painter, crowd);
    PaintRides(painter, rides);
    PaintMap(painter, map);
    PaintShows(painter, shows);
    PaintNews(painter, news);
}

void ParkView::PaintHeader(QPainter& painter, const QRect& area) {
    painter.fillRect(area, kBand);
    QFont heading = BodyFont(true);
    heading.setPixelSize(kHeadingPixels);
    painter.setFont(heading);
    painter.setPen(kText);
    const int first = area.top() + 22;
    painter.drawText(QPoint(area.left() + kMargin, first), Latin1(FormatDate(m_park)));
    const QString weather =
        QString("%1  %2\u00B0C").arg(Latin1(PrintableText(m_park.weather))).arg(m_park.temperature);
    painter.drawText(QRect(area.left(), area.top() + 4, area.width() - kMargin, 24),
                     Qt::AlignRight | Qt::AlignVCenter, weather);

    const int second = area.top() + 46;
    int x = area.left() + kMargin;
    // Draws a label and its value and moves x past both, so the order of the calls is the order on
    // screen. Each width is measured after its font is set, because bold text is wider than plain
    // text.
    auto field = [&](const QString& label, const QString& value, const QColor& colour) {
        painter.setFont(BodyFont());
        painter.setPen(kDim);
        painter.drawText(QPoint(x, second), label);
        x += painter.fontMetrics().horizontalAdvance(label) + 4;
        painter.setFont(BodyFont(true));
        painter.setPen(colour);
        painter.drawText(QPoint(x, second), value);
        x += painter.fontMetrics().horizontalAdvance(value) + 22;
    };
    field("Cash", Latin1(FormatMoney(m_park.cashTenths)), m_park.cashTenths < 0 ? kBad : kText);
    field("Park rating", QString::number(m_park.rating), kText);
    field("Park", m_park.open ? "OPEN" : "CLOSED", m_park.open ? kGood : kBad);
    field("Entry fee", Latin1(FormatMoney(m_park.entryFeeTenths)), kText);
}

// The six lines have baselines at 12, 30, 46, 64, 80 and 96 pixels, which just fits the 98 pixels
// paintEvent gives this section. Another line needs a larger area there.
void ParkView::PaintGuests(QPainter& painter, const QRect& area) {
    int y = area.top() + 12;
    painter.setFont(BodyFont(true));
    painter.setPen(kText);
    painter.drawText(QPoint(area.left(), y), QString("Guests in park: %1").arg(m_park.guests));
    painter.drawText(QPoint(area.left() + 170, y), QString("Staff: %1").arg(m_park.staff));
    painter.setFont(BodyFont());
    painter.setPen(kDim);
    painter.drawText(QPoint(area.left() + 260, y),
                     QString("Arrival chance %1 / 65536 a tick").arg(m_park.guestGeneration));

    y += kLineHeight + 2;
    const int column = area.width() / 2;
    DrawNeed(painter, area.left(), y, "Happiness", m_park.averageHappiness);
    DrawNeed(painter, area.left() + column, y, "Hunger", m_park.averageHunger);
    y += kLineHeight;
    DrawNeed(painter, area.left(), y, "Thirst", m_park.averageThirst);
    DrawNeed(painter, area.left() + column, y, "Energy", m_park.averageEnergy);

    y += kLineHeight + 2;
    painter.setPen(kText);
    painter.drawText(QPoint(area.left(), y),
                     QString("Litter %1   Vomit %2   Campaigns %3   Lift hill speed %4   "
                             "Research: %5 ride types, %6 vehicles")
                         .arg(m_park.litter)
                         .arg(m_park.vomit)
                         .arg(m_park.campaignsRunning)
                         .arg(m_park.liftHillSpeed)
                         .arg(m_park.rideTypesAvailable)
                         .arg(m_park.vehiclesAvailable));
    y += kLineHeight;
    const sim::UpkeepSummary& u = m_park.upkeep;
    // The objective is shown as at least four hexadecimal digits, so 26 appears as 0x001a; once
    // the scenario is won, that text takes its place.
    const QString scenario =
        m_park.scenarioWon
            ? QString("Scenario won")
            : QString("Objective 0x%1").arg(m_park.scenarioObjective, 4, 16, QChar('0'));
    painter.drawText(QPoint(area.left(), y),
                     QString("Long grass %1   Dry flowers %2   Full bins %3   Vandalised %4   %5")
                         .arg(u.longGrass)
                         .arg(u.dryFlowers)
                         .arg(u.fullBins)
                         .arg(u.brokenAdditions)
                         .arg(scenario));

    // What the trainer changed in the game's code, and what the game noticed or suffers.
    y += kLineHeight;
    QStringList patched;
    const std::pair<bool, const char*> patches[] = {
        {m_park.codeCashFrozen, "cash held"},
        {m_park.codeRatingFrozen, "rating held"},
        {m_park.codeNoLitter, "no litter"},
        {m_park.codeRidesReliable, "no breakdowns"},
        {m_park.codeScenariosUnlocked, "scenarios unlocked"},
        {m_park.waterColourChanged, "water colour"},
    };
    for (const auto& [on, name] : patches) {
        if (on) {
            patched << name;
        }
    }
    QStringList alarms;
    const std::pair<bool, const char*> troubles[] = {
        {m_park.disasterRiot, "RIOT"},         {m_park.disasterCombustion, "COMBUSTION"},
        {m_park.disasterEpidemic, "EPIDEMIC"}, {m_park.disasterPowerSurge, "POWER SURGE"},
        {m_park.cheatMarked, "CHEAT NOTICED"},
    };
    for (const auto& [on, name] : troubles) {
        if (on) {
            alarms << name;
        }
    }
    // Changes and alarms share the last line. The alarms start after the measured width of the
    // changes, or at the left edge when nothing is changed. The width has to be taken before the
    // font turns bold, as the changes are drawn in the plain font.
    int x = area.left();
    if (!patched.isEmpty()) {
        painter.setPen(kWarn);
        const QString text = "Changed: " + patched.join(", ");
        painter.drawText(QPoint(x, y), text);
        x += painter.fontMetrics().horizontalAdvance(text) + 16;
    }
    if (!alarms.isEmpty()) {
        painter.setFont(BodyFont(true));
        painter.setPen(kBad);
        painter.drawText(QPoint(x, y), alarms.join("  "));
    }
}

void ParkView::PaintRides(QPainter& painter, const QRect& area) {
    struct Column {
        const char* title;
        int width;
        bool right;
    };
    // The width 0 for the ride's name is a placeholder: cells uses nameWidth for column 0. The
    // values and colours passed for each row must follow this order.
    const Column columns[] = {
        {"Ride", 0, false},   {"Veh", 26, true},   {"Mode", 80, false}, {"Trains", 42, true},
        {"Launch", 52, true}, {"Exc.", 34, true},  {"Int.", 34, true},  {"Nau.", 34, true},
        {"Age", 44, true},    {"Price", 44, true}, {"Insp", 30, true},  {"Status", 72, false},
    };
    int fixed = 0;
    for (const Column& c : columns) {
        fixed += c.width + 6;
    }
    // The name gets what the other columns leave, but at least 80 pixels. They take 492 pixels
    // plus 12 gaps of 6, together 564, so an area 744 wide leaves 180 for the name.
    const int nameWidth = std::max(80, area.width() - fixed);

    painter.fillRect(area, kBand);
    painter.setFont(BodyFont(true));
    painter.setPen(kDim);
    int y = area.top() + 14;
    // Draws one row at the current y, which it reads by reference, so the caller moves y between
    // rows. A column without a colour keeps the current pen, which is how the title row stays dim
    // with an empty list. Text is shortened by the current font's metrics, so the font has to be
    // set before the call.
    auto cells = [&](const QStringList& values, const QList<QColor>& colours) {
        int x = area.left() + 6;
        for (int i = 0; i < static_cast<int>(std::size(columns)); ++i) {
            const int cw = i == 0 ? nameWidth : columns[i].width;
            if (i < colours.size()) {
                painter.setPen(colours[i]);
            }
            const QString text =
                painter.fontMetrics().elidedText(values.value(i), Qt::ElideRight, cw);
            // y is a baseline elsewhere, but here the text is aligned to the top of a rectangle,
            // which therefore starts 12 pixels higher.
            painter.drawText(QRect(x, y - 12, cw, kLineHeight),
                             (columns[i].right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop,
                             text);
            x += cw + 6;
        }
    };
    QStringList titles;
    for (const Column& c : columns) {
        titles << c.title;
    }
    cells(titles, {});
    y += kLineHeight + 2;

    painter.setFont(BodyFont());
    // At least 1, so that shown below can't turn negative.
    const int capacity = std::max(1, (area.bottom() - y) / kLineHeight);
    const int count = static_cast<int>(m_park.rides.size());
    // When the rides don't fit, the last line is kept for the "more" note: with room for 16 and 20
    // rides, 15 are drawn and the note says 5 more. Exactly 16 rides need no note and are all
    // drawn.
    const int shown = count > capacity ? capacity - 1 : count;
    for (int i = 0; i < shown; ++i) {
        const sim::RideSummary& ride = m_park.rides[i];
        // A breakdown wins over the status text, so a ride that is open but broken down shows red.
        const QColor statusColour =
            ride.brokenDown ? kBad : (ride.status == "Open" ? kGood : kWarn);
        // Entries of another kind get dashes for trains, launch speed and the three ratings.
        const bool rated = ride.kind == "ride";
        cells({Latin1(PrintableText(ride.name)), QString::number(ride.vehicle),
               Latin1(PrintableText(ride.mode)),
               rated ? QString("%1x%2").arg(ride.trains).arg(ride.cars) : "-",
               rated ? QString::number(ride.launchSpeed) : "-",
               rated ? Latin1(FormatHundredths(ride.excitement)) : "-",
               rated ? Latin1(FormatHundredths(ride.intensity)) : "-",
               rated ? Latin1(FormatHundredths(ride.nausea)) : "-",
               Latin1(FormatAge(ride.ageMonths)), Latin1(FormatMoney(ride.priceTenths)),
               QString::number(ride.inspection), Latin1(ride.status)},
              {kText, kDim, kDim, kText, kText, kText, kText, kText, kDim, kText, kDim,
               statusColour});
        y += kLineHeight;
    }
    if (count == 0) {
        painter.setPen(kDim);
        painter.drawText(QPoint(area.left() + 6, y), "No rides built");
    } else if (shown < count) {
        painter.setPen(kDim);
        painter.drawText(QPoint(area.left() + 6, y), QString("... and %1 more").arg(count - shown));
    }
}

void ParkView::PaintMap(QPainter& painter, const QRect& area) {
    painter.setFont(BodyFont(true));
    painter.setPen(kDim);
    painter.drawText(QPoint(area.left(), area.top() + 12),
                     QString("Park map %1 x %2").arg(m_park.mapWidth).arg(m_park.mapHeight));
    const int legendHeight = 4 * kLineHeight;
    // Leaves 18 pixels for the title and four lines for the legend and the element count. In a
    // very low window the side becomes 0, and the image is left out while the legend is still
    // drawn.
    const int side = std::max(0, std::min(area.width(), area.height() - 18 - legendHeight));
    const QRect square(area.left(), area.top() + 18, side, side);
    painter.fillRect(square, kBand);
    if (!m_map.isNull() && side > 0) {
        // One scale for both directions keeps tiles square, and the smaller one makes the whole
        // map fit: 128 by 128 tiles in 250 pixels gives about 1.95 pixels a tile.
        const double scale = std::min(double(side) / m_map.width(), double(side) / m_map.height());
        const QRectF target(square.left(), square.top(), m_map.width() * scale,
                            m_map.height() * scale);
        // Without smoothing the tiles keep their exact colours, so they can be matched to the
        // legend.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawImage(target, m_map);
    }

    painter.setFont(BodyFont());
    int x = area.left();
    int y = square.bottom() + 16;
    for (const LegendEntry& tile : MapLegend(m_park.waterColourChanged)) {
        // Covers the swatch, the gap up to the name at 12 pixels, and 6 pixels after it. An entry
        // that would pass the right edge moves to the next line as a whole.
        const int width = painter.fontMetrics().horizontalAdvance(tile.name) + 18;
        if (x + width > area.right()) {
            x = area.left();
            y += kLineHeight;
        }
        painter.fillRect(x, y - 9, 9, 9, QColor(tile.rgb));
        painter.setPen(kDim);
        painter.drawRect(x, y - 9, 9, 9);
        painter.drawText(QPoint(x + 12, y), tile.name);
        x += width + 6;
    }
    // The element list as the game would read it; broken tiles mean damaged map data.
    y += kLineHeight;
    painter.setPen(m_park.map.brokenTiles > 0 ? kBad : kDim);
    painter.drawText(QPoint(area.left(), y), QString("%1 map elements, %2 broken tiles")
                                                 .arg(m_park.map.elements)
                                                 .arg(m_park.map.brokenTiles));
}

void ParkView::PaintShows(QPainter& painter, const QRect& area) {
    painter.fillRect(area, kBand);
    painter.setFont(BodyFont());
    QStringList names;
    for (const std::string& name : m_park.showNames) {
        // The control bytes go first, so that spaces they enclosed at either end are trimmed as
        // well.
        names << Latin1(PrintableText(name)).trimmed();
    }
    painter.setPen(kDim);
    painter.drawText(QPoint(area.left() + 6, area.top() + 13), "Shows and films");
    painter.setPen(kText);
    painter.drawText(QRect(area.left() + 6, area.top() + 17, area.width() - 12, 2 * kLineHeight),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                     names.isEmpty() ? QString("(none in this edition)") : names.join(" \u00B7 "));
}

void ParkView::PaintNews(QPainter& painter, const QRect& area) {
    painter.fillRect(area, kBand);
    int y = area.top() + 20;
    QFont latest = BodyFont(true);
    latest.setPixelSize(kHeadingPixels - 1);
    painter.setFont(latest);
    // The game's message slot holds up to two lines.
    const std::string latestText = PrintableText(m_park.latestMessage.text, "\n");
    // Taken from the raw message, because latestText no longer holds any colour code.
    painter.setPen(FromRgb(ColourRgb(ColourOf(m_park.latestMessage))));
    painter.drawText(
        QRect(area.left() + kMargin, y - 15, area.width() - 2 * kMargin, 2 * kLineHeight + 6),
        Qt::AlignLeft | Qt::AlignTop,
        latestText.empty() ? QString("(no message)") : Latin1(latestText));

    y += 2 * kLineHeight + 10;
    painter.setFont(BodyFont());
    painter.setPen(kDim);
    painter.drawText(QPoint(area.left() + kMargin, y), "News");
    int shown = 0;
    for (const sim::NewsItem& item : m_park.news) {
        // Stops after the first five items in the snapshot's order; later ones aren't shown.
        if (shown == kNewsLines) {
            break;
        }
        // The first item shares the line of the "News" heading, so y moves only from the second
        // item on. The fifth baseline is then 62 + 4 * 16 = 126 pixels down, inside the 146 of the
        // band.
        if (shown > 0) {
            y += kLineHeight;
        }
        painter.setPen(FromRgb(ColourRgb(ColourOf(item))));
        // Uses the default " / " for line breaks, which keeps each item on one line. The 50 pixels
        // taken off cover the indent of 44 and a little space at the right.
        const QString text = painter.fontMetrics().elidedText(
            Latin1(PrintableText(item.text)), Qt::ElideRight, area.width() - 2 * kMargin - 50);
        painter.drawText(QPoint(area.left() + kMargin + 44, y), text);
        ++shown;
    }
}

}  // namespace vextor::parksim
