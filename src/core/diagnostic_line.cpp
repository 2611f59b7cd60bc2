/*
 * Writes tagged lines to standard output, with JSON fields compacted and passed on as text.
 */
#include "core/diagnostic_line.h"

#include "core/json_helpers.h"

#include <QMutex>
#include <cstdio>

void DiagnosticLine::write(const QString& tag, const QJsonObject& fields)
{
    write_text(tag, json::compact(fields));
}

void DiagnosticLine::write_text(const QString& tag, const QByteArray& payload)
{
    static QMutex mutex;
    // Held through the flush, so lines from several threads cannot interleave.
    QMutexLocker lock(&mutex);
    const QByteArray line = tag.toUtf8() + ' ' + payload + '\n';
    std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stdout);
    std::fflush(stdout);
}
