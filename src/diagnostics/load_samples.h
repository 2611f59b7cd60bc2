#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

// The samples of one sampling window of the load benchmark, and the load result record made
// from them. Percentiles are taken by index into the ascending list, the index cut toward
// zero, without interpolation.
class load_samples {
public:
    QList<double> intervals_ms;
    QList<double> processing_ms;
    double elapsed = 0.0;
    int draw_calls_max = 0;

    // The value at floor(n x fraction) of an ascending list; 0 for an empty one.
    static double percentile(const QList<double>& ascending, double fraction);

    // One frame: its interval in seconds, its processing time in ms and its draw calls.
    void add(double interval_seconds, double processing, int draw_calls);
    QJsonObject record(int actors, qint64 texture_bytes, const QString& viewport, const QString& renderer) const;
};
