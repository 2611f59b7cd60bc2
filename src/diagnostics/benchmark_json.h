#pragma once

#include <QByteArray>
#include <QJsonDocument>
#include <QString>

// The result files of the device benchmarks are JSON indented by two spaces; Qt writes four.
// Both benchmarks also name the renderer and time their steps the same way.
class benchmark_json {
public:
    benchmark_json() = delete;

    static QByteArray indented(const QJsonDocument& document);
    // The "renderer" field: the raster engine on this platform.
    static QString renderer();
    // The timings' clock: the monotonic clock in microseconds.
    static double now_us();
};
