/*
 * Decides for each touch, mouse and key event whether the overlay swallows it (true) or lets it
 * through (false). Touches and real mouse events are turned into one press, move or release in the
 * overlay's space and share _judge(), which remembers per pointer where the gesture began. Keys
 * come separately, through the application-wide filter.
 */
#include "features/guide/guide_overlay.h"

#include "ui/touch/window_mapping.h"

#include <QApplication>
#include <QEventPoint>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QWindow>

// The spotlight's input filter of the first pass: pointers judged by where their gesture
// began, and the keyboard held back.

bool guide_overlay::_filtering(QWindow* window) const
{
    if (_confirming || !window_mapping::on_screen(this)) {
        return false;
    }
    QWindow* shown = nullptr;
    window_mapping::to_window(this, &shown);
    // Events of another window pass, since the holes mean nothing in its coordinates.
    return shown == window;
}

QPointF guide_overlay::_local(const QPointF& window_point) const
{
    return window_mapping::to_window(this).inverted().map(window_point);
}

bool guide_overlay::_in_hole(const QPointF& point) const
{
    const auto inside = [&point](const QRect& hole) { return !hole.isEmpty() && QRectF(hole).contains(point); };
    return inside(_target) || inside(_secondary);
}

bool guide_overlay::_judge(int pointer, int kind, const QPointF& point)
{
    const bool on_skip = _skip->isVisible() && _skip->geometry().contains(point.toPoint());
    // Tested before the holes, so the skip button wins where it overlaps one.
    if (kind == PRESS && on_skip) {
        _skip_pointer = pointer;
        return true;
    }
    // The rest of a gesture begun on the button is swallowed; sliding off before the release
    // cancels the skip.
    if (pointer == _skip_pointer) {
        if (kind == RELEASE) {
            _skip_pointer = NO_POINTER;
            if (on_skip) Q_EMIT skip_requested();
        }
        return true;
    }
    const bool in_hole = _in_hole(point);
    if (kind == PRESS) {
        _began_in_hole.insert(pointer, in_hole);
        return !in_hole;
    }
    // A pointer whose press was not seen counts as begun outside.
    const bool began_in_hole = _began_in_hole.value(pointer, false);
    if (kind == RELEASE) {
        _began_in_hole.remove(pointer);
    }
    // A drag begun in a hole keeps working after it leaves, and one begun on the shade gets
    // through only while it is over a hole.
    return !(began_in_hole || in_hole);
}

bool guide_overlay::read_touch(QWindow* window, const QEventPoint& point)
{
    if (!_filtering(window)) {
        return false;
    }
    const int kind = point.state() == QEventPoint::Pressed    ? PRESS
                     : point.state() == QEventPoint::Released ? RELEASE
                                                              : MOVE;
    return _judge(point.id(), kind, _local(point.position()));
}

// Pointer events made from a touch were judged with the touch itself.
bool guide_overlay::read_pointer(QWindow* window, QMouseEvent* event)
{
    if (event->source() != Qt::MouseEventNotSynthesized || !_filtering(window)) {
        return false;
    }
    const QEvent::Type type = event->type();
    // Qt sends a double click in place of the second press, so it must count as one.
    const int kind = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick ? PRESS
                     : type == QEvent::MouseButtonRelease                                    ? RELEASE
                                                                                             : MOVE;
    return _judge(-1, kind, _local(event->position()));
}

void guide_overlay::drop_touches()
{
    // Only fingers are dropped; the mouse, under -1, keeps its gesture.
    _began_in_hole.removeIf([](const auto& entry) { return entry.key() >= 0; });
    if (_skip_pointer >= 0) {
        _skip_pointer = NO_POINTER;
    }
}

// Every key of the screen's window is held back; a fresh cancel press asks to skip.
bool guide_overlay::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // Accepting the override keeps a shortcut from firing; the key press that follows is then
    // swallowed here too.
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride) {
        return false;
    }
    auto* widget = qobject_cast<QWidget*>(watched);
    if (_confirming || isHidden() || widget == nullptr || widget->window() != window()) {
        return false;
    }
    auto* key = static_cast<QKeyEvent*>(event);
    const bool cancel = key->key() == Qt::Key_Escape || key->key() == Qt::Key_Back;
    // A held key repeats, and without this test each repeat would ask again.
    if (type == QEvent::KeyPress && cancel && !key->isAutoRepeat()) {
        Q_EMIT skip_requested();
    }
    event->accept();
    return true;
}
