/*
 * Turns a finger or the desktop's left mouse button into one hold that can aim a skill. Touch
 * events and mouse events both end in _begin, _drag and _release, which keep the shared hold state
 * and emit the signals. The two sources exclude each other: a press from one is not taken while
 * the other holds. cancel_touch ends a hold from either source without a cast.
 */
#include "hud/exploration/skill_aim_button.h"

#include "platform/platform_info.h"

#include <QEventPoint>
#include <QMouseEvent>
#include <QPointer>
#include <cmath>

skill_aim_button::skill_aim_button(FrameClock& clock, QWidget* parent) : GameTouchActionButton(clock, parent) {}

void skill_aim_button::_begin(const QPointF& point)
{
    _active = true;
    _aiming = false;
    _instant = false;
    _offset = {};
    _released_offset = {};
    _origin = _canvas_centre();
    // A slot may delete the button or cancel the hold while a signal is being emitted. Both are
    // checked after each signal before members are used again.
    const QPointer<skill_aim_button> alive(this);
    Q_EMIT pressed();
    if (alive == nullptr || !_active) return;
    Q_EMIT aim_started();
    if (alive == nullptr || !_active) return;
    if (!_aim_enabled) {
        // Without aiming, the skill finishes on the press itself. The flag then makes _drag do
        // nothing and keeps _release from emitting aim_finished a second time.
        _instant = true;
        Q_EMIT aim_finished(true, false);
        return;
    }
    // The press point counts as the first drag position. Travel is measured from the button's
    // centre, so a press further out than DRAG_START is already aiming.
    _drag(point);
}

void skill_aim_button::_drag(const QPointF& point)
{
    if (!_active || _instant) return;
    _last_point = point;
    const QPointF moved = point - _origin;
    const double travel = std::hypot(moved.x(), moved.y());
    if (travel > DRAG_START) _aiming = true;
    // The offset is a share of the aim radius, held to length 1: with a radius of 100, a move of
    // (150, 0) gives 1.5 and is cut to (1, 0). The floor of 1 prevents division by zero.
    _offset = moved / std::max(1.0, _aim_radius);
    const double length = std::hypot(_offset.x(), _offset.y());
    if (length > 1.0) _offset /= length;
    Q_EMIT aim_changed(_offset, _aiming);
}

void skill_aim_button::_release(const QPointF& point)
{
    const bool cancelled = _cancel_test && _cancel_test(point);
    // Saved before _reset_hold clears the offset, as are the two flags below, so slots of the
    // signals can still learn where the aim ended.
    _released_offset = _offset;
    const bool instant = _instant;
    const bool aimed = _aiming;
    _reset_hold();
    const QPointer<skill_aim_button> alive(this);
    Q_EMIT released();
    if (alive != nullptr && !instant) Q_EMIT aim_finished(!cancelled, aimed);
}

void skill_aim_button::_reset_hold()
{
    _active = false;
    _instant = false;
    _aiming = false;
    _mouse_hold = false;
    _offset = {};
}

// Notes what was held, clears it all and only then emits, so a slot that calls back in finds no
// hold left to cancel.
void skill_aim_button::cancel_touch()
{
    const bool aiming_hold = _active && !_instant;
    const bool mouse_held = _mouse_hold;
    _reset_hold();
    const bool finger_held = _forget_finger();
    const QPointer<skill_aim_button> alive(this);
    if (finger_held || mouse_held) Q_EMIT released();
    if (alive != nullptr && aiming_hold) Q_EMIT aim_finished(false, false);
}

bool skill_aim_button::read_touch(QWindow* window, const QEventPoint& point)
{
    if (!_live()) {
        // A button that stops being live during a hold ends it at the next event, whichever finger
        // that event belongs to.
        if (_active) cancel_touch();
        return false;
    }
    switch (point.state()) {
        case QEventPoint::Pressed:
            // A second finger is refused while a hold lasts; returning false reports its press as
            // not taken.
            if (finger() >= 0 || _mouse_hold || !_contains(window, point.position())) return false;
            _hold(point.id(), HELD_TINT);
            _begin(_canvas_point(point.position()));
            return true;
        case QEventPoint::Released:
            if (point.id() != finger()) return false;
            // _release resets the hold but not the finger, so the finger is forgotten here first.
            _forget_finger();
            _release(_canvas_point(point.position()));
            return true;
        default:
            if (point.id() != finger()) return false;
            _drag(_canvas_point(point.position()));
            return true;
    }
}

bool skill_aim_button::read_pointer(QWindow* window, QMouseEvent* event)
{
    if (!_live()) {
        if (_active) cancel_touch();
        return false;
    }
    // Real mouse events are left to the widget handlers below. Claiming the synthesized ones keeps
    // a touch from acting a second time as a click.
    if (event->source() == Qt::MouseEventNotSynthesized) return false;
    // What the platform makes from the holding finger, or from a touch on the button.
    if (event->type() == QEvent::MouseMove) return finger() >= 0;
    return finger() >= 0 || _contains(window, event->position());
}

// Only the desktop's real mouse acts through the ordinary pointer path; the button keeps
// every such event, so the plain button behaviour never fires.
bool skill_aim_button::_desktop_mouse(const QMouseEvent* event) const
{
    return !PlatformInfo::is_mobile() && event->source() == Qt::MouseEventNotSynthesized && isEnabled();
}

void skill_aim_button::mousePressEvent(QMouseEvent* event)
{
    if (!_desktop_mouse(event)) {
        event->ignore();
        return;
    }
    event->accept();
    // The event stays accepted even when it starts no hold, so other buttons and presses outside
    // the shape do not pass on to the parent.
    if (event->button() != Qt::LeftButton || _active || finger() >= 0 || !_contains_local(event->position())) return;
    _mouse_hold = true;
    _begin(mapTo(window(), event->position()));
}

void skill_aim_button::mouseReleaseEvent(QMouseEvent* event)
{
    if (!_desktop_mouse(event)) {
        event->ignore();
        return;
    }
    event->accept();
    // After cancel_touch the flag is already clear, so the late release of the mouse button emits
    // nothing more.
    if (event->button() != Qt::LeftButton || !_mouse_hold) return;
    _mouse_hold = false;
    _release(mapTo(window(), event->position()));
}

void skill_aim_button::mouseMoveEvent(QMouseEvent* event)
{
    if (!_desktop_mouse(event)) {
        event->ignore();
        return;
    }
    event->accept();
    if (_mouse_hold) _drag(mapTo(window(), event->position()));
}

void skill_aim_button::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A second quick click is one more press.
    mousePressEvent(event);
}
