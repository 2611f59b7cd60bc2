#pragma once

#include <QJsonValue>
#include <QtGlobal>
#include <cmath>
#include <concepts>
#include <limits>

// The one way a number the client did not compute itself (a server count, a world value, a
// setting) becomes the whole number or real a screen computes with. Any value may arrive, so
// nothing here is undefined or wraps: a real beyond a type's range stops at its nearest end
// (infinities too), NaN gives the fallback, and sums, differences and products of 64-bit
// whole numbers stick at the nearest end of the range.
namespace checked_number {

inline constexpr qint64 MAX = std::numeric_limits<qint64>::max();
inline constexpr qint64 MIN = std::numeric_limits<qint64>::min();

// The whole part of a real (cut toward zero), held to Whole's range; NaN gives the fallback.
template <std::signed_integral Whole = qint64>
Whole whole(double value, Whole fallback = 0)
{
    if (std::isnan(value)) {
        return fallback;
    }
    // The range's lower end is a power of two, exact as a double; its upper end may not be.
    constexpr double LIMIT = -static_cast<double>(std::numeric_limits<Whole>::min());
    const double cut = std::trunc(value);
    if (cut >= LIMIT) {
        return std::numeric_limits<Whole>::max();
    }
    if (cut < -LIMIT) {
        return std::numeric_limits<Whole>::min();
    }
    return static_cast<Whole>(cut);
}

// The nearest whole number (halves away from zero), held to Whole's range; NaN gives the fallback.
template <std::signed_integral Whole = qint64>
Whole rounded(double value, Whole fallback = 0)
{
    return whole<Whole>(std::round(value), fallback);
}

// A 64-bit whole number held to int's range, for what counts in int (widgets, sizes, indices).
int to_int(qint64 value);

// The value, or the fallback where it is NaN or infinite.
double finite(double value, double fallback = 0.0);
// part / whole, or the fallback where whole is 0 or the quotient is not finite.
double ratio(double part, double whole, double fallback = 0.0);

qint64 add(qint64 a, qint64 b);
qint64 sub(qint64 a, qint64 b);
qint64 mul(qint64 a, qint64 b);

// A JSON number, or a text that reads as one (servers send counts and ids either way), as a
// whole number cut toward zero and held to 64 bits; anything else gives the fallback.
qint64 whole_of(const QJsonValue& value, qint64 fallback = 0);
// A JSON number or numeric text that is finite; anything else (NaN and infinities too) gives
// the fallback.
double real_of(const QJsonValue& value, double fallback = 0.0);

}  // namespace checked_number
