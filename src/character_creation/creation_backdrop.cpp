/*
 * Paints the scene from back to front: sky gradient, moon with its halo, then three ridges with a
 * band of mist after each of the first two. Positions are shares of the given area, so the picture
 * follows the screen's size.
 */
#include "character_creation/creation_backdrop.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

namespace {

// A ridge line across the whole width: a sum of two waves over a base height (shares of the area).
void paint_ridge(QPainter& painter, const QRectF& area, double base, double height, double phase, const QColor& colour)
{
    // The waves sum to at most 0.8 either way, so base 0.42 with height 0.05 keeps the line
    // between 0.38 and 0.46 of the area's height. Starting and ending at the bottom corners fills
    // everything below it.
    QPainterPath ridge;
    ridge.moveTo(area.left(), area.bottom());
    constexpr int STEPS = 48;
    for (int i = 0; i <= STEPS; ++i) {
        const double t = static_cast<double>(i) / STEPS;
        const double wave = std::sin(t * 7.0 + phase) * 0.55 + std::sin(t * 17.0 + phase * 2.3) * 0.25;
        ridge.lineTo(area.left() + t * area.width(), area.top() + area.height() * (base - height * wave));
    }
    ridge.lineTo(area.right(), area.bottom());
    ridge.closeSubpath();
    painter.fillPath(ridge, colour);
}

void paint_mist(QPainter& painter, const QRectF& area, double at, int alpha)
{
    // The band is always 120 units high, whatever the area, and fades to nothing at both edges.
    const double y = area.top() + area.height() * at;
    QLinearGradient mist(0, y - 60, 0, y + 60);
    mist.setColorAt(0.0, QColor(200, 205, 210, 0));
    mist.setColorAt(0.5, QColor(200, 205, 210, alpha));
    mist.setColorAt(1.0, QColor(200, 205, 210, 0));
    painter.fillRect(QRectF(area.left(), y - 60, area.width(), 120), mist);
}

}  // namespace

void creation_backdrop::paint(QPainter& painter, const QRect& area)
{
    const QRectF box(area);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient night(box.topLeft(), box.bottomLeft());
    night.setColorAt(0.0, QColor(14, 18, 24));
    night.setColorAt(0.55, QColor(28, 31, 34));
    night.setColorAt(1.0, QColor(40, 35, 28));
    painter.fillRect(box, night);

    const QPointF moon(box.left() + box.width() * 0.78, box.top() + box.height() * 0.12);
    QRadialGradient halo(moon, box.width() * 0.3);
    halo.setColorAt(0.0, QColor(255, 236, 190, 70));
    halo.setColorAt(1.0, QColor(255, 236, 190, 0));
    painter.fillRect(box, halo);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(240, 228, 200, 200));
    // Both radii come from the width, which keeps the moon round in any shape of area.
    painter.drawEllipse(moon, box.width() * 0.05, box.width() * 0.05);

    // Order matters: each nearer ridge is darker and more opaque and covers the foot of the mist
    // before it.
    paint_ridge(painter, box, 0.42, 0.05, 0.4, QColor(52, 58, 66, 150));
    paint_mist(painter, box, 0.45, 26);
    paint_ridge(painter, box, 0.62, 0.06, 2.1, QColor(34, 38, 44, 200));
    paint_mist(painter, box, 0.7, 30);
    paint_ridge(painter, box, 0.86, 0.04, 4.0, QColor(20, 22, 26, 235));
    painter.restore();
}
