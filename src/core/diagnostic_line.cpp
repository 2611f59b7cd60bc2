#include "core/diagnostic_line.h"

#include "core/json_helpers.h"

#include <QMutex>
#include <cstdio>

void DiagnosticLine::write(const QString& tag, const QJsonObject& fields)
{
    static QMutex mutex;
    QMutexLocker lock(&mutex);
    const QByteArray line = tag.toUtf8() + ' ' + json::compact(fields) + '\n';
    std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stdout);
    std::fflush(stdout);
}
