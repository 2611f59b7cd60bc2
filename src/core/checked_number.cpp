/*
 * Implements the saturating integer arithmetic and the JSON number reading. Reals pass through
 * finite, so NaN and infinities end as the fallback, and whole_of builds on real_of and whole.
 */
#include "core/checked_number.h"

#include <QString>
#include <algorithm>

namespace checked_number {

int to_int(qint64 value)
{
    // Clamping happens in 64 bits, before the narrowing cast could lose the high bits.
    return static_cast<int>(
        std::clamp<qint64>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

double finite(double value, double fallback)
{
    return std::isfinite(value) ? value : fallback;
}

double ratio(double part, double whole, double fallback)
{
    if (whole == 0.0) {
        return fallback;
    }
    // Two finite numbers can still overflow when divided, as 1e300 / 1e-300 does.
    return finite(part / whole, fallback);
}

qint64 add(qint64 a, qint64 b)
{
    qint64 sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) {
        return sum;
    }
    // A sum overflows only when both operands share a sign, so b alone tells which end was passed.
    return b > 0 ? MAX : MIN;
}

qint64 sub(qint64 a, qint64 b)
{
    qint64 difference = 0;
    if (!__builtin_sub_overflow(a, b, &difference)) {
        return difference;
    }
    // Subtracting a negative b moves upwards, so that overflow ends at MAX.
    return b < 0 ? MAX : MIN;
}

qint64 mul(qint64 a, qint64 b)
{
    qint64 product = 0;
    if (!__builtin_mul_overflow(a, b, &product)) {
        return product;
    }
    // Equal signs make a positive product; a zero operand never overflows and so never gets here.
    return (a < 0) == (b < 0) ? MAX : MIN;
}

qint64 whole_of(const QJsonValue& value, qint64 fallback)
{
    if (value.isString()) {
        // Digits are read exactly; only a text beyond them (a fraction, an exponent) goes
        // through the real.
        bool ok = false;
        const qint64 exact = value.toString().trimmed().toLongLong(&ok);
        if (ok) {
            return exact;
        }
    }
    // NaN marks an unreadable value, which whole turns into the fallback. The text "1.5e3" arrives
    // here and gives 1500.
    const double real = real_of(value, std::numeric_limits<double>::quiet_NaN());
    return whole(real, fallback);
}

double real_of(const QJsonValue& value, double fallback)
{
    double real = fallback;
    if (value.isDouble()) {
        real = value.toDouble();
    } else if (value.isString()) {
        bool ok = false;
        real = value.toString().trimmed().toDouble(&ok);
        if (!ok) {
            return fallback;
        }
    }
    return finite(real, fallback);
}

}  // namespace checked_number
