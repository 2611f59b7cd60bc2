/*
 * Darkens a pie-shaped share of a round area, from nothing at ratio 0 to the whole disc near 1.
 * set_ratio stores the share and shows or hides the widget; painting gets the shape from shade,
 * which works on a square of the widget's shorter side.
 */
#include "ui/kit/cooldown_sweep.h"

#include <QPainter>
#include <cmath>
#include <numbers>

cooldown_sweep::cooldown_sweep(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    hide();
}

void cooldown_sweep::set_ratio(double ratio)
{
    // qFuzzyCompare is unreliable near zero, so both ratios are moved up by 1.
    if (qFuzzyCompare(1.0 + ratio, 1.0 + _ratio)) return;
    _ratio = ratio;
    setVisible(ratio > 0.0);
    update();
}

cooldown_sweep::Shade cooldown_sweep::shade(double ratio, double side)
{
    const double radius = radius_for(side);
    // Shades under a pixel of arc are not worth drawing.
    if (ratio <= 0.0 || radius <= 1.0 || ratio * 2.0 * std::numbers::pi * radius < 1.0) return {};
    if (ratio >= FULL_FROM) return Shade{true, {}};
    const QPointF centre(side / 2.0, side / 2.0);
    // Clockwise on screen (y down) from where the clear part ends round to 12 o'clock.
    const double start = -90.0 + 360.0 * (1.0 - ratio);
    // At ratio 0.25 the start is 180 degrees, 9 o'clock, and the pie fills the last quarter up to
    // 12.
    const double end = 270.0;
    const int segments = std::max(3, int(std::ceil(MAX_SEGMENTS * ratio)));
    Shade result;
    result.pie << centre;
    for (int i = 0; i <= segments; ++i) {
        const double radians = (start + (end - start) * i / segments) * std::numbers::pi / 180.0;
        result.pie << centre + QPointF(std::cos(radians), std::sin(radians)) * radius;
    }
    return result;
}

void cooldown_sweep::paintEvent(QPaintEvent*)
{
    const double side = std::min(width(), height());
    const Shade drawn = shade(_ratio, side);
    if (drawn.empty()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgbF(0.0, 0.0, 0.0, OPACITY));
    // Centres the square: a widget 60 by 40 shifts it right by 10.
    painter.translate((width() - side) / 2.0, (height() - side) / 2.0);
    const double radius = radius_for(side);
    if (drawn.disc) {
        painter.drawEllipse(QPointF(side / 2.0, side / 2.0), radius, radius);
    } else {
        painter.drawPolygon(drawn.pie);
    }
}
