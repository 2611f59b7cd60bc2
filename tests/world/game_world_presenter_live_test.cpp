/*
 * Runs a GameWorldPresenter against a local fixture server, from connecting to walking. Frames are
 * stepped by hand, but messages travel through the event loop, so the test alternates between the
 * two and waits on conditions instead of fixed times. It compares the own actor's predicted place
 * on screen with the position the stream holds.
 */
#include "client/world_stream/game_world_stream.h"
#include "core/frame_clock.h"
#include "support/fixture_server.h"
#include "support/fixture_world.h"
#include "support/fixture_world_session.h"
#include "support/frame_stepping.h"
#include "support/stepped_clock.h"
#include "world/actors/game_world_actor.h"
#include "world/game_world_presenter.h"
#include "world/targeting/destination_marker.h"

#include <QtTest>

class GameWorldPresenterLiveTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Against the fixture world: the snapshot builds the town with the own character in it,
    // and steering walks the own actor through the stream.
    void connects_builds_the_town_and_walks()
    {
        // Clocks, server and session are all declared before the view that uses them, so they
        // outlive it.
        SteppedClock time;
        FrameClock frames;
        FixtureServer server;
        QVERIFY(server.start());
        new FixtureWorld(server, &frames);
        FixtureWorldSession session;
        session.base = server.base_url();
        GameWorldPresenter view(nullptr, &frames, &time);
        view.resize(720, 1280);
        QStringList statuses;
        // Connected before start(), so that no status sent while connecting is missed.
        connect(&view, &GameWorldPresenter::map_status_changed, this, [&](const QString& s) { statuses << s; });
        view.start(&session);
        QVERIFY(step_frames_until(
            frames, [&] { return view.entry_ready(); }, 20000));
        QVERIFY(statuses.contains("青云镇"));
        QCOMPARE(view.actor_order().size(), 2);  // the own character and the wolf
        GameWorldActor* own = view.own_actor();
        QVERIFY(own);
        const QPointF start = own->pos();
        QCOMPARE(GameWorldActor::unproject(start), QPointF(1024, 1024));
        view.predict_own(QPointF(-1, 0));
        for (int i = 0; i < 60; ++i) {
            frames.step(1.0 / 60);
            // Returns to the event loop after each frame so that network messages can be handled.
            // The 60 steps add up to one second of steering.
            QTest::qWait(1);
        }
        view.predict_own(QPointF());
        // Prediction may go on after steering stops, so the positions are compared only once it
        // has ended.
        QVERIFY(step_frames_until(
            frames, [&] { return !own->predicting(); }, 20000));
        QVERIFY2(own->pos().x() < start.x() - 100, qPrintable(QString::number(own->pos().x())));
        const QPointF server_position = view.stream->entities().value(view.stream->self_id()).has_position()
                                            ? QPointF(view.stream->entities().value(view.stream->self_id()).x(),
                                                      view.stream->entities().value(view.stream->self_id()).y())
                                            : QPointF();
        // This is in logical units, while the actor's pos() above is in scene units. Starting from
        // 1024, the stream's x must be below 924.
        QVERIFY(server_position.x() < 1024 - 100);
        QVERIFY(std::abs(view.camera().position().x() - own->pos().x()) < 200);  // the camera follows
        // A tap walk: the marker shows where the walk was sent.
        time.advance_ms(GameWorldStream::MOVE_THROTTLE_MS);
        QVERIFY(view._walk_to({800, 900}));
        QVERIFY(view.marker()->isVisible());
        QVERIFY(step_frames_until(frames,
                                  [&] { return view.stream->entities().value(view.stream->self_id()).x() == 800; }));
    }
};

QTEST_MAIN(GameWorldPresenterLiveTest)
#include "game_world_presenter_live_test.moc"
