#pragma once

#include "core/monotonic_clock.h"

#include <atomic>

// A monotonic clock that moves only when a test says so. Installs itself while it lives.
class SteppedClock : public MonotonicClock {
public:
    explicit SteppedClock(double start_ms = 1000.0);
    ~SteppedClock() override;

    double now_ms() const override { return _now_ms.load(); }
    QDateTime wall_time() const override;
    void advance_ms(double ms) { _now_ms.store(_now_ms.load() + ms); }
    void set_wall_time(const QDateTime& wall)
    {
        _wall_start = wall;
        _wall_offset_ms = _now_ms.load();
    }

private:
    std::atomic<double> _now_ms;
    QDateTime _wall_start;
    double _wall_offset_ms = 0.0;
};
