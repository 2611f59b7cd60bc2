/*
 * Moves the drawing of one widget through a fixed series of sideways offsets, a step every 0.05
 * seconds, and leaves it at rest. start() hooks _frame to the clock, _frame eases between
 * neighbouring offsets, and stop() unhooks it and draws the line at zero.
 */
#include "auth/consent_shake.h"

#include "core/frame_clock.h"
#include "ui/kit/drawing_transform.h"

#include <QEasingCurve>
#include <QWidget>
#include <iterator>

consent_shake::consent_shake(QWidget* line, FrameClock& clock, QObject* parent)
    : QObject(parent), _line(line), _clock(clock)
{
}

void consent_shake::start()
{
    // Drops the old connection first, as a second one would count each frame twice.
    stop();
    _running = true;
    _elapsed = 0.0;
    _frame_connection = connect(&_clock, &FrameClock::frame, this, &consent_shake::_frame);
}

void consent_shake::stop()
{
    disconnect(_frame_connection);
    _running = false;
    _place(0.0);
}

void consent_shake::_frame(double dt_seconds)
{
    _elapsed += dt_seconds;
    const int steps = static_cast<int>(std::size(OFFSETS));
    const int index = static_cast<int>(_elapsed / STEP_SECONDS);
    if (index >= steps) {
        stop();
        return;
    }
    static const QEasingCurve easing(QEasingCurve::InOutSine);
    // At 0.075 s the index is 1 and the share 0.5, halfway from 12 to -10: offset 1.
    const double from = index == 0 ? 0.0 : OFFSETS[index - 1];
    const double share = easing.valueForProgress((_elapsed - index * STEP_SECONDS) / STEP_SECONDS);
    _place(from + (OFFSETS[index] - from) * share);
}

void consent_shake::_place(double offset)
{
    _offset = offset;
    if (!_line) {
        return;
    }
    if (drawing_transform* transform = drawing_transform::on(_line)) {
        transform->set_transform(QTransform::fromTranslate(offset, 0.0));
    }
}
