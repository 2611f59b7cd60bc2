/*
 * Draws a flattened disc and two rings, the outer one changing opacity with the time it is given.
 * The item reads no clock: set_time_ms() stores the time and asks for a repaint, and paint() works
 * out the opacity from it. It starts hidden, so its owner has to make it visible.
 */
#include "world/targeting/guide_ring.h"

#include "world/world_units.h"

#include <QPainter>
#include <cmath>

guide_ring::guide_ring(QGraphicsItem* parent) : QGraphicsItem(parent)
{
    setVisible(false);
}

void guide_ring::set_time_ms(double ms)
{
    _time_ms = ms;
    update();
}

double guide_ring::ring_opacity() const
{
    // Swings between 0.4 and 1.0, so it is always a valid alpha. One pulse takes 2 * pi / 0.004,
    // about 1571 ms.
    return 0.7 + 0.3 * std::sin(_time_ms * PULSE_RATE);
}

QRectF guide_ring::boundingRect() const
{
    const double r = RADIUS + 2;
    return {-r, -r * world_units::PROJECT_Y, 2 * r, 2 * r * world_units::PROJECT_Y};
}

void guide_ring::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor::fromRgbF(1.0f, 0.78f, 0.3f, 0.08f));
    // The radii are flattened here and not the painter, so the pens below keep one width all
    // round.
    painter->drawEllipse(QPointF(), RADIUS, RADIUS * world_units::PROJECT_Y);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(QColor::fromRgbF(1.0f, 0.83f, 0.4f, float(ring_opacity())), 3));
    painter->drawEllipse(QPointF(), RADIUS, RADIUS * world_units::PROJECT_Y);
    painter->setPen(QPen(QColor::fromRgbF(1.0f, 0.83f, 0.4f, 0.4f), 1.5));
    painter->drawEllipse(QPointF(), INNER_RADIUS, INNER_RADIUS * world_units::PROJECT_Y);
    painter->restore();
}
