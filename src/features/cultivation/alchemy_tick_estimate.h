#pragma once

// The server tick between world frames: it advances with the frame time, is pulled towards the
// tick the last frame implies by now, and stops a little past it when frames stall, so the
// brewing target glides instead of jumping 20 times a second and never runs far ahead.
class alchemy_tick_estimate {
public:
    static constexpr double TICK_RATE = 20.0;
    static constexpr double SNAP_TICKS = 10.0;

    // A frame's tick arrived at now_ms; a new run, or an estimate too far off, snaps to it.
    void receive(double server_tick, double now_ms, bool new_run);
    void advance(double dt_seconds, double now_ms);
    double value() const { return _estimate; }
    // The tick the last frame implies at now_ms, at most SNAP_TICKS past it.
    double expected(double now_ms) const;

private:
    double _base_tick = 0.0;
    double _base_ms = 0.0;
    double _estimate = 0.0;
};
