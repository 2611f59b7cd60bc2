/*
 * Draws the round button and feeds raw touches and real mouse events into the same _press, _move
 * and _release steps. Both paths pass points in the parent's coordinates, because the ball moves
 * during a drag and its own coordinates would move along. _move and _release do nothing until
 * _press has set _holding.
 */
#include "features/admin/gm_ball.h"

#include "ui/touch/window_mapping.h"

#include <QEvent>
#include <QEventPoint>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

gm_ball::gm_ball(QWidget* parent) : QWidget(parent), raw_input_reader(this)
{
    setObjectName("gm_ball");
    setFixedSize(SIDE, SIDE);
    // The parent must not be null. In a parent 1280 wide the ball starts at x 1192, inside the
    // right bound of 1200.
    move(clamped(QPoint(parent->width() - START_RIGHT, START_TOP), parent->size()));
    parent->installEventFilter(this);
}

QPoint gm_ball::clamped(QPoint corner, QSize view)
{
    // std::clamp needs a lower bound no greater than the upper one, hence the max: a view 60 wide
    // would give -20, which is raised to 12.
    const int right = std::max(MARGIN_LEFT, view.width() - SIDE - MARGIN_RIGHT);
    const int bottom = std::max(MARGIN_TOP, view.height() - SIDE - MARGIN_BOTTOM);
    return {std::clamp(corner.x(), MARGIN_LEFT, right), std::clamp(corner.y(), MARGIN_TOP, bottom)};
}

bool gm_ball::eventFilter(QObject* watched, QEvent* event)
{
    // Only watches the resize; the event still reaches the parent.
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        move(clamped(pos(), parentWidget()->size()));
    }
    return QWidget::eventFilter(watched, event);
}

void gm_ball::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(SIDE / 2.0, SIDE / 2.0);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x333c44));
    painter.drawEllipse(centre, RADIUS, RADIUS);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(0xd6bd85), RING_WIDTH));
    // A pen is centred on its path, so the ring of width 2 at radius 31 covers 30 to 32 and ends
    // flush with the disc.
    painter.drawEllipse(centre, RING_RADIUS, RING_RADIUS);
    QFont font = painter.font();
    font.setPixelSize(TEXT_SIZE);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor(0xead7a7));
    painter.drawText(rect(), Qt::AlignCenter, "GM");
}

// Returns true only for points of the finger it follows; a second finger, or a press outside the
// ball, is left to others.
bool gm_ball::read_touch(QWindow* window, const QEventPoint& point)
{
    if (!isVisible() || !window_mapping::on_screen(this)) {
        drop_touches();
        return false;
    }
    QWindow* shown = nullptr;
    const QTransform to_window = window_mapping::to_window(this, &shown);
    if (shown != window) {
        return false;
    }
    const QPoint local = to_window.inverted().map(point.position()).toPoint();
    switch (point.state()) {
        case QEventPoint::Pressed:
            if (_finger >= 0 || !rect().contains(local)) {
                return false;
            }
            _finger = point.id();
            _press(mapToParent(local));
            return true;
        case QEventPoint::Released:
            if (point.id() != _finger) {
                return false;
            }
            // Cleared before _release, which may raise activated, so a slot finds no finger held.
            _finger = -1;
            _release();
            return true;
        default:
            if (point.id() != _finger) {
                return false;
            }
            _move(mapToParent(local));
            return true;
    }
}

// Ends a press without raising activated: an interrupted touch is not a tap.
void gm_ball::drop_touches()
{
    _finger = -1;
    _holding = false;
    _dragging = false;
}

// The mouse; what the platform makes from a touch is ignored (a finger is read above).
bool gm_ball::event(QEvent* event)
{
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            event->accept();
            // A mouse event made from a touch is still accepted, so it does not travel on to the
            // parent.
            if (mouse->source() != Qt::MouseEventNotSynthesized) {
                return true;
            }
            const QPoint point = mapToParent(mouse->position().toPoint());
            if (event->type() == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton) {
                _press(point);
            } else if (event->type() == QEvent::MouseMove) {
                _move(point);
            } else if (event->type() == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton) {
                _release();
            }
            return true;
        }
        default:
            break;
    }
    return QWidget::event(event);
}

void gm_ball::_press(QPoint parent_point)
{
    _holding = true;
    _dragging = false;
    _press_point = parent_point;
    _start_position = pos();
}

void gm_ball::_move(QPoint parent_point)
{
    if (!_holding) {
        return;
    }
    // Travel is measured from the press point, not added up step by step, so a ball held back at
    // an edge rejoins the finger when it returns. A travel of (6, 6) is about 8.5 and stays a tap;
    // (7, 6) is about 9.2 and starts a drag, which lasts even if the finger comes back.
    const QPoint travel = parent_point - _press_point;
    if (!_dragging && std::hypot(travel.x(), travel.y()) > DRAG_THRESHOLD) {
        _dragging = true;
    }
    if (_dragging) {
        move(clamped(_start_position + travel, parentWidget()->size()));
    }
}

void gm_ball::_release()
{
    if (!_holding) {
        return;
    }
    _holding = false;
    if (!_dragging) {
        Q_EMIT activated();
    }
}
