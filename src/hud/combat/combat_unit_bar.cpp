/*
 * Keeps a value clamped to its maximum and paints the ratio of the two as a filled width, over a
 * dark track if the bar was built with one. The setters store state and ask for a repaint, and the
 * paint event reads that state back.
 */
#include "hud/combat/combat_unit_bar.h"

#include <QPainter>
#include <algorithm>

namespace {

constexpr int CORNER = 3;

}  // namespace

combat_unit_bar::combat_unit_bar(const QColor& fill, bool track, QWidget* parent)
    : QWidget(parent), _fill(fill), _track(track)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void combat_unit_bar::set_range(double maximum, double value)
{
    // A maximum of at least 1 keeps the division in paintEvent defined, and the clamp keeps the
    // share between 0 and 1: 150 of 100 is stored as 100.
    maximum = std::max(1.0, maximum);
    value = std::clamp(value, 0.0, maximum);
    if (maximum != _maximum || value != _value) {
        _maximum = maximum;
        _value = value;
        update();
    }
}

void combat_unit_bar::set_fill(const QColor& fill)
{
    if (fill != _fill) {
        _fill = fill;
        update();
    }
}

void combat_unit_bar::set_rounded(bool rounded, bool border)
{
    _rounded = rounded;
    _border = border;
    update();
}

void combat_unit_bar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, _rounded);
    const double corner = _rounded ? CORNER : 0.0;
    const QRectF area = rect();
    if (_track) {
        QColor dark = QColor::fromRgbF(0.07f, 0.09f, 0.08f, float(TRACK_OPACITY));
        painter.setPen(_border ? QPen(QColor(0, 0, 0, 178), 1) : Qt::NoPen);
        painter.setBrush(dark);
        // A pen 1 pixel wide is centred on its path, so the half pixel inset keeps the whole
        // border inside the widget.
        painter.drawRoundedRect(_border ? area.adjusted(0.5, 0.5, -0.5, -0.5) : area, corner, corner);
    }
    const double share = _value / _maximum;
    if (share <= 0.0) {
        return;
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(_fill);
    painter.drawRoundedRect(QRectF(area.topLeft(), QSizeF(area.width() * share, area.height())), corner, corner);
}
