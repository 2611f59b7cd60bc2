/*
 * Runs FixtureServer against Qt's own HTTP and WebSocket clients over local sockets, so routing,
 * request recording, TLS and upgrades are checked from end to end. Each test builds its own
 * server, starts it on a free port and only then asks for base_url(), which needs that port. Both
 * ends live in the test's thread, so an exchange completes only while a spy's wait or a QTRY macro
 * runs the event loop. fetch() does that waiting for HTTP, while open_world() merely begins a
 * handshake and leaves the waiting to its caller.
 */
#include "support/fixture_server.h"
#include "core/gzip_codec.h"
#include "support/test_certificates.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslConfiguration>
#include <QWebSocket>
#include <QWebSocketHandshakeOptions>
#include <QtTest>

class FixtureServerTest : public QObject {
    Q_OBJECT

private:
    // Blocks for up to five seconds. A timeout returns an empty array and leaves *status as it
    // was; a request that fails without any HTTP answer also gives an empty body, but sets *status
    // to 0 because the missing attribute converts to 0.
    static QByteArray fetch(QNetworkAccessManager& manager, QNetworkRequest request, int* status)
    {
        QNetworkReply* reply = manager.get(request);
        QSignalSpy finished(reply, &QNetworkReply::finished);
        if (!finished.wait(5000)) {
            return {};
        }
        *status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // Deletion is deferred to the event loop, so the reply is still alive for the readAll()
        // below.
        reply->deleteLater();
        return reply->readAll();
    }

    // Opens a client WebSocket offering the world subprotocols with a bearer header.
    static void open_world(QWebSocket& client, const FixtureServer& server, const QSslConfiguration* tls)
    {
        QString base = server.base_url();
        // Replacing just these letters turns http into ws and https into wss, so the server's
        // choice of TLS carries over.
        base.replace("http", "ws");
        QNetworkRequest request(QUrl(base + "/api/v1/world?character_id=c%201"));
        request.setRawHeader("Authorization", "Bearer token-1");
        QWebSocketHandshakeOptions options;
        // The order is the client's preference: gzip is taken when the server lists it, plain
        // otherwise.
        options.setSubprotocols({"veltara.world.v1.gzip", "veltara.world.v1"});
        if (tls) {
            client.setSslConfiguration(*tls);
        }
        client.open(request, options);
    }

private Q_SLOTS:
    void scripted_routes_answer_and_record()
    {
        FixtureServer server;
        QVERIFY(server.start());
        server.route_json("GET", "/api/v1/servers", {{"ok", true}});
        server.route("POST", "/api/v1/prefix/*", [](const QHttpServerRequest&) {
            return FixtureServer::json_response({{"prefix", true}}, 201);
        });
        QNetworkAccessManager manager;
        int status = 0;
        QCOMPARE(fetch(manager, QNetworkRequest(QUrl(server.base_url() + "/api/v1/servers?x=1")), &status),
                 QByteArray("{\"ok\":true}"));
        QCOMPARE(status, 200);
        fetch(manager, QNetworkRequest(QUrl(server.base_url() + "/nowhere")), &status);
        QCOMPARE(status, 404);
        // The unmatched request counts too: recording does not depend on a route being found.
        QCOMPARE(server.requests().size(), 2);
        QCOMPARE(server.requests().first().query, QString("x=1"));
        QCOMPARE(server.requests_to("/nowhere").size(), 1);
    }

    void tls_is_trusted_only_with_the_test_ca()
    {
        FixtureServer server(FixtureServer::Options{true});
        QVERIFY(server.start());
        server.route_json("GET", "/ping", {{"pong", 1}});
        QNetworkAccessManager manager;
        QNetworkRequest request(QUrl(server.base_url() + "/ping"));
        int status = 0;
        // The default configuration does not know the test CA, so the handshake fails and no body
        // arrives.
        QVERIFY(fetch(manager, request, &status).isEmpty());

        QSslConfiguration trusting = QSslConfiguration::defaultConfiguration();
        // This replaces the whole CA list, leaving the test CA as the one accepted root.
        trusting.setCaCertificates({TestCertificates::shared().ca()});
        request.setSslConfiguration(trusting);
        // A second manager carries over no connection or TLS state from the refused attempt.
        QNetworkAccessManager fresh;
        QCOMPARE(fetch(fresh, request, &status), QByteArray("{\"pong\":1}"));
        QCOMPARE(status, 200);
    }

