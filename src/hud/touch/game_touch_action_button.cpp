/*
 * Lets a button be held and fired by its own finger, next to the ordinary mouse path of
 * QPushButton. read_touch takes a finger with _hold and gives it up through cancel_touch, where
 * disabling and hiding the button end up too; desktop mouse events go through the overridden
 * handlers. Both paths emit pressed and released, and those signals drive the press animation,
 * which the frame clock advances until it comes to rest. A handler may destroy the button, so
 * clicked follows another signal only while a QPointer still holds.
 */
#include "hud/touch/game_touch_action_button.h"

#include "core/frame_clock.h"
#include "platform/platform_info.h"
#include "ui/kit/button_feedback.h"
#include "ui/kit/cooldown_sweep.h"
#include "ui/kit/drawing_transform.h"
#include "ui/kit/game_icon_library.h"
#include "ui/kit/game_resize_hook.h"
#include "ui/text/game_outlined_label.h"
#include "ui/touch/window_mapping.h"

#include <QEventPoint>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>
#include <algorithm>
#include <cmath>

namespace {

bool is_button_event(QEvent::Type type)
{
    return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
           type == QEvent::MouseButtonDblClick;
}

}  // namespace

GameTouchActionButton::GameTouchActionButton(FrameClock& clock, QWidget* parent)
    : QPushButton(parent), raw_input_reader(this), _clock(clock)
{
    setFocusPolicy(Qt::NoFocus);
    // Finger and mouse both emit these signals, so one pair of connections animates both.
    connect(this, &QAbstractButton::pressed, this, [this] { press_feedback(true); });
    connect(this, &QAbstractButton::released, this, [this] { press_feedback(false); });
}

GameTouchActionButton::~GameTouchActionButton() = default;

void GameTouchActionButton::make_circular()
{
    _circular = true;
    setProperty(GameIconLibrary::CIRCULAR_MARK, true);
    // The shrink below is this button's own press effect.
    setProperty(button_feedback::CUSTOM_MARK, true);
    update();
}

void GameTouchActionButton::set_cooldown(double ratio)
{
    ratio = std::clamp(ratio, 0.0, 1.0);
    if (_shade == nullptr && ratio <= 0.0) return;
    if (_shade == nullptr) {
        _shade = new cooldown_sweep(this);
        GameResizeHook::fill(_shade, 0);
        // Above the caption and the pictures, below the outlined labels (cooldown seconds,
        // captions) that owners put on top.
        _shade->raise();
        for (auto* label : findChildren<GameOutlinedLabel*>(Qt::FindDirectChildrenOnly)) label->raise();
    }
    _shade->set_ratio(ratio);
}

void GameTouchActionButton::set_caption_color(const QColor& color)
{
    if (color == _caption_color) return;
    _caption_color = color;
    update();
}

void GameTouchActionButton::cancel_touch()
{
    // The finger is forgotten before the signal goes out, so a handler that hides or disables the
    // button, and so leads back here, finds no finger and released is not emitted twice.
    if (_forget_finger()) Q_EMIT released();
}

bool GameTouchActionButton::_forget_finger()
{
    const bool held = _finger >= 0;
    _finger = -1;
    if (_held_tint != drawing_transform::NEUTRAL) {
        _held_tint = drawing_transform::NEUTRAL;
        _apply_tint();
    }
    return held;
}

void GameTouchActionButton::_hold(int finger, const QVector4D& tint)
{
    _finger = finger;
    _held_tint = tint;
    _apply_tint();
}

void GameTouchActionButton::_set_base_tint(const QVector4D& tint)
{
    _base_tint = tint;
    _apply_tint();
}

void GameTouchActionButton::_apply_tint()
{
    // The product is taken per component, so holding darkens a greyed button further: a resting
    // 0.5 times the held 0.78 gives 0.39.
    drawing_transform::set_tint(this, _base_tint * _held_tint);
}

