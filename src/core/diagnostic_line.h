#pragma once

#include <QJsonObject>
#include <QString>

// The machine-read lines on standard output: a tag, a blank and a compact JSON object (or a
// plain-text payload).
class DiagnosticLine {
public:
    static void write(const QString& tag, const QJsonObject& fields);
    // A line whose payload is plain text (a count, PASS or FAIL).
    static void write_text(const QString& tag, const QByteArray& payload);
};
