#pragma once

#include <QEasingCurve>

// One number moving from where it stands to a target over a fixed time with an easing curve,
// advanced by the owner's frame handler, so animations follow the frame clock (and tests
// step them) instead of wall time.
class frame_tween {
public:
    explicit frame_tween(double value = 0.0, QEasingCurve::Type easing = QEasingCurve::Linear);

    double value() const { return _value; }
    bool running() const { return _running; }

    // Jumps to the value; a running motion stops.
    void set(double value);
    // Moves from the current value to `target` over `seconds` (at once for 0 or less).
    void start(double target, double seconds);
    // Advances a running motion; true when the value changed.
    bool advance(double dt_seconds);

private:
    QEasingCurve _easing;
    double _value;
    double _from = 0.0;
    double _to = 0.0;
    double _elapsed = 0.0;
    double _duration = 0.0;
    bool _running = false;
};
