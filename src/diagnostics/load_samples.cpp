/*
 * Collects frame timings and condenses them into one JSON record. add() appends in arrival order
 * while record() sorts copies, so sampling can go on after a record is taken.
 */
#include "diagnostics/load_samples.h"

#include <algorithm>

double load_samples::percentile(const QList<double>& ascending, double fraction)
{
    if (ascending.isEmpty()) return 0.0;
    // Fifty values at 0.95 give 47.5, cut to index 47. The min() matters for a fraction of 1.0,
    // whose index would lie one past the end.
    const qsizetype index = std::min(ascending.size() - 1, qsizetype(double(ascending.size()) * fraction));
    return ascending.at(index);
}

void load_samples::add(double interval_seconds, double processing, int draw_calls)
{
    elapsed += interval_seconds;
    intervals_ms.append(interval_seconds * 1000.0);
    processing_ms.append(processing);
    draw_calls_max = std::max(draw_calls_max, draw_calls);
}

QJsonObject load_samples::record(int actors, qint64 texture_bytes, const QString& viewport,
                                 const QString& renderer) const
{
    QList<double> frames = intervals_ms;
    QList<double> work = processing_ms;
    std::sort(frames.begin(), frames.end());
    std::sort(work.begin(), work.end());
    // The rate is the frame count over the summed time: 120 frames in 2.0 s give 60. An even count
    // takes the upper middle value as p50.
    return {{"actors", actors},
            {"seconds", elapsed},
            {"fps", elapsed > 0.0 ? double(frames.size()) / elapsed : 0.0},
            {"p50_ms", frames.isEmpty() ? 0.0 : frames.at(frames.size() / 2)},
            {"p95_ms", percentile(frames, 0.95)},
            {"p99_ms", percentile(frames, 0.99)},
            {"cpu_p95_ms", percentile(work, 0.95)},
            {"draw_calls_max", draw_calls_max},
            {"texture_mib", double(texture_bytes) / 1048576.0},
            {"viewport", viewport},
            {"renderer", renderer}};
}
