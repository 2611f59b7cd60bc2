#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <optional>

// The world view's camera in drawn units: it follows a target with smoothing, keeps the view
// inside the map's limits and carries the shake offset. The zoom is uniform; the view shows
// view / zoom drawn units around the camera. The limits hold the target before it is followed,
// so the camera eases up to an edge and leaves it as soon as the target does.
class WorldCamera {
public:
    static constexpr double SMOOTHING_SPEED = 10.0;
    static constexpr double MIN_ZOOM = 0.1;

    QPointF target;
    QPointF offset;
    double zoom = 1.0;
    QSizeF view;                   // the view's size in pixels
    std::optional<QRectF> limits;  // drawn units; none: unbounded

    // Puts the camera on its target, held within the limits, without smoothing.
    void place();
    void advance(double seconds);
    QPointF position() const { return _position; }
    // The drawn rectangle the view shows.
    QRectF visible_rect() const;

private:
    QSizeF _span() const;
    QPointF _limited(QPointF centre) const;
    QPointF _position;
};
