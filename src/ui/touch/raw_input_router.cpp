/*
 * Filters the application's events and hands each window's touches and mouse events first to the
 * registered readers, then to the layer below them. `_touch` offers every changed point, keeps
 * taken fingers in `_taken` and passes on what is left. It also works out in `_pointer_from_taken`
 * whether the mouse events made from this touch belong to a taken finger; `_pointer` reads that
 * flag afterwards, so a touch has to be handled before its mouse events. Suspension goes through
 * `set_reading`, with a token that remembers which readers it switched off.
 */
#include "ui/touch/raw_input_router.h"

#include "ui/touch/raw_input_reader.h"
#include "ui/touch/window_mapping.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QTouchEvent>
#include <QWindow>
#include <algorithm>

namespace {

bool is_touch_event(QEvent::Type type)
{
    return type == QEvent::TouchBegin || type == QEvent::TouchUpdate || type == QEvent::TouchEnd ||
           type == QEvent::TouchCancel;
}

bool is_pointer_event(QEvent::Type type)
{
    return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
           type == QEvent::MouseButtonDblClick || type == QEvent::MouseMove;
}

// All pressed is a begin, all released an end, and a mixture an update, so one pressed and one
// stationary finger give TouchUpdate. An empty list would count as a begin, but `_touch` calls
// this only when a changed point is left.
QEvent::Type touch_type_of(const QList<QEventPoint>& points)
{
    const auto all = [&points](QEventPoint::State state) {
        return std::all_of(points.cbegin(), points.cend(),
                           [state](const QEventPoint& p) { return p.state() == state; });
    };
    if (all(QEventPoint::Pressed)) return QEvent::TouchBegin;
    if (all(QEventPoint::Released)) return QEvent::TouchEnd;
    return QEvent::TouchUpdate;
}

}  // namespace

raw_input_router& raw_input_router::instance()
{
    // Never destroyed: readers of the whole run deregister from it, also after the application.
    static raw_input_router* router = new raw_input_router;
    return *router;
}

raw_input_router::raw_input_router()
{
    // This runs once, on the first `instance()` call, so the application object must exist by then
    // for events to arrive here.
    if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
}

void raw_input_router::_add(raw_input_reader* reader)
{
    _readers.append(Entry{reader, true});
}

void raw_input_router::_remove(raw_input_reader* reader)
{
    const qsizetype index = _index_of(reader);
    if (index >= 0) _readers.removeAt(index);
    // A pointer left in a token's list could match a new reader created at the same address, and
    // `resume` would then switch on the wrong one.
    for (QList<raw_input_reader*>& suspended : _suspended) suspended.removeAll(reader);
}

qsizetype raw_input_router::_index_of(const raw_input_reader* reader) const
{
    for (qsizetype i = 0; i < _readers.size(); ++i) {
        if (_readers.at(i).reader == reader) return i;
    }
    return -1;
}

// Returns a snapshot, so a reader may register, deregister or switch others off inside its
// callback without upsetting the caller's loop. A pointer in it can be stale by the time it is
// reached, which is why callers ask `reading` before each call; that only compares addresses.
QList<raw_input_reader*> raw_input_router::_newest_first() const
{
    QList<raw_input_reader*> readers;
    for (auto it = _readers.crbegin(); it != _readers.crend(); ++it) {
        if (it->reading) readers.append(it->reader);
    }
    return readers;
}

void raw_input_router::set_reading(raw_input_reader* reader, bool on)
{
    const qsizetype index = _index_of(reader);
    if (index < 0 || _readers.at(index).reading == on) return;
    // Stored before `drop_touches` runs, so a nested call to switch the same reader off returns
    // early.
    _readers[index].reading = on;
    // It will not see the lift of a finger it holds.
    if (!on) reader->drop_touches();
}

bool raw_input_router::reading(const raw_input_reader* reader) const
{
    const qsizetype index = _index_of(reader);
    return index >= 0 && _readers.at(index).reading;
}

int raw_input_router::suspend_inside(const QObject* root, const std::function<bool(const QObject*)>& spared)
{
    QList<raw_input_reader*> suspended;
    for (const Entry& entry : std::as_const(_readers)) {
        const QObject* owner = entry.reader->input_owner();
        // Only readers that are on are collected. One that was already off, by hand or by an outer
        // suspension, is not switched on by this token.
        if (!entry.reading || !window_mapping::is_inside(owner, root) || (spared && spared(owner))) continue;
        suspended.append(entry.reader);
    }
    // A second pass, because `drop_touches` could add or remove readers while the loop above walks
    // `_readers`.
    for (raw_input_reader* reader : std::as_const(suspended)) set_reading(reader, false);
    const int token = _next_token++;
    _suspended.insert(token, suspended);
    return token;
}

