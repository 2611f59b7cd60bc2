/*
 * Runs the revival_protection overlay on a frame clock of the test's own and checks its countdown,
 * opacity and animation. sync takes an entity and the current server tick and sets the time left,
 * while clock frames count it down in between. The expected times imply 20 ticks a second: 100
 * ticks ahead are 5 seconds. Every test function and data row gets a new clock and overlay.
 */
#include "world/actors/revival_protection.h"
#include "core/frame_clock.h"

#include <QJsonDocument>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

namespace {

// An arbitrary present; only the distance from it to protected_until decides the time left.
constexpr qint64 TICK = 1000;

QJsonObject player(qint64 protected_until, double health = 100, const QString& state = "idle")
{
    return {{"kind", "player"}, {"state", state}, {"health_current", health}, {"protected_until", protected_until}};
}

}  // namespace

class RevivalProtectionTest : public QObject {
    Q_OBJECT

private:
    // Declared before the overlay, which is constructed on it, so it is also destroyed after it.
    std::unique_ptr<FrameClock> _clock;
    std::unique_ptr<revival_protection> _overlay;

    void run(int frames, double dt)
    {
        for (int i = 0; i < frames; ++i) {
            _clock->step(dt);
        }
    }

private Q_SLOTS:
    void init()
    {
        _clock = std::make_unique<FrameClock>();
        _overlay = std::make_unique<revival_protection>(*_clock);
    }
    void cleanup()
    {
        // The overlay goes first because it was built on the clock.
        _overlay.reset();
        _clock.reset();
    }

    void five_seconds_then_a_pulsing_last_second()
    {
        QCOMPARE(_overlay->objectName(), QString("RevivalProtection"));
        QVERIFY(!_overlay->shown());
        _overlay->sync(player(TICK + 100), TICK);
        QVERIFY(_overlay->shown());
        QCOMPARE(_overlay->remaining(), 5.0);
        QCOMPARE(_overlay->opacity(), 0.85);

        // 20 frames a second: the first 79 leave more than a second.
        for (int frame = 0; frame < 79; ++frame) {
            // After 79 frames 3.95 seconds have passed and 1.05 remain, so the opacity is still
            // steady.
            _clock->step(0.05);
            QCOMPARE(_overlay->opacity(), 0.85);
        }
        // Two frames step over the exact one-second mark, where rounding could decide either way,
        // and leave 0.95 seconds.
        run(2, 0.05);
        double lowest = 1.0;
        double highest = 0.0;
        // 18 more frames reach 4.95 seconds, the last moment surely before the end. They cover
        // nearly the whole pulse, so its low and high points can be checked.
        for (int frame = 0; frame < 18; ++frame) {
            _clock->step(0.05);
            QVERIFY(_overlay->shown());
            lowest = std::min(lowest, _overlay->opacity());
            highest = std::max(highest, _overlay->opacity());
        }
        QVERIFY(lowest >= 0.55 && lowest < 0.7);
        QVERIFY(highest <= 0.85 + 1e-9 && highest > 0.8);
        // Again two frames, to 5.05 seconds, so that the check does not depend on hitting 5.0
        // exactly.
        run(2, 0.05);
        QVERIFY(!_overlay->shown());
        QCOMPARE(_overlay->remaining(), 0.0);

        // Finished means idle: frames no longer move it.
        const double age = _overlay->age();
        run(10, 0.05);
        QCOMPARE(_overlay->age(), age);
    }

    void frames_follow_every_twelfth_of_a_second_and_wrap()
    {
        // 200 ticks give 10 seconds, enough for the 2.5 seconds of steps below without the overlay
        // ending.
        _overlay->sync(player(TICK + 200), TICK);
        QCOMPARE(_overlay->frame(), 0);
        // Half a frame in, so every later step lands in the middle of a frame.
        _clock->step(1.0 / 24);
        QCOMPARE(_overlay->frame(), 0);
        for (int step = 1; step <= 30; ++step) {
            _clock->step(1.0 / 12);
            // 12 frames make a cycle, so 30 steps wrap twice and end at frame 6.
            QCOMPARE(_overlay->frame(), step % 12);
        }
    }

    void no_protection_stays_hidden_data()
    {
        QTest::addColumn<QJsonObject>("entity");
        // Protection up to the current tick has no time left, so the limit itself does not count
        // as protected.
        QTest::newRow("at the tick") << player(TICK);
        QTest::newRow("behind the tick") << player(TICK - 40);
        QTest::newRow("without the field") << QJsonObject{{"kind", "player"}, {"health_current", 100}};
        // The time would qualify; the kind alone rules it out.
        QTest::newRow("monster") << QJsonObject{
            {"kind", "monster"}, {"health_current", 100}, {"protected_until", TICK + 100}};
        QTest::newRow("dead player") << player(TICK + 100, 100, "dead");
        QTest::newRow("no health left") << player(TICK + 100, 0);
    }
    void no_protection_stays_hidden()
    {
        QFETCH(QJsonObject, entity);
        QVERIFY(!revival_protection::wanted(entity, TICK));
        QSignalSpy changed(_overlay.get(), &revival_protection::changed);
        _overlay->sync(entity, TICK);
        run(5, 0.05);
        QVERIFY(!_overlay->shown());
        QCOMPARE(_overlay->remaining(), 0.0);
        // The signal reports changes, and hidden to hidden is none.
        QCOMPARE(changed.count(), 0);
    }

    void a_sync_corrects_the_count_without_restarting()
    {
        QVERIFY(revival_protection::wanted(player(TICK + 100), TICK));
        _overlay->sync(player(TICK + 100), TICK);
        run(10, 0.05);
        const int frame = _overlay->frame();
        const double age = _overlay->age();
        // Makes sure the animation has moved, or the comparison after the second sync would also
        // hold after a restart.
        QVERIFY(frame > 0);
        // The server says less is left than the local count.
        _overlay->sync(player(TICK + 100), TICK + 30);
        // 70 ticks remain, so 3.5 seconds; counting on locally would have left 4.5.
        QCOMPARE(_overlay->remaining(), 3.5);
        QCOMPARE(_overlay->frame(), frame);
        QCOMPARE(_overlay->age(), age);
    }

    void showing_again_starts_at_frame_zero()
    {
        _overlay->sync(player(TICK + 100), TICK);
        run(7, 0.05);
        // Death hides the overlay although 93 ticks of protection remain.
        _overlay->sync(player(TICK + 100, 100, "dead"), TICK + 7);
        QVERIFY(!_overlay->shown());
        _overlay->sync(player(TICK + 300), TICK + 200);
        QVERIFY(_overlay->shown());
        // Unlike a sync while shown, one that shows the overlay again starts the animation from
        // the beginning.
        QCOMPARE(_overlay->frame(), 0);
        QCOMPARE(_overlay->age(), 0.0);
        QCOMPARE(_overlay->remaining(), 5.0);
    }

    void finish_ends_it_at_once()
    {
        _overlay->sync(player(TICK + 100), TICK);
        // Connected after the sync, so the showing itself is not counted.
        QSignalSpy changed(_overlay.get(), &revival_protection::changed);
        _overlay->finish();
        QVERIFY(!_overlay->shown());
        QCOMPARE(changed.count(), 1);
        run(5, 0.05);
        // Frames after finish neither signal again nor age the overlay.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(_overlay->age(), 0.0);
    }
};

QTEST_MAIN(RevivalProtectionTest)
#include "revival_protection_test.moc"
