/*
 * Turns byte counts and clock times into a smoothed download speed and caption text; restart sets
 * the baseline that sample then measures from.
 */
#include "client/patch/patch_fetch_progress.h"
#include "core/checked_number.h"

#include <cmath>

void PatchFetchProgress::restart(qint64 bytes, double now_ms)
{
    _bytes = bytes;
    _time_ms = now_ms;
}

void PatchFetchProgress::sample(qint64 bytes, double now_ms)
{
    const double elapsed = now_ms - _time_ms;
    if (elapsed < SAMPLE_MSEC) {
        return;
    }
    const double rate = static_cast<double>(bytes - _bytes) * 1000.0 / elapsed;
    // The first rate is taken whole, later ones by weight: a speed of 1000 and a rate of 2000 give
    // 1000 + 0.4 * 1000 = 1400.
    _speed = _speed <= 0.0 ? rate : _speed + WEIGHT * (rate - _speed);
    _bytes = bytes;
    _time_ms = now_ms;
}

QString PatchFetchProgress::download_caption(qint64 bytes, qint64 total, double speed)
{
    const QString rate = speed > SHOWN_SPEED ? QString(" · %1 MB/s").arg(speed / MIB, 0, 'f', 1) : QString();
    return QString("正在下载更新 %1 / %2 MB%3")
        .arg(QString::number(bytes / MIB, 'f', 1), QString::number(total / MIB, 'f', 1), rate);
}

QString PatchFetchProgress::queue_caption(double left_ms)
{
    return QString("下载人数较多，排队中（%1 秒后继续）").arg(checked_number::whole(std::ceil(left_ms / 1000.0)));
}