void raw_input_router::resume(int token)
{
    // `take` also removes the entry, so a token works once.
    const QList<raw_input_reader*> suspended = _suspended.take(token);
    for (raw_input_reader* reader : suspended) set_reading(reader, true);
}

bool raw_input_router::eventFilter(QObject* watched, QEvent* event)
{
    // The filter sees events for every object. Widgets are sent theirs after the window, so only
    // the window's are judged here.
    if (!watched->isWindowType()) return false;
    auto* window = static_cast<QWindow*>(watched);
    if (is_touch_event(event->type())) return _touch(window, static_cast<QTouchEvent*>(event));
    if (is_pointer_event(event->type())) return _pointer(window, static_cast<QMouseEvent*>(event));
    return false;
}

bool raw_input_router::_touch(QWindow* window, QTouchEvent* event)
{
    if (event->type() == QEvent::TouchCancel) {
        _cancel_touches();
        return _layer != nullptr && _layer->layer_touch(window, event);
    }
    // Pointer events follow only an event that nobody accepted.
    _pointer_from_taken = false;
    QList<QEventPoint> left;  // what the touch layer may act on
    bool changes_left = false;
    for (const QEventPoint& point : event->points()) {
        const bool changed = point.state() != QEventPoint::Stationary;
        const bool took = changed && _offer(window, point);
        if (took && point.state() == QEventPoint::Pressed) _taken.insert(point.id());
        // A taken finger stays out of `left` even when no reader wanted this particular move. With
        // finger 0 taken and stationary while finger 1 presses where no reader takes it, `left`
        // holds finger 1 alone, and the layer gets a TouchBegin.
        if (took || _taken.contains(point.id())) continue;
        left.append(point);
        changes_left = changes_left || changed;
    }
    // With no changed point left the layer has nothing to do, and the event counts as consumed.
    bool consumed = !changes_left;
    if (!consumed) {
        _follow_pointer_source(event);
        if (_layer != nullptr && left.size() == event->points().size()) {
            consumed = _layer->layer_touch(window, event);
        } else if (_layer != nullptr) {
            // The layer marks `rest` as accepted, not the real event, so its answer has to travel
            // back through `consumed`.
            QTouchEvent rest(touch_type_of(left), event->pointingDevice(), event->modifiers(), left);
            consumed = _layer->layer_touch(window, &rest);
        }
    }
    // Lifted fingers are forgotten only after `_follow_pointer_source` has looked in `_taken`;
    // earlier, the mouse release made from a taken finger would get through.
    for (const QEventPoint& point : event->points()) {
        if (point.state() == QEventPoint::Released) _taken.remove(point.id());
    }
    // An accepted touch event makes no pointer events.
    if (consumed) event->setAccepted(true);
    return consumed;
}

bool raw_input_router::_offer(QWindow* window, const QEventPoint& point)
{
    for (raw_input_reader* reader : _newest_first()) {
        // A reader that went away or stopped reading meanwhile is skipped.
        if (!reading(reader)) continue;
        if (reader->read_touch(window, point)) return true;
    }
    return false;
}

// The platform makes pointer events from one finger of an event that nothing accepted: the first
// finger of a sequence's first event, or, once that finger is lifted, the first of the next one.
void raw_input_router::_follow_pointer_source(const QTouchEvent* event)
{
    if (event->points().isEmpty()) return;
    if (event->type() == QEvent::TouchBegin || _pointer_source < 0) _pointer_source = event->points().first().id();
    _pointer_from_taken = _taken.contains(_pointer_source);
    const QList<QEventPoint>& points = event->points();
    const bool source_lifted = std::any_of(points.cbegin(), points.cend(), [this](const QEventPoint& point) {
        return point.id() == _pointer_source && point.state() == QEventPoint::Released;
    });
    // `_pointer_from_taken` keeps its value here. When it is true and the source is -1, `_pointer`
    // knows that the next release is the last event to swallow.
    if (source_lifted) _pointer_source = -1;
}

void raw_input_router::_cancel_touches()
{
    for (raw_input_reader* reader : _newest_first()) {
        if (reading(reader)) reader->drop_touches();
    }
    _taken.clear();
    _pointer_source = -1;
    _pointer_from_taken = false;
}

bool raw_input_router::_pointer(QWindow* window, QMouseEvent* event)
{
    // A real mouse is not synthesized, so it keeps working while a reader holds a finger.
    if (event->source() != Qt::MouseEventNotSynthesized && _pointer_from_taken) {
        // The release is the last event made from a lifted finger.
        if (event->type() == QEvent::MouseButtonRelease && _pointer_source < 0) _pointer_from_taken = false;
        return true;
    }
    for (raw_input_reader* reader : _newest_first()) {
        if (reading(reader) && reader->read_pointer(window, event)) return true;
    }
    return _layer != nullptr && _layer->layer_pointer(window, event);
}
