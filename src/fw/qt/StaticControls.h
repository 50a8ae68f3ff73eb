#pragma once

#include <QFrame>
#include <QPixmap>
#include <QString>
#include <QWidget>
#include <functional>

#include "fw/Dialog.h"
#include "fw/Resources.h"

namespace vextor::fw::qt {

// A static text: left, centred or right text that wraps at word breaks, optionally in a sunken
// bordered box. Before each paint it asks its hook how to paint (colour, underline, whether the
// dialog shows through); a notifying one reports clicks.
class StaticText : public QFrame {
    Q_OBJECT
public:
    using PaintHook = std::function<void(ControlPaint&)>;

    StaticText(const ControlTemplate& control, QWidget* parent);

    void SetText(const QString& text);
    QString Text() const { return m_text; }
    Qt::Alignment Alignment() const { return m_alignment; }
    void SetPaintHook(PaintHook hook) { m_paintHook = std::move(hook); }
    bool Notifies() const { return m_notify; }
    // A dialog may ask for clicks while it runs (when it paints the control, for one).
    void SetNotify(bool notify) { m_notify = notify; }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString m_text;
    Qt::Alignment m_alignment;
    bool m_showMnemonic;
    bool m_notify;
    bool m_pressed = false;
    PaintHook m_paintHook;
};

// A static icon: the named picture at its own size, at the control's top-left corner.
class StaticIcon : public QWidget {
    Q_OBJECT
public:
    StaticIcon(const ControlTemplate& control, QWidget* parent);
    // False when the picture was not found; the control then stays empty.
    bool HasPicture() const { return !m_pixmap.isNull(); }
    QSize PictureSize() const { return m_pixmap.size(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_pixmap;
};

// The colour value of the platform (0x00BBGGRR) as a Qt colour.
QColor ColourFromValue(std::uint32_t value);

// The picture of a bitmap or icon resource ("icon128" or "icon128.png"); null when not found.
QPixmap LoadResourcePixmap(const std::string& name);

}  // namespace vextor::fw::qt
