#include "core/number_format.h"

#include "core/checked_number.h"

#include <cmath>

namespace number_format {

const QString MINUS = QStringLiteral("\u2212");
const QString NO_CHANGE = QStringLiteral("\u2014");

namespace {

// Within 0.05 of a whole number; the slack keeps 1.05 stored as 1.0500000000000000444 inside.
constexpr double WHOLE_WITHIN = 0.05 + 1e-9;

// One decimal; a value that rounds to zero prints "0.0", never "-0.0".
QString tenth(double value)
{
    if (std::abs(value) < 0.05) {
        value = 0.0;
    }
    return QString::asprintf("%.1f", value);
}

}  // namespace

QString compact(qint64 amount)
{
    constexpr qint64 YI = 100000000;
    constexpr qint64 WAN = 10000;
    if (amount >= YI) {
        return QString::asprintf("%.1f亿", static_cast<double>(amount) / YI);
    }
    if (amount >= WAN) {
        return QString::asprintf("%.1f万", static_cast<double>(amount) / WAN);
    }
    return QString::number(amount);
}

QString grouped(qint64 amount)
{
    // Grouping the text, not the value, keeps the most negative amount exact.
    QString digits = QString::number(amount);
    const int first_digit = amount < 0 ? 1 : 0;
    for (int at = digits.size() - 3; at > first_digit; at -= 3) {
        digits.insert(at, QLatin1Char(','));
    }
    return digits;
}

QString whole_or_tenth(double value)
{
    if (!std::isfinite(value) || std::abs(value - std::round(value)) <= WHOLE_WITHIN) {
        return QString::number(checked_number::rounded(value));
    }
    return tenth(value);
}

QString percent(double value)
{
    return tenth(value) + QLatin1Char('%');
}

QString signed_text(double change, const QString& magnitude_text)
{
    return (change > 0 ? QStringLiteral("+") : MINUS) + magnitude_text;
}

}  // namespace number_format
