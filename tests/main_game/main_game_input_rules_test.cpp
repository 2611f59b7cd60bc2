/*
 * Checks the pure rules behind the main game's input as tables of cases, with no screen or world
 * involved. The rules decide whether input is let through, which single step a cancel takes, how a
 * screen direction becomes a logical one, and how many seconds a cooldown has left. Qt Test runs
 * each test once per row of the function with the same name plus _data, and QFETCH reads the
 * columns by name and type, so both must match the table.
 */
#include "main_game/main_game_input_rules.h"

#include <QtTest>
#include <cmath>

using Rules = main_game_input_rules;
using Cancel = main_game_input_rules::Cancel;
// Lets the enum be a column type in the test tables; it has to stand at global scope and before
// the first use there.
Q_DECLARE_METATYPE(main_game_input_rules::Cancel)

namespace {

// The tolerance absorbs the rounding of the square roots, which would make an exact comparison
// fail.
bool near(QPointF a, QPointF b)
{
    return std::abs(a.x() - b.x()) < 1e-9 && std::abs(a.y() - b.y()) < 1e-9;
}

}  // namespace

class MainGameInputRulesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void the_gate_data()
    {
        QTest::addColumn<bool>("leaving");
        QTest::addColumn<bool>("dialog");
        QTest::addColumn<bool>("popup");
        QTest::addColumn<bool>("map_open");
        QTest::addColumn<bool>("map_blocked");
        QTest::addColumn<bool>("open");
        QTest::newRow("nothing open") << false << false << false << false << false << true;
        QTest::newRow("screen change asked") << true << false << false << false << false << false;
        QTest::newRow("modal dialog") << false << true << false << false << false << false;
        QTest::newRow("social popup") << false << false << true << false << false << false;
        // An open map does not close the gate by itself; it does so only while it is also blocked,
        // as in the next row.
        QTest::newRow("world map alone") << false << false << false << true << false << true;
        QTest::newRow("world map confirming") << false << false << false << true << true << false;
    }
    void the_gate()
    {
        QFETCH(bool, leaving);
        QFETCH(bool, dialog);
        QFETCH(bool, popup);
        QFETCH(bool, map_open);
        QFETCH(bool, map_blocked);
        QFETCH(bool, open);
        // The braces fill five bools by position, so two swapped names would compile and test the
        // wrong thing.
        QCOMPARE(Rules::gate_open({leaving, dialog, popup, map_open, map_blocked}), open);
    }

    void the_cancel_chain_takes_the_first_step_that_applies_data()
    {
        QTest::addColumn<bool>("map");
        QTest::addColumn<bool>("fullscreen");
        QTest::addColumn<bool>("sheet");
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<bool>("drawer");
        QTest::addColumn<Cancel>("step");
        // Each of the first rows drops the winner of the row before it, which pins the order: map,
        // fullscreen, sheet, drawer, landscape, settings.
        QTest::newRow("everything open") << true << true << true << true << true << Cancel::close_map;
        QTest::newRow("host over the sheet") << false << true << true << true << true << Cancel::dismiss_fullscreen;
        QTest::newRow("sheet over the drawer") << false << false << true << true << true << Cancel::close_sheet;
        // Landscape is on here as well, so the drawer has to close before landscape mode is left.
        QTest::newRow("drawer") << false << false << false << true << true << Cancel::close_drawer;
        QTest::newRow("landscape") << false << false << false << true << false << Cancel::leave_landscape;
        QTest::newRow("portrait, nothing open") << false << false << false << false << false << Cancel::open_settings;
        QTest::newRow("portrait, map open") << true << false << false << false << false << Cancel::close_map;
    }
    void the_cancel_chain_takes_the_first_step_that_applies()
    {
        QFETCH(bool, map);
        QFETCH(bool, fullscreen);
        QFETCH(bool, sheet);
        QFETCH(bool, landscape);
        QFETCH(bool, drawer);
        QFETCH(Cancel, step);
        // The order of the fields is not the order of precedence: landscape stands before drawer
        // here, yet the drawer wins.
        QCOMPARE(Rules::cancel_step({map, fullscreen, sheet, landscape, drawer}), step);
    }

    void directions_become_logical_data()
    {
        QTest::addColumn<QPointF>("screen");
        QTest::addColumn<QPointF>("dodge");
        QTest::addColumn<QPointF>("steer");
        const double d = std::sqrt(0.5);
        // The vertical part is divided by 0.65 and the result brought back to length 1. For
        // (0.707, 0.707) that gives (0.707, 1.088), of length 1.298, and so about (0.545, 0.838).
        const double diagonal = std::hypot(1.0, 1.0 / 0.65);
        const QPointF logical_diagonal(1.0 / diagonal, (1.0 / 0.65) / diagonal);
        // No direction has length 0 and must stay zero, not be divided by its length.
        QTest::newRow("none") << QPointF() << QPointF() << QPointF();
        QTest::newRow("right") << QPointF(1, 0) << QPointF(1, 0) << QPointF(1, 0);
        QTest::newRow("up") << QPointF(0, -1) << QPointF(0, -1) << QPointF(0, -1);
        QTest::newRow("W and D keys") << QPointF(d, d) << logical_diagonal << logical_diagonal;
        // A dodge uses only the direction and is always full length, while steering keeps how far
        // the stick is pushed, up to 1.
        QTest::newRow("half-pushed stick") << QPointF(0.5, 0) << QPointF(1, 0) << QPointF(0.5, 0);
        QTest::newRow("too long is limited") << QPointF(2, 0) << QPointF(1, 0) << QPointF(1, 0);
    }
    void directions_become_logical()
    {
        QFETCH(QPointF, screen);
        QFETCH(QPointF, dodge);
        QFETCH(QPointF, steer);
        QVERIFY(near(Rules::logical_direction(screen), dodge));
        QVERIFY(near(Rules::steering_direction(screen), steer));
    }

    void seconds_left_count_ticks_data()
    {
        QTest::addColumn<qint64>("ready");
        QTest::addColumn<qint64>("tick");
        QTest::addColumn<QString>("shown");
        // 124 - 100 leaves 24 ticks, and 1.2 seconds for them makes a tick 0.05 seconds.
        QTest::newRow("24 ticks") << qint64(124) << qint64(100) << "1.2";
        // A single tick still shows as 0.1, so the display does not read zero before the time has
        // come.
        QTest::newRow("one tick") << qint64(101) << qint64(100) << "0.1";
        // A ready tick that has passed gives zero and not a negative time.
        QTest::newRow("past") << qint64(90) << qint64(100) << "0.0";
    }
    void seconds_left_count_ticks()
    {
        QFETCH(qint64, ready);
        QFETCH(qint64, tick);
        QFETCH(QString, shown);
        QCOMPARE(QString::number(Rules::seconds_left(ready, tick), 'f', 1), shown);
    }
};

QTEST_MAIN(MainGameInputRulesTest)
#include "main_game_input_rules_test.moc"
