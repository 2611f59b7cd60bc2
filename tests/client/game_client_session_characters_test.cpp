/*
 * Runs a client session against an in-process fixture server and checks how it picks a server,
 * loads or creates a character, and makes the calls that belong to that character. The tests build
 * their own harness, so session, fixture data and recorded requests start fresh. The usual order
 * is sign in, select a server, then load or create. Refusals are checked as a code with its
 * message, and recorded requests show what was really sent. Several tests hold a pending call
 * while the selection, character or login changes, because a late reply must not reach the new
 * state.
 */
#include "client/state/game_player_state.h"
#include "client/transport/api_result.h"
#include "core/client_config.h"
#include "core/json_helpers.h"
#include "support/api_harness.h"
#include "support/connection_dropper.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Takes the id out of a raw body, so that a request the dropper swallowed can be compared with
// those the fixture server recorded.
QString request_id_of(const QByteArray& body)
{
    return json::text(json::parse_object(body), "request_id");
}

}  // namespace

class GameClientSessionCharactersTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The configuration is reached through static calls, so values set in one test would otherwise
    // carry over into the next.
    void cleanup() { ClientConfig::reset(); }

    // Three fetches in a row: a good list, a server error and a well-formed but empty list. The
    // last two are failures, and both leave the two servers of the first fetch in place.
    void server_list_fills_the_catalog_and_a_failure_keeps_it()
    {
        ApiHarness harness;
        harness.sign_in();
        // The second server has no name and the status "full", which the catalog turns into
        // MAINTENANCE. That is why s1 is the first available one although s2 is marked as
        // recommended.
        harness.api.set_servers(
            {QJsonObject{{"id", "s1"}, {"name", QString::fromUtf8("青云")}, {"status", "available"}},
             QJsonObject{{"id", "s2"}, {"status", "full"}, {"recommended", true}}});
        QVERIFY(ApiResult::ok(ApiHarness::wait(harness.session->fetch_servers())));
        const GameServerCatalog& catalog = harness.session->server_catalog;
        QCOMPARE(catalog.servers.size(), 2);
        QCOMPARE(catalog.servers[0].display_name, QString::fromUtf8("青云"));
        QCOMPARE(catalog.servers[1].status, GameServerInfo::Status::MAINTENANCE);
        QCOMPARE(catalog.first_available()->server_id, QString("s1"));

        harness.api.fail_next("GET", "/servers", FixtureApi::Failure::server_error);
        ApiHarness::expect_failure(ApiHarness::wait(harness.session->fetch_servers()), "INTERNAL_ERROR",
                                   QString::fromUtf8("服务器内部错误"));
        QCOMPARE(harness.session->server_catalog.servers.size(), 2);

        // This reply has a success status but an empty array. The session refuses it as an invalid
        // list, so an empty answer cannot wipe a catalog that is already filled.
        harness.server.route("GET", "/api/v1/servers", [](const QHttpServerRequest&) {
            return FixtureApi::data_reply(QJsonObject{{"servers", QJsonArray()}});
        });
        ApiHarness::expect_failure(ApiHarness::wait(harness.session->fetch_servers()), "CLIENT_ERROR",
                                   QString::fromUtf8("服务器列表无效"));
        QCOMPARE(harness.session->server_catalog.servers.size(), 2);

        // Ending the session does clear the catalog, unlike the two failed fetches above.
        harness.session->end_session();
        QVERIFY(harness.session->server_catalog.servers.isEmpty());
    }

    void character_is_loaded_with_its_snapshot()
    {
        ApiHarness harness;
        const QJsonObject snapshot = harness.enter_character("s1");
        QVERIFY(harness.session->has_character());
        QCOMPARE(harness.session->character_snapshot, snapshot);
        QCOMPARE(json::text(snapshot, "server_id"), QString("s1"));
        // The query is looked up by path because loading sends two kinds of request: first the
        // list for the selected server, then the snapshot of one character.
        QCOMPARE(harness.last_request("/api/v1/characters").query, QString("server_id=s1"));
        // The context is two numbers, the account id and the character id, joined by colons. Both
        // ids go into the pattern unescaped, so they must not contain characters with a meaning in
        // regular expressions.
        const QRegularExpression context("^\\d+:\\d+:" + harness.session->account_id() + ":" +
                                         json::text(snapshot, "id") + "$");
        QVERIFY(context.match(harness.session->character_context()).hasMatch());
    }

    // The account owns a character, but on s2, while s1 is selected. Loading must not pick up the
    // character of the other server.
    void account_without_a_character_there()
    {
        ApiHarness harness;
        const QString account_id = harness.sign_in();
        harness.api.add_character(account_id, "s2");
        harness.session->select_server("s1");
        const QJsonObject result = ApiHarness::wait(harness.session->load_selected_character());
        QVERIFY(ApiResult::ok(result));
        // Having no character is an answer and not an error: the call succeeds and hands back the
        // empty list, which leaves the caller free to go on to creation.
        QCOMPARE(ApiResult::data(result), QJsonValue(QJsonArray()));
        QVERIFY(!harness.session->has_character());
        QVERIFY(harness.server.requests_to("/api/v1/characters/").isEmpty());
    }

    // Selecting s1 again does nothing: no signal, same character, same context. Selecting s2
    // signals once with the new id and drops both the character and its snapshot.
    void selecting_a_server_clears_the_character_only_when_it_changes()
    {
        ApiHarness harness;
        harness.enter_character("s1");
        const QString context = harness.session->character_context();
        // The spy is attached after the character has been entered, so the selection made on the
        // way there is not counted.
        QSignalSpy changed(harness.session.get(), &GameClientSession::server_changed);
        harness.session->select_server("s1");
        QCOMPARE(changed.size(), 0);
        QVERIFY(harness.session->has_character());
        QCOMPARE(harness.session->character_context(), context);
        harness.session->select_server("s2");
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.first().first().toString(), QString("s2"));
        QVERIFY(!harness.session->has_character());
        QVERIFY(harness.session->character_snapshot.isEmpty());
    }

    // The first two rows spoil the character list and the last two the snapshot that is requested
    // after it. Together they cover both steps of loading.
    void loading_fails_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QJsonValue>("data");
        QTest::addColumn<QString>("message");
        // A list of the wrong type gives the same message as a server change during loading, so
        // the text alone does not tell the two apart.
        QTest::newRow("list not an array")
            << "/api/v1/characters" << QJsonValue(QJsonObject()) << QString::fromUtf8("选服状态已变化，请重新进入");
        QTest::newRow("first entry not an object")
            << "/api/v1/characters" << QJsonValue(QJsonArray{"c1"}) << QString::fromUtf8("角色数据无效");
        // The snapshot names s9 while the test selects s1. A snapshot is accepted just for the
        // server that is selected.
        QTest::newRow("snapshot of another server")
            << "/api/v1/characters/*" << QJsonValue(FixtureApi::snapshot("c1", "s9", "x"))
            << QString::fromUtf8("角色快照无效，请重新进入");
        // Starts from a snapshot for the right server and takes one member away, so the missing
        // currencies are what the refusal is about.
        QJsonObject no_currencies = FixtureApi::snapshot("c1", "s1", "x");
        no_currencies.remove("currencies");
        QTest::newRow("snapshot without currencies")
            << "/api/v1/characters/*" << QJsonValue(no_currencies) << QString::fromUtf8("角色快照无效，请重新进入");
    }

    void loading_fails()
    {
        QFETCH(QString, route);
        QFETCH(QJsonValue, data);
        QFETCH(QString, message);
        ApiHarness harness;
        const QString account_id = harness.sign_in();
        harness.api.add_character(account_id, "s1");
        // Just one route is replaced. In the snapshot rows the fixture still serves the real list
        // with the character added above, so loading gets as far as the bad snapshot. The star
        // stands for whatever id that character received.
        harness.server.route("GET", route, [data](const QHttpServerRequest&) { return FixtureApi::data_reply(data); });
        harness.session->select_server("s1");
        ApiHarness::expect_failure(ApiHarness::wait(harness.session->load_selected_character()), "CLIENT_ERROR",
                                   message);
        QVERIFY(!harness.session->has_character());
    }

    void server_changed_while_the_list_was_loading()
    {
        ApiHarness harness;
        const QString account_id = harness.sign_in();
        harness.api.add_character(account_id, "s1");
        harness.session->select_server("s1");
        // The task is kept instead of waited for. Its reply can be handled once the event loop
        // runs in the wait below, and by then s2 is selected.
        auto pending = harness.session->load_selected_character();
        harness.session->select_server("s2");
        ApiHarness::expect_failure(ApiHarness::wait(std::move(pending)), "CLIENT_ERROR",
                                   QString::fromUtf8("选服状态已变化，请重新进入"));
        QVERIFY(!harness.session->has_character());
    }

    // Creation needs both a login and a selected server. With either one missing it is refused
    // with the same message, so the first two attempts look alike from outside.
    void creation_makes_the_character()
    {
        ApiHarness harness;
        ApiHarness::expect_failure(ApiHarness::wait(harness.session->create_character("azure", "hero")), "CLIENT_ERROR",
                                   QString::fromUtf8("请先登录并选择服务器"));
        harness.sign_in();
        ApiHarness::expect_failure(ApiHarness::wait(harness.session->create_character("azure", "hero")), "CLIENT_ERROR",
                                   QString::fromUtf8("请先登录并选择服务器"));
        harness.session->select_server("s1");
        // The blanks around the name are removed before sending: "  林风 " goes out as "林风", and the
        // new snapshot carries that form too.
        const QJsonObject result =
            ApiHarness::wait(harness.session->create_character("jade", QString::fromUtf8("  林风 ")));
        QVERIFY(ApiResult::ok(result));
        const QJsonObject body = harness.last_request("/api/v1/characters").json();
        // QJsonObject keeps its keys sorted, so this compares the exact set of members, whatever
        // order the session wrote them in.
        QCOMPARE(body.keys(), QStringList({"appearance_id", "name", "request_id", "server_id"}));
        QCOMPARE(json::text(body, "name"), QString::fromUtf8("林风"));
        QVERIFY(QRegularExpression("^[0-9a-f]{32}$").match(json::text(body, "request_id")).hasMatch());
        QVERIFY(harness.session->has_character());
        QCOMPARE(json::text(harness.session->character_snapshot, "name"), QString::fromUtf8("林风"));
    }

    // After a lost connection the client can't know whether the server made the character.
    // Repeating the same request id lets the server recognise the retry, so the id must survive
    // until the creation succeeds.
    void creation_repeats_its_request_id_after_a_network_failure()
    {
        ConnectionDropper dropper;
        QVERIFY(dropper.start());
        ApiHarness harness;
        harness.sign_in();
        harness.session->select_server("s1");

        // The first attempt goes to the dropper, which records the body and gives no reply. This
        // yields the id the later attempts must repeat.
        ApiHarness::point_at(dropper.base_url());
        ApiHarness::expect_failure(ApiHarness::wait(harness.session->create_character("jade", "hero")), "NETWORK_ERROR",
                                   QString::fromUtf8("连接服务器失败或请求超时，请稍后重试"));
        QCOMPARE(dropper.bodies().size(), 1);
        const QString first = request_id_of(dropper.bodies().first());

        ApiHarness::point_at(harness.server.base_url());
        harness.api.fail_next("POST", "/characters", FixtureApi::Failure::server_error);
        // This attempt runs into the server error set above, so its result is not checked. The
        // name " hero " equals "hero" once trimmed, so it counts as the same creation and keeps
        // the id.
        ApiHarness::wait(harness.session->create_character("jade", " hero "));
        QVERIFY(ApiResult::ok(ApiHarness::wait(harness.session->create_character("jade", "hero"))));
        // The fixture lists a single creation id after two attempts, while the loop below checks
        // that both recorded requests carried it.
        QCOMPARE(harness.api.creation_request_ids(), QStringList({first}));
        for (const RecordedRequest& request : harness.server.requests_to("/api/v1/characters")) {
            QCOMPARE(request_id_of(request.body), first);
        }

        // Another input is another creation.
        harness.session->select_server("s2");
        // Going to s2 and back changes the server twice, which clears the character just made
        // before the next creation.
        harness.session->select_server("s1");
        // The outcome is left unchecked: what matters is that the new name arrives with a new id.
        ApiHarness::wait(harness.session->create_character("jade", "hero2"));
        QVERIFY(harness.api.creation_request_ids().last() != first);
    }

    void creation_with_an_invalid_snapshot()
    {
        ApiHarness harness;
        harness.sign_in();
        harness.session->select_server("s1");
        // The reply names the right server but lacks the rest of a snapshot. It must be refused
        // without leaving a half-filled character behind.
        harness.server.route("POST", "/api/v1/characters", [](const QHttpServerRequest&) {
            return FixtureApi::data_reply(QJsonObject{{"id", "c1"}, {"server_id", "s1"}});
        });
        ApiHarness::expect_failure(ApiHarness::wait(harness.session->create_character("jade", "hero")), "CLIENT_ERROR",
                                   QString::fromUtf8("角色快照无效，请返回选服重试"));
        QVERIFY(!harness.session->has_character());
    }

    void character_calls_need_a_character()
    {
        ApiHarness harness;
        harness.sign_in();
        const QString message = QString::fromUtf8("请先进入角色");
        ApiHarness::expect_failure(ApiHarness::wait(harness.session->leaderboard_request("power", 0)), "CLIENT_ERROR",
                                   message);
        ApiHarness::expect_failure(ApiHarness::wait(harness.session->mail_request()), "CLIENT_ERROR", message);
        ApiHarness::expect_failure(ApiHarness::wait(harness.session->sect_detail()), "CLIENT_ERROR", message);
        ApiHarness::expect_failure(ApiHarness::wait(harness.session->sect_list("", 0)), "CLIENT_ERROR", message);
        ApiHarness::expect_failure(ApiHarness::wait(harness.session->sect_action({})), "CLIENT_ERROR", message);
        ApiHarness::expect_failure(ApiHarness::wait(harness.session->public_profile("x")), "CLIENT_ERROR", message);
        // The one recorded request is the sign-in. The six calls above were refused in the client
        // and sent nothing.
        QCOMPARE(harness.server.requests().size(), 1);
    }

    // Each row pairs a call with the method, the path after the character id and the encoded query
    // it must produce. The arguments themselves are in character_call_paths.
    void character_call_paths_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("query");
        QTest::newRow("leaderboard") << "leaderboard"
                                     << "GET"
                                     << "/leaderboards"
                                     << "category=%E6%88%98%E5%8A%9B&page=2";
        QTest::newRow("mail list") << "mail list"
                                   << "GET"
                                   << "/mail"
                                   << "page=1&filter=3";
        // The mail id "m/1?x" must stay one path segment, so its slash and question mark are
        // encoded. Page and filter are sent as 0 here because the call leaves them out.
        QTest::newRow("one mail") << "one mail"
                                  << "GET"
                                  << "/mail/m%2F1%3Fx"
                                  << "page=0&filter=0";
        QTest::newRow("sect") << "sect"
                              << "GET"
                              << "/sect"
                              << "";
        // The page is given as -4 and sent as 0, so negative pages are raised to the first one.
        // The blank in "青 云" becomes %20 and not a plus sign.
        QTest::newRow("sect list") << "sect list"
                                   << "GET"
                                   << "/sects"
                                   << "query=%E9%9D%92%20%E4%BA%91&page=0";
        QTest::newRow("sect action") << "sect action"
                                     << "POST"
                                     << "/sect"
                                     << "";
        QTest::newRow("profile") << "profile"
                                 << "GET"
                                 << "/profile/%E6%9D%8E%2F4"
                                 << "";
    }

    void character_call_paths()
    {
        QFETCH(QString, call);
        QFETCH(QString, method);
        QFETCH(QString, suffix);
        QFETCH(QString, query);
        ApiHarness harness;
        // The character id needs encoding as well: "c/1?x" must appear as "c%2F1%3Fx", or it would
        // split the path and start a query.
        harness.enter_character("s1", {{"id", "c/1?x"}});
        QVERIFY(harness.session->has_character());
        QString seen_path;
        // Registered after the character is entered, because the pattern also matches the snapshot
        // request, which would then receive this stub reply.
        harness.server.route(method, "/api/v1/characters/*", [&seen_path](const QHttpServerRequest& request) {
            // The path is read fully encoded. In decoded form an escaped slash would look like a
            // separator, and missing encoding would go unnoticed.
            seen_path = request.url().path(QUrl::FullyEncoded);
            return FixtureApi::data_reply(QJsonObject{{"served", true}});
        });
        GameClientSession& session = *harness.session;
        QJsonObject result;
        if (call == "leaderboard") result = ApiHarness::wait(session.leaderboard_request(QString::fromUtf8("战力"), 2));
        if (call == "mail list") result = ApiHarness::wait(session.mail_request({}, 1, 3));
        if (call == "one mail") result = ApiHarness::wait(session.mail_request("m/1?x"));
        if (call == "sect") result = ApiHarness::wait(session.sect_detail());
        if (call == "sect list") result = ApiHarness::wait(session.sect_list(QString::fromUtf8("青 云"), -4));
        if (call == "sect action") result = ApiHarness::wait(session.sect_action({{"kind", "donate"}}));
        if (call == "profile") result = ApiHarness::wait(session.public_profile(QString::fromUtf8("李/4")));
        QVERIFY(ApiResult::ok(result));
        QCOMPARE(seen_path, "/api/v1/characters/c%2F1%3Fx" + suffix);
        QCOMPARE(harness.last_request().query, query);
        if (method == "POST") {
            QCOMPARE(harness.last_request().body, QByteArray("{\"kind\":\"donate\"}"));
        }
    }

    // Mail and sect replies belong to the character that asked for them. Once it is cleared they
    // come back as stale, even though the server answered with success.
    void reply_for_a_previous_character_is_dropped()
    {
        ApiHarness harness;
        harness.enter_character("s1");
        harness.server.route("GET", "/api/v1/characters/*", [](const QHttpServerRequest&) {
            return FixtureApi::data_reply(QJsonObject{{"mail", QJsonArray()}});
        });
        auto mail = harness.session->mail_request();
        auto sect = harness.session->sect_detail();
        auto leaderboard = harness.session->leaderboard_request("power", 0);
        // Nothing has run the event loop since the three calls started, so their replies are all
        // still outstanding when the character goes.
        harness.session->clear_character();
        const QString switched = QString::fromUtf8("角色已切换");
        ApiHarness::expect_failure(ApiHarness::wait(std::move(mail)), "STALE_SESSION", switched);
        ApiHarness::expect_failure(ApiHarness::wait(std::move(sect)), "STALE_SESSION", switched);
        // The leaderboard follows the login alone.
        QVERIFY(ApiResult::ok(ApiHarness::wait(std::move(leaderboard))));
    }

    // Ending the session changes the login and the character together. The login is tested first,
    // so the caller gets the session message and not the one about a switched character.
    void login_change_beats_the_character_test()
    {
        ApiHarness harness;
        harness.enter_character("s1");
        auto mail = harness.session->mail_request();
        harness.session->end_session();
        ApiHarness::expect_failure(ApiHarness::wait(std::move(mail)), "STALE_SESSION",
                                   QString::fromUtf8("当前会话已变更，请重新操作"));
    }

    // These calls need no character. The server id comes from the current selection, and both it
    // and the name are encoded, so "s 1" is sent as "s%201".
    void administrator_calls_send_the_selected_server()
    {
        ApiHarness harness;
        harness.sign_in();
        harness.session->select_server("s 1");
        ApiHarness::wait(harness.session->admin_target(QString::fromUtf8("李四")));
        QCOMPARE(harness.last_request().path, QString("/api/v1/admin/target"));
        QCOMPARE(harness.last_request().query, QString("server_id=s%201&name=%E6%9D%8E%E5%9B%9B"));
        ApiHarness::wait(harness.session->admin_catalog());
        QCOMPARE(harness.last_request().path, QString("/api/v1/admin/catalog"));
    }

    // Repeated reads share one model for as long as the snapshot stays the same. A reload brings a
    // new model even for the same character, and with no character there is none.
    void player_model_is_cached_per_snapshot()
    {
        ApiHarness harness;
        harness.sign_in();
        QVERIFY(!harness.session->get_main_state());
        const QString account_id = harness.session->account_id();
        harness.api.add_character(account_id, "s1", {{"name", QString::fromUtf8("林风")}});
        harness.session->select_server("s1");
        ApiHarness::wait(harness.session->load_selected_character());
        const std::shared_ptr<GamePlayerState> first = harness.session->get_main_state();
        QVERIFY(first);
        QCOMPARE(first->character_name, QString::fromUtf8("林风"));
        QCOMPARE(harness.session->get_main_state(), first);
        ApiHarness::wait(harness.session->load_selected_character());
        const std::shared_ptr<GamePlayerState> second = harness.session->get_main_state();
        // The first model is still held here, so its address cannot have been reused and comparing
        // pointers is enough to show a new object.
        QVERIFY(second && second != first);
        harness.session->clear_character();
        QVERIFY(!harness.session->get_main_state());
    }

    void drafts_and_clearing()
    {
        ApiHarness harness;
        harness.enter_character("s1");
        harness.session->remember_character_draft("jade", "draft");
        QCOMPARE(harness.session->character_draft_name, QString("draft"));
        const QString before = harness.session->character_context();
        harness.session->clear_character();
        QVERIFY(harness.session->character_draft_name.isEmpty());
        QVERIFY(harness.session->character_draft_appearance.isEmpty());
        QVERIFY(!harness.session->has_character());
        // The context must change on clearing, although the account and server stay, because a
        // reply can then be matched to the state it was asked in.
        QVERIFY(harness.session->character_context() != before);
    }
};

// The session needs an event loop for its network calls but no windows, so a core application is
// enough.
QTEST_GUILESS_MAIN(GameClientSessionCharactersTest)
#include "game_client_session_characters_test.moc"
