/*
 * Steps one sixtieth of a second before each check, so done is never asked ahead of the first
 * frame.
 */
#include "support/frame_stepping.h"

#include "core/frame_clock.h"

#include <QTest>

bool step_frames_until(FrameClock& clock, const std::function<bool()>& done, int timeout_ms)
{
    return QTest::qWaitFor(
        [&] {
            clock.step(1.0 / 60);
            return done();
        },
        timeout_ms);
}
