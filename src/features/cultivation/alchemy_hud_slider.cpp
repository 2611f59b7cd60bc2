/*
 * Turns pointer positions into values 0..100 and paints the slider from one stored Look. Mouse and
 * touch handlers convert x with value_at and only emit signals; they never touch the Look, so the
 * handle moves on screen only when the owner answers with a new set_look. Painting goes the other
 * way through x_of, over the same radius and usable width, which keeps the drawn handle under the
 * pointer.
 */
#include "features/cultivation/alchemy_hud_slider.h"

#include "features/cultivation/alchemy_colours.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTouchEvent>
#include <algorithm>

namespace {

const QColor IN_ZONE("#5fd38a");
const QColor OUT_ZONE("#e0705f");
const QColor IDLE_BAND = QColor::fromRgbF(0.6f, 0.6f, 0.6f);

}  // namespace

alchemy_hud_slider::alchemy_hud_slider(QWidget* parent) : QWidget(parent)
{
    // Qt sends touch events to a widget only with this attribute; without it the touch cases in
    // event() would never run.
    setAttribute(Qt::WA_AcceptTouchEvents);
    setObjectName("BrewSlider");
}

void alchemy_hud_slider::set_look(const Look& look)
{
    if (look == _look) {
        return;
    }
    _look = look;
    update();
}

double alchemy_hud_slider::radius() const
{
    // 36% of the height, held to 12..26: a height of 50 gives 18, 100 gives 26. It is also the
    // margin at both ends, so the handle stays inside the widget at 0 and at 100.
    return std::clamp(0.36 * height(), 12.0, 26.0);
}

double alchemy_hud_slider::_usable_width() const
{
    // The floor of 1 keeps value_at from dividing by zero or a negative width when the widget is
    // narrower than the handle.
    return std::max(1.0, width() - 2.0 * radius());
}

double alchemy_hud_slider::value_at(double x) const
{
    // With width 236 and height 50 the radius is 18 and the usable width 200, so x = 118 gives 50.
    // Positions in the margins or outside the widget clamp to 0 or 100.
    return std::clamp((x - radius()) / _usable_width() * 100.0, 0.0, 100.0);
}

double alchemy_hud_slider::x_of(double value) const
{
    return radius() + value / 100.0 * _usable_width();
}

bool alchemy_hud_slider::event(QEvent* event)
{
    switch (event->type()) {
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd: {
            auto* touch = static_cast<QTouchEvent*>(event);
            if (touch->points().isEmpty()) {
                return true;
            }
            const double value = value_at(touch->points().first().position().x());
            if (event->type() == QEvent::TouchBegin) {
                Q_EMIT pressed_at(value);
            } else if (event->type() == QEvent::TouchUpdate) {
                Q_EMIT moved_to(value);
            } else {
                Q_EMIT released();
            }
            // Accepting the begin makes Qt deliver the rest of the touch here and keeps it from
            // also arriving as synthesized mouse events.
            event->accept();
            return true;
        }
        // A cancelled touch ends like a lifted finger, so the owner is not left in a drag.
        case QEvent::TouchCancel:
            Q_EMIT released();
            return true;
        default:
            return QWidget::event(event);
    }
}

void alchemy_hud_slider::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        Q_EMIT pressed_at(value_at(event->position().x()));
    }
    event->accept();
}

void alchemy_hud_slider::mouseMoveEvent(QMouseEvent* event)
{
    // button() is empty in a move event; the held buttons are in buttons().
    if (event->buttons() & Qt::LeftButton) {
        Q_EMIT moved_to(value_at(event->position().x()));
    }
    event->accept();
}

void alchemy_hud_slider::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        Q_EMIT released();
    }
    event->accept();
}

QColor alchemy_hud_slider::_band_colour() const
{
    if (!_look.running) {
        return IDLE_BAND;
    }
    return _look.in_zone ? IN_ZONE : OUT_ZONE;
}

void alchemy_hud_slider::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A run that no longer takes input is drawn faded.
    painter.setOpacity(_look.has_status && !_look.running ? 0.55 : 1.0);
    const double r = radius();
    const double mid = height() / 2.0;
    const double groove = std::max(6.0, height() * 0.16);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(20, 26, 24, 230));
    painter.drawRoundedRect(QRectF(r * 0.5, mid - groove / 2, width() - r, groove), groove / 2, groove / 2);
    if (!_look.has_status) {
        return;
    }
    const QColor band = _band_colour();
    // Each edge is clamped on its own: target 4 with zone 8 gives a band from 0 to 12, no longer
    // centred on the target.
    const double left = x_of(std::clamp(_look.target - _look.zone, 0.0, 100.0));
    const double right = x_of(std::clamp(_look.target + _look.zone, 0.0, 100.0));
    // A very narrow band is widened to 4 pixels around its own middle so that it stays visible.
    const double band_width = std::max(4.0, right - left);
    const QRectF band_rect((left + right - band_width) / 2, mid - height() * 0.3, band_width, height() * 0.6);
    QColor fill = band;
    fill.setAlphaF(0.38f);
    QColor edge = band;
    edge.setAlphaF(0.9f);
    painter.setBrush(fill);
    painter.setPen(QPen(edge, 2));
    painter.drawRoundedRect(band_rect, 6, 6);

    const double target_x = x_of(_look.target);
    painter.setPen(QPen(alchemy_colours::GOLD, 3));
    painter.drawLine(QPointF(target_x, height() * 0.12), QPointF(target_x, height() * 0.88));
    QPainterPath pointer;
    pointer.moveTo(target_x - 7, 0);
    pointer.lineTo(target_x + 7, 0);
    pointer.lineTo(target_x, height() * 0.12);
    pointer.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(alchemy_colours::GOLD);
    painter.drawPath(pointer);

    const QPointF centre(x_of(_look.handle), mid);
    painter.setBrush(_look.in_zone ? QColor("#bdf2c6") : QColor("#e9f6ef"));
    painter.setPen(QPen(_look.running ? band : alchemy_colours::MUTED, 4));
    // The 4 pixel pen straddles the outline, so a radius of r - 2 makes the outer edge exactly r.
    painter.drawEllipse(centre, r - 2, r - 2);
}
