/*
 * Runs the real action sender against a fixture server over HTTP and a world stream, and checks
 * what it sends, tells the player and writes into the shared player state. Live sets up the whole
 * chain; a test starts it, emits signals on the state as a page would, and steps frames until
 * nothing is in flight. Requests are recorded by the server, tips and reward lines by Live, so a
 * test compares both sides of an exchange. The main subjects are lost and repeated intents,
 * replies over the size limit, replies that cannot be read, and stopping. Time for retries and
 * holds passes through a stepped clock, which a test moves by hand.
 */
#include "client/game_client_session.h"
#include "client/services/gameplay_service.h"
#include "client/services/oversized_parts.h"
#include "client/state/game_player_state.h"
#include "client/world_stream/game_world_stream.h"
#include "core/frame_clock.h"
#include "core/json_helpers.h"
#include "features/settings/automation_settings.h"
#include "support/api_harness.h"
#include "support/fixture_world.h"
#include "support/fixture_world_session.h"
#include "support/game_server_fixture.h"
#include "support/player_fixture.h"
#include "support/stdout_capture.h"
#include "support/stepped_clock.h"

#include <QCheckBox>
#include <QUrlQuery>
#include <QWebSocket>
#include <QtTest>
#include <memory>
#include <optional>

namespace {

// The action's name from the feedback texts followed by the general retry text: what a player sees
// after the first lost reply to a lock.
const QString LOCK_PENDING = QStringLiteral("锁定物品结果尚未确认，正在重试，请勿重复操作");
const QString LOCKED = QStringLiteral("已锁定：不能出售、分解或使用");
const QString TOO_LARGE = QStringLiteral("本次数据超过同步上限，请稍后重试或向管理员反馈");
const QString UNREADABLE = QStringLiteral("服务器响应无效，请稍后重试");
// With a filter set, requests ask for the market; without one they carry market=0 from the start.
// Tests set this after start() when the market is to matter.
const QJsonObject PAGE_ONE{{"page", 1}, {"query", ""}, {"category", 0}, {"order", 0}};

// Sections over the game endpoint's 8 MiB body limit.
QJsonArray huge_listings()
{
    // 9 << 20 is 9437184 characters, above the limit of 8388608 bytes by this one name alone,
    // whatever else the snapshot holds.
    return {QJsonObject{{"id", "l1"}, {"item", QJsonObject{{"name", QString(9 << 20, 'x')}}}}};
}

QJsonObject huge_receipt()
{
    return {{"id", "acq-huge"}, {"items", QJsonArray{QJsonObject{{"name", QString(9 << 20, 'r')}, {"count", 1}}}}};
}

// The action sender of a play screen against the real client object, signed in to the fixture
// API with a character whose game endpoint and world stream the fixture server serves.
struct Live {
    // Declared first and so destroyed last: everything below may still ask for the time while it
    // is taken down. It stays empty when a test wants real time.
    std::optional<SteppedClock> clock;
    ApiHarness api;
    FixtureWorld world{api.server};
    std::unique_ptr<GameServerFixture> game;
    FixtureWorldSession world_session;
    std::unique_ptr<GameWorldStream> stream;
    QObject screen;
    std::shared_ptr<GamePlayerState> state;
    std::unique_ptr<gameplay_service> sender;
    // The game endpoint of this character. The request helpers below look at this path only, so
    // sign-in and stream traffic does not count.
    QString path;
    QStringList tips;
    QStringList rewards;

    // The order matters: the character gives the id, the id gives the path that the fixture
    // serves, and the stream has to be connected before a test begins. The sender is created here
    // but does not run until start(), which lets a test still change the server or the state
    // before the first read.
    explicit Live(const QJsonObject& game_json = PlayerFixture::game(), bool stepped_time = true)
    {
        if (stepped_time) {
            clock.emplace();
        }
        const QString id = json::text(api.enter_character(), "id");
        QVERIFY(!id.isEmpty());
        path = "/api/v1/characters/" + id + "/game";
        game = std::make_unique<GameServerFixture>(api.server, id);
        game->set_game(game_json);
        world_session.base = api.server.base_url();
        world_session.character = id;
        stream = std::make_unique<GameWorldStream>();
        stream->start(&world_session);
        QVERIFY(step_until([this] { return stream->connected(); }));
        state = api.session->get_main_state();
        QVERIFY(state);
        sender = std::make_unique<gameplay_service>(&screen);
        QObject::connect(sender.get(), &gameplay_service::tip_requested, [this](const QString& tip) { tips << tip; });
        QObject::connect(sender.get(), &gameplay_service::reward_requested,
                         [this](const QString& reward) { rewards << reward; });
    }

