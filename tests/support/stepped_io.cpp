/*
 * Alternates a short run of the Qt event loop with one frame until the condition holds or a limit
 * is reached.
 */
#include "support/stepped_io.h"

#include "core/frame_clock.h"
#include "support/stepped_clock.h"

#include <QElapsedTimer>
#include <QTest>

bool drive_stepped(SteppedClock& clock, FrameClock& frames, const std::function<bool()>& done,
                   const std::function<bool()>& quiet, double step_ms, int max_steps, const std::function<void()>& each,
                   int io_timeout_ms)
{
    QElapsedTimer waiting_on_io;
    waiting_on_io.start();
    int steps = 0;
    while (!done() && steps < max_steps && !waiting_on_io.hasExpired(io_timeout_ms)) {
        QTest::qWait(1);
        // Sampled between event-loop runs, so nothing changes it before the step.
        const double dt_ms = quiet() ? step_ms : 0.0;
        if (dt_ms > 0.0) {
            ++steps;
            waiting_on_io.restart();
        }
        // The clock moves before the frame runs, so frame code sees the new time; a step of 16 ms
        // reaches the frame as 0.016 s.
        clock.advance_ms(dt_ms);
        frames.step(dt_ms / 1000.0);
        if (each) {
            each();
        }
    }
    // The loop may have ended at a limit, so the condition is asked once more to tell success from
    // giving up.
    return done();
}
