/*
 * Runs a GameWorldStream against a scripted world on a local FixtureServer: the character joins,
 * then walks. Nothing advances by itself; the test steps its own FrameClock until a condition
 * holds, while network traffic goes on in real time.
 */
#include "support/fixture_world.h"
#include "client/world_stream/game_world_stream.h"
#include "core/frame_clock.h"
#include "support/fixture_server.h"
#include "support/fixture_world_session.h"
#include "support/frame_stepping.h"

#include <QtTest>

class FixtureWorldTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The scripted world brings a real stream live and walks the character on "move".
    void a_character_joins_and_walks()
    {
        FixtureServer server;
        QVERIFY(server.start());
        new FixtureWorld(server);
        FixtureWorldSession session;
        session.base = server.base_url();
        // The space makes this an id that cannot stand unescaped in a URL.
        session.character = "c 9";
        FrameClock frames;
        GameWorldStream stream(nullptr, &frames);
        const auto step_until = [&](const std::function<bool()>& done) { return step_frames_until(frames, done); };
        stream.start(&session);
        QVERIFY(step_until([&] { return stream.connected(); }));
        QCOMPARE(stream.self_id(), FixtureWorld::self_id("c 9"));
        QCOMPARE(stream.entities().size(), 2);
        QCOMPARE(stream.status(), QString("青云镇"));

        QVERIFY(stream.move_to(QPointF(300, 400)));
        const auto own = [&] { return stream.entities().value(stream.self_id()); };
        // Waits for x alone and then checks y once, so both coordinates must have arrived by the
        // frame in which x reaches 300.
        QVERIFY(step_until([&] { return own().x() == 300; }));
        QCOMPARE(own().y(), 400.0);
        QVERIFY(stream.connected());
    }
};

QTEST_GUILESS_MAIN(FixtureWorldTest)
#include "fixture_world_test.moc"
