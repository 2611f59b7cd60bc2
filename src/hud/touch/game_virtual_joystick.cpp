/*
 * Turns one finger or the desktop mouse into a direction with a speed, and draws the stick.
 * read_touch and read_pointer map input to canvas points; a press goes to _begin, which places the
 * base, a move to _update, which derives _direction and _knob, and a release to cancel, which
 * clears the hold. The zone and input points use the top-level widget's coordinates, _centre the
 * stick's own, and the drawing surface its parent's. That surface is a sibling widget, because the
 * base may stand outside the stick's rectangle.
 */
#include "hud/touch/game_virtual_joystick.h"

#include "core/plane_vector.h"
#include "ui/touch/window_mapping.h"

#include <QEventPoint>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

const QColor BASE_FILL(12, 10, 8, 120);
const QColor RING(236, 228, 207, 150);
const QColor ARC(222, 184, 92);
const QColor KNOB_FILL(214, 214, 210, 230);
const QColor KNOB_RIM(250, 248, 240, 235);

constexpr double FACE_MARGIN = 0.05;  // of the width: the knob reaches a little past the base

// What the stick is drawn on; the pointer goes through it.
class joystick_face : public QWidget {
public:
    joystick_face(GameVirtualJoystick* stick, QWidget* parent) : QWidget(parent), _stick(stick)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (_stick == nullptr) return;
        QPainter painter(this);
        // paint_stick works in the stick's coordinates. Both widgets share a parent, so the shift
        // is the difference of their positions: stick at (40, 300) and face at (10, 200) give (30,
        // 100).
        painter.translate(_stick->pos() - pos());
        _stick->paint_stick(painter);
    }

private:
    QPointer<GameVirtualJoystick> _stick;
};

}  // namespace

GameVirtualJoystick::GameVirtualJoystick(QWidget* parent) : QWidget(parent), raw_input_reader(this)
{
    setAttribute(Qt::WA_NoSystemBackground);
    _centre = rest_centre();
    _make_face();
}

GameVirtualJoystick::~GameVirtualJoystick()
{
    // The face is a child of the parent, not of the stick, so it would outlive the stick if it
    // were not deleted here.
    delete _face;
}

void GameVirtualJoystick::set_zone(const QRectF& zone)
{
    _zone = zone;
    _place_face();
}

bool GameVirtualJoystick::accepts(const QPointF& point) const
{
    // The stick's own rectangle comes first, so exclusions apply only to zone points outside it;
    // they are asked for anew at each such test.
    if (_canvas_rect().contains(point)) return true;
    if (_zone.isEmpty() || !_zone.contains(point)) return false;
    const QList<QRectF> excluded = _exclusions ? _exclusions() : QList<QRectF>();
    return std::none_of(excluded.cbegin(), excluded.cend(),
                        [&point](const QRectF& rect) { return rect.contains(point); });
}

void GameVirtualJoystick::cancel()
{
    _direction = {};
    _finger = -1;
    _mouse_hold = false;
    _active = false;
    _knob = {};
    _centre = rest_centre();
    _redraw();
}

bool GameVirtualJoystick::read_touch(QWindow* window, const QEventPoint& point)
{
    if (!_live() || !_shown_in(window)) return false;
    const QPointF at = _canvas_point(point.position());
    switch (point.state()) {
        case QEventPoint::Pressed:
            if (_finger >= 0 || !accepts(at)) return false;
            _finger = point.id();
            _begin(at);
            return true;
        case QEventPoint::Released:
            if (point.id() != _finger) return false;
            cancel();
            return true;
        default:
            if (point.id() != _finger) return false;
            _update(at);
            return true;
    }
}

