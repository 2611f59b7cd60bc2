/*
 * Checks how the session asks for a character's game data and merges partial replies into the
 * sections it has cached. Each request carries the hashes of the cached sections, the fixture
 * server answers with what differs, and the result holds the whole merged snapshot. The tests
 * change the fixture's game between requests and then compare the snapshot, the headers that were
 * sent and the session's cache. Requests are coroutines that need both the frame clock and the
 * event loop to advance, so they run through the helpers below.
 */
#include "client/game_client_session.h"
#include "core/frame_clock.h"
#include "core/json_helpers.h"
#include "features/cultivation/realm_plan.h"
#include "features/equipment/workshop_rules.h"
#include "support/api_harness.h"
#include "support/game_server_fixture.h"
#include "support/player_fixture.h"

#include <QJsonArray>
#include <QtTest>

namespace {

// The task is taken by value so that it lives in this coroutine's frame. Both pointers are written
// after the suspension, so what they point to must stay alive until the flag turns true.
QCoro::Task<> run(QCoro::Task<GameRequestResult> task, GameRequestResult* out, bool* done)
{
    *out = co_await std::move(task);
    *done = true;
}

// Drives frames and the event loop until the request is answered.
GameRequestResult wait(QCoro::Task<GameRequestResult>&& task)
{
    GameRequestResult result;
    bool done = false;
    auto runner = run(std::move(task), &result, &done);
    // Gives up after 1000 rounds, which is 16 seconds of frame time and at least about 5 seconds
    // of real waiting. An unanswered request then yields a default result, so callers check its
    // content.
    for (int i = 0; i < 1000 && !done; ++i) {
        FrameClock::instance().step(0.016);
        QTest::qWait(5);
    }
    return result;
}

}  // namespace

class GameRequestTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ApiHarness> _api;
    std::unique_ptr<GameServerFixture> _game;
    QString _path;

    // Sections header of the latest request to the game path, as the server recorded it.
    QByteArray sent_sections() const { return _api->last_request(_path).headers.value("x-game-sections"); }

