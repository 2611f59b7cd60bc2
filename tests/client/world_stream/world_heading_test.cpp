/*
 * Checks how a heading number and a speed step become a movement vector. The rows fix the
 * convention: a quarter turn is 8 headings, starting at +x, and y grows southward. Speed scales
 * the length, with 4 giving length 1.
 */
#include "client/world_stream/world_heading.h"

#include <QtTest>
#include <cmath>

class WorldHeadingTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void heading_vector_data()
    {
        QTest::addColumn<int>("heading");
        QTest::addColumn<int>("speed");
        QTest::addColumn<QPointF>("expected");
        QTest::newRow("east at full speed") << 0 << 4 << QPointF(1, 0);
        // Heading 8 is a quarter turn, which gives (0, 1); speed 2 of 4 halves it to (0, 0.5).
        QTest::newRow("south at half speed") << 8 << 2 << QPointF(0, 0.5);
        QTest::newRow("west") << 16 << 4 << QPointF(-1, 0);
        QTest::newRow("north at a quarter") << 24 << 1 << QPointF(0, -0.25);
        QTest::newRow("diagonal") << 4 << 4 << QPointF(std::sqrt(0.5), std::sqrt(0.5));
        QTest::newRow("standing") << 5 << 0 << QPointF(0, 0);
    }

    void heading_vector()
    {
        QFETCH(int, heading);
        QFETCH(int, speed);
        QFETCH(QPointF, expected);
        const QPointF vector = WorldHeading::heading_vector(heading, speed);
        // The tolerance absorbs floating-point error, as a component meant to be 0 may come out as
        // a tiny nonzero value.
        QVERIFY2(std::abs(vector.x() - expected.x()) < 1e-9 && std::abs(vector.y() - expected.y()) < 1e-9,
                 qPrintable(QString("(%1, %2)").arg(vector.x()).arg(vector.y())));
    }

    void full_speed_steps_have_unit_length()
    {
        for (int heading = 0; heading < WorldHeading::HEADINGS; ++heading) {
            const QPointF vector = WorldHeading::heading_vector(heading, WorldHeading::SPEED_STEPS);
            QCOMPARE(std::round(std::hypot(vector.x(), vector.y()) * 1e9) / 1e9, 1.0);
        }
    }
};

QTEST_GUILESS_MAIN(WorldHeadingTest)
#include "world_heading_test.moc"
