#include "features/admin/gm_ball.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTouchEvent>
#include <algorithm>
#include <cmath>

gm_ball::gm_ball(QWidget* parent) : QWidget(parent)
{
    setObjectName("gm_ball");
    setFixedSize(SIDE, SIDE);
    setAttribute(Qt::WA_AcceptTouchEvents);
    move(clamped(QPoint(parent->width() - START_RIGHT, START_TOP), parent->size()));
    parent->installEventFilter(this);
}

QPoint gm_ball::clamped(QPoint corner, QSize view)
{
    const int right = std::max(MARGIN_LEFT, view.width() - SIDE - MARGIN_RIGHT);
    const int bottom = std::max(MARGIN_TOP, view.height() - SIDE - MARGIN_BOTTOM);
    return {std::clamp(corner.x(), MARGIN_LEFT, right), std::clamp(corner.y(), MARGIN_TOP, bottom)};
}

bool gm_ball::eventFilter(QObject* watched, QEvent* event)
{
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
    painter.drawEllipse(centre, RING_RADIUS, RING_RADIUS);
    QFont font = painter.font();
    font.setPixelSize(TEXT_SIZE);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor(0xead7a7));
    painter.drawText(rect(), Qt::AlignCenter, "GM");
}

bool gm_ball::event(QEvent* event)
{
    switch (event->type()) {
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd: {
            auto* touch = static_cast<QTouchEvent*>(event);
            if (touch->points().isEmpty()) {
                break;
            }
            const QPoint point = mapToParent(touch->points().first().position().toPoint());
            event->type() == QEvent::TouchBegin ? _press(point)
            : event->type() == QEvent::TouchEnd ? _release()
                                                : _move(point);
            event->accept();
            return true;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            event->accept();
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
