/*
 * Keeps a local tick moving between server frames: receive stores the base that expected
 * extrapolates from, and advance adds the elapsed time and then closes part of the gap to that
 * aim.
 */
#include "features/cultivation/alchemy_tick_estimate.h"

#include <algorithm>
#include <cmath>

void alchemy_tick_estimate::receive(double server_tick, double now_ms, bool new_run)
{
    _base_tick = server_tick;
    _base_ms = now_ms;
    if (new_run || std::abs(_estimate - server_tick) > SNAP_TICKS) {
        _estimate = server_tick;
    }
}

double alchemy_tick_estimate::expected(double now_ms) const
{
    return _base_tick + std::clamp((now_ms - _base_ms) / 1000.0 * TICK_RATE, 0.0, SNAP_TICKS);
}

void alchemy_tick_estimate::advance(double dt_seconds, double now_ms)
{
    _estimate += dt_seconds * TICK_RATE;
    const double aim = expected(now_ms);
    // At a 0.05 s step a fifth of the gap closes; from 0.25 s on, the whole gap.
    _estimate += (aim - _estimate) * std::clamp(dt_seconds * 4.0, 0.0, 1.0);
    if (std::abs(_estimate - aim) > SNAP_TICKS) {
        _estimate = aim;
    }
}
