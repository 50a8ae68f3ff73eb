#pragma once

#include <QImage>
#include <QWidget>

#include "sim/ParkModel.h"

namespace vextor::parksim {

// The live view of the park: what the game's own windows would show, on one page.
class ParkView : public QWidget {
public:
    explicit ParkView(QWidget* parent = nullptr);

    void Show(sim::ParkSnapshot park);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void PaintHeader(QPainter& painter, const QRect& area);
    void PaintGuests(QPainter& painter, const QRect& area);
    // The crowd's troubles, the staff and a few named guests (CrowdView.cpp).
    void PaintCrowd(QPainter& painter, const QRect& area);
    void PaintRides(QPainter& painter, const QRect& area);
    void PaintMap(QPainter& painter, const QRect& area);
    void PaintShows(QPainter& painter, const QRect& area);
    void PaintNews(QPainter& painter, const QRect& area);
    void RebuildMapImage();

    sim::ParkSnapshot m_park;
    bool m_bHavePark = false;
    QImage m_map;
};

}  // namespace vextor::parksim
