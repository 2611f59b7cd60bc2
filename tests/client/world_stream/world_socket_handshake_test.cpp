/*
 * Tests how the world socket is opened: which server addresses are permitted, how address and
 * character id form the WebSocket URL, and what the server receives. The address and URL checks
 * are pure string work, while the later tests connect a real QWebSocket to a local fixture server.
 * open() reports ok once the attempt is under way, not once the connection stands, so those tests
 * wait for the socket's signals afterwards. Settings go through ClientConfig, which must be filled
 * before the step that reads it.
 */
#include "client/world_stream/world_socket_handshake.h"
#include "client/game_client_session.h"
#include "core/client_config.h"
#include "support/fixture_server.h"
#include "support/test_certificates.h"

#include <QTemporaryDir>
#include <QWebSocket>
#include <QtTest>

class WorldSocketHandshakeTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs after every test and every data row. Without it a certificate path set in one row would
    // still apply in the next, and the platform store case would connect.
    void cleanup() { ClientConfig::reset(); }

    void allowed_bases_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("https anywhere") << "https://game.example.com" << true;
        // Plain http is permitted only for a loopback host with an explicit port and nothing after
        // it. The refused rows below each break one part of that rule.
        QTest::newRow("loopback address") << "http://127.0.0.1:8080" << true;
        QTest::newRow("loopback name") << "http://localhost:1" << true;
        QTest::newRow("remote http") << "http://game.example.com:80" << false;
        QTest::newRow("loopback without port") << "http://127.0.0.1" << false;
        QTest::newRow("six-digit port") << "http://127.0.0.1:123456" << false;
        QTest::newRow("loopback look-alike host") << "http://127.0.0.1.example.com:80" << false;
        QTest::newRow("path after the port") << "http://localhost:8080/x" << false;
        QTest::newRow("other scheme") << "ws://127.0.0.1:8080" << false;
        QTest::newRow("empty") << "" << false;
    }

    void allowed_bases()
    {
        QFETCH(QString, base);
        QFETCH(bool, allowed);
        QCOMPARE(GameClientSession::is_permitted_base(base), allowed);
    }

    void world_url_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("character");
        QTest::addColumn<QString>("url");
        QTest::newRow("secure") << "https://game.example.com"
                                << "c1"
                                << "wss://game.example.com/api/v1/world?character_id=c1";
        // The scheme follows the base, https giving wss and http giving ws, and the port is
        // carried over.
        QTest::newRow("loopback") << "http://127.0.0.1:8080"
                                  << "42"
                                  << "ws://127.0.0.1:8080/api/v1/world?character_id=42";
        // Left as they are, & and = would end the id and start another query parameter. They
        // become %26 and %3D, the space becomes %20, and the last character becomes its three
        // UTF-8 bytes.
        QTest::newRow("id is percent-encoded") << "https://h"
                                               << "a b&c=青"
                                               << "wss://h/api/v1/world?character_id=a%20b%26c%3D%E9%9D%92";
    }

    void world_url()
    {
        QFETCH(QString, base);
        QFETCH(QString, character);
        QFETCH(QString, url);
        // FullyEncoded is needed because the default text form of a QUrl shows some escapes
        // decoded, which would hide the encoding being tested.
        QCOMPARE(WorldSocketHandshake::world_url(base, character).toString(QUrl::FullyEncoded), url);
    }

    void refused_without_character_or_safe_base_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("character");
        QTest::newRow("no character") << "http://127.0.0.1:8080"
                                      << "";
        QTest::newRow("remote plain http") << "http://game.example.com:8080"
                                           << "c1";
    }

    void refused_without_character_or_safe_base()
    {
        QFETCH(QString, base);
        QFETCH(QString, character);
        QWebSocket socket;
        QCOMPARE(WorldSocketHandshake::open(socket, base, "token", character),
                 WorldSocketHandshake::Error::unauthorized);
        // Still unconnected means the refusal came before any connection attempt, so the token was
        // not sent.
        QCOMPARE(socket.state(), QAbstractSocket::UnconnectedState);
    }

    void handshake_as_the_server_sees_it()
    {
        ClientConfig::set_value("application/config/build", "2.3.4");
        FixtureServer server;
        QVERIFY(server.start());
        QWebSocket socket;
        QSignalSpy opened(&socket, &QWebSocket::connected);
        QCOMPARE(WorldSocketHandshake::open(socket, server.base_url(), "secret-token", "c 7"),
                 WorldSocketHandshake::Error::ok);
        // The spy is attached before open(), so the signal cannot be missed, and wait() runs the
        // event loop that the handshake needs to progress.
        QVERIFY(opened.wait(5000));
        QCOMPARE(socket.subprotocol(), QString("veltara.world.v1.gzip"));
        // This is 1024 × 1024 bytes. With the limit set on the socket, Qt itself rejects a larger
        // message before the client gets to decode it.
        QCOMPARE(socket.maxAllowedIncomingMessageSize(), quint64(1048576));
        const QList<RecordedRequest> upgrades = server.requests_to("/api/v1/world");
        QCOMPARE(upgrades.size(), 1);
        QCOMPARE(upgrades.first().query, QString("character_id=c%207"));
        QCOMPARE(upgrades.first().headers.value("authorization"), QByteArray("Bearer secret-token"));
        QCOMPARE(upgrades.first().headers.value("x-client-build"), QByteArray("2.3.4"));
        // Both protocols are offered in order of preference, gzip first; subprotocol() above is
        // the one the server picked.
        QCOMPARE(upgrades.first().headers.value("sec-websocket-protocol"),
                 QByteArray("veltara.world.v1.gzip, veltara.world.v1"));
    }

    void tls_trusts_the_configured_root_only_data()
    {
        QTest::addColumn<bool>("configure_ca");
        QTest::newRow("test ca configured") << true;
        QTest::newRow("platform store") << false;
    }

    void tls_trusts_the_configured_root_only()
    {
        QFETCH(bool, configure_ca);
        QTemporaryDir folder;
        if (configure_ca) {
            ClientConfig::set_value("game/trusted_ca_path", TestCertificates::shared().write_ca_file(folder.path()));
        }
        FixtureServer server(FixtureServer::Options{true});
        QVERIFY(server.start());
        QWebSocket socket;
        QSignalSpy opened(&socket, &QWebSocket::connected);
        QSignalSpy closed(&socket, &QWebSocket::disconnected);
        QCOMPARE(WorldSocketHandshake::open(socket, server.base_url(), "token", "c1"), WorldSocketHandshake::Error::ok);
        // A rejected certificate ends in disconnected and not in connected, so either signal ends
        // the wait.
        QTRY_VERIFY_WITH_TIMEOUT(opened.size() + closed.size() > 0, 5000);
        QCOMPARE(opened.size(), configure_ca ? 1 : 0);
        // An untrusted certificate fails the TLS handshake, which comes before the WebSocket
        // upgrade, so the server must not have gained a socket either.
        QCOMPARE(server.websockets().size(), configure_ca ? 1 : 0);
    }
};

QTEST_GUILESS_MAIN(WorldSocketHandshakeTest)
#include "world_socket_handshake_test.moc"
