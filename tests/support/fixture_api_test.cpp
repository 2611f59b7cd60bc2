#include "client/transport/api_result.h"
#include "core/json_helpers.h"
#include "support/api_harness.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <QtTest>

class FixtureApiTest : public QObject {
    Q_OBJECT

private:
    // Waits in a nested event loop, which also lets the server living in this thread answer, for
    // at most 5 seconds. A timeout gives an empty array, while an error status such as 404 still
    // gives its body. deleteLater takes effect once control is back in an event loop, so the reply
    // can still be read after it.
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
        // One route is added before the FixtureApi and one after it, because its catch-alls must
        // lose to both.
        server.route_json("GET", "/api/v1/characters/c1/game", {{"data", "game"}});
        FixtureApi api(server);
        server.route_json("GET", "/api/v1/health", {{"data", "up"}});
        api.fail_next("GET", "/not/served", FixtureApi::Failure::without_data);

        QNetworkAccessManager manager;
        QCOMPARE(get(manager, server.base_url() + "/api/v1/characters/c1/game"), QByteArray("{\"data\":\"game\"}"));
        QCOMPARE(get(manager, server.base_url() + "/api/v1/health"), QByteArray("{\"data\":\"up\"}"));
        // The single queued failure is used up here, so the same request below reaches the
        // catch-all and its NOT_FOUND.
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
        // Resuming replaced the stored token; the spent one is put back to replay it.
        harness.session->login_preferences.refresh_token = first;
        ApiHarness::expect_failure(ApiHarness::wait(harness.session->resume_login()), "REFRESH_EXPIRED",
                                   QString::fromUtf8("登录已过期，请重新输入密码"));
    }

    // The standalone program restarted with its state file: a login saved before the restart
    // still signs in automatically, the password still works and the characters are there.
    void state_file_carries_logins_over_a_restart()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath("fixture-state.json");
        QString refresh_token;
        QString character_id;
        {
            // The inner scope destroys this harness before the second one starts, so the state has
            // to come from the file.
            ApiHarness before;
            QVERIFY(before.api.keep_state_in(path));
            character_id = json::text(before.enter_character(), "id");
            refresh_token = before.session->login_preferences.refresh_token;
            QCOMPARE(refresh_token.size(), 64);
        }
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QVERIFY(!saved.readAll().contains("secret"));
        // The mask keeps just the read bits of group and others, and both must be off.
        QCOMPARE(saved.permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), QFileDevice::Permissions());
        ApiHarness after;
        QVERIFY(after.api.keep_state_in(path));
        after.session->login_preferences.refresh_token = refresh_token;
        const QJsonObject resumed = ApiHarness::wait(after.session->resume_login());
        QVERIFY2(ApiResult::ok(resumed), qPrintable(ApiResult::message(resumed)));
        QCOMPARE(json::text(json::object(ApiResult::data(resumed).toObject(), "account"), "username"),
                 QString("player"));
        after.session->select_server("s1");
        QVERIFY(ApiResult::ok(ApiHarness::wait(after.session->load_selected_character())));
        QCOMPARE(after.session->character_id(), character_id);
        // Refresh tokens stay single use across the restart.
        after.session->login_preferences.refresh_token = refresh_token;
        // The resumed login above spent this token, so the restored state must have dropped it
        // too.
        ApiHarness::expect_failure(ApiHarness::wait(after.session->resume_login()), "REFRESH_EXPIRED",
                                   QString::fromUtf8("登录已过期，请重新输入密码"));
        QVERIFY(ApiResult::ok(ApiHarness::wait(after.session->authenticate("player", "secret", false))));
    }
};

QTEST_GUILESS_MAIN(FixtureApiTest)
#include "fixture_api_test.moc"
