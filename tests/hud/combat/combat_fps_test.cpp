/*
 * Checks when the frame-rate label shows, what it says and where it sits. The tests drive it
 * through three shared objects: the settings switch it, the clock is stepped by hand, and the
 * battle widget's size places it. It is declared after all three, so it is destroyed before them.
 */
#include "hud/combat/combat_fps.h"
#include "client/state/game_settings.h"
#include "core/frame_clock.h"

#include <QtTest>

// The FPS read-out: shown only with `show_fps`, refreshed twice a second, kept in the corner.
class CombatFpsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void follows_the_setting_and_refreshes_twice_a_second()
    {
        FrameClock clock;
        GameSettings settings;
        QWidget battle;
        battle.resize(720, 900);
        combat_fps fps(&battle, &clock, &settings);
        battle.show();
        QVERIFY(!fps.isVisible());
        QVERIFY(!fps.running());
        QCOMPARE(fps.text(), QString());
        // Switching the setting on must show a text at once, before the clock has made a step.
        settings.set_value("show_fps", true);
        QVERIFY(fps.isVisible());
        QVERIFY(fps.text().startsWith("FPS "));
        // 40 steps of 1/40 s make one second, enough for the half-second refresh to pick up the
        // measured rate.
        for (int i = 0; i < 40; ++i) {
            clock.step(1.0 / 40);
        }
        QCOMPARE(fps.text(), QString("FPS %1").arg(std::lround(clock.measured_fps())));
        settings.set_value("show_fps", false);
        QVERIFY(!fps.isVisible());
        QVERIFY(!fps.running());
        QCOMPARE(fps.text(), QString());
    }

    // Landscape: the top right. Portrait: the bottom left, clear of the map and landscape
    // buttons in the top right.
    void sits_in_its_corner_data()
    {
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<QRect>("place");
        QTest::newRow("portrait") << false << QRect(12, 900 - 12 - 20, 100, 20);
        QTest::newRow("landscape") << true << QRect(720 - 28 - 100, 0, 100, 20);
    }
    void sits_in_its_corner()
    {
        QFETCH(bool, landscape);
        QFETCH(QRect, place);
        FrameClock clock;
        GameSettings settings;
        QWidget battle;
        battle.resize(500, 500);
        combat_fps fps(&battle, &clock, &settings);
        battle.show();
        // The flag alone picks the corner; the battle has the same size in both rows.
        fps.set_landscape(landscape);
        // Resized after the label exists and the battle is visible, so the label has to follow the
        // change.
        battle.resize(720, 900);
        QCOMPARE(fps.geometry(), place);
    }
};

QTEST_MAIN(CombatFpsTest)
#include "combat_fps_test.moc"
