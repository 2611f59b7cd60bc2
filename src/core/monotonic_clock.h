#pragma once

#include <QDateTime>
#include <QElapsedTimer>

// The one source of time for timers that the client computes itself (idle limits,
// deadlines, countdowns). Tests install a stepped clock instead of sleeping.
class MonotonicClock {
public:
    virtual ~MonotonicClock() = default;

    // Milliseconds since an arbitrary start, never going back.
    virtual double now_ms() const;
    virtual QDateTime wall_time() const;

    static MonotonicClock& instance();
    // Installs a replacement (tests); nullptr restores the system clock. Not owned.
    static void set_instance(MonotonicClock* clock);

private:
    QElapsedTimer _elapsed = started();
    static QElapsedTimer started();
};
