/*
 * Drives a GameWorldStream against a local WebSocket server and checks what it shows, sends and
 * does when the connection fails. The sockets are real, but stalls, throttling and reconnect waits
 * follow a stepped clock, and arrived messages are handled when a frame is stepped. A test
 * therefore advances the clock, steps frames and compares the events that World recorded on both
 * sides. A connection counts as live once a snapshot has been accepted, not when the socket opens,
 * so most tests begin with World::live().
 */
#include "client/world_stream/game_world_stream.h"
#include "core/client_config.h"
#include "core/frame_clock.h"
#include "core/gzip_codec.h"
#include "core/json_helpers.h"
#include "support/fixture_server.h"
#include "support/fixture_world_session.h"
#include "support/frame_stepping.h"
#include "support/stepped_clock.h"
#include "support/test_certificates.h"

#include <QTcpServer>
#include <QTemporaryDir>
#include <QWebSocket>
#include <QtTest>
#include <memory>

namespace {

// Tips arrive through tip_requested and statuses through status_changed. Both are compared as
// exact text, so a change of wording in the stream has to be repeated here.
const QString TIP_NOT_CONNECTED = QStringLiteral("地图尚未连接，请稍候");
const QString TIP_MOVEMENT_PAUSED = QStringLiteral("地图连接中断，移动已暂停");
const QString STATUS_DROPPED = QStringLiteral("地图连接中断，正在重连…");
const QString STATUS_RESUMING = QStringLiteral("正在恢复地图…");

// The smallest world the tests need: the player p1, one other entity m1, and tick 40. An accepted
// snapshot makes the stream live and sets the sequence that the next delta has to build on.
QJsonObject snapshot(int sequence = 1, const QString& instance = "inst-9")
{
    return {{"type", "snapshot"},
            {"instance", instance},
            {"sequence", sequence},
            {"tick", 40},
            {"self", "p1"},
            {"map", QJsonObject{{"id", "town"}, {"name", "青云镇"}}},
            {"enter", QJsonArray{QJsonObject{{"id", "p1"}, {"health_current", 100}},
                                 QJsonObject{{"id", "m1"}, {"health_current", 50}}}}};
}

// A delta applies when its base is the sequence the stream already holds. The tick follows the
// sequence, so delta(2, 1) carries tick 42. Keys in extra are inserted last and replace a default
// of the same name.
QJsonObject delta(int sequence, int base, const QJsonObject& extra = {})
{
    QJsonObject frame{
        {"type", "delta"}, {"instance", "inst-9"}, {"sequence", sequence}, {"base", base}, {"tick", 40 + sequence}};
    for (auto key = extra.begin(); key != extra.end(); ++key) {
        frame.insert(key.key(), key.value());
    }
    return frame;
}

// One stream against the fixture server, with stepped time and recorded events.
struct World {
    SteppedClock clock;
    FrameClock frames;
    // The records outlive the server, whose sockets still report their closes as it goes.
    QList<QWebSocket*> peers;
    QList<QJsonObject> commands;        // every text the server received, in order
    QList<QPair<int, QString>> closes;  // close code and reason of each ended connection
    QStringList tips;
    QStringList statuses;
    QList<WorldFrame> received_frames;
    QList<QJsonObject> socials;
    // Declared after the records, so it is destroyed before them; closes reported during its
    // destruction still find the lists alive.
    FixtureServer server;
    FixtureWorldSession session;
    std::unique_ptr<GameWorldStream> stream;

    // The server has to be listening before its address is known, and the session needs that
    // address before a test calls start(). The stream is created here but opens nothing yet.
    explicit World(FixtureServer::Options options = {}) : server(options)
    {
        QVERIFY(server.start());
        session.base = server.base_url();
        QObject::connect(&server, &FixtureServer::websocket_connected, &server, [this](QWebSocket* peer) {
            peers << peer;
            QObject::connect(peer, &QWebSocket::textMessageReceived, peer,
                             [this](const QString& text) { commands << json::parse_object(text.toUtf8()); });
            // Qt emits disconnected after the closing handshake, so the code and reason read here
            // are those of the finished connection, whichever side began the close.
            QObject::connect(peer, &QWebSocket::disconnected, peer,
                             [this, peer] { closes << qMakePair(int(peer->closeCode()), peer->closeReason()); });
        });
        make_stream();
    }

    // The stream goes first, while the frame clock, the session and the lists its signals write to
    // all still exist.
    ~World() { stream.reset(); }

    // The lambdas have no context object, so these connections last as long as the stream. Calling
    // this again would replace the stream and keep the events recorded so far.
    void make_stream()
    {
        stream = std::make_unique<GameWorldStream>(nullptr, &frames);
        QObject::connect(stream.get(), &GameWorldStream::tip_requested, [this](const QString& tip) { tips << tip; });
        QObject::connect(stream.get(), &GameWorldStream::status_changed,
                         [this](const QString& status) { statuses << status; });
        QObject::connect(stream.get(), &GameWorldStream::frame_received,
                         [this](const WorldFrame& frame) { received_frames << frame; });
        QObject::connect(stream.get(), &GameWorldStream::social_received,
                         [this](const QJsonObject& data) { socials << data; });
    }

