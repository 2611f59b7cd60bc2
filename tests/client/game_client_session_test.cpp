/*
 * Checks the client session's transport and login rules: which base address it may use, how it
 * judges replies, and how logins start, renew, expire and end. Requests go over real sockets to
 * fixture servers, and a dropper stands in for a broken connection. Login state lives in two
 * places, the session and the saved login file, and many tests compare the two after a step.
 * Settings and the environment are shared by the whole process, so they are reset after each test.
 * Pending calls are held across a logout to show that late replies change nothing.
 */
#include "client/transport/api_result.h"
#include "core/client_config.h"
#include "core/frame_clock.h"
#include "core/json_helpers.h"
#include "support/api_harness.h"
#include "support/connection_dropper.h"
#include "support/test_certificates.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// One message covers the refused addresses, whether the scheme, host, port or path is at fault.
const QString HTTPS_REFUSED = QString::fromUtf8("远程服务器必须配置 HTTPS 地址");

// Looks the timer up by its object name, as the session offers no access here. The result is null
// if no child has that name, so the caller checks it before use.
QTimer* login_check_timer(GameClientSession& session)
{
    return session.findChild<QTimer*>("login_check_timer");
}

// Triggers a tick at once instead of waiting for the interval. The signal is private to QTimer and
// can't be emitted from outside, so it is invoked by name. A failed check in here leaves this
// helper, not the calling test.
void fire(QTimer* timer)
{
    QVERIFY(QMetaObject::invokeMethod(timer, "timeout"));
}

}  // namespace

class GameClientSessionTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup()
    {
        ClientConfig::reset();
        // The environment beats the setting, so a leftover value would send later tests to the
        // wrong address.
        qunsetenv("VT_API_BASE_URL");
    }

    // The rows ask two separate things: which address is chosen, and whether it may be used. A
    // refused address is still reported as the base.
    void api_base_rule_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("env");
        QTest::addColumn<QString>("base");
        QTest::addColumn<bool>("permitted");
        QTest::newRow("nothing set: local server") << ""
                                                   << ""
                                                   << "http://127.0.0.1:8080" << true;
        // Exactly one trailing slash is removed, so "//" at the end leaves "/".
        QTest::newRow("setting, one slash removed") << "https://api.example.test//"
                                                    << ""
                                                    << "https://api.example.test/" << true;
        QTest::newRow("environment wins, trimmed") << "https://api.example.test"
                                                   << "  http://localhost:9000/ "
                                                   << "http://localhost:9000" << true;
        // Blanks alone count as no value. Otherwise an empty address would replace the configured
        // one.
        QTest::newRow("blank environment leaves the setting") << "https://api.example.test"
                                                              << "   "
                                                              << "https://api.example.test" << true;
        QTest::newRow("https with a path") << "https://api.example.test/game"
                                           << ""
                                           << "https://api.example.test/game" << true;
        // Plain http to the own machine needs an explicit port. The default address passes because
        // it names 8080.
        QTest::newRow("loopback without port") << "http://127.0.0.1"
                                               << ""
                                               << "http://127.0.0.1" << false;
        QTest::newRow("loopback, six-digit port") << "http://127.0.0.1:123456"
                                                  << ""
                                                  << "http://127.0.0.1:123456" << false;
        // A path is refused for plain http, while the https row above may have one.
        QTest::newRow("loopback with a path") << "http://127.0.0.1:8080/api"
                                              << ""
                                              << "http://127.0.0.1:8080/api" << false;
        QTest::newRow("plain http elsewhere") << "http://192.168.1.5:8080"
                                              << ""
                                              << "http://192.168.1.5:8080" << false;
        // The host must match as a whole. A name that merely begins with "localhost" is a remote
        // host, and plain http to it is refused.
        QTest::newRow("look-alike host") << "http://localhost.example.test:80"
                                         << ""
                                         << "http://localhost.example.test:80" << false;
        // A refused environment value does not fall back to the setting, although that setting
        // would be permitted by itself.
        QTest::newRow("environment refused too") << "https://api.example.test"
                                                 << "http://10.0.0.1:80"
                                                 << "http://10.0.0.1:80" << false;
        QTest::newRow("other scheme") << "ftp://127.0.0.1:21"
                                      << ""
                                      << "ftp://127.0.0.1:21" << false;
    }

    void api_base_rule()
    {
        QFETCH(QString, setting);
        QFETCH(QString, env);
        QFETCH(QString, base);
        QFETCH(bool, permitted);
        ApiHarness harness;
        // Set after the harness is built, so that these values are the ones the rule reads.
        ClientConfig::set_value("game/api_base_url", setting);
        qputenv("VT_API_BASE_URL", env.toUtf8());
        QCOMPARE(GameClientSession::api_base_url(), base);
        QCOMPARE(GameClientSession::is_permitted_base(base), permitted);
        // Refused rows also make a real call, to show that the rule is applied on sending.
        // Permitted rows stop here, because their addresses do not belong to the fixture.
        if (!permitted) {
            ApiHarness::expect_failure(ApiHarness::wait(harness.session->admin_history()), "CLIENT_ERROR",
                                       HTTPS_REFUSED);
        }
    }

    void refused_base_sends_nothing()
    {
        ApiHarness harness;
        // The server behind this address is running and would receive the request. The added path
        // alone makes the address refused, so an empty request list shows that the check comes
        // before sending.
        ApiHarness::point_at(harness.server.base_url() + "/api");
        ApiHarness::expect_failure(ApiHarness::wait(harness.session->fetch_servers()), "CLIENT_ERROR", HTTPS_REFUSED);
        QVERIFY(harness.server.requests().isEmpty());
    }

    // When a session starts with the former address configured, the setting and the scope of the
    // saved login both move to the current address. Moving one alone would leave a login saved for
    // an address no longer in use.
    void address_migration_moves_settings_and_saved_login()
    {
        ApiHarness harness;
        GameLoginPreferences saved = harness.saved_login();
        saved.api_scope = "https://old.example.test";
        // The old scope has to be on disk before the restart, since the new session starts from
        // the saved login.
        QCOMPARE(saved.save(), GameLoginPreferences::SaveError::none);
        ClientConfig::set_value("game/former_api_base_url", "https://old.example.test");
        ClientConfig::set_value("game/current_api_base_url", "https://new.example.test");
        // The trailing slash is deliberate: the address must still be recognised as the former
        // one.
        ClientConfig::set_value("game/api_base_url", "https://old.example.test/");
        ClientConfig::set_value("game/update_base_url", "https://updates.example.test");
        harness.restart_session();
        QCOMPARE(ClientConfig::text("game/api_base_url"), QString("https://new.example.test"));
        // The update address is not the former address, so it stays as it was.
        QCOMPARE(ClientConfig::text("game/update_base_url"), QString("https://updates.example.test"));
        QCOMPARE(harness.session->login_preferences.api_scope, QString("https://new.example.test"));
        QCOMPARE(harness.saved_login().api_scope, QString("https://new.example.test"));
    }

    void envelope_and_headers()
    {
        ApiHarness harness;
        // Sent before any sign-in, so the request must go out without an authorization header.
        // Being a GET, it has no body either.
        ApiHarness::wait(harness.session->admin_history());
        RecordedRequest anonymous = harness.last_request();
        QCOMPARE(anonymous.method, QString("GET"));
        QCOMPARE(anonymous.path, QString("/api/v1/admin/history"));
        QVERIFY(anonymous.body.isEmpty());
        QVERIFY(!anonymous.headers.contains("authorization"));

        harness.sign_in();
        harness.session->select_server(QString::fromUtf8("青 云"));
        // The keys are given as zeta, alpha and arrive as alpha, zeta, because QJsonObject sorts
        // them. The body is compact JSON, which makes a byte comparison possible.
        ApiHarness::wait(harness.session->admin_action({{"zeta", 1}, {"alpha", "x y"}}));
        const RecordedRequest post = harness.last_request();
        QCOMPARE(post.method, QString("POST"));
        QCOMPARE(post.path, QString("/api/v1/admin/actions"));
        QCOMPARE(post.body, QByteArray("{\"alpha\":\"x y\",\"zeta\":1}"));
        QCOMPARE(post.headers.value("content-type"), QByteArray("application/json"));
        QCOMPARE(post.headers.value("accept"), QByteArray("application/json"));
        QCOMPARE(post.headers.value("x-client-build"), QByteArray("1"));
        QVERIFY(post.headers.value("authorization").startsWith("Bearer "));
        // "Bearer " is seven characters long, so mid(7) leaves the bare token for the fixture to
        // look up.
        QVERIFY(harness.api.token_valid(QString::fromUtf8(post.headers.value("authorization").mid(7))));

        // The name contains "&" and "=", which must be encoded. Left plain, "&x=1" would arrive as
        // a parameter of its own.
        ApiHarness::wait(harness.session->admin_players(QString::fromUtf8("名&x=1")));
        QCOMPARE(harness.last_request().query, QString("server_id=%E9%9D%92%20%E4%BA%91&query=%E5%90%8D%26x%3D1"));
        // An empty action still sends an object, not an empty body.
        ApiHarness::wait(harness.session->admin_action({}));
        QCOMPARE(harness.last_request().body, QByteArray("{}"));
    }

    // Rows give a raw status and body, then the expected code and message. An empty code marks the
    // row that must succeed.
    void reply_check_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("message");
        const QString invalid = QString::fromUtf8("服务器响应无效，请稍后重试");
        const QString unavailable = QString::fromUtf8("服务暂时不可用，请稍后重试");
        QTest::newRow("array body") << 200 << QByteArray("[1,2]") << "CLIENT_ERROR" << invalid;
        QTest::newRow("empty body") << 200 << QByteArray() << "CLIENT_ERROR" << invalid;
        // The body is judged before the status. A 502 with an HTML page is therefore an invalid
        // response with CLIENT_ERROR, not a SERVER_ERROR.
        QTest::newRow("not json, even with an error status")
            << 502 << QByteArray("<html>bad</html>") << "CLIENT_ERROR" << invalid;
        QTest::newRow("error status without error")
            << 500 << QByteArray("{\"ok\":false}") << "SERVER_ERROR" << unavailable;
        QTest::newRow("error that is not an object")
            << 500 << QByteArray("{\"error\":\"boom\"}") << "SERVER_ERROR" << unavailable;
        QTest::newRow("server error with code and text")
            << 403 << QString::fromUtf8("{\"error\":{\"code\":\"FORBIDDEN\",\"message\":\"无权操作\"}}").toUtf8()
            << "FORBIDDEN" << QString::fromUtf8("无权操作");
        // Data does not rescue an error status. The code from the server is kept, and the missing
        // text is replaced by the general message.
        QTest::newRow("error status with data")
            << 409 << QByteArray("{\"data\":{},\"error\":{\"code\":\"TAKEN\"}}") << "TAKEN" << unavailable;
        // Empty strings are treated like missing ones, so the caller still receives a usable code
        // and text.
        QTest::newRow("empty code and text")
            << 500 << QByteArray("{\"error\":{\"code\":\"\",\"message\":\"\"}}") << "SERVER_ERROR" << unavailable;
        // A success status is not enough, because the data member must be there. The last row
        // shows that null is accepted as its value.
        QTest::newRow("2xx without data")
            << 200 << QByteArray("{\"ok\":true}") << "CLIENT_ERROR" << QString::fromUtf8("服务器响应缺少数据");
        // The body is 300,011 bytes: 300,000 letters plus 11 for the wrapper. It is valid JSON
        // with a success status, so its size is the one reason to refuse it.
        QTest::newRow("oversize") << 200 << ("{\"data\":\"" + QByteArray(300000, 'x') + "\"}") << "RESPONSE_TOO_LARGE"
                                  << QString::fromUtf8("本次数据超过同步上限，请稍后重试或向管理员反馈");
        QTest::newRow("success, data null") << 201 << QByteArray("{\"data\":null}") << ""
                                            << "";
    }

    void reply_check()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, code);
        QFETCH(QString, message);
        ApiHarness harness;
        harness.server.route("GET", "/api/v1/admin/history", [status, body](const QHttpServerRequest&) {
            return QHttpServerResponse("application/json", body, static_cast<QHttpServerResponder::StatusCode>(status));
        });
        const QJsonObject result = ApiHarness::wait(harness.session->admin_history());
        if (code.isEmpty()) {
            QVERIFY(ApiResult::ok(result));
            // Checks for the key itself as well as for null, since data that is null differs from
            // data that is absent.
            QVERIFY(result.contains("data") && ApiResult::data(result).isNull());
            return;
        }
        ApiHarness::expect_failure(result, code, message);
    }

    // The same login is tried twice on one session. It fails while the test authority is unknown
    // and succeeds once its file is configured, so the setting takes effect without a restart.
    void https_base_uses_the_configured_trust()
    {
        FixtureServer secure(FixtureServer::Options{true});
        QVERIFY(secure.start());
        FixtureApi api(secure);
        api.add_account("player", "secret");
        ApiHarness harness;
        ApiHarness::point_at(secure.base_url());
        // A certificate that is not trusted is reported like any other connection failure, with no
        // message of its own.
        ApiHarness::expect_failure(ApiHarness::wait(harness.session->authenticate("player", "secret", false)),
                                   "NETWORK_ERROR", QString::fromUtf8("连接服务器失败或请求超时，请稍后重试"));
        ClientConfig::set_value("game/trusted_ca_path",
                                TestCertificates::shared().write_ca_file(harness.folder.path()));
        QVERIFY(ApiResult::ok(ApiHarness::wait(harness.session->authenticate("player", "secret", false))));
        QVERIFY(harness.session->has_account());
    }

    void network_failures()
    {
        ConnectionDropper dropper;
        QVERIFY(dropper.start());
        ApiHarness harness;
        ApiHarness::point_at(dropper.base_url());
        ApiHarness::expect_failure(ApiHarness::wait(harness.session->admin_history()), "NETWORK_ERROR",
                                   QString::fromUtf8("连接服务器失败或请求超时，请稍后重试"));
        // The dropper saw a single request, so a failed call is not repeated behind the caller's
        // back.
        QCOMPARE(dropper.bodies().size(), 1);
    }

    void stale_reply_after_logout_changes_nothing()
    {
        ApiHarness harness;
        harness.sign_in();
        harness.api.set_servers({QJsonObject{{"id", "s1"}, {"status", "available"}}});
        // The call starts under the old login and is still open when the logout follows. The
        // server does have a list to give, so an empty catalog afterwards shows that the reply was
        // discarded.
        auto pending = harness.session->fetch_servers();
        harness.session->logout();
        ApiHarness::expect_failure(ApiHarness::wait(std::move(pending)), "STALE_SESSION",
                                   QString::fromUtf8("当前会话已变更，请重新操作"));
        QVERIFY(harness.session->server_catalog.servers.isEmpty());
        QVERIFY(!harness.session->has_account());
    }

    // A 401 for a request made with the token in use means the login is over. The account, the
    // server selection and the saved token all go, and the signal fires once with the message for
    // the player.
    void unauthorized_with_the_current_token_ends_the_login()
    {
        ApiHarness harness;
        harness.sign_in();
        // Consent is given first because a startup login depends on it. Without it the refusal
        // checked further down would prove nothing about the ended login.
        harness.session->login_preferences.set_consent("r1", true);
        harness.session->select_server("s1");
        QSignalSpy expired(harness.session.get(), &GameClientSession::session_expired);
        QSignalSpy scene(harness.session.get(), &GameClientSession::scene_requested);
        harness.api.fail_next("GET", "/admin/catalog", FixtureApi::Failure::unauthorized);
        ApiHarness::expect_failure(ApiHarness::wait(harness.session->admin_catalog()), "UNAUTHORIZED",
                                   QString::fromUtf8("登录已失效，请重新登录"));
        QVERIFY(!harness.session->has_account());
        QVERIFY(harness.session->selected_server_id().isEmpty());
        QCOMPARE(expired.size(), 1);
        QCOMPARE(expired.first().first().toString(), QString::fromUtf8("登录已失效，请重新登录"));
        // The file is read again here, because a token left on disk would bring the ended login
        // back at the next start.
        QVERIFY(!harness.saved_login().auto_login);
        QVERIFY(harness.saved_login().refresh_token.isEmpty());
        QVERIFY(!harness.session->take_startup_login("r1"));
        // The switch to the login screen waits for the end of the frame.
        QCOMPARE(scene.size(), 0);
        // No application drives the clock in this test, so one frame is stepped by hand.
        FrameClock::instance().step(0.016);
        QCOMPARE(scene.size(), 1);
        QCOMPARE(scene.first().first().toString(), QString(GameClientSession::LOGIN_SCENE));
    }

    void unauthorized_without_the_current_token_ends_nothing()
    {
        ApiHarness harness;
        harness.sign_in();
        QSignalSpy expired(harness.session.get(), &GameClientSession::session_expired);
        // A refused login attempt only answers.
        const QJsonObject refused = ApiHarness::wait(harness.session->authenticate("player", "wrong", false));
        ApiHarness::expect_failure(refused, "INVALID_CREDENTIALS", QString::fromUtf8("账号或密码错误"));
        // The login saved by the earlier sign-in stays, so a mistyped password does not cost the
        // player the automatic login.
        QVERIFY(harness.saved_login().auto_login);
        // A logout refused with 401: no current token is held any more.
        harness.sign_in("second", "pw");
        harness.api.fail_next("POST", "/auth/logout", FixtureApi::Failure::unauthorized);
        QCoro::waitFor(harness.session->logout());
        // The spy covers both cases above: neither the refused password nor the refused logout may
        // announce an expired session.
        QCOMPARE(expired.size(), 0);
        QCOMPARE(harness.server.requests_to("/api/v1/auth/logout").size(), 1);
    }

    // Registering creates the account but does not sign in. A second call with the same name and
    // password does that, and it is this call that fills the session and the saved login.
    void registration_then_login()
    {
        ApiHarness harness;
        harness.api.add_account("admin", "root", true);
        const QJsonObject registered =
            ApiHarness::wait(harness.session->authenticate(QString::fromUtf8("新人"), "pw", true));
        QVERIFY(ApiResult::ok(registered));
        QCOMPARE(json::text(ApiResult::data(registered).toObject(), "username"), QString::fromUtf8("新人"));
        QVERIFY(!harness.session->has_account());
        QCOMPARE(harness.last_request().json(),
                 QJsonObject({{"username", QString::fromUtf8("新人")}, {"password", "pw"}}));

        const QJsonObject login =
            ApiHarness::wait(harness.session->authenticate(QString::fromUtf8("新人"), "pw", false));
        QVERIFY(ApiResult::ok(login));
        QVERIFY(harness.session->has_account());
        QCOMPARE(harness.session->account_name(), QString::fromUtf8("新人"));
        // The id must be the one given at registration, which ties the two replies to the same
        // account.
        QCOMPARE(harness.session->account_id(), json::text(ApiResult::data(registered).toObject(), "id"));
        QVERIFY(!harness.session->is_admin());
        const GameLoginPreferences saved = harness.saved_login();
        QCOMPARE(saved.refresh_token, harness.api.refresh_token_of(harness.session->account_id()));
        QVERIFY(saved.auto_login);
        QCOMPARE(saved.api_scope, harness.server.base_url());
        QCOMPARE(saved.username, QString::fromUtf8("新人"));

        // The spy starts after the first login, so it counts the change from player to
        // administrator and nothing before it.
        QSignalSpy permissions(harness.session.get(), &GameClientSession::permissions_changed);
        // Signing in as someone else needs no logout first, and the new account replaces the old
        // one.
        QVERIFY(ApiResult::ok(ApiHarness::wait(harness.session->authenticate("admin", "root", false))));
        QVERIFY(harness.session->is_admin());
        QCOMPARE(permissions.size(), 1);
    }

    void invalid_login_replies_data()
    {
        QTest::addColumn<bool>("registering");
        QTest::addColumn<QJsonValue>("data");
        QTest::addColumn<QString>("message");
        const QJsonObject account{{"id", "a1"}, {"username", "u"}};
        // A login token must have 64 characters. This one has 63, and the account beside it is
        // valid, so the length decides.
        QTest::newRow("token of 63") << false
                                     << QJsonValue(QJsonObject{{"token", QString(63, 't')}, {"account", account}})
                                     << QString::fromUtf8("登录响应无效");
        // Here the token has the right length, and the account is a bare id where an object is
        // needed.
        QTest::newRow("account not an object")
            << false << QJsonValue(QJsonObject{{"token", QString(64, 't')}, {"account", "a1"}})
            << QString::fromUtf8("登录响应无效");
        QTest::newRow("login data an array") << false << QJsonValue(QJsonArray{1}) << QString::fromUtf8("登录响应无效");
        // A registration reply needs no token, but it must be an object with the id of the new
        // account.
        QTest::newRow("registration without id")
            << true << QJsonValue(QJsonObject{{"username", "u"}}) << QString::fromUtf8("注册响应无效");
        QTest::newRow("registration text") << true << QJsonValue("ok") << QString::fromUtf8("注册响应无效");
    }

    void invalid_login_replies()
    {
        QFETCH(bool, registering);
        QFETCH(QJsonValue, data);
        QFETCH(QString, message);
        ApiHarness harness;
        // Signed in beforehand, so that the last check has something to lose: the attempt drops
        // the earlier login even when its reply turns out to be invalid, and even when it was a
        // registration.
        harness.sign_in();
        // Replaced after the sign-in, which uses the same login route and would otherwise fail on
        // the bad reply.
        harness.server.route("POST", registering ? "/api/v1/auth/register" : "/api/v1/auth/login",
                             [data](const QHttpServerRequest&) { return FixtureApi::data_reply(data); });
        ApiHarness::expect_failure(ApiHarness::wait(harness.session->authenticate("u", "p", registering)),
                                   "CLIENT_ERROR", message);
        QVERIFY(!harness.session->has_account());
    }

    // A bad refresh token is milder than a bad login token. The login itself holds, but nothing is
    // saved and automatic login is off, so the next start asks for the password.
    void refresh_token_of_the_wrong_length_is_not_saved()
    {
        ApiHarness harness;
        harness.server.route("POST", "/api/v1/auth/login", [](const QHttpServerRequest&) {
            return FixtureApi::data_reply(QJsonObject{{"token", QString(64, 't')},
                                                      {"refresh_token", QString(63, 'r')},
                                                      {"account", QJsonObject{{"id", "a1"}, {"username", "u"}}}});
        });
        QVERIFY(ApiResult::ok(ApiHarness::wait(harness.session->authenticate("u", "p", false))));
        QVERIFY(harness.session->has_account());
        QVERIFY(harness.saved_login().refresh_token.isEmpty());
        QVERIFY(!harness.saved_login().auto_login);
    }

    void automatic_login_with_a_saved_token()
    {
        ApiHarness harness;
        const QString account_id = harness.sign_in();
        // Kept as a copy, because resuming replaces the saved token.
        const QString first_refresh = harness.saved_login().refresh_token;
        harness.session->login_preferences.set_consent("r1", true);
        harness.restart_session();
        QVERIFY(harness.session->take_startup_login("r1"));
        // The startup login is handed out once per session. A second request is refused, so coming
        // back to the login screen does not sign the player in again.
        QVERIFY(!harness.session->take_startup_login("r1"));

        QVERIFY(ApiResult::ok(ApiHarness::wait(harness.session->resume_login())));
        QCOMPARE(harness.last_request().json(), QJsonObject({{"refresh_token", first_refresh}}));
        QVERIFY(harness.session->has_account());
        QCOMPARE(harness.session->account_id(), account_id);
        // A refresh token is good for one use. The new one must be written to disk at once, or the
        // next start would present a token that has been replaced.
        QCOMPARE(harness.saved_login().refresh_token, harness.api.refresh_token_of(account_id));
        QVERIFY(harness.saved_login().refresh_token != first_refresh);
    }

    // With no token to send, the call is refused in the client. It shares its code with an expired
    // token but has its own message, and it leaves the present login alone.
    void automatic_login_without_a_saved_token_keeps_the_login()
    {
        ApiHarness harness;
        harness.sign_in();
        harness.session->login_preferences.stop_automatic_login();
        // Counted after the sign-in, so an equal count later means that resuming sent nothing.
        const int sent = harness.server.requests().size();
        ApiHarness::expect_failure(ApiHarness::wait(harness.session->resume_login()), "REFRESH_EXPIRED",
                                   QString::fromUtf8("请重新输入密码"));
        QVERIFY(harness.session->has_account());
        QCOMPARE(harness.server.requests().size(), sent);
    }

    void expired_refresh_switches_automatic_login_off()
    {
        ApiHarness harness;
        harness.sign_in();
        GameLoginPreferences& saved = harness.session->login_preferences;
        // The token has the proper length but was not issued by the fixture, so the refusal comes
        // from the server.
        saved.refresh_token = QString(64, 'z');
        saved.password = "typed this run";
        ApiHarness::expect_failure(ApiHarness::wait(harness.session->resume_login()), "REFRESH_EXPIRED",
                                   QString::fromUtf8("登录已过期，请重新输入密码"));
        QVERIFY(!harness.session->has_account());
        // The password typed during this run is dropped together with the token, so the player has
        // to enter it again.
        QVERIFY(saved.password.isEmpty());
        QVERIFY(!harness.saved_login().auto_login);
        QVERIFY(harness.saved_login().refresh_token.isEmpty());
    }

    // The login token is long enough, but the account has just an id and no new refresh token
    // comes along. The session must stay signed out instead of holding an account it knows half
    // of.
    void invalid_refresh_reply()
    {
        ApiHarness harness;
        harness.session->login_preferences.refresh_token = QString(64, 'r');
        harness.server.route("POST", "/api/v1/auth/refresh", [](const QHttpServerRequest&) {
            return FixtureApi::data_reply(
                QJsonObject{{"token", QString(64, 't')}, {"account", QJsonObject{{"id", "a"}}}});
        });
        ApiHarness::expect_failure(ApiHarness::wait(harness.session->resume_login()), "CLIENT_ERROR",
                                   QString::fromUtf8("自动登录响应无效"));
        QVERIFY(!harness.session->has_account());
    }

    // The saved login cannot be written (a folder stands where the file goes, as a full disk
    // refuses it): the step still does what it does, and says what was not kept.
    void saved_login_write_failures_are_reported_data()
    {
        // The first two steps end signed in and report that the login was not saved. The other
        // three end signed out and report that the end of the login was not saved.
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("message");
        QTest::newRow("login") << "login" << GameClientSession::LOGIN_NOT_SAVED;
        QTest::newRow("automatic login") << "automatic" << GameClientSession::LOGIN_NOT_SAVED;
        QTest::newRow("expired refresh") << "expired" << GameClientSession::LOGIN_END_NOT_SAVED;
        QTest::newRow("logout") << "logout" << GameClientSession::LOGIN_END_NOT_SAVED;
        QTest::newRow("login refused by the server") << "refused" << GameClientSession::LOGIN_END_NOT_SAVED;
    }

    void saved_login_write_failures_are_reported()
    {
        QFETCH(QString, step);
        QFETCH(QString, message);
        ApiHarness harness;
        // For "login" the account is merely created, because signing in is the step under test.
        // The other steps start from a login made while the file could still be written.
        const QString account_id =
            step == "login" ? harness.api.add_account("player", "secret") : harness.sign_in("player", "secret");
        QFile::remove(harness.login_path());
        QVERIFY(QDir().mkpath(harness.login_path()));
        // Attached last, so that just the step itself can be counted.
        QSignalSpy failed(harness.session.get(), &GameClientSession::login_save_failed);
        if (step == "login") {
            QVERIFY(ApiResult::ok(ApiHarness::wait(harness.session->authenticate("player", "secret", false))));
        } else if (step == "automatic") {
            QVERIFY(ApiResult::ok(ApiHarness::wait(harness.session->resume_login())));
        } else if (step == "expired") {
            harness.session->login_preferences.refresh_token = QString(64, 'z');
            ApiHarness::wait(harness.session->resume_login());
        } else if (step == "logout") {
            QCoro::waitFor(harness.session->logout());
        } else {
            harness.api.fail_next("GET", "/admin/catalog", FixtureApi::Failure::unauthorized);
            ApiHarness::wait(harness.session->admin_catalog());
        }
        // The failed write does not change the outcome: the two login steps leave an account, the
        // other three leave none.
        QCOMPARE(harness.session->has_account(), step == "login" || step == "automatic");
        // One report per step, so the player is not told twice about the same file.
        QCOMPARE(failed.size(), 1);
        QCOMPARE(failed.first().first().toString(), message);
        if (step == "automatic") {
            // Still held for this run: the login screen's own write may keep it yet.
            QCOMPARE(harness.session->login_preferences.refresh_token, harness.api.refresh_token_of(account_id));
        }
    }

    void logout_sends_the_previous_token()
    {
        ApiHarness harness;
        harness.sign_in();
        ApiHarness::wait(harness.session->admin_history());
        // Taken from an ordinary request before the logout, since the session no longer holds the
        // token afterwards.
        const QByteArray token_header = harness.last_request().headers.value("authorization");
        QCoro::waitFor(harness.session->logout());
        const RecordedRequest logout = harness.last_request("/api/v1/auth/logout");
        // The session forgets its token on logout, yet the request must still carry it, or the
        // server could not tell which login to end.
        QCOMPARE(logout.headers.value("authorization"), token_header);
        QCOMPARE(logout.body, QByteArray("{}"));
        QVERIFY(!harness.api.token_valid(QString::fromUtf8(token_header.mid(7))));
        QVERIFY(!harness.session->has_account());
        QVERIFY(!harness.saved_login().auto_login);
        // Signed out: nothing more to tell the server.
        QCoro::waitFor(harness.session->logout());
        QCOMPARE(harness.server.requests_to("/api/v1/auth/logout").size(), 1);
    }

    void login_check_runs_every_30_seconds()
    {
        ApiHarness harness;
        QTimer* timer = login_check_timer(*harness.session);
        QVERIFY(timer);
        QVERIFY(timer->isActive());
        QCOMPARE(timer->interval(), GameClientSession::LOGIN_CHECK_INTERVAL_MS);
        // While signed out, a tick has no login to check and sends nothing.
        fire(timer);
        QVERIFY(harness.server.requests().isEmpty());

        const QString account_id = harness.sign_in();
        // The right is granted on the server alone, so the session can learn of it through its
        // next check and not through a new login.
        harness.api.set_admin(account_id, true);
        QSignalSpy permissions(harness.session.get(), &GameClientSession::permissions_changed);
        fire(timer);
        // The second tick comes while the first check is still unanswered. It must not start
        // another one, which is why a single request is counted below.
        fire(timer);
        QVERIFY(permissions.wait(5000));
        QVERIFY(harness.session->is_admin());
        QCOMPARE(harness.server.requests_to("/api/v1/auth/me").size(), 1);

        QSignalSpy expired(harness.session.get(), &GameClientSession::session_expired);
        harness.api.fail_next("GET", "/auth/me", FixtureApi::Failure::unauthorized);
        fire(timer);
        // The check also discovers a login that ended on the server: its 401 signs the player out
        // and takes the administrator right away.
        QVERIFY(expired.wait(5000));
        QVERIFY(!harness.session->has_account());
        QVERIFY(!harness.session->is_admin());
    }

    // The first session becomes the global one, a later one does not replace it, and the place is
    // empty again once the first is destroyed. This needs earlier tests to have destroyed their
    // sessions.
    void the_first_session_is_the_global_one()
    {
        QVERIFY(!GameClientSession::instance());
        {
            ApiHarness harness;
            QCOMPARE(GameClientSession::instance(), harness.session.get());
            GameClientSession second(harness.saved_login());
            QCOMPARE(GameClientSession::instance(), harness.session.get());
        }
        QVERIFY(!GameClientSession::instance());
    }
};

// Timers and sockets need an event loop but no display, so the tests run on a core application.
QTEST_GUILESS_MAIN(GameClientSessionTest)
#include "game_client_session_test.moc"
