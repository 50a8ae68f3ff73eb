#include "fw/qt/GroupFrame.h"

#include <QPainter>
#include <algorithm>

namespace vextor::fw::qt {

namespace {

// The gap left around the caption in the top line, and where the gap begins.
constexpr int kCaptionPad = 2;
constexpr int kCaptionIndent = 6;

}  // namespace

GroupFrame::GroupFrame(const QString& title, QWidget* parent) : QGroupBox(title, parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

int GroupFrame::FrameTop() const {
    return fontMetrics().height() / 2;
}

QRect GroupFrame::CaptionRect() const {
    QFontMetrics metrics = fontMetrics();
    int width = metrics.horizontalAdvance(QString(title()).remove(QLatin1Char('&')));
    int available = std::max(0, this->width() - kCaptionIndent - 2 * kCaptionPad);
    return {kCaptionIndent + kCaptionPad, 0, std::min(width, available), metrics.height()};
}

void GroupFrame::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    const QPalette& pal = palette();
    QPalette::ColorGroup group = isEnabled() ? QPalette::Active : QPalette::Disabled;
    // An etched line: a dark line with a light one below and to the right of it.
    QRect frame(0, FrameTop(), width() - 2, height() - FrameTop() - 2);
    QColor dark = pal.color(group, QPalette::Mid);
    QColor light = pal.color(group, QPalette::Light);
    painter.setPen(light);
    painter.drawRect(frame.translated(1, 1));
    painter.setPen(dark);
    painter.drawRect(frame);

    if (title().isEmpty()) {
        return;
    }
    QRect caption = CaptionRect();
    painter.fillRect(caption.adjusted(-kCaptionPad, 0, kCaptionPad, 0),
                     pal.color(group, QPalette::Window));
    painter.setPen(pal.color(group, QPalette::WindowText));
    painter.drawText(caption, Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic, title());
}

}  // namespace vextor::fw::qt
