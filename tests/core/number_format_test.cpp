/*
 * Pins the texts that number_format makes from amounts, decimals, percentages and signed changes.
 * Each data function fills a table that the test function of the same name reads row by row, and
 * the last test checks the short helpers directly. The rows sit on thresholds, rounding edges and
 * the limits of 64 bits, so a change in the order of rounding, sign and unit shows up here.
 */
#include "core/number_format.h"

#include <QtTest>
#include <cmath>
#include <limits>

class NumberFormatTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void compact_data()
    {
        QTest::addColumn<qint64>("amount");
        QTest::addColumn<QString>("expected");
        QTest::newRow("below wan") << qint64(9999) << "9999";
        QTest::newRow("wan threshold") << qint64(10000) << "1.0万";
        QTest::newRow("wan") << qint64(123456) << "12.3万";
        // 123456789 / 100000000 is 1.23..., which one decimal turns into 1.2.
        QTest::newRow("yi rounds") << qint64(123456789) << "1.2亿";
        QTest::newRow("yi threshold") << qint64(100000000) << "1.0亿";
        QTest::newRow("zero") << qint64(0) << "0";
        // Units are for positive amounts only: 50000 would pass the threshold of 10000, but the
        // negative amount is written in full.
        QTest::newRow("negative stays whole") << qint64(-50000) << "-50000";
        // 9223372036854775807 / 100000000 is 92233720368.547..., so the text ends in .5; there is
        // no larger unit to move to.
        QTest::newRow("64-bit") << std::numeric_limits<qint64>::max() << "92233720368.5亿";
    }

    void compact()
    {
        QFETCH(qint64, amount);
        QFETCH(QString, expected);
        QCOMPARE(number_format::compact(amount), expected);
    }

    void grouped_data()
    {
        QTest::addColumn<qint64>("amount");
        QTest::addColumn<QString>("expected");
        QTest::newRow("zero") << qint64(0) << "0";
        QTest::newRow("three digits") << qint64(999) << "999";
        QTest::newRow("four digits") << qint64(1000) << "1,000";
        QTest::newRow("seven digits") << qint64(1234567) << "1,234,567";
        // The minus sign is not a digit: three digits behind it get no comma, so "-,100" must not
        // appear.
        QTest::newRow("negative three digits") << qint64(-100) << "-100";
        QTest::newRow("negative four digits") << qint64(-1000) << "-1,000";
        QTest::newRow("negative six digits") << qint64(-123456) << "-123,456";
        QTest::newRow("64-bit max") << std::numeric_limits<qint64>::max() << "9,223,372,036,854,775,807";
        // The smallest value has no positive counterpart in 64 bits, so grouping cannot simply
        // negate the amount and format the result.
        QTest::newRow("64-bit min") << std::numeric_limits<qint64>::min() << "-9,223,372,036,854,775,808";
    }

    void grouped()
    {
        QFETCH(qint64, amount);
        QFETCH(QString, expected);
        QCOMPARE(number_format::grouped(amount), expected);
    }
    void whole_or_tenth_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("just above a whole") << 1.01 << "1";
        // 12.96 is 0.04 away from 13, near enough to drop the decimal.
        QTest::newRow("just below a whole") << 12.96 << "13";
        QTest::newRow("tenth") << 5.1 << "5.1";
        QTest::newRow("rounds to a tenth") << 0.78 << "0.8";
        // The window reaches 0.05 to each side of a whole number: 2.05 still reads as 2, while
        // 2.06 is outside and rounds to 2.1.
        QTest::newRow("edge of the window") << 2.05 << "2";
        QTest::newRow("outside the window") << 2.06 << "2.1";
        QTest::newRow("negative") << -3.04 << "-3";
        QTest::newRow("negative tenth") << -0.5 << "-0.5";
        // The value rounds to zero and must not keep its sign as "-0".
        QTest::newRow("tiny negative is zero") << -0.01 << "0";
        // Doubles past the 64-bit range stop at its limits, here and in the next row, because
        // converting them directly to an integer is undefined.
        QTest::newRow("beyond 64 bits") << 1e300 << "9223372036854775807";
        QTest::newRow("below 64 bits") << -1e300 << "-9223372036854775808";
    }

    void whole_or_tenth()
    {
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(number_format::whole_or_tenth(value), expected);
    }

    void percent_and_signed_texts()
    {
        QCOMPARE(number_format::percent(12.5), QStringLiteral("12.5%"));
        QCOMPARE(number_format::percent(-0.01), QStringLiteral("0.0%"));
        QCOMPARE(number_format::signed_text(2.5, "2.5"), QStringLiteral("+2.5"));
        // The first argument only decides the sign; the digits come from the text. The minus is
        // U+2212, and the next check makes sure no ASCII hyphen slips in.
        QCOMPARE(number_format::signed_text(-3, "3"), QStringLiteral("\u22123"));
        QVERIFY(!number_format::signed_text(-3, "3").contains('-'));
        QCOMPARE(number_format::NO_CHANGE, QStringLiteral("\u2014"));
    }
};

QTEST_GUILESS_MAIN(NumberFormatTest)
#include "number_format_test.moc"
