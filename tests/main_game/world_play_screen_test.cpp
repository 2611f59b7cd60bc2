/*
 * Checks that held keys give a steering direction, and that this direction walks the own character
 * through a town served by a local fixture server. The first test needs no session; the second
 * steps the frame clock by hand, first until the town is ready and then through the walk.
 */
#include "core/frame_clock.h"
#include "main_game/world_play_screen.h"
#include "support/fixture_server.h"
#include "support/fixture_world.h"
#include "support/fixture_world_session.h"
#include "support/frame_stepping.h"
#include "support/stepped_clock.h"
#include "world/game_world_actor.h"
#include "world/game_world_presenter.h"

#include <QLabel>
#include <QtTest>

class WorldPlayScreenTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void held_keys_give_the_direction_data()
    {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QPointF>("direction");
        // Diagonals keep length 1: d is about 0.707 and d² + d² = 1. Y grows downwards, so W gives
        // -1.
        const double d = std::sqrt(0.5);
        QTest::newRow("none") << QList<int>{} << QPointF();
        QTest::newRow("W") << QList<int>{Qt::Key_W} << QPointF(0, -1);
        QTest::newRow("W and D") << QList<int>{Qt::Key_W, Qt::Key_D} << QPointF(d, -d);
        QTest::newRow("left and down") << QList<int>{Qt::Key_Left, Qt::Key_Down} << QPointF(-d, d);
        QTest::newRow("A and D cancel") << QList<int>{Qt::Key_A, Qt::Key_D} << QPointF();
    }

    void held_keys_give_the_direction()
    {
        QFETCH(QList<int>, keys);
        QFETCH(QPointF, direction);
        FrameClock clock;
        world_play_screen screen(nullptr, nullptr, &clock);
        for (int key : keys) {
            // No key is released, so the whole set is still held when steering() is read.
            QTest::keyPress(&screen, Qt::Key(key));
        }
        QVERIFY(std::abs(screen.steering().x() - direction.x()) < 1e-9);
        QVERIFY(std::abs(screen.steering().y() - direction.y()) < 1e-9);
        QVERIFY(!screen.entry_loading_ready());
    }

    // The screen at the play path against the fixture world: ready once the town is built,
    // with its name shown, and the D key walks the own character to the right.
    void the_town_is_walkable_with_the_keys()
    {
        SteppedClock time;
        FrameClock frames;
        FixtureServer server;
        QVERIFY(server.start());
        new FixtureWorld(server, &frames);
        FixtureWorldSession session;
        session.base = server.base_url();
        world_play_screen screen(&session, nullptr, &frames, &time);
        screen.resize(720, 1280);
        QVERIFY(step_frames_until(frames, [&] { return screen.entry_loading_ready(); }, 20000));
        QCOMPARE(screen.findChild<QLabel*>("MapCaption")->text(), QString("青云镇"));
        GameWorldActor* own = screen.presenter()->own_actor();
        const double start = own->pos().x();
        QTest::keyPress(&screen, Qt::Key_D);
        // 40 steps of 1/60 s make about 0.67 s of walking; qWait() lets the event loop handle
        // network traffic between steps.
        for (int i = 0; i < 40; ++i) {
            frames.step(1.0 / 60);
            QTest::qWait(1);
        }
        QTest::keyRelease(&screen, Qt::Key_D);
        // The position is compared only after prediction has ended, so the distance is measured on
        // a settled actor.
        QVERIFY(step_frames_until(frames, [&] { return !own->predicting(); }, 20000));
        QVERIFY2(own->pos().x() > start + 60, qPrintable(QString::number(own->pos().x() - start)));
    }
};

QTEST_MAIN(WorldPlayScreenTest)
#include "world_play_screen_test.moc"
