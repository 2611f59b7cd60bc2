/*
 * Turns timer ticks, or direct calls of step(), into numbered frames. Each frame emits its signal,
 * runs the deferred work, emits the end signal and last resumes the coroutines whose frame has
 * come. Deferred work and waiters sit in lists that are emptied into local ones before anything
 * runs, so both may queue more.
 */
#include "core/frame_clock.h"

#include "core/monotonic_clock.h"

FrameClock::FrameClock(QObject* parent) : QObject(parent)
{
    _timer.setTimerType(Qt::PreciseTimer);
    connect(&_timer, &QTimer::timeout, this, &FrameClock::_tick);
    set_fps(DEFAULT_FPS);
}

FrameClock& FrameClock::instance()
{
    // Never destroyed: it outlives every screen and must not die after the application.
    static FrameClock* clock = new FrameClock;
    return *clock;
}

void FrameClock::start()
{
    _since_last.start();
    _timer.start();
}

void FrameClock::stop()
{
    _timer.stop();
}

void FrameClock::set_fps(int fps)
{
    _fps = fps > 0 ? fps : DEFAULT_FPS;
    // Whole milliseconds: 60 frames per second gives an interval of 16.
    _timer.setInterval(1000 / _fps);
}

void FrameClock::_tick()
{
    // The first tick has no earlier one to measure from when start() was not called, so it counts
    // as one nominal frame.
    const double dt = _since_last.isValid() ? _since_last.nsecsElapsed() / 1e9 : 1.0 / _fps;
    _since_last.restart();
    step(dt);
}

void FrameClock::step(double dt_seconds)
{
    ++_frame_count;
    _measure(dt_seconds);
    Q_EMIT frame(dt_seconds);
    _run_end_of_frame();
    Q_EMIT frame_ended();
    _resume_waiters();
}

void FrameClock::_measure(double dt_seconds)
{
    _window_seconds += dt_seconds;
    ++_window_frames;
    // Four frames of 0.25 s fill the window and give 4 / 1.0 = 4 frames per second.
    if (_window_seconds >= 1.0) {
        _measured_fps = _window_frames / _window_seconds;
        _window_seconds = 0.0;
        _window_frames = 0;
    }
}

void FrameClock::defer_to_frame_end(std::function<void()> work)
{
    _end_of_frame.push_back(std::move(work));
}

void FrameClock::_run_end_of_frame()
{
    // Work queued while the queue runs waits for the next frame.
    std::vector<std::function<void()>> due;
    due.swap(_end_of_frame);
    for (auto& work : due) {
        work();
    }
}

void FrameClock::_resume_waiters()
{
    std::vector<std::coroutine_handle<>> due;
    std::erase_if(_waiters, [&](const Waiter& waiter) {
        // The count rose at the start of step(), so wait_frames(1) called inside frame 5 asks for
        // 6 and is not resumed at the end of 5.
        if (waiter.until_frame > _frame_count) {
            return false;
        }
        due.push_back(waiter.handle);
        return true;
    });
    for (std::coroutine_handle<> handle : due) {
        handle.resume();
    }
}

QCoro::Task<> FrameClock::wait_ms(double ms)
{
    const double until = MonotonicClock::instance().now_ms() + ms;
    do {
        co_await wait_frames(1);
    } while (MonotonicClock::instance().now_ms() < until);
}
