#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <coroutine>
#include <functional>
#include <qcoro/qcorotask.h>
#include <vector>

// The per-frame heartbeat of the client: one precise timer at the frame-rate setting.
// Work that must run "next frame" or "at the end of this frame" goes through it, so
// tests can drive frames by hand with step().
class FrameClock : public QObject {
    Q_OBJECT
public:
    static constexpr int DEFAULT_FPS = 60;

    explicit FrameClock(QObject* parent = nullptr);

    static FrameClock& instance();

    void start();
    void stop();
    bool running() const { return _timer.isActive(); }
    void set_fps(int fps);
    int fps() const { return _fps; }
    // Frames per second actually reached, averaged over the last second.
    double measured_fps() const { return _measured_fps; }
    qint64 frame_count() const { return _frame_count; }

    // Runs one frame: frame(dt) and then the end-of-frame queue.
    void step(double dt_seconds);
    // Runs at the end of the current frame (or the next one when none is running).
    void defer_to_frame_end(std::function<void()> work);
    // co_await wait_frames(n) resumes after n frames have ended; n <= 0 waits for the next one.
    struct FrameAwaiter {
        FrameClock* clock;
        qint64 until_frame;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> handle) { clock->_waiters.push_back({until_frame, handle}); }
        void await_resume() const noexcept {}
    };
    FrameAwaiter wait_frames(int n) { return FrameAwaiter{this, _frame_count + (n > 0 ? n : 1)}; }
    // Resumes on the first frame that ends once ms milliseconds of the monotonic clock have
    // passed (at least one frame), so stepped clocks drive it in tests.
    QCoro::Task<> wait_ms(double ms);

Q_SIGNALS:
    void frame(double dt_seconds);
    void frame_ended();

private:
    void _tick();
    void _run_end_of_frame();
    void _measure(double dt_seconds);
    void _resume_waiters();

    struct Waiter {
        qint64 until_frame;
        std::coroutine_handle<> handle;
    };

    QTimer _timer;
    QElapsedTimer _since_last;
    int _fps = DEFAULT_FPS;
    qint64 _frame_count = 0;
    double _measured_fps = 0.0;
    double _window_seconds = 0.0;
    int _window_frames = 0;
    std::vector<std::function<void()>> _end_of_frame;
    std::vector<Waiter> _waiters;
};
