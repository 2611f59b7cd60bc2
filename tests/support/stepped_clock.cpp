/*
 * Registers itself as the MonotonicClock instance and derives wall time from the stepped time.
 */
#include "support/stepped_clock.h"

#include <QTimeZone>

SteppedClock::SteppedClock(double start_ms)
    : _now_ms(start_ms), _wall_start(QDateTime(QDate(2026, 1, 1), QTime(8, 0), Qt::UTC)), _wall_offset_ms(start_ms)
{
    MonotonicClock::set_instance(this);
}

SteppedClock::~SteppedClock()
{
    MonotonicClock::set_instance(nullptr);
}

QDateTime SteppedClock::wall_time() const
{
    // With the default start of 1000, advancing by 500 gives 08:00:00.500.
    return _wall_start.addMSecs(static_cast<qint64>(_now_ms.load() - _wall_offset_ms));
}
