#include "core/code_points.h"

namespace code_points {

namespace {

// The length in UTF-16 units of the code point that starts at `at`; a lone surrogate counts
// as one character of its own.
qsizetype width_at(const QString& text, qsizetype at)
{
    return text.at(at).isHighSurrogate() && at + 1 < text.size() && text.at(at + 1).isLowSurrogate() ? 2 : 1;
}

}  // namespace

QString cut(const QString& text, qsizetype limit)
{
    // UTF-16 units are never fewer than code points: a short text needs no count.
    if (text.size() <= limit) {
        return text;
    }
    if (limit <= 0) {
        return {};
    }
    const QString head = left(text, limit);
    if (head.size() == text.size()) {
        return text;
    }
    return left(head, limit - 1) + ELLIPSIS;
}

qsizetype count(const QString& text)
{
    qsizetype points = 0;
    for (qsizetype at = 0; at < text.size(); at += width_at(text, at)) {
        ++points;
    }
    return points;
}

QString left(const QString& text, qsizetype limit)
{
    qsizetype end = 0;
    for (qsizetype kept = 0; kept < limit && end < text.size(); ++kept) {
        end += width_at(text, end);
    }
    return text.left(end);
}

QString one_line(const QString& text)
{
    QString line;
    line.reserve(text.size());
    for (qsizetype at = 0; at < text.size(); ++at) {
        const QChar unit = text.at(at);
        if (unit == QLatin1Char('\r') && at + 1 < text.size() && text.at(at + 1) == QLatin1Char('\n')) {
            continue;
        }
        if (unit == QLatin1Char('\n') || unit == QLatin1Char('\r') || unit == QLatin1Char('\t')) {
            line += QLatin1Char(' ');
        } else if (unit.category() != QChar::Other_Control) {
            line += unit;
        }
    }
    return line;
}

}  // namespace code_points
