/*
 * Checks the world socket of a logged-in session against a fixture server. One test goes through a
 * started stream, stepping frames until the server accepts the connection, and then reads the
 * recorded upgrade request back. The other asks the session directly and expects a refusal that
 * leaves the socket unconnected.
 */
#include "client/game_client_session.h"
#include "client/world_stream/game_world_stream.h"
#include "core/frame_clock.h"
#include "core/json_helpers.h"
#include "support/api_harness.h"
#include "support/frame_stepping.h"

#include <QWebSocket>
#include <QtTest>

class GameClientSessionWorldSocketTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The stream started with the client object reaches the world of the held character
    // with the current login's token.
    void the_stream_enters_with_the_held_character()
    {
        ApiHarness harness;
        const QJsonObject character = harness.enter_character();
        QVERIFY(harness.session->has_character());
        FrameClock frames;
        GameWorldStream stream(nullptr, &frames);
        // The spy has to exist before the stream starts, or an early connection would go
        // uncounted.
        QSignalSpy accepted(&harness.server, &FixtureServer::websocket_connected);
        stream.start(harness.session.get());
        QVERIFY(step_frames_until(frames, [&] { return accepted.size() == 1; }));
        const RecordedRequest upgrade = harness.last_request("/api/v1/world");
        QCOMPARE(upgrade.query, "character_id=" + json::percent_encode(json::text(character, "id")));
        const QByteArray authorization = upgrade.headers.value("authorization");
        QVERIFY(authorization.startsWith("Bearer "));
        // Seven characters are cut off because "Bearer " is seven long; the rest is the bare
        // token.
        QVERIFY(harness.api.token_valid(QString::fromUtf8(authorization.mid(7))));
        QCOMPARE(accepted.first().first().value<QWebSocket*>()->subprotocol(), QString("veltara.world.v1.gzip"));
    }

    void nothing_opens_without_a_character_or_a_safe_base()
    {
        ApiHarness harness;
        QWebSocket socket;
        harness.enter_character();
        // The character was entered while the harness still pointed at its own server, so only the
        // base address can cause this refusal.
        ApiHarness::point_at("http://game.example.com:8080");
        QCOMPARE(harness.session->connect_world_socket(socket), WorldSocketHandshake::Error::unauthorized);
        QCOMPARE(socket.state(), QAbstractSocket::UnconnectedState);
        // With the usable base back, the missing character alone must cause the same error.
        ApiHarness::point_at(harness.server.base_url());
        harness.session->clear_character();
        QCOMPARE(harness.session->connect_world_socket(socket), WorldSocketHandshake::Error::unauthorized);
        QCOMPARE(socket.state(), QAbstractSocket::UnconnectedState);
    }
};

QTEST_GUILESS_MAIN(GameClientSessionWorldSocketTest)
#include "game_client_session_world_socket_test.moc"