bool GameTouchActionButton::read_touch(QWindow* window, const QEventPoint& point)
{
    if (!_live()) {
        cancel_touch();
        return false;
    }
    const QPointer<GameTouchActionButton> alive(this);
    switch (point.state()) {
        case QEventPoint::Pressed:
            if (_finger >= 0 || !_contains(window, point.position())) return false;
            // The hold is set before pressed goes out, so a handler already sees finger() and the
            // tint.
            _hold(point.id(), QVector4D(HELD_BRIGHTNESS, HELD_BRIGHTNESS, HELD_BRIGHTNESS, 1.0f));
            Q_EMIT pressed();
            if (alive != nullptr && _trigger_on_press) Q_EMIT clicked(isChecked());
            return true;
        case QEventPoint::Released: {
            if (point.id() != _finger) return false;
            // Tested before cancel_touch, because handlers of released may move, hide or destroy
            // the button.
            const bool inside = _contains(window, point.position());
            cancel_touch();
            if (alive != nullptr && !_trigger_on_press && inside) Q_EMIT clicked(isChecked());
            return true;
        }
        default:
            // The holding finger's travel is not followed, but it stays this button's.
            return point.id() == _finger;
    }
}

bool GameTouchActionButton::read_pointer(QWindow* window, QMouseEvent* event)
{
    if (!_live()) {
        cancel_touch();
        return false;
    }
    // What the platform makes from a touch on a press-triggered button already acted at
    // touch down; it must neither fire again nor reach what lies under the button.
    return event->source() != Qt::MouseEventNotSynthesized && _trigger_on_press && is_button_event(event->type()) &&
           _contains(window, event->position());
}

bool GameTouchActionButton::_live() const
{
    return isEnabled() && window_mapping::on_screen(this);
}

bool GameTouchActionButton::_contains(QWindow* window, const QPointF& window_point) const
{
    QWindow* shown = nullptr;
    const QTransform to_window = window_mapping::to_window(this, &shown);
    return shown == window && _contains_local(to_window.inverted().map(window_point));
}

bool GameTouchActionButton::_contains_local(const QPointF& point) const
{
    if (!_circular) return QRectF(rect()).contains(point);
    const QPointF centre(width() / 2.0, height() / 2.0);
    // The disc takes the shorter side: 80 by 60 gives radius 30 about (40, 30), so the outer 10
    // pixels at the left and right do not react.
    const double radius = std::min(width(), height()) / 2.0;
    const QPointF from_centre = point - centre;
    return QPointF::dotProduct(from_centre, from_centre) <= radius * radius;
}

QPointF GameTouchActionButton::_canvas_point(const QPointF& window_point) const
{
    const QPointF local = window_mapping::to_window(this).inverted().map(window_point);
    return mapTo(window(), local);
}

QPointF GameTouchActionButton::_canvas_centre() const
{
    return mapTo(window(), QPointF(width() / 2.0, height() / 2.0));
}

bool GameTouchActionButton::hitButton(const QPoint& pos) const
{
    // A pixel is tested at its middle, not its corner, so opposite edges count alike: on a width
    // of 10, pixels 0 and 9 both lie 4.5 from the centre.
    return _contains_local(QPointF(pos) + QPointF(0.5, 0.5));
}

// The ordinary pointer path: nothing on phones, where only the touch rules act.
void GameTouchActionButton::mousePressEvent(QMouseEvent* event)
{
    if (PlatformInfo::is_mobile()) {
        event->ignore();
        return;
    }
    const QPointer<GameTouchActionButton> alive(this);
    QPushButton::mousePressEvent(event);
    // The base handler puts the button down for a left press inside the hit area, so isDown keeps
    // a press that missed from firing.
    if (alive != nullptr && _trigger_on_press && isDown()) Q_EMIT clicked(isChecked());
}

void GameTouchActionButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (PlatformInfo::is_mobile()) {
        event->ignore();
        return;
    }
    if (!_trigger_on_press) {
        QPushButton::mouseReleaseEvent(event);
        return;
    }
    // Fired at button down already.
    event->accept();
    // The base handler is left out because it would emit clicked a second time, so the button is
    // lifted and released emitted by hand. After a drag off the button isDown is false, and
    // QPushButton has already emitted released.
    if (event->button() == Qt::LeftButton && isDown()) {
        setDown(false);
        Q_EMIT released();
    }
}

void GameTouchActionButton::mouseMoveEvent(QMouseEvent* event)
{
    if (PlatformInfo::is_mobile()) {
        event->ignore();
        return;
    }
    QPushButton::mouseMoveEvent(event);
}

void GameTouchActionButton::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (PlatformInfo::is_mobile()) {
        event->ignore();
        return;
    }
    // QWidget passes a double click on to mousePressEvent, so the second of two quick clicks
    // counts like the first.
    QPushButton::mouseDoubleClickEvent(event);
}

void GameTouchActionButton::changeEvent(QEvent* event)
{
    QPushButton::changeEvent(event);
    // A finger on a button that was blocked must never fire it later.
    if (event->type() == QEvent::EnabledChange && !isEnabled()) cancel_touch();
}

void GameTouchActionButton::hideEvent(QHideEvent* event)
{
    QPushButton::hideEvent(event);
    // Hiding a parent sends this event as well, so no finger keeps hold of a button that vanished
    // with its panel.
    cancel_touch();
}

void GameTouchActionButton::resizeEvent(QResizeEvent* event)
{
    QPushButton::resizeEvent(event);
    _apply_scale();  // the pivot stays at the centre
}

void GameTouchActionButton::press_feedback(bool down)
{
    if (!_circular) return;
    if (!window_mapping::on_screen(this)) {
        // Ended while hidden: no animation to watch, but it must not stay shrunk.
        _scale.set(1.0);
    } else if (down) {
        // The new tween starts from the scale drawn now, so a change of mind in mid-animation
        // makes no jump: let go at 0.94, the button grows from 0.94 to 1.
        _scale = frame_tween(_scale.value(), QEasingCurve::OutQuad);
        _scale.start(PRESSED_SCALE, PRESS_SECONDS);
    } else {
        _scale = frame_tween(_scale.value(), QEasingCurve::OutBack);
        _scale.start(1.0, RELEASE_SECONDS);
    }
    _apply_scale();
    // At most one connection may exist: a second would advance the tween twice per frame.
    if (_scale.running() && !_frame_connection) {
        _frame_connection = connect(&_clock, &FrameClock::frame, this, &GameTouchActionButton::_frame);
    }
}

void GameTouchActionButton::_frame(double dt_seconds)
{
    _scale.advance(dt_seconds);
    _apply_scale();
    // The connection lasts only as long as the animation, so a button at rest gets no frame calls.
    if (!_scale.running()) {
        disconnect(_frame_connection);
        _frame_connection = {};
    }
}

void GameTouchActionButton::_apply_scale()
{
    if (!_circular) return;
    if (_scale.value() == 1.0) {
        drawing_transform::clear(this);
    } else if (drawing_transform* drawing = drawing_transform::on(this)) {
        drawing->set_transform(drawing_transform::scale_about_centre(size(), _scale.value()));
    }
}

void GameTouchActionButton::paintEvent(QPaintEvent* event)
{
    if (!_circular) {
        QPushButton::paintEvent(event);
        return;
    }
    _paint_round();
}

void GameTouchActionButton::_paint_round()
{
    QPainter painter(this);
    // The painter's own scale: a scaled holder draws its content at its pixel ratio.
    const qreal ratio = std::sqrt(std::abs(painter.deviceTransform().determinant()));
    // The ratio is the root of the area scale: doubled on both axes, the determinant is 4 and the
    // ratio 2. A finger's hold and a mouse press both show the pressed face.
    _face.paint(painter, {size(), ratio, isEnabled(), _finger >= 0 || isDown(), text(), font(), _caption_color});
}