    void websocket_upgrade_data()
    {
        QTest::addColumn<bool>("tls");
        QTest::addColumn<QStringList>("server_protocols");
        QTest::addColumn<QString>("negotiated");
        QTest::newRow("gzip preferred") << false << QStringList{"veltara.world.v1.gzip", "veltara.world.v1"}
                                        << "veltara.world.v1.gzip";
        // The client still offers gzip first, so this row shows the choice falling through to its
        // second offer.
        QTest::newRow("plain only") << false << QStringList{"veltara.world.v1"} << "veltara.world.v1";
        QTest::newRow("over tls") << true << QStringList{"veltara.world.v1.gzip", "veltara.world.v1"}
                                  << "veltara.world.v1.gzip";
    }

    // Upgrades share the HTTP port, negotiate a subprotocol and are recorded with their
    // handshake headers; HTTP on the same port keeps working afterwards.
    void websocket_upgrade()
    {
        QFETCH(bool, tls);
        QFETCH(QStringList, server_protocols);
        QFETCH(QString, negotiated);
        FixtureServer server(FixtureServer::Options{tls});
        QVERIFY(server.start());
        server.set_world_subprotocols(server_protocols);
        server.route_json("GET", "/ping", {{"pong", 1}});
        // The spies must exist before the handshake begins, or a signal could pass unseen.
        QSignalSpy accepted(&server, &FixtureServer::websocket_connected);
        QSslConfiguration trusting = QSslConfiguration::defaultConfiguration();
        trusting.setCaCertificates({TestCertificates::shared().ca()});

        QWebSocket client;
        QSignalSpy received(&client, &QWebSocket::textMessageReceived);
        QSignalSpy opened(&client, &QWebSocket::connected);
        open_world(client, server, tls ? &trusting : nullptr);
        QVERIFY(opened.wait(5000));
        // The server may have announced the socket during the wait above. QTRY_COMPARE looks at
        // the count first, where another wait() would expect a further signal and time out.
        QTRY_COMPARE(accepted.size(), 1);
        QCOMPARE(client.subprotocol(), negotiated);
        auto* peer = accepted.first().first().value<QWebSocket*>();
        QCOMPARE(server.websockets(), QList<QWebSocket*>{peer});
        FixtureServer::send_frame(peer, {{"type", "notice"}});
        QVERIFY(received.wait(5000));
        QCOMPARE(received.first().first().toString(), QString("{\"type\":\"notice\"}"));

        const QList<RecordedRequest> upgrades = server.requests_to("/api/v1/world");
        QCOMPARE(upgrades.size(), 1);
        // The query is recorded still percent-encoded: c%201, not "c 1".
        QCOMPARE(upgrades.first().query, QString("character_id=c%201"));
        QCOMPARE(upgrades.first().headers.value("authorization"), QByteArray("Bearer token-1"));
        QCOMPARE(upgrades.first().headers.value("sec-websocket-protocol"),
                 QByteArray("veltara.world.v1.gzip, veltara.world.v1"));

        QNetworkAccessManager manager;
        QNetworkRequest ping(QUrl(server.base_url() + "/ping"));
        ping.setSslConfiguration(trusting);
        int status = 0;
        QCOMPARE(fetch(manager, ping, &status), QByteArray("{\"pong\":1}"));
        QCOMPARE(status, 200);
    }

    void gzip_frames_arrive_as_bytes()
    {
        FixtureServer server;
        QVERIFY(server.start());
        QSignalSpy accepted(&server, &FixtureServer::websocket_connected);
        QWebSocket client;
        QSignalSpy received(&client, &QWebSocket::binaryMessageReceived);
        open_world(client, server, nullptr);
        // Nothing has run the event loop since open(), so the signal cannot have been missed
        // before this wait.
        QVERIFY(accepted.wait(5000));
        FixtureServer::send_frame(accepted.first().first().value<QWebSocket*>(), {{"type", "notice"}}, true);
        QVERIFY(received.wait(5000));
        // A failed inflate becomes an empty array, which fails the comparison instead of reading
        // an empty optional.
        QCOMPARE(GzipCodec::inflate(received.first().first().toByteArray(), 1024).value_or(QByteArray()),
                 QByteArray("{\"type\":\"notice\"}"));
    }
};

// The tests need an event loop but no GUI. The moc include that follows is required because the
// Q_OBJECT class is defined in this .cpp.
QTEST_GUILESS_MAIN(FixtureServerTest)
#include "fixture_server_test.moc"
