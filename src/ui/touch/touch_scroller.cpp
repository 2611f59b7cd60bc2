/*
 * Turns one finger's touch events into scroll bar movement and, after a quick lift, into a fling
 * that slows frame by frame. `touch_event` starts tracking in `_press`, follows moves in `_drag`
 * and ends in `_release`. Crossing the threshold calls `_begin_scroll`, which cancels a mouse
 * press already delivered and starts swallowing further ones. `pointer_event` has to see the mouse
 * events as well, because it records whether such a press is pending. `_finger` is -1 when nothing
 * is tracked, while `_target` stays set after the lift for the fling.
 */
#include "ui/touch/touch_scroller.h"

#include "core/frame_clock.h"
#include "core/monotonic_clock.h"
#include "core/plane_vector.h"
#include "ui/kit/button_feedback.h"
#include "ui/screens/scaled_widget_host.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextEdit>
#include <QTimer>
#include <QTouchEvent>
#include <QWindow>
#include <cmath>

const char* const touch_scroller::BOUND_MARK = "touch_scroll_bound";
const char* const touch_scroller::SKILL_ICON_MARK = "skill_icon";

namespace {

double now_ms()
{
    return MonotonicClock::instance().now_ms();
}

// The viewport of a scroll area stands for the area itself.
QWidget* owner_of(QWidget* control)
{
    auto* area = qobject_cast<QAbstractScrollArea*>(control->parentWidget());
    return area != nullptr && area->viewport() == control ? area : control;
}

bool has_mark(const QWidget* control, const char* mark)
{
    return control != nullptr && control->property(mark).toBool();
}

}  // namespace

touch_scroller::touch_scroller(FrameClock& clock, button_feedback& feedback, std::function<bool()> drag_active,
                               QObject* parent)
    : QObject(parent), _clock(clock), _feedback(feedback), _drag_active(std::move(drag_active))
{
}

// QLineEdit and QPlainTextEdit count even when read-only. A QTextEdit counts only while it can be
// edited; otherwise it is a rich-text area, which scrolls.
bool touch_scroller::is_text_field(const QWidget* control)
{
    if (qobject_cast<const QLineEdit*>(control) || qobject_cast<const QPlainTextEdit*>(control)) return true;
    const auto* text = qobject_cast<const QTextEdit*>(control);
    return text != nullptr && !text->isReadOnly();
}

bool touch_scroller::is_rich_text_area(const QWidget* control)
{
    const auto* text = qobject_cast<const QTextEdit*>(control);
    return text != nullptr && text->isReadOnly();
}

bool touch_scroller::is_scroll_area(const QWidget* control)
{
    return qobject_cast<const QAbstractScrollArea*>(control) != nullptr && !is_text_field(control) &&
           !is_rich_text_area(control);
}

QWidget* touch_scroller::scroll_target_for(QWidget* control)
{
    control = owner_of(control);
    if (is_rich_text_area(control) || is_scroll_area(control)) return control;
    // A drag in a text field is left to the field, even when a scroll area surrounds it.
    if (is_text_field(control)) return nullptr;
    for (QWidget* up = control->parentWidget(); up != nullptr; up = up->parentWidget()) {
        if (is_scroll_area(up)) return up;
    }
    return nullptr;
}

bool touch_scroller::touch_event(QWindow* window, QWidget* root, QTouchEvent* event)
{
    if (event->type() == QEvent::TouchCancel) return tracking() && _release(true);
    for (const QEventPoint& point : event->points()) {
        if (point.state() != QEventPoint::Pressed) continue;
        // Each press starts over: it stops a running fling, and the newest finger replaces the one
        // tracked before. If it lands on an unmarked control, nothing is tracked.
        reset();
        _window = window;
        if (root != nullptr && !tracking()) _press(root, point.position(), point.id());
    }
    if (!tracking()) return false;
    if (!_target_alive()) {
        reset();
        return false;
    }
    bool consumed = false;
    for (const QEventPoint& point : event->points()) {
        if (point.id() != _finger) continue;
        if (point.state() == QEventPoint::Updated) consumed = _drag(point.position());
        if (point.state() == QEventPoint::Released) consumed = _release(false);
    }
    // Moves below the threshold are not consumed, so the control under the finger still gets its
    // mouse events and a tap works.
    if (consumed) event->setAccepted(true);
    return consumed;
}

void touch_scroller::_press(QWidget* root, const QPointF& position, int finger)
{
    QWidget* under = scaled_widget_host::widget_at(root, position.toPoint());
    // The mark must be on the touched control itself or, for a viewport, on its area. A mark
    // further up does not count.
    if (!has_mark(owner_of(under), BOUND_MARK)) return;
    QWidget* target = scroll_target_for(under);
    if (target == nullptr) return;
    _target = target;
    _target_scale = scaled_widget_host::screen_scale(target);
    _finger = finger;
    _last_position = position;
    _distance = 0.0;
    _velocity = {};
    _remainder = {};
    _dragging = false;
    _last_drag_ms = _start_ms = now_ms();
    _skill_source = has_mark(under, SKILL_ICON_MARK) || has_mark(under->parentWidget(), SKILL_ICON_MARK);
}

