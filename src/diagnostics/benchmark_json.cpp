/*
 * Formats benchmark results and supplies their renderer name and clock.
 */
#include "diagnostics/benchmark_json.h"

#include "core/monotonic_clock.h"

#include <QGuiApplication>
#include <QRegularExpression>
#include <QString>

QByteArray benchmark_json::indented(const QJsonDocument& document)
{
    // MultilineOption lets ^ match at each line start. JSON escapes line breaks inside strings, so
    // string contents are never touched.
    static const QRegularExpression leading("^( +)", QRegularExpression::MultilineOption);
    const QString text = QString::fromUtf8(document.toJson(QJsonDocument::Indented));
    QString halved;
    qsizetype from = 0;
    for (auto match = leading.globalMatch(text); match.hasNext();) {
        const QRegularExpressionMatch found = match.next();
        // Copies the text since the last match, then half the spaces: 8 become 4.
        halved += text.mid(from, found.capturedStart() - from) + QString(found.capturedLength() / 2, ' ');
        from = found.capturedEnd();
    }
    return (halved + text.mid(from)).toUtf8();
}

QString benchmark_json::renderer()
{
    return QStringLiteral("Qt raster (%1)").arg(QGuiApplication::platformName());
}

double benchmark_json::now_us()
{
    return MonotonicClock::instance().now_ms() * 1000.0;
}
