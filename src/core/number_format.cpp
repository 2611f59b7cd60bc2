#include "core/number_format.h"

namespace number_format {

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

}  // namespace number_format
