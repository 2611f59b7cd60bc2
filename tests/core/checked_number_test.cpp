/*
 * Holds number conversion, arithmetic and JSON reading to one contract: a result past the range of
 * its type stops at the nearest end, and an input with no usable number gives the caller's
 * fallback. A method ending in _data fills a table, and Qt Test runs the method of the same name
 * once per row, so column names must match the QFETCH variables. The last pair feeds one value
 * through checked_number and through the json helpers, so both layers must agree. No state passes
 * from one slot to another.
 */
#include "core/checked_number.h"
#include "core/json_helpers.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QtTest>
#include <cmath>
#include <limits>

namespace {

constexpr qint64 MAX = std::numeric_limits<qint64>::max();
constexpr qint64 MIN = std::numeric_limits<qint64>::min();
constexpr int INT_TOP = std::numeric_limits<int>::max();
constexpr int INT_BOTTOM = std::numeric_limits<int>::min();
const double INF = std::numeric_limits<double>::infinity();
// Used only as an input; the expected columns hold ordinary numbers, so a NaN that slips through a
// conversion fails its row.
const double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();

}  // namespace

class CheckedNumberTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Reals cut, rounded and held to 64 bits and to int; NaN gives the fallback (-7 here).
    void reals_become_whole_numbers_in_range_data()
    {
        // cut drops the fraction, nearest rounds it, and cut_int is the cut value held to int. The
        // rounded int has no column because the test derives it from nearest.
        QTest::addColumn<double>("value");
        QTest::addColumn<qint64>("cut");
        QTest::addColumn<qint64>("nearest");
        QTest::addColumn<int>("cut_int");
        QTest::newRow("fraction") << 2.5 << qint64(2) << qint64(3) << 2;
        // Halves round away from zero: -2.5 becomes -3, where rounding upwards would give -2.
        // Cutting goes towards zero, so it gives -2 and not -3.
        QTest::newRow("negative fraction") << -2.5 << qint64(-2) << qint64(-3) << -2;
        QTest::newRow("NaN") << NOT_A_NUMBER << qint64(-7) << qint64(-7) << -7;
        QTest::newRow("+inf") << INF << MAX << MAX << INT_TOP;
        QTest::newRow("-inf") << -INF << MIN << MIN << INT_BOTTOM;
        QTest::newRow("1e300") << 1e300 << MAX << MAX << INT_TOP;
        QTest::newRow("-1e300") << -1e300 << MIN << MIN << INT_BOTTOM;
        // One past MAX. A double cannot hold MAX itself, which rounds up to this very value, so a
        // bound tested as value > double(MAX) would let it through to a cast that C++ leaves
        // undefined.
        QTest::newRow("2^63") << 9223372036854775808.0 << MAX << MAX << INT_TOP;
        // Exactly MIN, so this one fits; the range reaches one further down than up.
        QTest::newRow("-2^63") << -9223372036854775808.0 << MIN << MIN << INT_BOTTOM;
        QTest::newRow("just past int") << 2147483648.0 << qint64(2147483648) << qint64(2147483648) << INT_TOP;
        // The two ways part here: cut gives 2147483647, which still fits an int, while rounding
        // gives 2147483648, which is one too many and has to be held to INT_TOP.
        QTest::newRow("int top") << 2147483647.9 << qint64(2147483647) << qint64(2147483648) << INT_TOP;
        // The mirror case: cut lands exactly on INT_BOTTOM, and rounding goes one below it.
        QTest::newRow("int bottom") << -2147483648.9 << qint64(-2147483648) << qint64(-2147483649) << INT_BOTTOM;
    }
    void reals_become_whole_numbers_in_range()
    {
        QFETCH(double, value);
        QFETCH(qint64, cut);
        QFETCH(qint64, nearest);
        QFETCH(int, cut_int);
        QCOMPARE(checked_number::whole(value, qint64(-7)), cut);
        QCOMPARE(checked_number::rounded(value, qint64(-7)), nearest);
        QCOMPARE(checked_number::whole<int>(value, -7), cut_int);
        // Rounding straight to int must equal rounding to 64 bits and clamping afterwards. For NaN
        // both sides are -7, since the fallback already fits an int.
        QCOMPARE(checked_number::rounded<int>(value, -7), checked_number::to_int(nearest));
    }

    // Each row gives one pair of operands and the three results, so a single pair can overflow in
    // one operation and fit in another.
    void sums_differences_and_products_saturate_data()
    {
        QTest::addColumn<qint64>("a");
        QTest::addColumn<qint64>("b");
        QTest::addColumn<qint64>("sum");
        QTest::addColumn<qint64>("difference");
        QTest::addColumn<qint64>("product");
        QTest::newRow("small") << qint64(6) << qint64(-4) << qint64(2) << qint64(10) << qint64(-24);
        QTest::newRow("top") << MAX << qint64(1) << MAX << MAX - 1 << MAX;
        // MIN times -1 would be 2^63, one more than MAX, so the product of two negatives stops at
        // the top.
        QTest::newRow("bottom") << MIN << qint64(-1) << MIN << MIN + 1 << MAX;
        // Operands of opposite sign cannot overflow a sum (MAX + MIN is -1), but their difference
        // can: MAX - MIN stops at MAX.
        QTest::newRow("top less bottom") << MAX << MIN << qint64(-1) << MAX << MIN;
        QTest::newRow("bottom less top") << MIN << MAX << qint64(-1) << MIN << MIN;
        // 1 - MIN cannot be worked out as 1 + (-MIN), because -MIN does not exist in 64 bits. The
        // product is exactly MIN and fits.
        QTest::newRow("halves") << qint64(1) << MIN << MIN + 1 << MAX << MIN;
        // The first operand is 2^62. Three times that passes 2^63 - 1 and would wrap to -2^62, a
        // wrong sign, while adding or subtracting 3 stays in range.
        QTest::newRow("need times batch") << qint64(4611686018427387904) << qint64(3) << qint64(4611686018427387907)
                                          << qint64(4611686018427387901) << MAX;
    }
    void sums_differences_and_products_saturate()
    {
        QFETCH(qint64, a);
        QFETCH(qint64, b);
        QFETCH(qint64, sum);
        QFETCH(qint64, difference);
        QFETCH(qint64, product);
        QCOMPARE(checked_number::add(a, b), sum);
        QCOMPARE(checked_number::sub(a, b), difference);
        QCOMPARE(checked_number::mul(a, b), product);
    }

    void whole_numbers_narrow_to_int_by_clamping()
    {
        QCOMPARE(checked_number::to_int(MAX), INT_TOP);
        QCOMPARE(checked_number::to_int(MIN), INT_BOTTOM);
        // The low 32 bits of 2^32 are all zero, so a plain cast to int would give 0 here. The
        // shift is done on a qint64 because an int cannot be shifted by 32.
        QCOMPARE(checked_number::to_int(qint64(1) << 32), INT_TOP);
        QCOMPARE(checked_number::to_int(-5), -5);
    }

    // The fallback is -1.0, which no row yields as a true quotient, so a fallback cannot pass for
    // a result.
    void ratios_never_divide_by_zero_data()
    {
        QTest::addColumn<double>("part");
        QTest::addColumn<double>("whole");
        QTest::addColumn<double>("expected");
        QTest::newRow("half") << 1.0 << 2.0 << 0.5;
        QTest::newRow("empty bar") << 0.0 << 0.0 << -1.0;
        QTest::newRow("by zero") << 5.0 << 0.0 << -1.0;
        // Neither operand is zero, yet the quotient 1e600 is beyond a double and becomes infinite;
        // the result is checked too, not only the divisor.
        QTest::newRow("overflows") << 1e300 << 1e-300 << -1.0;
        QTest::newRow("NaN part") << NOT_A_NUMBER << 2.0 << -1.0;
        // Dividing by infinity gives a finite 0, so this is a real result and not a fallback.
        QTest::newRow("by infinity") << 1.0 << INF << 0.0;
    }
    void ratios_never_divide_by_zero()
    {
        QFETCH(double, part);
        QFETCH(double, whole);
        QFETCH(double, expected);
        QCOMPARE(checked_number::ratio(part, whole, -1.0), expected);
    }

    // Server values of every shape, read as a whole number and as a real (fallback -7).
    void server_values_are_read_in_range_data()
    {
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<qint64>("whole");
        QTest::addColumn<double>("real");
        QTest::newRow("count") << QJsonValue(12) << qint64(12) << 12.0;
        QTest::newRow("negative") << QJsonValue(-5) << qint64(-5) << -5.0;
        QTest::newRow("fraction") << QJsonValue(7.9) << qint64(7) << 7.9;
        QTest::newRow("1e308") << QJsonValue(1e308) << MAX << 1e308;
        QTest::newRow("-1e300") << QJsonValue(-1e300) << MIN << -1e300;
        QTest::newRow("NaN") << QJsonValue(NOT_A_NUMBER) << qint64(-7) << -7.0;
        // Infinity inside a JSON value gives the fallback, unlike a plain double, which the first
        // table clamps to MAX.
        QTest::newRow("+inf") << QJsonValue(INF) << qint64(-7) << -7.0;
        QTest::newRow("-inf") << QJsonValue(-INF) << qint64(-7) << -7.0;
        // Blanks around the digits are ignored. The real column is 2^63, the nearest double to
        // these digits.
        QTest::newRow("digits") << QJsonValue(" 9223372036854775807 ") << MAX << 9223372036854775807.0;
        // Too long for 64 bits but still a number: the whole reading stops at MAX and the real one
        // keeps its size.
        QTest::newRow("digits past 64 bits") << QJsonValue("99999999999999999999") << MAX << 1e20;
        QTest::newRow("text fraction") << QJsonValue("12.7") << qint64(12) << 12.7;
        QTest::newRow("text exponent") << QJsonValue("1e300") << MAX << 1e300;
        QTest::newRow("text nan") << QJsonValue("nan") << qint64(-7) << -7.0;
        QTest::newRow("text inf") << QJsonValue("inf") << qint64(-7) << -7.0;
        QTest::newRow("marker text") << QJsonValue("%1") << qint64(-7) << -7.0;
        // A flag is no number: true does not read as 1.
        QTest::newRow("boolean") << QJsonValue(true) << qint64(-7) << -7.0;
        QTest::newRow("list") << QJsonValue(QJsonArray{1}) << qint64(-7) << -7.0;
        QTest::newRow("record") << QJsonValue(QJsonObject{{"n", 1}}) << qint64(-7) << -7.0;
        QTest::newRow("null") << QJsonValue() << qint64(-7) << -7.0;
    }
    void server_values_are_read_in_range()
    {
        QFETCH(QJsonValue, value);
        QFETCH(qint64, whole);
        QFETCH(double, real);
        QCOMPARE(checked_number::whole_of(value, -7), whole);
        QCOMPARE(checked_number::real_of(value, -7.0), real);
        // Wraps the same value in a record, so the helpers that read by key are held to the same
        // table as the direct calls.
        const QJsonObject record{{"key", value}};
        QCOMPARE(json::integer(record, "key", -7), whole);
        QCOMPARE(json::number(record, "key", -7.0), real);
    }
};

// No application object is made, as these slots need neither an event loop nor a window. The moc
// include below is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_APPLESS_MAIN(CheckedNumberTest)
#include "checked_number_test.moc"
