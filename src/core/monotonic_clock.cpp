/*
 * Counts milliseconds from the clock's construction and hands out the installed replacement or
 * else one built-in clock.
 */
#include "core/monotonic_clock.h"

#include <atomic>

namespace {
std::atomic<MonotonicClock*> installed_clock{nullptr};
}

QElapsedTimer MonotonicClock::started()
{
    QElapsedTimer timer;
    timer.start();
    return timer;
}

double MonotonicClock::now_ms() const
{
    // Dividing nanoseconds keeps the fraction: 1500000 ns gives 1.5.
    return static_cast<double>(_elapsed.nsecsElapsed()) / 1e6;
}

QDateTime MonotonicClock::wall_time() const
{
    return QDateTime::currentDateTimeUtc();
}

MonotonicClock& MonotonicClock::instance()
{
    static MonotonicClock system_clock;
    // Atomic, so a clock may be installed while other threads ask for one.
    MonotonicClock* clock = installed_clock.load();
    return clock ? *clock : system_clock;
}

void MonotonicClock::set_instance(MonotonicClock* clock)
{
    installed_clock.store(clock);
}
