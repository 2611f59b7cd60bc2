#include "support/fixture_server.h"
#include "support/test_certificates.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslConfiguration>
#include <QtTest>

class FixtureServerTest : public QObject {
    Q_OBJECT

private:
    static QByteArray fetch(QNetworkAccessManager& manager, QNetworkRequest request, int* status)
    {
        QNetworkReply* reply = manager.get(request);
        QSignalSpy finished(reply, &QNetworkReply::finished);
        if (!finished.wait(5000)) {
            return {};
        }
        *status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        reply->deleteLater();
        return reply->readAll();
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
        QVERIFY(fetch(manager, request, &status).isEmpty());

        QSslConfiguration trusting = QSslConfiguration::defaultConfiguration();
        trusting.setCaCertificates({TestCertificates::shared().ca()});
        request.setSslConfiguration(trusting);
        QNetworkAccessManager fresh;
        QCOMPARE(fetch(fresh, request, &status), QByteArray("{\"pong\":1}"));
        QCOMPARE(status, 200);
    }
};

QTEST_GUILESS_MAIN(FixtureServerTest)
#include "fixture_server_test.moc"
