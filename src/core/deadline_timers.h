#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <vector>

class FrameClock;

// One-shot calls due at a time of MonotonicClock, run from the frames of a FrameClock.
// Waits measured this way follow a stepped clock in tests, so nothing sleeps.
class DeadlineTimers : public QObject {
    Q_OBJECT
public:
    // clock: the frames to check on; FrameClock::instance() when none is given.
    explicit DeadlineTimers(QObject* parent = nullptr, FrameClock* clock = nullptr);

    // Runs work on the first frame at or after now + delay_ms; calls due on the same frame
    // run in the order they were asked for.
    void after(double delay_ms, std::function<void()> work);
    // Forgets every call not yet run, also those due on the frame now running.
    void clear();
    int pending() const { return static_cast<int>(_entries.size()); }
    FrameClock& clock() const { return *_clock; }

private:
    struct Entry {
        double due_ms;
        std::function<void()> work;
    };

    void _on_frame();

    QPointer<FrameClock> _clock;
    std::vector<Entry> _entries;
    quint64 _clears = 0;
};
