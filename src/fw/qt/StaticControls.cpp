/*
 * Paints a dialog's static texts and icons and looks up the pictures and colours they use. A
 * StaticText turns its control's style bits into alignment, mnemonic, notify and frame settings
 * when built, then asks its hook, if it has one, for fresh settings at each paint. With notify
 * set, a left press followed by a release inside the control emits clicked.
 */
#include "fw/qt/StaticControls.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPixmapCache>

#include "fw/ResourceFiles.h"

namespace vextor::fw::qt {

namespace {

Qt::Alignment AlignmentOf(std::uint32_t style) {
    Qt::Alignment horizontal = Qt::AlignLeft;
    // Centring wins when both style bits are set.
    if (style & kCentred) {
        horizontal = Qt::AlignHCenter;
    } else if (style & kRight) {
        horizontal = Qt::AlignRight;
    }
    return horizontal | Qt::AlignTop;
}

}  // namespace

QColor ColourFromValue(std::uint32_t value) {
    // The lowest byte is red: 0x00FF8000 gives red 0, green 128 and blue 255.
    return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                  static_cast<int>((value >> 16) & 0xFF));
}

QPixmap LoadResourcePixmap(const std::string& name) {
    std::string path = FindResourceFile(name);
    // The name is tried as given first; .png is added only when that fails and the name holds no
    // dot.
    if (path.empty() && name.find('.') == std::string::npos) {
        path = FindResourceFile(name + ".png");
    }
    if (path.empty()) {
        return {};
    }
    QString key = QString::fromStdString(path);
    QPixmap pixmap;
    if (!QPixmapCache::find(key, &pixmap)) {
        pixmap.load(key);
        // A failed load is not cached, so the next call tries the file again.
        if (!pixmap.isNull()) {
            QPixmapCache::insert(key, pixmap);
        }
    }
    return pixmap;
}

StaticText::StaticText(const ControlTemplate& control, QWidget* parent)
    : QFrame(parent),
      m_text(QString::fromStdString(control.text)),
      m_alignment(AlignmentOf(control.style)),
      m_showMnemonic((control.style & kNoPrefix) == 0),
      m_notify((control.style & kNotify) != 0) {
    if (control.style & kSunken) {
        setFrameStyle(QFrame::Panel | QFrame::Sunken);
        setLineWidth(1);
    }
}

void StaticText::SetText(const QString& text) {
    if (text != m_text) {
        m_text = text;
        update();
    }
}

void StaticText::paintEvent(QPaintEvent*) {
    ControlPaint paint;
    if (m_paintHook) {
        m_paintHook(paint);
    }
    QPainter painter(this);
    if (!paint.transparent) {
        painter.fillRect(rect(), palette().window());
    }
    drawFrame(&painter);

    QFont font = this->font();
    font.setUnderline(paint.underline);
    painter.setFont(font);
    QPalette::ColorGroup group = isEnabled() ? QPalette::Active : QPalette::Disabled;
    // A disabled control ignores the hook's colour and uses the palette's disabled one.
    QColor colour = paint.textColour && isEnabled() ? ColourFromValue(*paint.textColour)
                                                    : palette().color(group, QPalette::WindowText);
    painter.setPen(colour);
    int flags = static_cast<int>(m_alignment) | Qt::TextWordWrap;
    flags |= m_showMnemonic ? Qt::TextShowMnemonic : 0;
    painter.drawText(contentsRect(), flags, m_text);
}

void StaticText::mousePressEvent(QMouseEvent* event) {
    if (m_notify && event->button() == Qt::LeftButton) {
        // Accepting the press makes this widget the one that receives the release, even when the
        // pointer has left it.
        m_pressed = true;
        event->accept();
        return;
    }
    QFrame::mousePressEvent(event);
}

void StaticText::mouseReleaseEvent(QMouseEvent* event) {
    if (m_notify && event->button() == Qt::LeftButton && m_pressed) {
        // The press ends here even when the release falls outside, where no click is sent.
        m_pressed = false;
        event->accept();
        if (rect().contains(event->position().toPoint())) {
            emit clicked();
        }
        return;
    }
    QFrame::mouseReleaseEvent(event);
}

StaticIcon::StaticIcon(const ControlTemplate& control, QWidget* parent)
    : QWidget(parent), m_pixmap(LoadResourcePixmap(control.text)) {}

void StaticIcon::paintEvent(QPaintEvent*) {
    if (m_pixmap.isNull()) {
        return;
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_pixmap);
}

}  // namespace vextor::fw::qt
