// The crowd panel of the park view: money and troubles, the staff, and a few named guests.
#include <QPainter>

#include "sim/parksim/ParkText.h"
#include "sim/parksim/ParkView.h"

namespace vextor::parksim {

namespace {

constexpr int kLineHeight = 16;
constexpr int kBodyPixels = 12;
const QColor kText(0xE8, 0xE8, 0xE8);
const QColor kDim(0x9A, 0xA6, 0xB0);
const QColor kBad(0xFF, 0x5A, 0x5A);
const QColor kGood(0x5A, 0xD6, 0x5A);

// Passes the length explicitly, so the text isn't cut at a zero byte.
QString Latin1(const std::string& text) {
    return QString::fromLatin1(text.data(), text.size());
}

}  // namespace

// Draws from the top down, with y as the baseline of the current line. The font is set before
// anything else because the widths measured further on depend on it.
void ParkView::PaintCrowd(QPainter& painter, const QRect& area) {
    const sim::CrowdSummary& crowd = m_park.crowd;
    QFont font("DejaVu Sans");
    font.setPixelSize(kBodyPixels);
    painter.setFont(font);
    // Text is drawn upwards from its baseline, so the first one sits 12 pixels below the top edge.
    int y = area.top() + 12;
    painter.setPen(kText);
    painter.drawText(QPoint(area.left(), y), QString("Average cash %1   Leaving %2")
                                                 .arg(Latin1(FormatMoney(crowd.averageCashTenths)))
                                                 .arg(crowd.leaving));
    // A single guest in any of the three states turns the whole text red.
    const bool trouble = crowd.sick + crowd.rioting + crowd.burning > 0;
    painter.setPen(trouble ? kBad : kDim);
    // Shares the first line with the cash text, at a fixed offset of 260 pixels.
    painter.drawText(QPoint(area.left() + 260, y), QString("Ill %1   Rioting %2   On fire %3")
                                                       .arg(crowd.sick)
                                                       .arg(crowd.rioting)
                                                       .arg(crowd.burning));
    y += kLineHeight;
    painter.setPen(kDim);
    // Kept in a variable because its width places the text that follows.
    const QString staff = QString("Staff: %1 handymen, %2 mechanics, %3 security, %4 entertainers")
                              .arg(crowd.handymen)
                              .arg(crowd.mechanics)
                              .arg(crowd.security)
                              .arg(crowd.entertainers);
    painter.drawText(QPoint(area.left(), y), staff);
    painter.setPen(crowd.fastStaff > 0 ? kGood : kDim);
    // Starts 16 pixels after the staff text, however long its numbers make it: a width of 300 puts
    // it at left + 316.
    painter.drawText(QPoint(area.left() + painter.fontMetrics().horizontalAdvance(staff) + 16, y),
                     QString("working fast: %1").arg(crowd.fastStaff));
    for (const sim::NamedGuest& g : crowd.named) {
        y += kLineHeight;
        painter.setPen(kText);
        painter.drawText(QPoint(area.left(), y), Latin1(g.name));
        painter.setPen(kDim);
        // Each arg call fills the lowest marker left, so the calls must follow the order of the
        // words. The free text g.doing goes in last, where a percent sign in it can't be taken for
        // a marker.
        const QString line = QString("happy %1  hunger %2  thirst %3  nausea %4  %5  %6")
                                 .arg(g.happiness)
                                 .arg(g.hunger)
                                 .arg(g.thirst)
                                 .arg(g.nausea)
                                 .arg(Latin1(FormatMoney(g.cashTenths)))
                                 .arg(Latin1(g.doing));
        // Names get a column of 84 pixels. The rest is shortened with an ellipsis to the remaining
        // width, 316 pixels in an area 400 wide, so it doesn't run past the right edge.
        painter.drawText(QPoint(area.left() + 84, y),
                         painter.fontMetrics().elidedText(line, Qt::ElideRight, area.width() - 84));
    }
}

}  // namespace vextor::parksim
