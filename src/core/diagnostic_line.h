#pragma once

#include <QJsonObject>
#include <QString>

// The machine-read lines on standard output: a tag, a blank and a compact JSON object.
class DiagnosticLine {
public:
    static void write(const QString& tag, const QJsonObject& fields);
};
