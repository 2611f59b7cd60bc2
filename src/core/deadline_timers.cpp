/*
 * Holds one-shot calls with their due times; each frame signal moves the due ones into a local
 * list and then runs them, so work may add or clear calls without disturbing the loop.
 */
#include "core/deadline_timers.h"

#include "core/frame_clock.h"
#include "core/monotonic_clock.h"

DeadlineTimers::DeadlineTimers(QObject* parent, FrameClock* clock)
    : QObject(parent), _clock(clock ? clock : &FrameClock::instance())
{
    connect(_clock, &FrameClock::frame, this, &DeadlineTimers::_on_frame);
}

void DeadlineTimers::after(double delay_ms, std::function<void()> work)
{
    _entries.push_back({MonotonicClock::instance().now_ms() + delay_ms, std::move(work)});
}

void DeadlineTimers::clear()
{
    _entries.clear();
    ++_clears;
}

void DeadlineTimers::_on_frame()
{
    const double now = MonotonicClock::instance().now_ms();
    // Work may ask for new calls or clear the rest: take the due ones out first.
    std::vector<Entry> due;
    std::erase_if(_entries, [&](Entry& entry) {
        if (entry.due_ms > now) {
            return false;
        }
        due.push_back(std::move(entry));
        return true;
    });
    const QPointer<DeadlineTimers> alive(this);
    // Work that calls clear() changes this count, which drops the rest of the batch. alive is
    // tested first because _clears is gone once the object is.
    const quint64 clears = _clears;
    for (Entry& entry : due) {
        if (!alive || _clears != clears) {
            return;
        }
        entry.work();
    }
}