private Q_SLOTS:
    void init()
    {
        // The order matters: the character comes from the harness, and both the path and the game
        // fixture need its id. The fixture also works on the harness's server.
        _api = std::make_unique<ApiHarness>();
        const QJsonObject character = _api->enter_character();
        QVERIFY(!character.isEmpty());
        _path = "/api/v1/characters/" + json::text(character, "id") + "/game";
        _game = std::make_unique<GameServerFixture>(_api->server, json::text(character, "id"));
        _game->set_game(PlayerFixture::game());
    }

    void cleanup()
    {
        // The game fixture was built on the harness's server, so it goes first.
        _game.reset();
        _api.reset();
    }

    void first_refresh_sends_empty_sections_and_gets_every_section()
    {
        const GameRequestResult result = wait(_api->session->game_request());
        QVERIFY2(result.ok(), qPrintable(json::compact(result.api)));
        QCOMPARE(result.snapshot.size(), PlayerFixture::game().size());
        QCOMPARE(*result.section_hashes, GameServerFixture::hashes_of(PlayerFixture::game()));
        const RecordedRequest sent = _api->last_request(_path);
        QCOMPARE(sent.method, QString("GET"));
        QCOMPARE(sent.query, QString("page=0&category=0&order=0&query="));
        QCOMPARE(sent.headers.value("x-game-sync"), QByteArray("1"));
        QCOMPARE(sent.headers.value("x-game-items"), QByteArray("1"));
        QCOMPARE(sent.headers.value("x-game-sections"), QByteArray("{}"));
    }

    void an_intent_gets_only_what_changed_with_an_item_delta()
    {
        const GameRequestResult first = wait(_api->session->game_request());
        QVERIFY(first.ok());

        QJsonObject game = PlayerFixture::game();
        game["coins"] = 14000;
        game["revision"] = 8;
        QJsonArray items = game.value("items").toArray();
        // After the first item is removed, index 0 is the former second item. The new list
        // therefore holds one removal and one changed count, and both must survive the item delta.
        items.removeFirst();
        QJsonObject changed = items.at(0).toObject();
        changed["count"] = 2;
        items.replace(0, changed);
        game["items"] = items;
        _game->set_game(game);

        const GameRequestResult second = wait(_api->session->game_request({{"kind", "sell"}, {"request_id", "r1"}}));
        QVERIFY2(second.ok(), qPrintable(json::compact(second.api)));
        QCOMPARE(_api->last_request(_path).method, QString("POST"));
        QCOMPARE(_api->last_request(_path).json().value("kind").toString(), QString("sell"));
        // The second request has to announce exactly the hashes that the first reply left behind;
        // they tell the server what it may leave out.
        QCOMPARE(sent_sections(), json::compact(*first.section_hashes));
        QCOMPARE(second.snapshot.value("coins").toInt(), 14000);
        QCOMPARE(second.snapshot.array("items"), items);
        QVERIFY(second.snapshot.section("cultivation") == first.snapshot.section("cultivation"));
        QVERIFY(second.snapshot.section("coins") != first.snapshot.section("coins"));
    }

    void the_player_model_takes_the_merged_snapshot()
    {
        const std::shared_ptr<GamePlayerState> state = _api->session->get_main_state();
        QVERIFY(state);
        // Asking twice must give the same object, or a snapshot applied to one would be missing
        // from the other.
        QVERIFY(state == _api->session->get_main_state());
        const GameRequestResult result = wait(_api->session->game_request());
        QVERIFY(state->apply_game_snapshot(result.snapshot, *result.section_hashes));
        QCOMPARE(state->inventory.value("items").toArray().size(), 25);
    }

    void whole_replies_pass_through_and_keep_the_cache()
    {
        const GameRequestResult first = wait(_api->session->game_request());
        _game->set_whole_replies(true);
        const GameRequestResult whole = wait(_api->session->game_request());
        QVERIFY(whole.ok());
        // A whole reply brings no section hashes. The cache therefore has to keep those of the
        // first reply, as the last comparison shows.
        QVERIFY(!whole.section_hashes);
        QCOMPARE(whole.snapshot.value("revision").toInt(), 7);
        QCOMPARE(_api->session->game_sync().hashes(), *first.section_hashes);
    }

    void a_misfit_empties_the_cache_for_the_next_request()
    {
        QVERIFY(wait(_api->session->game_request()).ok());
        QJsonObject hashes = GameServerFixture::hashes_of(PlayerFixture::game());
        // The reply names a hash for a section while its fields are empty, and the cache holds
        // nothing under that hash. The snapshot cannot be completed, so the request must fail
        // instead of returning a partial one.
        hashes["tower"] = "new-section";
        _api->server.route_json(
            "GET", _path,
            {{"ok", true}, {"data", QJsonObject{{"sync_version", 1}, {"fields", QJsonObject{}}, {"hashes", hashes}}}});
        const GameRequestResult misfit = wait(_api->session->game_request());
        QCOMPARE(misfit.api.value("code").toString(), QString("NETWORK_ERROR"));
        QCOMPARE(misfit.api.value("message").toString(), QString("角色数据同步不完整，请重试"));
        // The outcome of this request does not matter, only its header: empty braces show that the
        // cache was dropped and everything is asked for again.
        wait(_api->session->game_request());
        QCOMPARE(sent_sections(), QByteArray("{}"));
    }

    void of_two_overlapping_requests_only_the_later_stores()
    {
        QVERIFY(wait(_api->session->game_request()).ok());
        _api->server.hold_next(_path, 1);
        GameRequestResult earlier;
        bool earlier_done = false;
        auto earlier_runner = run(_api->session->game_request(), &earlier, &earlier_done);
        // The first request must have reached the server before the game changes; otherwise the
        // two could be answered in either order.
        QTRY_COMPARE(_api->server.held_count(), 1);

        QJsonObject game = PlayerFixture::game();
        game["coins"] = 1;
        game["revision"] = 9;
        _game->set_game(game);
        const GameRequestResult later = wait(_api->session->game_request());
        QVERIFY(later.ok());
        QVERIFY(_api->server.release_held());
        // Same driving loop as in the wait helper, but for a request that is already under way.
        for (int i = 0; i < 1000 && !earlier_done; ++i) {
            FrameClock::instance().step(0.016);
            QTest::qWait(5);
        }
        QVERIFY(earlier_done);
        QVERIFY(earlier.ok());
        // The earlier caller still gets its own answer with 15000 coins, but that answer arrives
        // last and must not replace the 1 coin stored by the later request.
        QCOMPARE(earlier.snapshot.value("coins").toInt(), 15000);
        QCOMPARE(_api->session->game_sync().sections().value("coins").toInt(), 1);
        QCOMPARE(_api->session->game_sync().hashes(), *later.section_hashes);
    }

    // QJsonObject keeps its keys sorted, yet cost rows list materials in the order the server
    // wrote them: the enhancement and reforge quotes of a piece, the items of the next realm.
    void cost_records_keep_the_order_the_server_wrote()
    {
        // The body is raw text because building it from QJsonObject would sort the keys. Each list
        // is written in an order that differs from the sorted one: sorting would put earth_marrow
        // before xuan_crystal, dust before heaven_stone, and herb_a, herb_b before zhuji_pill.
        _api->server.route_body("GET", _path, R"({"ok":true,"data":{"revision":3,"coins":10,"spirit":5,
            "capacity":100,"items":[{"id":"w1","kind":"equipment","slot":"weapon",
            "enhancement":{"coins":5,"dust":1,"materials":{"xuan_crystal":2,"earth_marrow":1}},
            "reforge_quote":{"spirit":4,"dust":2,"materials":{"heaven_stone":1,"dust":3}}}],
            "cultivation":{"next":{"id":"zhuji","items":{"zhuji_pill":1,"herb_b":4,"herb_a":2}}}}})");
        const GameRequestResult result = wait(_api->session->game_request());
        QVERIFY2(result.ok(), qPrintable(json::compact(result.api)));
        const QJsonArray items = result.snapshot.array("items");
        const QJsonObject piece = items.at(0).toObject();
        // The argument is the key of a quote inside the piece; the names come back in the order in
        // which the cost rows would show them.
        const auto names = [&](const char* quote) {
            QStringList out;
            const QJsonObject materials = json::object(json::object(piece, quote), "materials");
            for (const workshop_rules::CostEntry& entry : workshop_rules::material_entries(items, materials)) {
                out << entry.name;
            }
            return out;
        };
        QCOMPARE(names("enhancement"), (QStringList{"玄晶", "地髓"}));
        QCOMPARE(names("reforge_quote"), (QStringList{"天元石", "灵砂"}));
        QStringList realm_ids;
        const realm_plan plan(result.snapshot.object("cultivation"), items, {}, 0);
        for (const realm_plan::Cost& cost : plan.costs({})) {
            realm_ids << cost.id;
        }
        QCOMPARE(realm_ids, (QStringList{"zhuji_pill", "herb_b", "herb_a"}));
    }

    void without_a_character_nothing_is_sent()
    {
        _api->session->clear_character();
        QVERIFY(!_api->session->get_main_state());
        const GameRequestResult result = wait(_api->session->game_request());
        QCOMPARE(result.api.value("code").toString(), QString("CLIENT_ERROR"));
        QCOMPARE(result.api.value("message").toString(), QString("请先进入角色"));
        // Entering the character in init sends nothing to the game path, so an empty list proves
        // that the refusal happened in the client.
        QVERIFY(_api->server.requests_to(_path).isEmpty());
    }
};

QTEST_GUILESS_MAIN(GameRequestTest)
#include "game_request_test.moc"
