#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <optional>

// The world view's camera in drawn units: it follows a target with smoothing, keeps the view
// inside the map's limits and carries the shake offset. The zoom is uniform; the view shows
// view_size / zoom drawn units around the camera.
class WorldCamera {
public:
    static constexpr double SMOOTHING_SPEED = 10.0;
    static constexpr double MIN_ZOOM = 0.1;

    QPointF target;
    QPointF offset;
    double zoom = 1.0;
    std::optional<QRectF> limits;  // drawn units; none: unbounded

    // Puts the camera on its target without smoothing.
    void place();
    void advance(double seconds);
    QPointF position() const { return _position; }
    // The drawn rectangle a view of the given pixel size shows.
    QRectF visible_rect(QSizeF view_pixels) const;

private:
    QPointF _limited(QPointF centre, QSizeF span) const;
    QPointF _position;
};
