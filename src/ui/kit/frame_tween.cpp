/*
 * Interpolates between two values by the eased share of elapsed time; `start` captures the current
 * value, so a new target mid-motion causes no jump.
 */
#include "ui/kit/frame_tween.h"

#include <algorithm>

frame_tween::frame_tween(double value, QEasingCurve::Type easing) : _easing(easing), _value(value) {}

void frame_tween::set(double value)
{
    _value = value;
    _running = false;
}

void frame_tween::start(double target, double seconds)
{
    if (seconds <= 0.0) {
        set(target);
        return;
    }
    _from = _value;
    _to = target;
    _elapsed = 0.0;
    _duration = seconds;
    _running = true;
}

bool frame_tween::advance(double dt_seconds)
{
    if (!_running) {
        return false;
    }
    // Capped at the duration, so the share ends at exactly 1 and the motion stops; a negative step
    // counts as 0.
    _elapsed = std::min(_duration, _elapsed + std::max(0.0, dt_seconds));
    const double share = _elapsed / _duration;
    _value = _from + (_to - _from) * _easing.valueForProgress(share);
    _running = share < 1.0;
    return true;
}
