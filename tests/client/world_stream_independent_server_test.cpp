/*
 * Runs the world stream against a server in a separate Python process and compares what both sides
 * saw. The script reports its events as JSON lines on standard output, and IndependentServer
 * collects them in order. The test goes through one cycle: connect, inspect the handshake, send a
 * chat command, lose the connection and reconnect. The stream advances only as the test steps its
 * frames, and a stepped clock stands in for waiting out the back-off.
 */
#include "client/world_stream/game_world_stream.h"
#include "core/client_config.h"
#include "core/frame_clock.h"
#include "core/json_helpers.h"
#include "support/fixture_world_session.h"
#include "support/frame_stepping.h"
#include "support/stepped_clock.h"
#include "support/test_paths.h"

#include <QProcess>
#include <QtTest>

namespace {

// Debian's interpreter, where python3-websockets is installed (not a user's own Python).
const QString PYTHON = "/usr/bin/python3";

// The independent server (tests/support/independent_world_server.py) and the events it prints.
class IndependentServer : public QObject {
public:
    QProcess process;
    QList<QJsonObject> events;

    bool start(const QString& script)
    {
        connect(&process, &QProcess::readyReadStandardOutput, this, [this] {
            // Output may arrive in pieces. canReadLine leaves an incomplete line in the buffer
            // until its newline comes, so only whole lines are parsed.
            while (process.canReadLine()) {
                events << json::parse_object(process.readLine());
            }
        });
        // Only standard error is forwarded: Python's error messages appear in the test output,
        // while standard output stays readable for the events.
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(PYTHON, {script});
        // A started process is not yet listening, so this also waits for the port. qWaitFor keeps
        // the event loop running, without which the handler above would never fill events.
        return process.waitForStarted(5000) && QTest::qWaitFor([this] { return port() != 0; }, 20000);
    }

    // The script has to print its port in its very first event; 0 means that it is not known yet.
    int port() const { return events.isEmpty() ? 0 : events.first().value("port").toInt(); }

    QList<QJsonObject> of(const QString& event) const
    {
        QList<QJsonObject> found;
        for (const QJsonObject& entry : events) {
            if (entry.value("event").toString() == event) {
                found << entry;
            }
        }
        return found;
    }

    ~IndependentServer() override
    {
        process.kill();
        // Waits for the killed process to end, since the QProcess member is destroyed right after
        // this body.
        process.waitForFinished(5000);
    }
};

}  // namespace

class WorldStreamIndependentServerTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { ClientConfig::reset(); }

    // The handshake, the gzip codec and the close rule as another WebSocket implementation sees them.
    void speaks_with_another_websocket_implementation()
    {
        ClientConfig::set_value("application/config/build", "9.8.7");
        IndependentServer server;
        QVERIFY2(server.start(test_paths::support_dir() + QStringLiteral("/independent_world_server.py")),
                 "python3-websockets is needed (tools/install_deps.sh installs it)");
        SteppedClock clock;
        FrameClock frames;
        FixtureWorldSession session;
        session.base = QString("http://127.0.0.1:%1").arg(server.port());
        GameWorldStream stream(nullptr, &frames);
        const auto step_until = [&](const std::function<bool()>& done) {
            return step_frames_until(frames, done, 10000);
        };
        stream.start(&session);
        QVERIFY(step_until([&] { return stream.connected(); }));
        QCOMPARE(stream.self_id(), QString("c1"));
        QCOMPARE(stream.status(), QString("独立测试场"));
        // value(0) gives an empty object if no handshake was reported, so the comparisons below
        // fail instead of reading out of range.
        const QJsonObject handshake = server.of("handshake").value(0);
        QCOMPARE(handshake.value("path").toString(), QString("/api/v1/world?character_id=c1"));
        QCOMPARE(handshake.value("subprotocol").toString(), QString("veltara.world.v1.gzip"));
        QCOMPARE(handshake.value("offered").toString(), QString("veltara.world.v1.gzip, veltara.world.v1"));
        QCOMPARE(handshake.value("authorization").toString(), QString("Bearer token-1"));
        QCOMPARE(handshake.value("build").toString(), QString("9.8.7"));

        stream.social_command({{"type", "chat"}, {"text", "你好"}});
        QVERIFY(step_until([&] { return !stream.connected(); }));
        // The stream adds two members to the command it was given: the current instance and a
        // sequence number, 1 for this first command.
        QCOMPARE(server.of("message").value(0).value("command").toObject(),
                 (QJsonObject{{"type", "chat"}, {"text", "你好"}, {"instance", "py:1"}, {"sequence", 1}}));
        // 4001 is no policy close: the stream reconnects after its back-off.
        QVERIFY(!stream.stopped());
        QCOMPARE(stream.status(), QString("地图连接中断，正在重连…"));
        // Moves the clock by a second at once, so the back-off elapses without a real delay.
        clock.advance_ms(1000);
        QVERIFY(step_until([&] { return stream.connected(); }));
        // One handshake for the first connection and exactly one for the reconnect.
        QCOMPARE(server.of("handshake").size(), 2);
    }
};

QTEST_GUILESS_MAIN(WorldStreamIndependentServerTest)
#include "world_stream_independent_server_test.moc"
