#include "client/api_result.h"
#include "support/api_harness.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QtTest>

class FixtureApiTest : public QObject {
    Q_OBJECT

private:
    static QByteArray get(QNetworkAccessManager& manager, const QString& url)
    {
        QNetworkReply* reply = manager.get(QNetworkRequest(QUrl(url)));
        QSignalSpy finished(reply, &QNetworkReply::finished);
        const bool done = finished.wait(5000);
        reply->deleteLater();
        return done ? reply->readAll() : QByteArray();
    }

private Q_SLOTS:
    void catch_alls_never_shadow_other_routes()
    {
        FixtureServer server;
        QVERIFY(server.start());
        server.route_json("GET", "/api/v1/characters/c1/game", {{"data", "game"}});
        FixtureApi api(server);
        server.route_json("GET", "/api/v1/health", {{"data", "up"}});
        api.fail_next("GET", "/not/served", FixtureApi::Failure::without_data);

        QNetworkAccessManager manager;
        QCOMPARE(get(manager, server.base_url() + "/api/v1/characters/c1/game"), QByteArray("{\"data\":\"game\"}"));
        QCOMPARE(get(manager, server.base_url() + "/api/v1/health"), QByteArray("{\"data\":\"up\"}"));
        QCOMPARE(get(manager, server.base_url() + "/api/v1/not/served"), QByteArray("{\"ok\":true}"));
        QVERIFY(get(manager, server.base_url() + "/api/v1/not/served").contains("NOT_FOUND"));
    }

    void refresh_tokens_are_single_use()
    {
        ApiHarness harness;
        const QString account_id = harness.sign_in();
        const QString first = harness.api.refresh_token_of(account_id);
        QCOMPARE(first.size(), 64);
        QVERIFY(ApiResult::ok(ApiHarness::wait(harness.session->resume_login())));
        QVERIFY(harness.api.refresh_token_of(account_id) != first);
        harness.session->login_preferences.refresh_token = first;
        ApiHarness::expect_failure(ApiHarness::wait(harness.session->resume_login()), "REFRESH_EXPIRED",
                                   QString::fromUtf8("登录已过期，请重新输入密码"));
    }
};

QTEST_GUILESS_MAIN(FixtureApiTest)
#include "fixture_api_test.moc"