    // The sender goes first, since start() handed it bare pointers to the session and the stream.
    // The stream follows while the world session it was started with still exists.
    ~Live()
    {
        sender.reset();
        stream.reset();
    }

    // Starts the run and waits for its first read.
    void start()
    {
        sender->start(state, api.session.get(), stream.get());
        QVERIFY(settle());
        QVERIFY(!state->game.is_empty());
    }

    bool step_until(const std::function<bool()>& done)
    {
        // The frame clock is stepped inside the condition, so each check also advances the client
        // by one frame, while qWaitFor runs the event loop in between for the real sockets. The
        // 5000 are real milliseconds, and a condition that never holds ends in false.
        return QTest::qWaitFor(
            [&] {
                FrameClock::instance().step(1.0 / 60);
                return done();
            },
            5000);
    }

    // Until nothing is in flight.
    bool settle()
    {
        // Both flags are needed: an intent can be finished while a read is still under way. A lost
        // intent that waits for its retry is not in flight, so this returns between two attempts.
        return step_until([this] { return !sender->busy() && !sender->refreshing(); });
    }

    // A read of the game snapshot, as a page asks for one, to its end.
    bool read()
    {
        Q_EMIT state->refresh_requested();
        return settle();
    }

    // Moves the stepped clock and then lets one frame see the new time. It needs a Live built with
    // stepped time, as there is no clock to move otherwise.
    void advance_ms(double ms)
    {
        clock->advance_ms(ms);
        FrameClock::instance().step(ms / 1000.0);
    }

    QStringList requests() const
    {
        QStringList methods;
        for (const RecordedRequest& request : api.server.requests_to(path)) {
            methods << request.method;
        }
        return methods;
    }

    // Counts POST requests, so repeats of one intent count separately. For the number of different
    // intents compare the request ids instead.
    int intents() const { return int(requests().count("POST")); }

    // What each request to the game endpoint asked to go without ("market=0&receipts=0", "" for
    // nothing), oldest first; of one method only when given.
    QStringList left_out(const QString& method = {}) const
    {
        QStringList asked;
        for (const RecordedRequest& request : api.server.requests_to(path)) {
            if (!method.isEmpty() && request.method != method) {
                continue;
            }
            const QUrlQuery query(request.query);
            QStringList parts;
            // The parts are looked up in a fixed order, so the expected strings do not depend on
            // how the client orders its query. A request that leaves out nothing adds an empty
            // string, which keeps one entry per request.
            for (const char* part : {"market", "receipts"}) {
                if (query.hasQueryItem(part)) {
                    parts << QString(part) + "=" + query.queryItemValue(part);
                }
            }
            asked << parts.join('&');
        }
        return asked;
    }
};

QJsonObject game_with(const QJsonObject& extra)
{
    QJsonObject game = PlayerFixture::game();
    // Replaces whole top-level sections of the standard snapshot; nothing inside a section is
    // merged. Tests raise "revision" along with their change, so that the snapshot counts as a
    // newer one.
    for (auto it = extra.begin(); it != extra.end(); ++it) {
        game.insert(it.key(), it.value());
    }
    return game;
}

}  // namespace

class GameplayServiceLiveTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void a_locked_feature_sends_nothing()
    {
        const QJsonArray unlocks{QJsonObject{
            {"id", "market"}, {"name", "坊市"}, {"realm", "筑基"}, {"desc", "买卖物品"}, {"unlocked", false}}};
        Live live(game_with({{"unlocks", unlocks}}));
        live.start();
        // Listing an item belongs to the market, which the snapshot marks as locked. The sender
        // has to turn it down by itself, with the realm and the description from the unlock entry
        // in the tip.
        Q_EMIT live.state->game_requested({{"kind", "list"}, {"id", "eq-weapon-1"}, {"price", 10}});
        QVERIFY(live.settle());
        QCOMPARE(live.tips, QStringList{"筑基开放坊市 · 买卖物品"});
        QCOMPARE(live.intents(), 0);
        QVERIFY(live.sender->pending().isEmpty());
    }

    void a_second_tap_while_in_flight_sends_nothing()
    {
        Live live;
        live.start();
        Q_EMIT live.state->game_requested({{"kind", "item_lock"}, {"id", "eq-weapon-1"}});
        // Emitted in the same turn as the first, with no event loop between them, so the first
        // cannot have been answered yet. The busy tip therefore comes before the success tip in
        // the list below.
        Q_EMIT live.state->game_requested({{"kind", "salvage"}, {"ids", QJsonArray{"eq-weapon-1"}}});
        QVERIFY(live.settle());
        QCOMPARE(live.tips, (QStringList{gameplay_service::BUSY_TIP, LOCKED}));
        QCOMPARE(live.intents(), 1);
        QCOMPARE(json::text(live.api.last_request(live.path).json(), "kind"), "item_lock");
    }

    void an_unconfirmed_action_goes_again_with_its_request_id()
    {
        Live live;
        live.start();
        QSignalSpy completed(live.state.get(), &GamePlayerState::game_completed);
        live.game->fail_next_intents(1);
        Q_EMIT live.state->game_requested({{"kind", "item_lock"}, {"id", "eq-weapon-1"}});
        QVERIFY(live.settle());
        QCOMPARE(live.tips, QStringList{LOCK_PENDING});
        // The salvage only serves as a push: the sender confirms the lock it still holds and drops
        // the new action, which the player has to ask for again. The last request is therefore an
        // item_lock, not a salvage.
        Q_EMIT live.state->game_requested({{"kind", "salvage"}, {"ids", QJsonArray{"eq-weapon-1"}}});
        QVERIFY(live.settle());
        const QStringList ids = live.game->request_ids();
        // The same id in both requests is what lets a server see a repeat and not apply the lock
        // twice.
        QCOMPARE(ids.size(), 2);
        QCOMPARE(ids.at(1), ids.at(0));
        QVERIFY(QRegularExpression("^[0-9a-f]{32}$").match(ids.at(0)).hasMatch());
        QCOMPARE(json::text(live.api.last_request(live.path).json(), "kind"), "item_lock");
        QCOMPARE(live.tips, (QStringList{LOCK_PENDING, gameplay_service::CONFIRMING_TIP, LOCKED}));
        QCOMPARE(completed.count(), 1);
    }

    void three_re_sends_then_the_final_failure_toast()
    {
        Live live;
        live.start();
        // Five failures are prepared although four sends are expected. If the sender went on, a
        // fifth send would fail too and show in the count, instead of ending quietly in success.
        live.game->fail_next_intents(5);
        Q_EMIT live.state->game_requested({{"kind", "item_lock"}, {"id", "eq-weapon-1"}});
        for (int sent = 1; sent <= 4; ++sent) {
            // Waits for the send and for the end of its failure before moving time; the delay to
            // the next attempt can only be passed once that attempt has been scheduled.
            QVERIFY(live.step_until([&] { return live.intents() == sent && !live.sender->busy(); }));
            live.advance_ms(gameplay_service::RETRY_DELAY_MS);
        }
        // One more full delay after the last attempt shows that no further send is waiting.
        live.advance_ms(gameplay_service::RETRY_DELAY_MS);
        QVERIFY(live.settle());
        QCOMPARE(live.intents(), 4);
        const QStringList ids = live.game->request_ids();
        QCOMPARE(ids.count(ids.first()), 4);
        QCOMPARE(live.tips,
                 (QStringList{LOCK_PENDING, gameplay_service::CONFIRMING_TIP, gameplay_service::CONFIRMING_TIP,
                              gameplay_service::CONFIRMING_TIP, gameplay_service::UNRECOVERED_TIP}));
        // Giving up on automatic retries does not discard the intent. It stays pending under its
        // id, and a later action sends it first.
        QVERIFY(!live.sender->pending().isEmpty());
    }

    // A market over the reply cap is left out and the rest keeps syncing, the market knowing
    // why it is empty; a snapshot over the cap without it is told once, not frozen in silence;
    // both pass when the server's replies fit again.
    void an_oversized_reply_leaves_the_market_out_then_tells_the_failure()
    {
        const QString too_large = QStringLiteral("本次数据超过同步上限，请稍后重试或向管理员反馈");
        const QJsonArray huge{QJsonObject{{"id", "l1"}, {"item", QJsonObject{{"name", QString(9 << 20, 'x')}}}}};
        // The listings are too large from the beginning, yet the first read succeeds: no filter is
        // set, so the market is not asked for and there is no failure to report.
        Live live(game_with({{"revision", 8}, {"listings", huge}}));
        live.start();
        QVERIFY(live.state->market_failure.isEmpty());
        live.api.server.clear_requests();
        live.game->set_game(game_with({{"revision", 9}, {"listings", huge}, {"coins", 4321}}));
        // From here on the market is asked for. A single refresh now takes two requests: the full
        // one, refused for its size, and a second with market=0 that brings the coins.
        live.state->market_filter = {{"page", 1}, {"query", ""}, {"category", 0}, {"order", 0}};
        QVERIFY(live.read());
        QCOMPARE(live.requests(), (QStringList{"GET", "GET"}));
        const QList<RecordedRequest> sent = live.api.server.requests_to(live.path);
        QVERIFY(!sent.first().query.contains("market=0"));
        QVERIFY(sent.last().query.endsWith("&market=0"));
        QCOMPARE(json::integer(live.state->currencies, "coin"), 4321);
        QCOMPARE(live.state->market_failure, too_large);
        QVERIFY(live.state->sync_failure.isEmpty());
        QVERIFY(live.tips.isEmpty());
        // Known too large for this page: the next read and intents do not ask for it.
        QVERIFY(live.read());
        QCOMPARE(live.requests().size(), 3);
        QVERIFY(live.api.server.requests_to(live.path).last().query.endsWith("&market=0"));

        // The mail is now the large part, and it is not one that the client can ask to go without.
        // The whole sync fails, and the second read has to fail without a second toast.
        live.game->set_game(game_with({{"revision", 10}, {"mail", QJsonArray{QString(9 << 20, 'm')}}}));
        for (int read = 0; read < 2; ++read) {
            QVERIFY(live.read());
        }
        QCOMPARE(live.tips, QStringList{too_large});
        QCOMPARE(live.state->sync_failure, too_large);

        live.game->set_game(game_with({{"revision", 11}, {"coins", 55}}));
        // Another page is another question to the market, so what was learned about page 1 no
        // longer applies and the market is asked for again at once, with no hold to wait out.
        live.state->market_filter.insert("page", 2);
        QVERIFY(live.read());
        QVERIFY(!live.api.server.requests_to(live.path).last().query.contains("market=0"));
        QCOMPARE(json::integer(live.state->currencies, "coin"), 55);
        QVERIFY(live.state->sync_failure.isEmpty());
        QVERIFY(live.state->market_failure.isEmpty());
        QCOMPARE(live.tips, QStringList{too_large});
    }

    // A reply over the body limit to an intent the server took: the same request_id goes again
    // at once with less, so the server's answer to it arrives and is shown as it is.
    void an_intent_whose_reply_is_too_large_goes_again_with_less_data()
    {
        QTest::addColumn<bool>("filtered");        // a market filter: the market is asked for
        QTest::addColumn<QJsonObject>("applied");  // the server's snapshot once it took the intent
        QTest::addColumn<QStringList>("asked");    // what each POST went without
        QTest::addColumn<QStringList>("tips");
        QTest::addColumn<QString>("market_failure");
        QTest::addColumn<bool>("held");
        // Each snapshot breaks the limit in a different place. The rows differ in whether that
        // part can be left out: the receipt and the market can, the mail cannot.
        const QJsonObject receipt{{"acquisition", huge_receipt()}};
        const QJsonObject market{{"listings", huge_listings()}};
        const QJsonObject both{{"acquisition", huge_receipt()}, {"listings", huge_listings()}};
        const QJsonObject other{{"mail", QJsonArray{QString(9 << 20, 'm')}}};
        // No filter is set, so the first POST already goes without the market and the receipt is
        // the next thing to drop. The lock itself worked, hence its success tip after the notice
        // about the receipt.
        QTest::newRow("its receipt") << false << receipt << QStringList{"market=0", "market=0&receipts=0"}
                                     << QStringList{gameplay_service::RECEIPTS_LEFT_OUT_TIP, LOCKED} << QString()
                                     << false;
        QTest::newRow("the market") << true << market << QStringList{"", "market=0"} << QStringList{LOCKED} << TOO_LARGE
                                    << false;
        // Takes three sends: the market is dropped first, and the receipt only when the reply is
        // still too large.
        QTest::newRow("both") << true << both << QStringList{"", "market=0", "market=0&receipts=0"}
                              << QStringList{gameplay_service::RECEIPTS_LEFT_OUT_TIP, LOCKED} << TOO_LARGE << false;
        // With both parts dropped the mail still exceeds the limit. The outcome stays unknown to
        // the client, so the intent is held as pending and the retry text is shown, not a success.
        QTest::newRow("neither") << false << other << QStringList{"market=0", "market=0&receipts=0"}
                                 << QStringList{LOCK_PENDING} << QString() << true;
    }

    void an_intent_whose_reply_is_too_large_goes_again_with_less()
    {
        QFETCH(bool, filtered);
        QFETCH(QJsonObject, applied);
        QFETCH(QStringList, asked);
        QFETCH(QStringList, tips);
        QFETCH(QString, market_failure);
        QFETCH(bool, held);
        Live live;
        live.start();
        live.api.server.clear_requests();
        if (filtered) {
            live.state->market_filter = PAGE_ONE;
        }
        QJsonObject game = game_with(applied);
        game.insert("revision", 8);
        game.insert("coins", 4321);
        // The large snapshot is installed when the intent arrives, so the reply to that very POST
        // is the first one over the limit; the read in start() was still a small one.
        QObject::connect(live.game.get(), &GameServerFixture::intent_received, [&] { live.game->set_game(game); });
        QSignalSpy completed(live.state.get(), &GamePlayerState::game_completed);
        QSignalSpy failed(live.state.get(), &GamePlayerState::game_failed);
        const qint64 coins_before = json::integer(live.state->currencies, "coin");
        Q_EMIT live.state->game_requested({{"kind", "item_lock"}, {"id", "eq-weapon-1"}});
        QVERIFY(live.settle());
        // No method is given, so this also shows that there was no GET in between: the client got
        // its answer from the repeated POST alone.
        QCOMPARE(live.left_out(), asked);
        const QStringList ids = live.game->request_ids();
        QCOMPARE(ids.count(ids.first()), asked.size());
        QCOMPARE(live.tips, tips);
        QCOMPARE(live.state->market_failure, market_failure);
        QCOMPARE(!live.sender->pending().isEmpty(), held);
        QCOMPARE(completed.count(), held ? 0 : 1);
        // A held intent must leave the state as it was. Coins of 4321 would mean that part of an
        // unread reply had been applied.
        QCOMPARE(json::integer(live.state->currencies, "coin"), held ? coins_before : 4321);
        if (held) {
            QCOMPARE(failed.count(), 1);
            QCOMPARE(failed.first().at(2), QVariant(false));  // still the sender's to confirm
        }
    }

    // A receipt too large for a read: the reads go without it, the player is told once, and
    // after a while a read asks for it again and has it once it fits.
    void a_read_goes_without_a_receipt_too_large_for_a_while()
    {
        Live live;
        live.start();
        live.api.server.clear_requests();
        live.game->set_game(game_with({{"revision", 8}, {"coins", 777}, {"acquisition", huge_receipt()}}));
        QVERIFY(live.read());
        // The first GET has no market because no filter is set, but it asks for receipts and is
        // too large. The second, without them, brings the coins within the same read.
        QCOMPARE(live.left_out(), (QStringList{"market=0", "market=0&receipts=0"}));
        QCOMPARE(json::integer(live.state->currencies, "coin"), 777);
        QCOMPARE(live.tips, QStringList{gameplay_service::RECEIPTS_LEFT_OUT_TIP});
        QVERIFY(live.state->sync_failure.isEmpty());

        live.api.server.clear_requests();
        // One millisecond short of the hold. With the single millisecond added further down, this
        // checks the boundary from both sides.
        live.advance_ms(oversized_parts::HOLD_MS - 1);
        QVERIFY(live.read());
        // Without this check the next comparison would pass on an empty list, as zero equals zero.
        QVERIFY(!live.left_out().isEmpty());
        QCOMPARE(live.left_out().count("market=0&receipts=0"), live.left_out().size());
        // Asked again after the hold: still too large, and not told again.
        live.api.server.clear_requests();
        live.advance_ms(1);
        QVERIFY(live.read());
        QCOMPARE(live.left_out(), (QStringList{"market=0", "market=0&receipts=0"}));
        QCOMPARE(live.tips, QStringList{gameplay_service::RECEIPTS_LEFT_OUT_TIP});

        const QJsonObject small{{"id", "acq-2"}, {"items", QJsonArray{QJsonObject{{"name", "灵石"}, {"count", 2}}}}};
        live.game->set_game(game_with({{"revision", 9}, {"acquisition", small}}));
        live.api.server.clear_requests();
        // The refusal just above began a new hold, so a full one has to pass again before receipts
        // are asked for, although the receipt would fit already.
        live.advance_ms(oversized_parts::HOLD_MS);
        QVERIFY(live.read());
        QCOMPARE(live.left_out().last(), QString("market=0"));
        QCOMPARE(live.state->game.object("acquisition"), small);
        QCOMPARE(live.tips, QStringList{gameplay_service::RECEIPTS_LEFT_OUT_TIP});
    }

    // The market of one filter too large for a read is held out for a while, not for as long
    // as the filter stands: once a read with it fits again, it is back.
    void the_market_comes_back_for_its_filter_once_a_read_fits()
    {
        Live live;
        live.start();
        live.state->market_filter = PAGE_ONE;
        live.game->set_game(game_with({{"revision", 8}, {"listings", huge_listings()}}));
        QVERIFY(live.read());
        QCOMPARE(live.state->market_failure, TOO_LARGE);
        const QJsonArray fitting{QJsonObject{{"id", "l2"},
                                             {"item", QJsonObject{{"name", "灵草"}}},
                                             {"count", 1},
                                             {"price", 10},
                                             {"in_market_page", true}}};
        live.game->set_game(game_with({{"revision", 9}, {"listings", fitting}}));
        live.api.server.clear_requests();
        // The market would fit by now, but the client cannot know that: within the hold it does
        // not ask. The failure text stays, so an empty list is not taken for an empty market.
        QVERIFY(live.read());
        QCOMPARE(live.left_out(), QStringList{"market=0"});
        QCOMPARE(live.state->market_failure, TOO_LARGE);
        QVERIFY(live.state->game.array("listings").isEmpty());

        live.api.server.clear_requests();
        live.advance_ms(oversized_parts::HOLD_MS);
        QVERIFY(live.read());
        // An empty string means that nothing was left out. That this read succeeds lifts the hold,
        // and the read after it asks for the market in its first and only request.
        QCOMPARE(live.left_out().last(), QString());
        QVERIFY(live.state->market_failure.isEmpty());
        QCOMPARE(live.state->game.array("listings").size(), 1);
        live.api.server.clear_requests();
        QVERIFY(live.read());
        QCOMPARE(live.left_out(), QStringList{QString()});
        QVERIFY(live.tips.isEmpty());
    }

    // A reply the client cannot read stops the sync as surely as one too large: the player is
    // told once and the model says why its snapshot is old, until a read succeeds again.
    void a_reply_the_parser_refuses_is_told_data()
    {
        QTest::addColumn<QByteArray>("body");
        // The beginning of an otherwise proper reply, cut off just before a value. The rows add a
        // word that JSON does not allow as a number, then three braces that close the fields, the
        // data and the reply.
        const QByteArray sections = R"("sync_version":1,"hashes":{"coins":"c"},"fields":{"coins":)";
        QTest::newRow("NaN") << QByteArray(R"({"ok":true,"data":{)" + sections + "NaN}}}");
        QTest::newRow("Infinity") << QByteArray(R"({"ok":true,"data":{)" + sections + "Infinity}}}");
        QTest::newRow("minus Infinity") << QByteArray(R"({"ok":true,"data":{)" + sections + "-Infinity}}}");
        // 2000 opening brackets and as many closing ones are well-formed JSON, so this reply is
        // refused for its depth alone.
        const int depth = 2000;
        QTest::newRow("nested too deep") << QByteArray(R"({"ok":true,"data":{"revision":)" + QByteArray(depth, '[') +
                                                       QByteArray(depth, ']') + "}}");
    }

    void a_reply_the_parser_refuses_is_told()
    {
        QFETCH(QByteArray, body);
        Live live;
        live.start();
        // Both reads of the loop get the broken body. The single tip shows that the repeat is
        // silent, while sync_failure stays set until the good read clears it.
        live.game->answer_next_raw(2, body);
        for (int read = 0; read < 2; ++read) {
            QVERIFY(live.read());
        }
        QCOMPARE(live.tips, QStringList{UNREADABLE});
        QCOMPARE(live.state->sync_failure, UNREADABLE);
        live.game->set_game(game_with({{"revision", 8}, {"coins", 99}}));
        QVERIFY(live.read());
        QVERIFY(live.state->sync_failure.isEmpty());
        QCOMPARE(json::integer(live.state->currencies, "coin"), 99);
        QCOMPARE(live.tips, QStringList{UNREADABLE});
    }

    void a_read_overtaken_by_an_intent_is_read_again()
    {
        Live live;
        live.start();
        live.api.server.clear_requests();
        // Has to be set before the refresh, so that it catches the GET and not the POST that
        // follows.
        live.api.server.hold_next(live.path);
        QObject::connect(live.game.get(), &GameServerFixture::intent_received, [&] {
            live.game->set_game(game_with({{"revision", 8}, {"coins", 14000}}));
        });
        Q_EMIT live.state->refresh_requested();
        QVERIFY(live.step_until([&] { return live.api.server.held_count() == 1; }));
        Q_EMIT live.state->game_requested({{"kind", "item_lock"}, {"id", "eq-weapon-1"}});
        // Waits for the intent only. settle() would run into its time limit here, because the read
        // is still held and the sender counts as refreshing.
        QVERIFY(live.step_until([&] { return !live.sender->busy(); }));
        QCOMPARE(live.state->game.value("revision").toInt(), 8);
        QVERIFY(live.api.server.release_held());
        // The released reply belongs to a request older than the intent. The third request shows
        // that the sender does not rely on it but reads again, and the coins of revision 8
        // survive.
        QVERIFY(live.step_until([&] { return live.requests().size() == 3 && !live.sender->refreshing(); }));
        QCOMPARE(live.requests(), (QStringList{"GET", "POST", "GET"}));
        QCOMPARE(json::integer(live.state->currencies, "coin"), 14000);
    }

    void a_receipt_from_the_world_and_the_reply_shows_once()
    {
        const QJsonObject receipt{{"id", "acq-9"}, {"items", QJsonArray{QJsonObject{{"name", "灵石"}, {"count", 2}}}}};
        Live live;
        live.start();
        // The receipt comes through the world stream first. Waiting for its reward line fixes the
        // order; otherwise the reply could win and the test would cover the opposite case.
        FixtureServer::send_frame(live.api.server.websockets().first(),
                                  {{"type", "social"}, {"social", QJsonObject{{"acquisition", receipt}}}});
        QVERIFY(live.step_until([&] { return live.rewards.size() == 1; }));
        live.game->set_game(game_with({{"revision", 8}, {"acquisition", receipt}}));
        Q_EMIT live.state->game_requested({{"kind", "signin"}});
        QVERIFY(live.settle());
        // The second copy does reach the state. Only its display is suppressed, by the id acq-9
        // that both copies share, in the toast as well as in the system messages.
        QCOMPARE(live.state->game.object("acquisition"), receipt);
        QCOMPARE(live.rewards, QStringList{"获得 灵石 ×2"});
        QCOMPARE(live.state->get_system_messages(), QStringList{"奖励结算：获得 灵石 ×2"});
    }

    void an_equipment_intent_writes_its_timing_line()
    {
        // Real time, since the line reports measured durations and request_merge_ms has to come
        // out above zero.
        Live live(PlayerFixture::game(), false);
        live.start();
        live.game->set_game(game_with({{"revision", 8}}));
        QList<QJsonObject> lines;
        {
            // The capture lasts only for the action, so the lines are fetched before it ends and
            // the qInfo() below goes to the normal output.
            StdoutCapture capture;
            Q_EMIT live.state->game_requested({{"kind", "equip"}, {"id", "eq-weapon-1"}});
            QVERIFY(live.settle());
            lines = capture.lines("VT_ACTION_TIMING");
        }
        QCOMPARE(lines.size(), 1);
        const QJsonObject line = lines.first();
        // QJsonObject returns its keys sorted, so this list is alphabetical and says nothing about
        // the order of writing. It fails when a field is added as well as when one is dropped.
        QCOMPARE(line.keys(), (QStringList{"apply_ms", "fps", "kind", "ok", "request_merge_ms", "retry"}));
        QCOMPARE(json::text(line, "kind"), "equip");
        QCOMPARE(line.value("ok"), QJsonValue(true));
        QVERIFY(json::number(line, "request_merge_ms", -1) > 0);
        QVERIFY(json::number(line, "apply_ms", -1) >= 0);
        QCOMPARE(json::integer(line, "retry", -1), 0);
        qInfo() << "action timing" << json::compact(line).constData();
    }

    void stop_in_the_middle_of_an_intent_sends_nothing_after()
    {
        Live live;
        live.start();
        QSignalSpy changed(live.state.get(), &GamePlayerState::game_changed);
        live.game->fail_next_intents(1);
        Q_EMIT live.state->game_requested({{"kind", "equip"}, {"id", "eq-weapon-1"}});
        // Called before the event loop turns, so the request is on its way but unanswered. The
        // server still receives it; what must not follow is a tip, a retry or a change of the
        // state.
        live.sender->stop();
        QVERIFY(live.step_until([&] { return live.intents() == 1; }));
        const QStringList seen = live.requests();
        // Real time lets the failed reply arrive, and the loop below then passes twelve seconds of
        // stepped time in which a retry would have shown itself.
        QTest::qWait(200);  // the reply comes back over the real connection
        for (int second = 0; second < 12; ++second) {
            live.advance_ms(1000);
        }
        QTest::qWait(100);
        QCOMPARE(live.requests(), seen);
        QVERIFY(live.tips.isEmpty());
        QCOMPARE(changed.count(), 0);
        // A new run holds nothing: its first intent gets an id of its own.
        live.start();
        Q_EMIT live.state->game_requested({{"kind", "item_lock"}, {"id", "eq-weapon-1"}});
        QVERIFY(live.settle());
        // One id from the stopped run and one from the new. Had the old intent survived stop(),
        // its id would have come up again.
        QCOMPARE(live.game->request_ids().size(), 2);
        QVERIFY(live.game->request_ids().at(1) != live.game->request_ids().at(0));
    }

    // The two automation pages of the settings dialog on the sender. A save that the sender
    // sends again after a network failure is still waiting for its echo, which then replaces
    // what the player edited meanwhile; the other page's refused save is no answer to it.
    void an_automation_save_sent_again_ends_with_its_echo()
    {
        Live live;
        live.start();
        QWidget dialog;
        auto* combat = new automation_settings(live.state, false, &dialog);
        // Both pages belong to the dialog, which is declared after Live and so goes first, while
        // the state they were given still exists.
        auto* loot = new automation_settings(live.state, true, &dialog);
        QVERIFY(combat->loaded() && loot->loaded());
        // The server answers with the automation it was sent, and this echo is what ends the wait
        // of a page.
        QObject::connect(live.game.get(), &GameServerFixture::intent_received, [&](const QJsonObject& action) {
            live.game->set_game(game_with({{"revision", 8}, {"automation", action.value("automation")}}));
        });
        live.game->fail_next_intents(1);
        combat->switch_for("attack_red")->click();
        combat->save();
        loot->save();  // refused: the combat page's save is in flight
        QVERIFY(combat->committing());
        QVERIFY(!loot->committing());
        QVERIFY(live.step_until([&] { return live.intents() == 1 && !live.sender->busy(); }));
        QVERIFY(combat->committing());
        // An edit made while the save is still waiting. The echo holds the settings as saved, with
        // attack_red on and disable_skills off, so this click is undone by the end.
        combat->switch_for("disable_skills")->click();
        live.advance_ms(gameplay_service::RETRY_DELAY_MS);
        QVERIFY(live.settle());
        // The two sends are both the combat page's save. The refused loot save was neither sent
        // nor queued for later.
        QCOMPARE(live.intents(), 2);
        QVERIFY(!combat->committing());
        QVERIFY(!combat->dirty());
        QVERIFY(combat->switch_for("attack_red")->isChecked());
        QVERIFY(!combat->switch_for("disable_skills")->isChecked());
        QVERIFY(!loot->dirty());
    }

    // A save whose three re-sends failed is still the sender's to confirm: the page goes on
    // waiting for its echo, which the next intent brings by sending it first, and which then
    // replaces what the player edited meanwhile as any echo of a save does.
    void an_automation_save_past_its_re_sends_still_waits_for_its_echo()
    {
        Live live;
        live.start();
        QWidget dialog;
        auto* combat = new automation_settings(live.state, false, &dialog);
        QVERIFY(combat->loaded());
        // The server takes the save only when it answers it.
        int received = 0;
        QObject::connect(live.game.get(), &GameServerFixture::intent_received, [&](const QJsonObject& action) {
            // The fixture reports an intent even when it is set to fail it, so the first attempt
            // and its retries are counted off here. Only the send after them changes the snapshot.
            if (++received > 1 + gameplay_service::MAX_AUTO_RETRIES) {
                live.game->set_game(game_with({{"revision", 8}, {"automation", action.value("automation")}}));
            }
        });
        live.game->fail_next_intents(1 + gameplay_service::MAX_AUTO_RETRIES);
        combat->switch_for("attack_red")->click();
        combat->save();
        for (int sent = 1; sent <= 1 + gameplay_service::MAX_AUTO_RETRIES; ++sent) {
            QVERIFY(live.step_until([&] { return live.intents() == sent && !live.sender->busy(); }));
            live.advance_ms(gameplay_service::RETRY_DELAY_MS);
        }
        QVERIFY(live.settle());
        QCOMPARE(live.tips.last(), gameplay_service::UNRECOVERED_TIP);
        QVERIFY(combat->committing());
        combat->switch_for("disable_skills")->click();
        // The lock is not sent itself. It makes the sender try the pending save once more, which
        // is why the count rises by one and the last request is of the kind "automation".
        Q_EMIT live.state->game_requested({{"kind", "item_lock"}, {"id", "eq-weapon-1"}});
        QVERIFY(live.settle());
        QCOMPARE(live.intents(), 2 + gameplay_service::MAX_AUTO_RETRIES);
        QCOMPARE(json::text(live.api.last_request(live.path).json(), "kind"), "automation");
        QVERIFY(!combat->committing());
        QVERIFY(!combat->dirty());
        QVERIFY(combat->switch_for("attack_red")->isChecked());
        QVERIFY(!combat->switch_for("disable_skills")->isChecked());
    }
};

// The automation pages are widgets, so this test needs the full application object and could not
// use the guiless variant.
QTEST_MAIN(GameplayServiceLiveTest)
#include "gameplay_service_live_test.moc"
