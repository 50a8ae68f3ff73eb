#pragma once

#include <QGroupBox>

namespace vextor::fw::qt {

// A group box drawn as the dialogs were laid out for: the etched frame's top line runs through
// the middle of the caption, which interrupts it near the left corner. (Qt's own styles put the
// caption above a frame that starts below it, which leaves a row of a dialog laid out for the
// usual look with its buttons on the frame's line.) It takes no clicks, so controls it overlaps
// get them whatever the stacking order.
class GroupFrame : public QGroupBox {
    Q_OBJECT
public:
    GroupFrame(const QString& title, QWidget* parent);

    // The frame's top line, in the widget's coordinates: half the caption's line height.
    int FrameTop() const;
    // Where the caption's text begins and the gap in the top line around it.
    QRect CaptionRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace vextor::fw::qt
