#pragma once

#include <QByteArray>
#include <QJsonDocument>

// The result files of the device benchmarks are JSON indented by two spaces; Qt writes four.
class benchmark_json {
public:
    benchmark_json() = delete;

    static QByteArray indented(const QJsonDocument& document);
};