bool GameVirtualJoystick::read_pointer(QWindow* window, QMouseEvent* event)
{
    // A mouse event made from a touch is refused, because the finger itself arrives through
    // read_touch.
    if (event->source() != Qt::MouseEventNotSynthesized || !_live() || !_shown_in(window)) return false;
    const QPointF at = _canvas_point(event->position());
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        // Qt sends a double click in place of the second quick press; without this case a fast
        // regrab would not take the stick.
        case QEvent::MouseButtonDblClick:
            // The zone is for fingers; the mouse takes the stick itself.
            if (event->button() != Qt::LeftButton || _mouse_hold || _finger >= 0 || !_canvas_rect().contains(at)) {
                return false;
            }
            _mouse_hold = true;
            _begin(at);
            return true;
        case QEvent::MouseButtonRelease:
            if (event->button() != Qt::LeftButton || !_mouse_hold) return false;
            cancel();
            return true;
        default:
            if (!_mouse_hold) return false;
            _update(at);
            return true;
    }
}

void GameVirtualJoystick::drop_touches()
{
    if (_finger >= 0) cancel();
}

bool GameVirtualJoystick::_live() const
{
    return _enabled && window_mapping::on_screen(this);
}

bool GameVirtualJoystick::_shown_in(const QWindow* window) const
{
    QWindow* shown = nullptr;
    window_mapping::to_window(this, &shown);
    return shown == window;
}

QPointF GameVirtualJoystick::_canvas_point(const QPointF& window_point) const
{
    return mapTo(this->window(), window_mapping::to_window(this).inverted().map(window_point));
}

QRectF GameVirtualJoystick::_canvas_rect() const
{
    return QRectF(mapTo(window(), QPointF()), QSizeF(size()));
}

void GameVirtualJoystick::_begin(const QPointF& point)
{
    _active = true;
    const QPointF local = mapFrom(window(), point);
    const double radius = BASE_RADIUS * width();
    // A press within the resting base leaves it there and its offset from the centre counts at
    // once; only a press farther out moves the base.
    if (plane_vector::length(local - rest_centre()) > radius) {
        // The stick comes to the finger, with its base circle kept inside the zone.
        const QRectF bounds = _zone.isEmpty() ? QRectF(rect()) : _zone.translated(mapFrom(window(), QPointF()));
        const auto clamp_axis = [radius](double value, double low, double high) {
            // The centre stays a radius away from both ends: from 0 to 400 with radius 60, a
            // finger at 20 puts it at 60. The max covers a span shorter than the base: 0 to 100
            // would give the limits 60 and 40, an order std::clamp does not allow, so both become
            // 60.
            return std::clamp(value, low + radius, std::max(low + radius, high - radius));
        };
        _centre = QPointF(clamp_axis(local.x(), bounds.left(), bounds.right()),
                          clamp_axis(local.y(), bounds.top(), bounds.bottom()));
    } else {
        _centre = rest_centre();
    }
    _update(point);
}

void GameVirtualJoystick::_update(const QPointF& point)
{
    const QPointF offset = (mapFrom(window(), point) - _centre) / (OFFSET_UNIT * width());
    const double amount = plane_vector::length(offset);
    _knob = amount > 1.0 ? offset / amount : offset;
    if (amount <= DEAD_ZONE) {
        _direction = {};
    } else {
        // Past the dead zone the speed starts at MIN_SPEED and rises in a straight line to 1 at
        // FULL_SPEED; an amount halfway between the two limits gives a speed halfway between
        // MIN_SPEED and 1. This speed, not the raw amount, becomes the length of _direction.
        const double speed = amount >= FULL_SPEED
                                 ? 1.0
                                 : MIN_SPEED + (1.0 - MIN_SPEED) * (amount - DEAD_ZONE) / (FULL_SPEED - DEAD_ZONE);
        _direction = offset / amount * speed;
    }
    _redraw();
}

void GameVirtualJoystick::_redraw()
{
    if (_face != nullptr) {
        _face->update();
    } else {
        update();
    }
}