    // Steps frames until the condition holds and returns whether it did. Tests wrap it in QVERIFY
    // so that a wait that ran out fails on the spot.
    bool step_until(const std::function<bool()>& done) { return step_frames_until(frames, done); }

    // Runs frames without moving the stepped clock: stall and reconnect limits come closer through
    // clock.advance_ms alone, which lets the tests stop one millisecond short of them.
    void step(int count = 1)
    {
        for (int i = 0; i < count; ++i) {
            frames.step(1.0 / 60);
        }
    }

    // The index counts accepted connections from zero, so peer(1) waits for the first reconnect.
    // The result is null when that connection never arrives.
    QWebSocket* peer(int index)
    {
        return step_until([&] { return peers.size() > index; }) ? peers.at(index) : nullptr;
    }

    // Starts the stream and brings it live with a snapshot on its first connection.
    QWebSocket* live(bool gzip = false)
    {
        // A null result means that no connection was opened. Whether the snapshot was accepted is
        // not part of the result; tests that depend on it look at the stream.
        stream->start(&session);
        QWebSocket* first = peer(0);
        if (first) {
            FixtureServer::send_frame(first, snapshot(), gzip);
            step_until([&] { return stream->connected(); });
        }
        return first;
    }

    QList<QJsonObject> commands_of(const QString& type) const
    {
        QList<QJsonObject> found;
        for (const QJsonObject& command : commands) {
            if (command.value("type").toString() == type) {
                found << command;
            }
        }
        return found;
    }
};

}  // namespace

class GameWorldStreamTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { ClientConfig::reset(); }

    void frames_update_the_world_data()
    {
        QTest::addColumn<bool>("gzip");
        QTest::addColumn<bool>("tls");
        QTest::newRow("text") << false << false;
        QTest::newRow("gzip bytes") << true << false;
        QTest::newRow("over tls with the test ca") << true << true;
    }

    void frames_update_the_world()
    {
        QFETCH(bool, gzip);
        QFETCH(bool, tls);
        QTemporaryDir folder;
        // Set for all rows, though it matters just for the TLS one. It has to be in place before
        // the stream connects, because that is when the trust options are needed.
        ClientConfig::set_value("game/trusted_ca_path", TestCertificates::shared().write_ca_file(folder.path()));
        World world(FixtureServer::Options{tls});
        QWebSocket* peer = world.live(gzip);
        QVERIFY(peer);
        GameWorldStream& stream = *world.stream;
        QCOMPARE(stream.self_id(), QString("p1"));
        QCOMPARE(stream.server_tick(), 40);
        QCOMPARE(stream.status(), QString("青云镇"));
        QCOMPARE(stream.entities().size(), 2);
        // The snapshot carries no social data, so this entry comes from the stream itself: a
        // snapshot asks for a wallet refresh.
        QCOMPARE(world.socials, (QList<QJsonObject>{{{"wallet_changed", true}}}));

        FixtureServer::send_frame(
            peer,
            delta(2, 1,
                  {{"update", QJsonArray{QJsonObject{{"entity_id", "m1"}, {"health_current", 7}}}},
                   {"trial", QJsonObject{{"phase", 2}}},
                   {"events", QJsonArray{1}}}),
            gzip);
        FixtureServer::send_frame(peer, {{"type", "social"}, {"social", QJsonObject{{"chat", "hi"}}}}, gzip);
        FixtureServer::send_frame(peer, {{"type", "notice"}, {"message", "<b>活动开始</b>"}}, gzip);
        // A type the stream does not know. It must neither close the connection nor show up among
        // the received frames.
        FixtureServer::send_frame(peer, {{"type", "weather"}}, gzip);
        QVERIFY(world.step_until([&] { return !world.tips.isEmpty(); }));
        // The snapshot and the delta. Social data and notices travel through their own signals and
        // are not counted here.
        QCOMPARE(world.received_frames.size(), 2);
        // The stream gives events no meaning of its own; such keys are passed on in others for the
        // listener to read.
        QCOMPARE(world.received_frames.last().others.value("events").toArray(), QJsonArray{1});
        QCOMPARE(stream.entities().value("m1").health_current(), 7.0);
        QCOMPARE(stream.trial().value("phase").toInt(), 2);
        QCOMPARE(stream.server_tick(), 42);
        QCOMPARE(world.socials.size(), 2);  // a delta brings no wallet refresh
        QCOMPARE(world.socials.last(), (QJsonObject{{"chat", "hi"}}));
        QCOMPARE(world.tips, QStringList{"<b>活动开始</b>"});
        QVERIFY(stream.connected());
    }

    void undecodable_messages_close_and_reconnect_data()
    {
        QTest::addColumn<QStringList>("server_protocols");
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<bool>("binary");
        QTest::addColumn<int>("close_code");
        const QStringList both{"veltara.world.v1.gzip", "veltara.world.v1"};
        const QByteArray frame = json::compact(snapshot());
        // The server agrees to the plain protocol alone, so a perfectly valid compressed snapshot
        // is refused for its kind.
        QTest::newRow("gzip bytes under the plain protocol")
            << QStringList{"veltara.world.v1"} << GzipCodec::compress(frame) << true << 1002;
        // Two MiB of spaces compress to a few KiB. The message passes the socket's own size limit
        // and is stopped by the cap on inflated data.
        QTest::newRow("inflation over the cap")
            << both << GzipCodec::compress(QByteArray(2 << 20, ' ')) << true << 1002;
        QTest::newRow("bytes that are no gzip") << both << frame << true << 1002;
        QTest::newRow("broken json") << both << QByteArray("{\"type\":\"snap") << false << 1002;
        QTest::newRow("json that is no object") << both << QByteArray("[1,2]") << false << 1002;
        // The socket itself refuses a message over the cap, closing with "too much data".
        QTest::newRow("message over 1 MiB") << both << QByteArray((1 << 20) + 1, ' ') << false << 1009;
    }

    void undecodable_messages_close_and_reconnect()
    {
        QFETCH(QStringList, server_protocols);
        QFETCH(QByteArray, message);
        QFETCH(bool, binary);
        QFETCH(int, close_code);
        World world;
        // The subprotocol is agreed during the handshake, so the list has to be set before live()
        // opens the connection.
        world.server.set_world_subprotocols(server_protocols);
        QWebSocket* peer = world.live();
        QVERIFY(peer);
        if (binary) {
            peer->sendBinaryMessage(message);
        } else {
            peer->sendTextMessage(QString::fromUtf8(message));
        }
        // The close is recorded on the server's side and the status changes on the client's, in no
        // fixed order, so the wait covers both.
        QVERIFY(world.step_until([&] { return !world.closes.isEmpty() && world.stream->status() == STATUS_DROPPED; }));
        QCOMPARE(world.closes.first().first, close_code);
        if (close_code == 1002) {
            QCOMPARE(world.closes.first().second, QString("invalid world frame"));
        }
        QVERIFY(!world.stream->connected());
        // The first reconnect waits one second on the stepped clock.
        world.clock.advance_ms(1000);
        QVERIFY(world.peer(1));
        QCOMPARE(world.session.connects, 2);
    }

    void commands_carry_instance_and_sequence()
    {
        World world;
        QWebSocket* peer = world.live();
        QVERIFY(peer);
        GameWorldStream& stream = *world.stream;
        const QJsonObject chat{{"type", "chat"}, {"text", "你好"}};
        QVERIFY(stream.social_command(chat));
        QCOMPARE(chat, (QJsonObject{{"type", "chat"}, {"text", "你好"}}));  // the caller's copy stays as it was
        stream.cast("fireball", "m1", "unit");
        QVERIFY(stream.move_to(QPointF(10, 20)));
        stream.transfer("field");
        stream.select_target("m1");
        stream.select_target("");
        stream.combat_command("auto_battle", "", true);
        stream.skill_command({{"type", "skill_equip"}, {"slot", 2}});
        // Nine calls have been made but the result is 8: one of the three between the first target
        // and this dodge sends nothing and uses up no number.
        QCOMPARE(stream.send_move("dodge", 8, 0, 77), 8);
        QVERIFY(world.step_until([&] { return world.commands.size() == 8; }));
        for (int i = 0; i < 8; ++i) {
            QCOMPARE(world.commands.at(i).value("sequence").toInt(), i + 1);
            QCOMPARE(world.commands.at(i).value("instance").toString(), QString("inst-9"));
        }
        // The whole object is compared, so enabled has to be sent as false although cast has no
        // such argument.
        QCOMPARE(world.commands.at(1), (QJsonObject{{"type", "cast"},
                                                    {"ability", "fireball"},
                                                    {"target_id", "m1"},
                                                    {"enabled", false},
                                                    {"target_mode", "unit"},
                                                    {"instance", "inst-9"},
                                                    {"sequence", 2}}));
        QCOMPARE(world.commands.at(2).value("target").toObject(), (QJsonObject{{"x", 10}, {"y", 20}}));
        QCOMPARE(world.commands.at(4),
                 (QJsonObject{{"type", "target"}, {"target_id", "m1"}, {"instance", "inst-9"}, {"sequence", 5}}));
        const QJsonObject dodge = world.commands.at(7);
        QCOMPARE(dodge.value("client_tick").toInt(), 77);
        QCOMPARE(dodge.value("speed").toInt(), 0);
        // Direction 8 points along +y, where direction 0 points along +x. The dodge has full
        // length although its speed is 0. The tolerance allows for rounding in the computed
        // components.
        QVERIFY(std::abs(dodge.value("direction").toObject().value("y").toDouble() - 1.0) < 1e-9);

        // A new connection numbers its commands from 1 again.
        peer->close(QWebSocketProtocol::CloseCodeGoingAway);
        QVERIFY(world.step_until([&] { return !stream.connected() && stream.status() == STATUS_DROPPED; }));
        world.clock.advance_ms(1000);
        QWebSocket* second = world.peer(1);
        QVERIFY(second);
        // The new snapshot names another instance; the next command has to carry that one and not
        // the instance of the closed connection.
        FixtureServer::send_frame(second, snapshot(1, "inst-10"));
        QVERIFY(world.step_until([&] { return stream.connected(); }));
        stream.social_command(chat);
        QVERIFY(world.step_until([&] { return world.commands.size() == 9; }));
        QCOMPARE(world.commands.last().value("sequence").toInt(), 1);
        QCOMPARE(world.commands.last().value("instance").toString(), QString("inst-10"));
    }

    void commands_wait_for_a_live_map()
    {
        World world;
        world.stream->start(&world.session);
        // The socket is open but no snapshot has been sent, so the stream is connected to a server
        // without being live.
        QVERIFY(world.peer(0));
        GameWorldStream& stream = *world.stream;
        QVERIFY(!stream.move_to(QPointF(1, 1)));
        QVERIFY(!stream.social_command({{"type", "chat"}}));  // dropped, and the caller learns it
        stream.cast("a", "b", "c");
        QCOMPARE(world.tips, (QStringList{TIP_NOT_CONNECTED, TIP_NOT_CONNECTED, TIP_NOT_CONNECTED}));
        // Zero means refused. Accepted commands are numbered from 1, so the two cannot be
        // confused.
        QCOMPARE(stream.send_move("steer", 1, 2, 3), 0);
        stream.select_target("m1");
        QCOMPARE(world.tips.size(), 3);  // these refuse silently
        // Gives a wrongly queued command the chance to go out before the list is checked.
        world.step(5);
        QVERIFY(world.commands.isEmpty());
    }

    void move_to_is_throttled_and_acknowledgements_timed()
    {
        World world;
        QWebSocket* peer = world.live();
        QVERIFY(peer);
        GameWorldStream& stream = *world.stream;
        QVERIFY(stream.move_to(QPointF(1, 1)));
        // Fifty milliseconds after the accepted move is too soon. The next try comes 110 ms after
        // it and passes.
        world.clock.advance_ms(50);
        QVERIFY(!stream.move_to(QPointF(2, 2)));
        world.clock.advance_ms(60);
        QVERIFY(stream.move_to(QPointF(3, 3)));
        // The answer is 3 and not 4, because the throttled move took no sequence number. Speed 2
        // in direction 0 becomes the vector (0.5, 0).
        QCOMPARE(stream.send_move("steer", 0, 2, 5), 3);
        QVERIFY(world.step_until([&] { return world.commands.size() == 3; }));
        QCOMPARE(world.commands_of("move").size(), 2);
        QCOMPARE(world.commands.last().value("direction").toObject(), (QJsonObject{{"x", 0.5}, {"y", 0}}));

        world.clock.advance_ms(900);
        // Acknowledges command 1 alone. It was sent at 0 ms and the clock now stands at 50 + 60 +
        // 900 = 1010 ms.
        FixtureServer::send_frame(peer, delta(2, 1, {{"ack", 1}}));
        QVERIFY(world.step_until([&] { return world.received_frames.size() == 2; }));
        // Command 1 waited 1010 ms: counted as the 600 ms cap.
        QCOMPARE(stream.movement_ack_min_ms(), 600.0);
        // The average starts at 150 ms and moves 15 percent of the way to the new sample: 150 +
        // 450 * 0.15 = 217.5. The minimum takes the capped sample as it is.
        QCOMPARE(stream.movement_ack_ms(), 150.0 + (600.0 - 150.0) * 0.15);
    }

    void a_gap_asks_for_resync()
    {
        World world;
        QWebSocket* peer = world.live();
        QVERIFY(peer);
        FixtureServer::send_frame(peer, delta(2, 1));
        // The stream holds sequence 2 while this delta builds on 3, so one was lost. The next
        // delta does not fit either and must not be applied while the resync is pending.
        FixtureServer::send_frame(peer, delta(4, 3));
        FixtureServer::send_frame(peer, delta(5, 4));
        QVERIFY(world.step_until([&] { return !world.commands_of("resync").isEmpty(); }));
        // The request is an ordinary numbered command, and the first on this connection, hence
        // sequence 1.
        QCOMPARE(world.commands_of("resync").first(),
                 (QJsonObject{{"type", "resync"}, {"instance", "inst-9"}, {"sequence", 1}}));
        world.step(3);
        QCOMPARE(world.stream->status(), QString("正在同步地图…"));
        QVERIFY(!world.stream->connected());
        QCOMPARE(world.received_frames.size(), 2);  // the snapshot and the first delta only
        // A fresh snapshot ends the resync on the same connection, even though its sequence is
        // lower than the one held before. It also brings the second wallet refresh.
        FixtureServer::send_frame(peer, snapshot(1));
        QVERIFY(world.step_until([&] { return world.stream->connected(); }));
        QCOMPARE(world.socials.size(), 2);
    }

    void pings_and_stalls()
    {
        World world;
        QWebSocket* peer = world.live();
        QVERIFY(peer);
        world.clock.advance_ms(5001);
        QVERIFY(world.step_until([&] { return !world.commands_of("ping").isEmpty(); }));
        // Unlike other commands a ping carries neither instance nor sequence, so it does not shift
        // the numbering.
        QCOMPARE(world.commands_of("ping").first(), (QJsonObject{{"type", "ping"}}));
        // A message at 7 s keeps the connection alive past 8 s.
        world.clock.advance_ms(2000);
        FixtureServer::send_frame(peer, {{"type", "notice"}, {"message", "still here"}});
        QVERIFY(world.step_until([&] { return world.tips.size() == 1; }));
        // Almost 15 s have passed since the snapshot but 7999 ms since the notice. The limit runs
        // from the last message received.
        world.clock.advance_ms(7999);
        world.step(3);
        QVERIFY(world.closes.isEmpty());
        world.clock.advance_ms(2);
        QVERIFY(world.step_until([&] { return !world.closes.isEmpty(); }));
        // Code 4002 lies in the range left to applications, so the server can tell a stall from an
        // ordinary close.
        QCOMPARE(world.closes.first(), qMakePair(4002, QString("stalled")));
        world.clock.advance_ms(1000);
        QVERIFY(world.peer(1));
    }

    void a_handshake_without_answer_stalls_after_10_s()
    {
        QTcpServer silent;  // accepts connections and never answers the upgrade
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        World world;
        // Replaces the fixture server's address before start(), so the connection reaches a
        // listener that accepts it and then stays silent.
        world.session.base = QString("http://127.0.0.1:%1").arg(silent.serverPort());
        world.stream->start(&world.session);
        QVERIFY(world.step_until([&] { return silent.hasPendingConnections(); }));
        // Exactly 10 s is still allowed; one millisecond more ends the attempt. This limit is
        // longer than the 8 s of a live connection.
        world.clock.advance_ms(10000);
        world.step(3);
        QCOMPARE(world.stream->status(), QString("正在连接地图…"));
        world.clock.advance_ms(1);
        world.step();
        QCOMPARE(world.stream->status(), STATUS_DROPPED);
        world.clock.advance_ms(1000);
        world.step();
        QCOMPARE(world.session.connects, 2);
    }

    void reconnects_back_off_and_warn_once()
    {
        World world;
        world.stream->start(&world.session);
        // No snapshot is ever sent, so nothing resets the back-off: the waits grow by a second per
        // drop, from 1 s after the first to 5 s after the fifth.
        for (int attempt = 1; attempt <= 5; ++attempt) {
            QWebSocket* peer = world.peer(attempt - 1);
            QVERIFY(peer);
            peer->close(QWebSocketProtocol::CloseCodeGoingAway);
            QVERIFY(world.step_until([&] { return world.stream->status() == STATUS_DROPPED; }));
            // The warning comes with the third drop in a row, and the count staying at 1 shows
            // that the fourth and fifth do not repeat it.
            QCOMPARE(world.tips.count(TIP_MOVEMENT_PAUSED), attempt >= 3 ? 1 : 0);
            // One millisecond short of the wait nothing may be opened; the last millisecond below
            // then starts the attempt.
            world.clock.advance_ms(1000.0 * attempt - 1);
            world.step(2);
            QCOMPARE(world.session.connects, attempt);
            world.clock.advance_ms(1);
            world.step();
            QCOMPARE(world.session.connects, attempt + 1);
            QCOMPARE(world.stream->status(), QString("正在重连地图…"));
        }
    }

    void a_connection_resets_the_back_off_only_after_living_a_while_data()
    {
        QTest::addColumn<double>("lived_ms");  // from its first accepted frame to the drop
        QTest::addColumn<double>("wait_ms");   // before the next connection
        // Three short-lived connections come before the measured one. If it does not count as
        // steady, its drop is the fourth and waits 4 s; if it does, the count starts again at 1 s.
        QTest::newRow("dropped at once") << 0.0 << 4000.0;
        QTest::newRow("just short") << GameWorldStream::STEADY_LINK_MS - 1 << 4000.0;
        QTest::newRow("steady") << GameWorldStream::STEADY_LINK_MS << 1000.0;
        QTest::newRow("long") << 60000.0 << 1000.0;
    }

    // A server that takes each connection, sends a frame and drops it (or floods it until the
    // stream drops it) is not asked again every second: only a connection that lived a while
    // starts the back-off afresh.
    void a_connection_resets_the_back_off_only_after_living_a_while()
    {
        QFETCH(double, lived_ms);
        QFETCH(double, wait_ms);
        World world;
        world.stream->start(&world.session);
        // Each of these goes live and is dropped with no time passing on the stepped clock, so a
        // snapshot alone does not reset the back-off. The waits are 1, 2 and 3 s.
        for (int attempt = 1; attempt <= 3; ++attempt) {
            QWebSocket* peer = world.peer(attempt - 1);
            QVERIFY(peer);
            FixtureServer::send_frame(peer, snapshot());
            QVERIFY(world.step_until([&] { return world.stream->connected(); }));
            peer->close(QWebSocketProtocol::CloseCodeGoingAway);
            QVERIFY(world.step_until([&] { return world.stream->status() == STATUS_DROPPED; }));
            world.clock.advance_ms(1000.0 * attempt);
            QVERIFY(world.peer(attempt));
        }
        QCOMPARE(world.tips.count(TIP_MOVEMENT_PAUSED), 1);
        QWebSocket* peer = world.peer(3);
        FixtureServer::send_frame(peer, snapshot());
        QVERIFY(world.step_until([&] { return world.stream->connected(); }));
        // Kept alive by a delta every 4 s, inside the stall limit.
        int sequence = 1;
        // The last step covers just the remainder, so the connection lives for exactly lived_ms.
        // For 60000 that makes 15 deltas, for 0 none.
        for (double lived = 0; lived < lived_ms; lived += 4000.0) {
            world.clock.advance_ms(std::min(4000.0, lived_ms - lived));
            const qsizetype frames = world.received_frames.size();
            FixtureServer::send_frame(peer, delta(sequence + 1, sequence));
            ++sequence;
            // The delta has to be handled before the clock moves again, or the stream would see a
            // silence of 8 s and drop the connection itself.
            QVERIFY(world.step_until([&] { return world.received_frames.size() > frames; }));
        }
        peer->close(QWebSocketProtocol::CloseCodeGoingAway);
        QVERIFY(world.step_until([&] { return world.stream->status() == STATUS_DROPPED; }));
        world.clock.advance_ms(wait_ms - 1);
        world.step(2);
        // Three short connections and the measured one make four; the fifth may not start before
        // the full wait is over.
        QCOMPARE(world.session.connects, 4);
        world.clock.advance_ms(1);
        world.step();
        QCOMPARE(world.session.connects, 5);
    }

    void policy_closes_data()
    {
        QTest::addColumn<QString>("reason");
        QTest::addColumn<bool>("stops");
        QTest::addColumn<QString>("status");
        // The close code is the same in all rows, so the reason text alone decides between trying
        // again and stopping.
        QTest::newRow("later") << "服务器繁忙，请稍后再试" << false << STATUS_DROPPED;
        QTest::newRow("settling") << "战斗结算中" << false << STATUS_DROPPED;
        QTest::newRow("full") << "地图人数已满" << false << STATUS_DROPPED;
        QTest::newRow("too often") << "操作过于频繁" << false << STATUS_DROPPED;
        QTest::newRow("final reason") << "账号已在别处登录" << true << "账号已在别处登录";
        // With no reason given the stream stops as well, shows a text of its own as the status and
        // raises no tip.
        QTest::newRow("final without reason") << "" << true << "地图连接已关闭，请重新进入";
    }

    void policy_closes()
    {
        QFETCH(QString, reason);
        QFETCH(bool, stops);
        QFETCH(QString, status);
        World world;
        QWebSocket* peer = world.live();
        QVERIFY(peer);
        peer->close(QWebSocketProtocol::CloseCodePolicyViolated, reason);
        QVERIFY(world.step_until([&] { return world.stream->status() == status; }));
        QCOMPARE(world.stream->stopped(), stops);
        // A final reason is shown as a tip besides being the status. A close that will be retried
        // stays quiet, since this is the first drop.
        QCOMPARE(world.tips, stops && !reason.isEmpty() ? QStringList{reason} : QStringList{});
        // Well past the first wait of 1 s, so a stream that has not stopped has reconnected by
        // now, while a stopped one still stands at one connection.
        world.clock.advance_ms(10000);
        world.step(3);
        QCOMPARE(world.session.connects, stops ? 1 : 2);
        if (stops) {
            // Connects within the call: the count is checked without stepping a frame or moving
            // the clock.
            world.stream->retry();
            QCOMPARE(world.session.connects, 2);
            QVERIFY(!world.stream->stopped());
        }
    }

    void return_from_background_data()
    {
        QTest::addColumn<double>("away_ms");
        QTest::addColumn<bool>("reconnects");
        QTest::newRow("5 s away") << 5000.0 << false;
        // The window matches the 8 s stall limit: after a shorter absence the old connection is
        // kept, after a longer one it is replaced without waiting for a stall.
        QTest::newRow("just under the window") << 7999.0 << false;
        QTest::newRow("9 s away") << 9000.0 << true;
    }

    void return_from_background()
    {
        QFETCH(double, away_ms);
        QFETCH(bool, reconnects);
        World world;
        QWebSocket* peer = world.live();
        QVERIFY(peer);
        world.stream->enter_background();
        world.clock.advance_ms(away_ms);
        // After 9 s without a message these frames would close a connection in the foreground.
        world.step(3);
        QVERIFY(world.closes.isEmpty());  // no stall test while away
        world.stream->return_from_background();
        world.step();
        QCOMPARE(world.session.connects, reconnects ? 2 : 1);
        QCOMPARE(world.stream->connected(), !reconnects);
        if (reconnects) {
            QCOMPARE(world.stream->status(), STATUS_RESUMING);
            QVERIFY(world.step_until([&] { return !world.closes.isEmpty(); }));
            // The stream itself gives up the old connection, under a code of its own. No tip
            // follows and there is no wait of 1 s, as this is not treated as a drop.
            QCOMPARE(world.closes.first(), qMakePair(4000, QString("resume")));
            QVERIFY(world.tips.isEmpty());
            FixtureServer::send_frame(world.peer(1), snapshot());
            QVERIFY(world.step_until([&] { return world.stream->connected(); }));
            QCOMPARE(world.stream->status(), QString("青云镇"));
        }
    }

    void a_stopped_stream_starts_again_after_the_background()
    {
        World world;
        QWebSocket* peer = world.live();
        QVERIFY(peer);
        peer->close(QWebSocketProtocol::CloseCodePolicyViolated, "封禁");
        QVERIFY(world.step_until([&] { return world.stream->stopped(); }));
        world.stream->enter_background();
        // One second away would leave a live connection alone. That a new one opens here is due to
        // the stream having been stopped.
        world.clock.advance_ms(1000);
        world.stream->return_from_background();
        world.step();
        QCOMPARE(world.session.connects, 2);
        QCOMPARE(world.stream->status(), STATUS_RESUMING);
    }

    void at_most_16_messages_a_frame()
    {
        World world;
        QWebSocket* peer = world.live();
        QVERIFY(peer);
        // The client's socket is a descendant of the stream, so the test can watch arrivals there
        // without an accessor in the stream.
        auto* socket = world.stream->findChild<QWebSocket*>();
        QVERIFY(socket);
        QSignalSpy arrived(socket, &QWebSocket::textMessageReceived);
        for (int i = 0; i < 40; ++i) {
            FixtureServer::send_frame(peer, {{"type", "notice"}, {"message", QString::number(i)}});
        }
        // Runs the event loop but no frames, so all 40 messages have arrived and none has been
        // handled when the counting starts.
        QTRY_COMPARE(arrived.size(), 40);
        // The decoding thread works one frame's worth ahead: each frame finds 16 ready.
        for (const int handled : {16, 32, 40}) {
            // With 0, 16 and 32 messages handled, 16, 16 and 8 have to be decoded. Waiting for
            // that first matters because decoding runs on another thread, and an early step could
            // find fewer ready.
            QTRY_COMPARE(world.stream->decoded_messages(), std::min(16, 40 - int(world.tips.size())));
            world.step();
            QCOMPARE(world.tips.size(), handled);
        }
        // The last tip is the last message sent, so decoding on another thread has not changed the
        // order at the end of the queue.
        QCOMPARE(world.tips.last(), QString("39"));
    }

    void plain_steer_and_dodge()
    {
        World world;
        world.stream->start(&world.session);
        QVERIFY(world.peer(0));
        GameWorldStream& stream = *world.stream;
        stream.steer(QPointF(1, 0));  // not connected yet: refused silently
        QWebSocket* peer = world.peers.at(0);
        FixtureServer::send_frame(peer, snapshot());
        QVERIFY(world.step_until([&] { return stream.connected(); }));
        // The vector is sent as given, without being scaled to full length. These two calls also
        // add no client_tick or speed, unlike send_move.
        stream.steer(QPointF(0.5, -0.25));
        stream.dodge(QPointF(0, 1));
        QVERIFY(world.step_until([&] { return world.commands.size() == 2; }));
        QCOMPARE(world.commands.at(0), (QJsonObject{{"type", "steer"},
                                                    {"direction", QJsonObject{{"x", 0.5}, {"y", -0.25}}},
                                                    {"instance", "inst-9"},
                                                    {"sequence", 1}}));
        QCOMPARE(world.commands.at(1), (QJsonObject{{"type", "dodge"},
                                                    {"direction", QJsonObject{{"x", 0}, {"y", 1}}},
                                                    {"instance", "inst-9"},
                                                    {"sequence", 2}}));
        QVERIFY(world.tips.isEmpty());
    }

    void outbound_limits_drop_commands_data()
    {
        QTest::addColumn<QList<int>>("text_sizes");  // chat texts sent in one burst
        QTest::addColumn<QList<int>>("accepted");    // index of each burst command that went out
        // Forty entries of the value 8; with braces it would be a list of the two numbers 40 and
        // 8.
        QList<int> forty(40, 8);
        QList<int> first_32;
        for (int i = 0; i < 32; ++i) {
            first_32 << i;
        }
        QTest::newRow("at most 32 messages wait") << forty << first_32;
        // The second text would bring the waiting bytes past 8192 and is dropped, but the third
        // still fits. One refusal does not block the smaller commands after it.
        QTest::newRow("8192 bytes wait at most") << QList<int>{5000, 5000, 8} << QList<int>{0, 2};
        QTest::newRow("one message over the buffer") << QList<int>{9000, 8} << QList<int>{1};
    }

    // Commands sent faster than the socket writes them wait in its buffer; past the limits
    // they are dropped without taking a sequence number, and the buffer drains for later ones.
    void outbound_limits_drop_commands()
    {
        QFETCH(QList<int>, text_sizes);
        QFETCH(QList<int>, accepted);
        World world;
        QVERIFY(world.live());
        // The loop never returns to the event loop, so the socket has no chance to write and the
        // commands pile up in its buffer.
        for (int size : text_sizes) {
            world.stream->social_command({{"type", "chat"}, {"text", QString(size, 'a')}});
        }
        QVERIFY(world.step_until([&] { return world.commands.size() == accepted.size(); }));
        // By now the buffer has drained, so the command is accepted. After 32 accepted chats it
        // gets number 33; the eight dropped ones left no gap.
        QCOMPARE(world.stream->send_move("steer", 0, 4, 2), accepted.size() + 1);
        QVERIFY(world.step_until([&] { return world.commands.size() == accepted.size() + 1; }));
        for (int i = 0; i < accepted.size(); ++i) {
            QCOMPARE(world.commands.at(i).value("sequence").toInt(), i + 1);
            // The text length tells which commands of the burst arrived: in the second row,
            // lengths 5000 and 8 stand for indexes 0 and 2.
            QCOMPARE(world.commands.at(i).value("text").toString().size(), text_sizes.at(accepted.at(i)));
        }
        QCOMPARE(world.commands.last().value("client_tick").toInt(), 2);
    }

    // A server that floods the stream faster than frames handle its messages gets a policy
    // close once the waiting messages pass their cap, and the stream comes back as after a drop.
    void a_flood_keeps_the_queue_under_its_cap_data()
    {
        QTest::addColumn<int>("messages");
        QTest::addColumn<int>("size");
        QTest::newRow("many small notices") << GameWorldStream::MAX_WAITING_MESSAGES + 200 << 64;
        // Forty messages of a thirty-second of the byte cap come to 1.25 times that cap, so the
        // bytes run out long before the message count does. The row above does the reverse.
        QTest::newRow("fewer large messages") << 40 << int(GameWorldStream::MAX_WAITING_BYTES / 32);
    }

    void a_flood_keeps_the_queue_under_its_cap()
    {
        QFETCH(int, messages);
        QFETCH(int, size);
        World world;
        QWebSocket* peer = world.live();
        QVERIFY(peer);
        auto* socket = world.stream->findChild<QWebSocket*>();
        QVERIFY(socket);
        int most_waiting = 0;
        qint64 most_bytes = 0;
        // Sampled on arrival, because the counts fall back to zero once the stream closes the
        // connection and a later look would miss the peak.
        QObject::connect(socket, &QWebSocket::textMessageReceived, socket, [&] {
            most_waiting = std::max(most_waiting, world.stream->waiting_messages());
            most_bytes = std::max(most_bytes, world.stream->waiting_bytes());
        });
        const QJsonObject notice{{"type", "notice"}, {"message", QString(size, 'x')}};
        for (int i = 0; i < messages; ++i) {
            FixtureServer::send_frame(peer, notice);
        }
        // No frame runs meanwhile: only the cap can stop the queue from growing.
        QTRY_VERIFY_WITH_TIMEOUT(!world.closes.isEmpty(), 20000);
        // Here the client sends the policy code. It does not stop the stream as a final policy
        // close from the server does: the status is that of a drop, and a reconnect follows after
        // 1 s.
        QCOMPARE(world.closes.first().first, int(QWebSocketProtocol::CloseCodePolicyViolated));
        QVERIFY(most_waiting <= GameWorldStream::MAX_WAITING_MESSAGES);
        QVERIFY(most_bytes <= GameWorldStream::MAX_WAITING_BYTES);
        QCOMPARE(world.stream->waiting_messages(), 0);
        QVERIFY(!world.stream->connected());
        QCOMPARE(world.stream->status(), STATUS_DROPPED);
        world.clock.advance_ms(1000);
        QVERIFY(world.peer(1));
    }

    void leaving_closes_with_1000()
    {
        World world;
        QVERIFY(world.live());
        // Destroying the stream has to send a proper close, so the server sees code 1000 and a
        // reason instead of a connection that merely breaks off.
        world.stream.reset();
        // The closing handshake is finished by the event loop; no stream is left to be driven by
        // frames.
        QVERIFY(QTest::qWaitFor([&] { return !world.closes.isEmpty(); }, 5000));
        QCOMPARE(world.closes.first(), qMakePair(1000, QString("离开地图")));
    }

    void without_character_nothing_is_opened()
    {
        World world;
        world.session.character.clear();
        world.stream->start(&world.session);
        // Longer than the connect, stall and reconnect limits, so none of them may open a
        // connection while there is no character.
        world.clock.advance_ms(20000);
        world.step(3);
        QCOMPARE(world.session.connects, 0);
        world.session.character = "c1";
        // start() is not called again: the running stream looks for a character on its frames and
        // connects on the first one that finds it.
        world.step();
        QCOMPARE(world.session.connects, 1);
    }
};

QTEST_GUILESS_MAIN(GameWorldStreamTest)
#include "game_world_stream_test.moc"
