/*
 * Animates the drawn scale of buttons as they are pressed and released. A press or release only
 * records a start, a target and a duration in the button's entry; the frame clock then advances
 * the entries, applies the scale through drawing_transform and drops those that ended. The clock
 * is connected only while entries exist, so code that adds or removes entries must also call
 * _run_frames.
 */
#include "ui/kit/button_feedback.h"

#include "core/frame_clock.h"
#include "ui/kit/drawing_transform.h"

#include <QAbstractButton>
#include <QEvent>
#include <QGuiApplication>
#include <algorithm>

const char* const button_feedback::MARK = "press_feedback";
const char* const button_feedback::CUSTOM_MARK = "custom_press_feedback";

button_feedback::button_feedback(FrameClock& clock, std::function<bool()> drag_active, QObject* parent)
    : QObject(parent), _clock(clock), _drag_active(std::move(drag_active))
{
    // Going to the background or losing the focus may swallow the release: end all motions.
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            if (state != Qt::ApplicationActive) cancel_all();
        });
    }
}

void button_feedback::attach(QAbstractButton* button)
{
    // A second attach would connect the signals twice, so the mark is checked and set before
    // connecting.
    if (button->property(MARK).toBool() || button->property(CUSTOM_MARK).toBool()) return;
    button->setProperty(MARK, true);
    connect(button, &QAbstractButton::pressed, this, [this, button] { _press(button); });
    connect(button, &QAbstractButton::released, this, [this, button] { _release(button); });
    // By this signal the button part of the object is already gone; the pointer serves only as a
    // hash key.
    connect(button, &QObject::destroyed, this, [this, button] {
        _entries.remove(button);
        _run_frames(!_entries.isEmpty());
    });
    button->installEventFilter(this);
}

bool button_feedback::eventFilter(QObject* watched, QEvent* event)
{
    auto* button = qobject_cast<QAbstractButton*>(watched);  // none while it is being destroyed
    if (button == nullptr) return false;
    // The pointer leaving counts as a release, even if the mouse button is still down.
    if (event->type() == QEvent::Leave) _release(button);
    if (event->type() == QEvent::ParentChange) _drop(button);
    return false;
}

void button_feedback::_press(QAbstractButton* button)
{
    if (!button->isEnabled() || !button->isVisible()) return;
    Entry& entry = _entries[button];
    entry.button = button;
    // Starting from the current value lets a press during the spring back continue without a jump,
    // say from 0.98 down to 0.94.
    entry.from = entry.value;
    entry.to = HELD_SCALE;
    entry.time = 0.0;
    entry.duration = PRESS_SECONDS;
    entry.held = true;
    _run_frames(true);
}

void button_feedback::_release(QAbstractButton* button)
{
    const auto found = _entries.find(button);
    // Only a held entry can be released, so a release after a leave does not restart the spring.
    if (found == _entries.end() || !found->held) return;
    // A quick tap that only reached 0.99 is set to 0.96 before growing back; a button at 0.94
    // stays there.
    found->value = std::min(found->value, RELEASE_CAP);
    found->from = found->value;
    found->to = 1.0;
    found->time = 0.0;
    found->duration = RELEASE_SECONDS;
    found->held = false;
}

void button_feedback::_frame(double dt_seconds)
{
    // Dropping erases from the hash, so the finished keys are collected first and dropped after
    // the loop.
    QList<const QAbstractButton*> finished;
    for (auto it = _entries.begin(); it != _entries.end(); ++it) {
        if (!_advance(*it, dt_seconds)) finished.append(it.key());
    }
    for (const QAbstractButton* button : finished) _drop(button);
}

// Moves one entry on by a frame; false when the entry is to be dropped.
bool button_feedback::_advance(Entry& entry, double dt_seconds)
{
    QAbstractButton* button = entry.button;
    if (button == nullptr || !button->isEnabled() || !button->isVisible() || _drag_active()) return false;
    entry.time = std::min(entry.time + dt_seconds, entry.duration);
    const double t = entry.duration > 0.0 ? entry.time / entry.duration : 1.0;
    // Cubic ease-out: at t = 0.5 this is 0.875, so a press from 1.0 towards 0.94 is already at
    // 0.9475.
    const double eased = 1.0 - (1.0 - t) * (1.0 - t) * (1.0 - t);
    entry.value = entry.from + (entry.to - entry.from) * eased;
    if (drawing_transform* drawing = drawing_transform::on(button)) {
        drawing->set_transform(drawing_transform::scale_about_centre(button->size(), entry.value));
    }
    // A held entry stays after its time is up, waiting for the release; a released one ends at t =
    // 1.
    return entry.held || t < 1.0;
}

void button_feedback::_drop(const QAbstractButton* button)
{
    const auto found = _entries.find(button);
    if (found == _entries.end()) return;
    if (QAbstractButton* alive = found->button) drawing_transform::clear(alive);
    _entries.erase(found);
    _run_frames(!_entries.isEmpty());
}

void button_feedback::cancel_all()
{
    const QList<const QAbstractButton*> buttons = _entries.keys();
    for (const QAbstractButton* button : buttons) _drop(button);
}

void button_feedback::_run_frames(bool on)
{
    // Acts only on a change of state; connecting again on each press would advance every entry
    // more than once per frame.
    if (on == bool(_frame_connection)) return;
    if (on) {
        _frame_connection = connect(&_clock, &FrameClock::frame, this, &button_feedback::_frame);
    } else {
        disconnect(_frame_connection);
        _frame_connection = {};
    }
}
