#include "core/colour_shade.h"

#include <QtTest>
#include <limits>

// A fade computed by drawn art may overshoot either end or come out NaN: the colour keeps its
// channels and takes an opacity Qt accepts, NaN drawing nothing.
class ColourShadeTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void with_alpha_holds_the_opacity_data()
    {
        QTest::addColumn<double>("alpha");
        QTest::addColumn<int>("expected");
        QTest::newRow("half") << 0.5 << 128;
        QTest::newRow("opaque") << 1.0 << 255;
        QTest::newRow("past opaque") << 1.7 << 255;
        QTest::newRow("below clear") << -0.3 << 0;
        QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << 0;
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << 255;
    }

    void with_alpha_holds_the_opacity()
    {
        QFETCH(double, alpha);
        QFETCH(int, expected);
        QTest::failOnWarning(QRegularExpression("invalid value"));
        const QColor faded = colour_shade::with_alpha(QColor(10, 20, 30), alpha);
        QCOMPARE(faded.alpha(), expected);
        QCOMPARE(faded.rgb(), QColor(10, 20, 30).rgb());
    }
};

QTEST_MAIN(ColourShadeTest)
#include "colour_shade_test.moc"
