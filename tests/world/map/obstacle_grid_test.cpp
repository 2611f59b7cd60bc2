/*
 * Checks a grid built from a map's size and obstacle rectangles: whether a point can be walked on,
 * whether a straight segment is clear, and where a blocked step ends up. Each obstacle is grown by
 * 16 on every side, so the walker can be handled as a point. Touching a grown edge counts as
 * blocked, while standing exactly 16 from the map's edge is allowed. The tests call configure
 * before they ask anything.
 */
#include "world/map/obstacle_grid.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QRegularExpression>
#include <QtTest>
#include <cmath>
#include <limits>

namespace {

// A 1024 x 1024 map with one wall at x 400..500, y 400..450 (grown: 384..516, 384..466)
// and a small block whose grown rectangle touches the cell corner (128, 128) from the
// cell to its upper right.
ObstacleGrid map_grid()
{
    ObstacleGrid grid;
    // The block grows to x 144 - 16 = 128 to 144 + 32 + 16 = 192 and y 64 - 16 = 48 to 64 + 48 +
    // 16 = 128, so its lower left corner is (128, 128), where four 64-unit cells meet.
    grid.configure(
        {{"width", 1024},
         {"height", 1024},
         {"obstacles", QJsonArray{QJsonObject{{"kind", "rock"}, {"x", 400}, {"y", 400}, {"w", 100}, {"h", 50}},
                                  QJsonObject{{"kind", "painted"}, {"x", 144}, {"y", 64}, {"w", 32}, {"h", 48}}}}});
    return grid;
}

// Each part of a unit vector at 45 degrees; a step of 20 moves about 14.14 along both axes.
const double DIAGONAL = std::sqrt(0.5);

}  // namespace

class ObstacleGridTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void walkable_data()
    {
        QTest::addColumn<QPointF>("point");
        QTest::addColumn<bool>("walkable");
        QTest::newRow("16 left of the wall") << QPointF(384, 420) << false;
        QTest::newRow("16.01 left of the wall") << QPointF(383.99, 420) << true;
        QTest::newRow("16 right of the wall") << QPointF(516, 420) << false;
        QTest::newRow("16.01 right of the wall") << QPointF(516.01, 420) << true;
        QTest::newRow("16 above the wall") << QPointF(450, 384) << false;
        QTest::newRow("16.01 above the wall") << QPointF(450, 383.99) << true;
        QTest::newRow("16 below the wall") << QPointF(450, 466) << false;
        QTest::newRow("16.01 below the wall") << QPointF(450, 466.01) << true;
        QTest::newRow("inside the wall") << QPointF(450, 420) << false;
        QTest::newRow("16 from the map's left edge") << QPointF(16, 500) << true;
        QTest::newRow("nearer the left edge") << QPointF(15.99, 500) << false;
        QTest::newRow("16 from the right edge") << QPointF(1008, 500) << true;
        QTest::newRow("nearer the right edge") << QPointF(1008.01, 500) << false;
        QTest::newRow("off the map") << QPointF(-100, 500) << false;
        // Every comparison with NaN is false, so a check that only looks for x < 16 would let this
        // point through.
        QTest::newRow("no number") << QPointF(std::numeric_limits<double>::quiet_NaN(), 500) << false;
    }

    void walkable()
    {
        QFETCH(QPointF, point);
        QFETCH(bool, walkable);
        QCOMPARE(map_grid().walkable(point), walkable);
    }

    // A 1000-unit map has 15 whole cells across and down (to 960); the strip beyond them
    // still has its obstacles.
    void walkable_in_the_partial_strips_data()
    {
        QTest::addColumn<QPointF>("point");
        QTest::addColumn<bool>("walkable");
        // The rock at (965, 500) grows to x 949..1001 and y 484..526. The point's x of 975 lies
        // past the last whole cell at 960 and within the edge limit of 1000 - 16 = 984.
        QTest::newRow("in a rock of the last column") << QPointF(975, 510) << false;
        QTest::newRow("beside it") << QPointF(975, 600) << true;
        QTest::newRow("in a rock of the last row") << QPointF(150, 978) << false;
        QTest::newRow("beside that") << QPointF(300, 978) << true;
        QTest::newRow("in the corner's rock") << QPointF(975, 978) << false;
    }

    void walkable_in_the_partial_strips()
    {
        QFETCH(QPointF, point);
        QFETCH(bool, walkable);
        ObstacleGrid grid;
        const auto rock = [](double x, double y) {
            return QJsonObject{{"kind", "rock"}, {"x", x}, {"y", y}, {"w", 20}, {"h", 10}};
        };
        grid.configure({{"width", 1000},
                        {"height", 1000},
                        {"obstacles", QJsonArray{rock(965, 500), rock(140, 973), rock(965, 973)}}});
        QCOMPARE(grid.walkable(point), walkable);
    }

    void a_map_without_size_is_open()
    {
        ObstacleGrid grid;
        grid.configure({{"obstacles", QJsonArray{QJsonObject{{"x", 0}, {"y", 0}, {"w", 100}, {"h", 100}}}}});
        // The point lies inside the obstacle and is still walkable: without a width and height the
        // obstacles are ignored and the map has no edges.
        QVERIFY(grid.walkable(QPointF(50, 50)));
        QVERIFY(grid.segment_clear(QPointF(-5, -5), QPointF(5000, 5000)));
    }

    void segment_clear_data()
    {
        QTest::addColumn<QPointF>("from");
        QTest::addColumn<QPointF>("to");
        QTest::addColumn<bool>("clear");
        QTest::newRow("open ground across cells") << QPointF(100, 300) << QPointF(900, 340) << true;
        QTest::newRow("through the wall") << QPointF(300, 420) << QPointF(600, 420) << false;
        QTest::newRow("grazing the grown wall") << QPointF(300, 384) << QPointF(600, 384) << false;
        QTest::newRow("passing just above it") << QPointF(300, 383.9) << QPointF(600, 383.9) << true;
        QTest::newRow("ending at the wall") << QPointF(300, 420) << QPointF(384, 420) << false;
        QTest::newRow("leaving the map") << QPointF(100, 100) << QPointF(1020, 100) << false;
        // Exactly through the corner (128, 128): the block beside it touches that point.
        QTest::newRow("through a blocked cell corner") << QPointF(100, 100) << QPointF(156, 156) << false;
        // On this line x is 127 at y = 128, and y is 129 at x = 128, so it just misses the block's
        // corner.
        QTest::newRow("beside the corner") << QPointF(100, 101) << QPointF(156, 157) << true;
        // The line crosses (640, 640), another cell corner, with no obstacle near it; a corner
        // alone must not block.
        QTest::newRow("through a free cell corner") << QPointF(600, 600) << QPointF(700, 700) << true;
    }

    void segment_clear()
    {
        QFETCH(QPointF, from);
        QFETCH(QPointF, to);
        QFETCH(bool, clear);
        const ObstacleGrid grid = map_grid();
        QCOMPARE(grid.segment_clear(from, to), clear);
        // The answer may not depend on which end of the segment is given first.
        QCOMPARE(grid.segment_clear(to, from), clear);
    }

    void slide_step_data()
    {
        QTest::addColumn<QPointF>("from");
        QTest::addColumn<QPointF>("direction");
        QTest::addColumn<QPointF>("reached");
        QTest::newRow("open ground") << QPointF(300, 300) << QPointF(DIAGONAL, DIAGONAL)
                                     << QPointF(300 + 20 * DIAGONAL, 300 + 20 * DIAGONAL);
        // The full step reaches x = 384.14, past the grown edge at 384, so only the y part is
        // made. The step is not stretched back to 20.
        QTest::newRow("slides down the wall's side")
            << QPointF(370, 420) << QPointF(DIAGONAL, DIAGONAL) << QPointF(370, 420 + 20 * DIAGONAL);
        QTest::newRow("slides along the wall's top")
            << QPointF(450, 370) << QPointF(DIAGONAL, DIAGONAL) << QPointF(450 + 20 * DIAGONAL, 370);
        // Either axis alone would end at about 5.86, nearer than 16 to the edge, so neither part
        // is made.
        QTest::newRow("stuck in the map's corner")
            << QPointF(20, 20) << QPointF(-DIAGONAL, -DIAGONAL) << QPointF(20, 20);
        QTest::newRow("head-on into the wall") << QPointF(370, 420) << QPointF(1, 0) << QPointF(370, 420);
    }

    void slide_step()
    {
        QFETCH(QPointF, from);
        QFETCH(QPointF, direction);
        QFETCH(QPointF, reached);
        const QPointF result = map_grid().slide_step(from, direction, 20);
        QVERIFY2(std::hypot(result.x() - reached.x(), result.y() - reached.y()) < 1e-9,
                 qPrintable(QString("%1, %2").arg(result.x()).arg(result.y())));
    }

    // Obstacles reaching into more cells than the grid lists are left out of it: a map of
    // hundreds of obstacles over half the largest map is ready at once, the obstacles that fit
    // still block, and the view says so.
    void obstacles_past_the_cell_bound_are_left_out()
    {
        // Each of these covers 256 x 512 = 131072 cells even before growing, so 500 of them would
        // need over 65 million entries, while the bound is 1048576.
        const QJsonObject right_half{{"kind", "rock"}, {"x", 16384}, {"y", 0}, {"w", 16384}, {"h", 32768}};
        QJsonArray obstacles;
        for (int index = 0; index < 500; ++index) {
            obstacles.append(right_half);
        }
        // Comes last and must still block, so running past the bound may not end the reading of
        // the list.
        obstacles.append(QJsonObject{{"kind", "rock"}, {"x", 1000}, {"y", 1000}, {"w", 40}, {"h", 40}});
        // Set before configure, which logs the warning; the test also fails if the message never
        // comes.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("more than 1048576 grid cells"));
        QElapsedTimer spent;
        spent.start();
        ObstacleGrid grid;
        grid.configure({{"width", 32768}, {"height", 32768}, {"obstacles", obstacles}});
        QVERIFY(spent.elapsed() < 20000);
        QVERIFY(!grid.walkable({20000, 5000}));
        QVERIFY(!grid.walkable({1020, 1020}));
        QVERIFY(grid.walkable({5000, 5000}));
    }
};

QTEST_GUILESS_MAIN(ObstacleGridTest)
#include "obstacle_grid_test.moc"