void GameVirtualJoystick::_make_face()
{
    delete _face;
    if (parentWidget() == nullptr) return;
    _face = new joystick_face(this, parentWidget());
    // Right above the stick: under whatever the screen put above it.
    const QObjectList siblings = parentWidget()->children();
    // A new child lies on top of its siblings, so the face is moved below the first widget that
    // follows the stick; with none there it is in place already.
    for (qsizetype i = siblings.indexOf(this) + 1; i < siblings.size(); ++i) {
        auto* above = qobject_cast<QWidget*>(siblings.at(i));
        if (above != nullptr && above != _face) {
            _face->stackUnder(above);
            break;
        }
    }
    _face->setVisible(!isHidden());
    _place_face();
}

void GameVirtualJoystick::_place_face()
{
    if (_face == nullptr) return;
    QRectF covered = QRectF(geometry());
    // The canvas origin as seen from the parent shifts the zone: with the parent at (100, 50) it
    // is (-100, -50), so a zone corner at (120, 80) lands at (20, 30).
    if (!_zone.isEmpty()) covered |= _zone.translated(parentWidget()->mapFrom(window(), QPointF()));
    const double margin = FACE_MARGIN * width();
    const QRect placed = covered.adjusted(-margin, -margin, margin, margin).toAlignedRect();
    // Placed again with every layout pass of the HUD: a face that stays where it is is not
    // repainted (it covers a large part of the HUD).
    if (placed == _face->geometry()) return;
    _face->setGeometry(placed);
    _face->update();
}

void GameVirtualJoystick::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // During a hold the base must not jump away from under the finger; cancel puts it back at rest
    // afterwards.
    if (_finger < 0 && !_mouse_hold) _centre = rest_centre();
    _place_face();
}

void GameVirtualJoystick::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    _place_face();
}

void GameVirtualJoystick::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (_face != nullptr) _face->show();
}

void GameVirtualJoystick::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // When only an ancestor was hidden, isHidden is false and the face has vanished with the
    // shared parent, so its own visibility flag is left as it was.
    if (_face != nullptr && isHidden()) _face->hide();
}

void GameVirtualJoystick::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Position and stacking of the face both rest on sharing the stick's parent, so a new parent
    // needs a new face.
    if (event->type() == QEvent::ParentChange) _make_face();
}

// Pointer events on the stick stop here, whatever lies under it.
void GameVirtualJoystick::mousePressEvent(QMouseEvent* event)
{
    event->accept();
}

void GameVirtualJoystick::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
}

void GameVirtualJoystick::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
}

void GameVirtualJoystick::paintEvent(QPaintEvent*)
{
    if (_face != nullptr) return;
    QPainter painter(this);
    paint_stick(painter);
}

void GameVirtualJoystick::paint_stick(QPainter& painter) const
{
    const double w = width();
    const double radius = BASE_RADIUS * w;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(_active ? 1.0 : IDLE_OPACITY);
    painter.setPen(QPen(RING, 1.5));
    painter.setBrush(BASE_FILL);
    painter.drawEllipse(_centre, radius, radius);
    if (!_direction.isNull()) {
        // Qt's angles run counter-clockwise in sixteenths of a degree; screen y points down.
        const double heading = std::atan2(-_direction.y(), _direction.x());
        const double arc_radius = radius - 2.0;
        const QRectF box(_centre - QPointF(arc_radius, arc_radius), QSizeF(2 * arc_radius, 2 * arc_radius));
        painter.setPen(QPen(ARC, ARC_WIDTH, Qt::SolidLine, Qt::FlatCap));
        painter.setBrush(Qt::NoBrush);
        const double to_sixteenths = 180.0 / std::numbers::pi * 16.0;
        painter.drawArc(box, int((heading - ARC_HALF_SPAN) * to_sixteenths), int(2 * ARC_HALF_SPAN * to_sixteenths));
    }
    const double knob_radius = KNOB_RADIUS * w;
    painter.setPen(QPen(KNOB_RIM, 2.0));
    painter.setBrush(KNOB_FILL);
    painter.drawEllipse(_centre + _knob * KNOB_TRAVEL * w, knob_radius, knob_radius);
}