bool touch_scroller::_drag(const QPointF& position)
{
    const QPointF movement = position - _last_position;
    _last_position = position;
    // The hold matters only until scrolling begins. A swipe that crosses the threshold after 150
    // ms scrolls, and goes on scrolling past 280 ms.
    const bool skill_held = _skill_source && !_dragging && now_ms() - _start_ms >= SKILL_HOLD_MS;
    if (_drag_active() || skill_held) {
        // A held skill icon starts its own drag-and-drop instead of scrolling.
        _finger = -1;
        return false;
    }
    _distance += plane_vector::length(movement);
    // `_distance` is the length of the path, not the distance from the press: 6 pixels right and 6
    // back reach the threshold of 12.
    if (!_dragging && _distance < DRAG_THRESHOLD) return false;
    if (!_dragging) _begin_scroll();
    // Measured in the target's own pixels, so the content stays under the finger in a scaled holder.
    const QPointF moved = movement / _target_scale;
    // The minimum time keeps moves that arrive in a burst from giving huge speeds: 8 pixels after
    // 2 ms count as 8 / 0.016 = 500 pixels a second, not 4000.
    const double seconds = std::max(MIN_DRAG_SECONDS, (now_ms() - _last_drag_ms) / 1000.0);
    // Negative because scroll values run against the finger: moving up 10 pixels raises the value
    // by 10.
    _velocity = -moved / seconds;
    _last_drag_ms = now_ms();
    _scroll_by(-moved);
    return true;
}

void touch_scroller::_begin_scroll()
{
    _feedback.cancel_all();
    _dragging = true;
    _pointer_suppressed = true;
    ++_suppression_generation;
    _cancel_pointer_press();
    Q_EMIT scroll_started(_target);
}

// The control that took the press from this touch drops it: it gets a release far outside
// itself, so it neither clicks nor stays held.
void touch_scroller::_cancel_pointer_press()
{
    if (!_pointer_pressed || _window == nullptr) return;
    _pointer_pressed = false;
    const QPointF outside(-1.0e6, -1.0e6);
    // An event built this way counts as not synthesized, so `pointer_event` lets it through
    // although suppression is already on.
    QMouseEvent release(QEvent::MouseButtonRelease, outside, outside, outside, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(_window, &release);
}

bool touch_scroller::_release(bool cancelled)
{
    _finger = -1;
    // Nothing scrolled, so the release is not consumed and can still become a click.
    if (!_dragging) return false;
    _dragging = false;
    Q_EMIT scroll_ended(_target);
    if (cancelled || now_ms() - _last_drag_ms > RELEASE_GAP_MS) _velocity = {};
    // The pointer events made from this release come after it and are still swallowed.
    const int generation = _suppression_generation;
    QTimer::singleShot(0, this, [this, generation] {
        // A press or scroll that starts before this timer fires raises the generation, so an old
        // timer cannot end the newer suppression.
        if (generation == _suppression_generation) _pointer_suppressed = false;
    });
    _run_fling(plane_vector::length(_velocity) >= FLING_MIN_SPEED);
    return true;
}

bool touch_scroller::pointer_event(QMouseEvent* event)
{
    if (event->source() != Qt::MouseEventSynthesizedByQt) return false;
    if (_pointer_suppressed) return true;
    if (event->type() == QEvent::MouseButtonPress) _pointer_pressed = true;
    if (event->type() == QEvent::MouseButtonRelease) _pointer_pressed = false;
    return false;
}

void touch_scroller::reset()
{
    _finger = -1;
    _dragging = false;
    _pointer_suppressed = false;
    ++_suppression_generation;
    _velocity = {};
    _run_fling(false);
}

void touch_scroller::_scroll_by(const QPointF& movement)
{
    auto* area = qobject_cast<QAbstractScrollArea*>(_target.data());
    if (area == nullptr) return;
    // Scroll bars take whole pixels, so the rest is carried over. Two moves of 0.4 scroll 0 and
    // then 1, leaving -0.2.
    _remainder += movement;
    const int dx = int(std::round(_remainder.x()));
    const int dy = int(std::round(_remainder.y()));
    _remainder -= QPointF(dx, dy);
    if (!is_rich_text_area(area)) area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->value() + dx);
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->value() + dy);
}

void touch_scroller::_fling_frame(double dt_seconds)
{
    if (tracking()) return;
    if (!_target_alive()) {
        _velocity = {};
    } else {
        _scroll_by(_velocity * dt_seconds);
        const double speed = plane_vector::length(_velocity);
        const double slower = std::max(0.0, speed - FLING_DECELERATION * dt_seconds);
        // At 1000 pixels a second, a frame of 0.016 s scrolls 16 pixels and lowers the speed by
        // 41.6 to 958.4. `speed` is not zero here, since a fling runs only at `FLING_MIN_SPEED` or
        // more.
        _velocity *= slower / speed;
    }
    if (plane_vector::length(_velocity) < FLING_MIN_SPEED) _run_fling(false);
}

void touch_scroller::_run_fling(bool on)
{
    // Without this check a second start would connect again, and `_fling_frame` would run twice
    // per frame.
    if (on == bool(_fling_connection)) return;
    if (on) {
        _fling_connection = connect(&_clock, &FrameClock::frame, this, &touch_scroller::_fling_frame);
    } else {
        disconnect(_fling_connection);
        _fling_connection = {};
    }
}

bool touch_scroller::_target_alive() const
{
    return _target != nullptr && _target->isVisible();
}
