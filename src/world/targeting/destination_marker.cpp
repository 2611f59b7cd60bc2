/*
 * Shows a ring and a dot for a fixed time after being placed, then hides itself. show_at() starts
 * the countdown, advance_time() runs it down by the seconds its caller passes, and paint() takes
 * the opacity from what is left. The item keeps no timer, so it stays up unless it is advanced.
 */
#include "world/targeting/destination_marker.h"

#include "world/world_units.h"

#include <QPainter>
#include <algorithm>

destination_marker::destination_marker(QGraphicsItem* parent) : QGraphicsItem(parent)
{
    setVisible(false);
}

void destination_marker::show_at(QPointF drawn)
{
    setPos(drawn);
    // A second call while the marker is still up restarts the full life at the new place.
    _left = LIFE;
    setVisible(true);
    update();
}

void destination_marker::hide_now()
{
    _left = 0.0;
    setVisible(false);
}

void destination_marker::advance_time(double seconds)
{
    if (_left <= 0.0) {
        return;
    }
    // Stops at zero when a step overshoots: 0.5 left and a step of 0.8 gives 0, which hides the
    // marker.
    _left = std::max(0.0, _left - seconds);
    if (_left <= 0.0) {
        setVisible(false);
    }
    update();
}

double destination_marker::ring_opacity() const
{
    return std::clamp(_left, 0.0, 1.0);
}

QRectF destination_marker::boundingRect() const
{
    const double r = RADIUS + 2;
    return {-r, -r * world_units::PROJECT_Y, 2 * r, 2 * r * world_units::PROJECT_Y};
}

void destination_marker::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (_left <= 0.0) {
        return;
    }
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // Flattening the painter lets the shapes below be plain circles; it squashes the ring's pen
    // along with them.
    painter->scale(1.0, world_units::PROJECT_Y);
    painter->setOpacity(ring_opacity());
    painter->setPen(QPen(QColor("#f3dfa2"), 2));
    painter->setBrush(Qt::NoBrush);
    painter->drawEllipse(QPointF(), RADIUS, RADIUS);
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor("#f3dfa2"));
    painter->drawEllipse(QPointF(), DOT_RADIUS, DOT_RADIUS);
    painter->restore();
}
