/*
 * Drives gameplay_service from both ends: a test raises signals on GamePlayerState or feeds in a
 * social payload, hands back scripted replies, and checks the tips, rewards, calls and state that
 * follow. Bench ties the sender, the state, a scripted session and a stepped clock together, and
 * its start() uses up call 0, so the first request a test provokes is call 1. Replies are
 * addressed by that call index and resume the waiting request inside give(), which lets a test
 * choose the order in which answers arrive. Where commands go over the socket, World adds a
 * GameWorldStream and a fixture server on the same FrameClock, so it must be built before
 * Bench::start receives its stream.
 */
#include "client/services/gameplay_service.h"
#include "client/services/gameplay_session.h"
#include "client/services/gameplay_texts.h"
#include "client/state/game_player_state.h"
#include "client/state/game_settings.h"
#include "client/world_stream/game_world_stream.h"
#include "core/frame_clock.h"
#include "core/game_view_groups.h"
#include "core/json_helpers.h"
#include "core/user_data.h"
#include "support/fixture_server.h"
#include "support/fixture_world_session.h"
#include "support/game_server_fixture.h"
#include "support/player_fixture.h"
#include "support/stdout_capture.h"
#include "support/stepped_clock.h"

#include <QTemporaryDir>
#include <QWebSocket>
#include <QtTest>
#include <coroutine>
#include <memory>

namespace {

// Replies a test hands out one by one, by the index of the request they answer.
template <typename T>
class Answers {
public:
    // Covers both orders of reply and wait. If the reply is already there, await_ready() is true
    // and the coroutine never suspends; otherwise its handle is parked under the index until
    // give() comes. Either way await_resume() takes the value out, so a reply is used up by the
    // one wait it answers.
    struct Awaiter {
        Answers* answers;
        int index;
        bool await_ready() const { return answers->_ready.contains(index); }
        void await_suspend(std::coroutine_handle<> handle) { answers->_waiting.insert(index, handle); }
        T await_resume() { return answers->_ready.take(index); }
    };

    Awaiter wait(int index) { return Awaiter{this, index}; }
    // The value is stored before the handle is resumed, because await_resume() reads it from
    // _ready. take() on an index nobody waits for yields a null handle, so an early reply just
    // stays stored for a later wait. The handle leaves _waiting before resume(), and the coroutine
    // then runs inside this call up to its next suspension or its end.
    void give(int index, const T& value)
    {
        _ready.insert(index, value);
        if (std::coroutine_handle<> handle = _waiting.take(index)) {
            handle.resume();
        }
    }
    // Returns a copy of the keys, which lets a caller loop over it and call give() although give()
    // removes entries from _waiting.
    QList<int> waiting() const { return _waiting.keys(); }

private:
    QHash<int, T> _ready;
    QHash<int, std::coroutine_handle<>> _waiting;
};

// The client object as the sender sees it, answering only when the test says so.
class ScriptedSession : public QObject, public GameplaySession {
public:
    // One recorded game request. An empty action marks a plain read; an intent has at least its
    // kind in it.
    struct Call {
        QJsonObject action;
        QJsonObject filter;
        bool market = false;
        bool receipts = false;
    };

    // The tests for a stale run change this while id stays the same, so the two are separate
    // fields rather than one derived from the other.
    QString context = "1:1:a1:char-1001";
    QString id = "char-1001";
    // The position in this list is also the index under which game answers the call. Leaderboard
    // requests are counted on their own in boards and start again at 0.
    QList<Call> calls;
    QList<QPair<QString, int>> boards;
    Answers<GameRequestResult> game;
    Answers<QJsonObject> leaderboards;

    // Whatever is still waiting ends as a stale reply, so no request outlives the test.
    ~ScriptedSession() override
    {
        for (int index : game.waiting()) {
            game.give(index, GameRequestResult{{{"ok", false}, {"code", "STALE_SESSION"}}, {}, std::nullopt});
        }
        for (int index : leaderboards.waiting()) {
            leaderboards.give(index, {{"ok", false}, {"code", "STALE_SESSION"}});
        }
    }

    bool has_character() const override { return !id.isEmpty(); }
    QString character_context() const override { return context; }
    QString character_id() const override { return id; }

    // The arguments are taken by value so that the coroutine frame owns them while it is
    // suspended. A QCoro task starts running at once, so the call is recorded before the caller
    // gets control back and a test can look at calls right after raising a signal. The index is
    // worked out before the wait, so later calls don't shift it.
    QCoro::Task<GameRequestResult> game_request(QJsonObject action, QJsonObject market_filter, bool include_market,
                                                bool include_receipts) override
    {
        calls.append({action, market_filter, include_market, include_receipts});
        co_return co_await game.wait(int(calls.size()) - 1);
    }

    QCoro::Task<QJsonObject> leaderboard_request(QString category, int page) override
    {
        boards.append({category, page});
        co_return co_await leaderboards.wait(int(boards.size()) - 1);
    }

    // Lists the kinds of the sent intents in order, re-sends included, and passes over reads
    // because their action is empty. A read, an equip, a read and a re-sent equip give two
    // entries, both "equip".
    QStringList intent_kinds() const
    {
        QStringList kinds;
        for (const Call& call : calls) {
            if (!call.action.isEmpty()) {
                kinds << json::text(call.action, "kind");
            }
        }
        return kinds;
    }
};

// Entries of extra replace those of the fixture game with the same key as a whole; nested objects
// are not merged. The revision serves the tests as a marker that tells which reply was applied.
QJsonObject game_at(int revision, const QJsonObject& extra = {})
{
    QJsonObject game = PlayerFixture::game();
    game.insert("revision", revision);
    for (auto it = extra.begin(); it != extra.end(); ++it) {
        game.insert(it.key(), it.value());
    }
    return game;
}

// Builds all three parts of a result from the same game object, so the reply, the parsed snapshot
// and the hashes agree with each other.
GameRequestResult success(const QJsonObject& game)
{
    return {{{"ok", true}, {"data", game}}, GameSnapshot::from_json(game), GameServerFixture::hashes_of(game)};
}

// A failure carries no snapshot and no hashes, only the code that decides between keeping and
// dropping the action and the message that may end up in the tip.
GameRequestResult failure(const QString& code, const QString& message = "服务器繁忙")
{
    return {{{"ok", false}, {"code", code}, {"message", message}}, {}, std::nullopt};
}

// The unlock tip is put together from this entry as realm, "开放", name, " · " and desc, which gives
// "筑基开放坊市 · 买卖物品".
const QJsonObject LOCKED_MARKET{
    {"unlocks",
     QJsonArray{QJsonObject{
         {"id", "market"}, {"name", "坊市"}, {"realm", "筑基"}, {"desc", "买卖物品"}, {"unlocked", false}}}}};

// One sender in a screen's object tree, on stepped time, with a scripted client object.
struct Bench {
    SteppedClock clock;
    FrameClock frames;
    QObject screen;
    ScriptedSession session;
    std::shared_ptr<GamePlayerState> state = std::make_shared<GamePlayerState>(PlayerFixture::character());
    // The sender gets a pointer to screen and to frames, so both are declared before it and
    // outlive it.
    std::unique_ptr<gameplay_service> sender = std::make_unique<gameplay_service>(&screen, &frames);
    QStringList tips;
    QStringList rewards;

    // The connections capture this, so a Bench has to stay where it was built; the tests keep it
    // as a local variable and pass only references and pointers to its parts.
    Bench()
    {
        QObject::connect(sender.get(), &gameplay_service::tip_requested, [this](const QString& tip) { tips << tip; });
        QObject::connect(sender.get(), &gameplay_service::reward_requested,
                         [this](const QString& reward) { rewards << reward; });
    }

    // tips and rewards are declared after sender and would be destroyed before it. Resetting the
    // sender here, while every member is still alive, keeps its signals from reaching lists that
    // are gone. It also means that the stale replies given by the session's destructor find no
    // sender any more.
    ~Bench() { sender.reset(); }

    // Starts the run and answers its first read with the given game snapshot.
    void start(const QJsonObject& game = game_at(7), GameWorldStream* stream = nullptr)
    {
        sender->start(state, &session, stream);
        session.game.give(0, success(game));
    }

    // Moves the clock first and then runs one frame of the same length, so that the frame already
    // sees the new time. step() takes seconds, hence the division: 2999 ms becomes a step of
    // 2.999. However long the jump, it is a single frame, which is why tests of a deadline split
    // it, as in 2999 and then 1.
    void advance_ms(double ms)
    {
        clock.advance_ms(ms);
        frames.step(ms / 1000.0);
    }

    QString request_id(int call) const { return json::text(session.calls.at(call).action, "request_id"); }
};

// The world stream against the fixture server, live on the bench's frames, recording the
// commands the server receives.
struct World {
    FixtureServer server;
    FixtureWorldSession session;
    QList<QWebSocket*> peers;
    QList<QJsonObject> commands;
    std::unique_ptr<GameWorldStream> stream;
    FrameClock& frames;
    int snapshots = 0;

    // The order matters: the server has to listen before its address is taken, and the connect
    // handler has to be in place before the stream starts, or the first connection would go
    // unrecorded. The constructor returns only once the stream reports that it is connected, so a
    // test can use it straight away.
    explicit World(FrameClock& clock) : frames(clock)
    {
        QVERIFY(server.start());
        session.base = server.base_url();
        session.character = "char-1001";
        QObject::connect(&server, &FixtureServer::websocket_connected, &server, [this](QWebSocket* peer) {
            peers << peer;
            // Listening starts before the snapshot goes out, so commands the client sends in
            // answer to that first snapshot are recorded too.
            QObject::connect(peer, &QWebSocket::textMessageReceived, peer,
                             [this](const QString& text) { commands << json::parse_object(text.toUtf8()); });
            send_snapshot();
        });
        stream = std::make_unique<GameWorldStream>(nullptr, &frames);
        stream->start(&session);
        QVERIFY(step_until([this] { return stream->connected(); }));
    }

    // Each poll runs one frame of 1/60 s and then asks done(), while qWaitFor processes the Qt
    // events that carry the socket traffic. The bench's clock is not advanced here. Returns false
    // after 5000 ms, so callers wrap it in QVERIFY.
    bool step_until(const std::function<bool()>& done)
    {
        return QTest::qWaitFor(
            [&] {
                frames.step(1.0 / 60);
                return done();
            },
            5000);
    }

    // Writes to the newest connection, so at least one peer must have connected. snapshots is
    // raised before use, so the first frame has sequence 1, and afterwards it holds the last
    // sequence sent, from which a test can build a following delta.
    void send_snapshot()
    {
        FixtureServer::send_frame(peers.last(), {{"type", "snapshot"},
                                                 {"instance", "i1"},
                                                 {"sequence", ++snapshots},
                                                 {"tick", 1},
                                                 {"self", "p1"},
                                                 {"map", QJsonObject{{"id", "town"}}},
                                                 {"enter", QJsonArray{}}});
    }

    // Keeps the order of arrival, so last() is the newest command of the type. The list is empty
    // if none has come, so tests wait for a size before they call first() or last().
    QList<QJsonObject> of(const QString& type) const
    {
        QList<QJsonObject> found;
        for (const QJsonObject& command : commands) {
            if (json::text(command, "type") == type) {
                found << command;
            }
        }
        return found;
    }
};

// The global settings, of the test's own in a user data folder of its own, while it lives.
struct OwnSettings {
    QTemporaryDir dir;
    std::unique_ptr<GameSettings> settings;

    // The folder is set before GameSettings is created, and the object becomes the global instance
    // only once it is complete.
    OwnSettings()
    {
        UserData::set_dir(dir.path());
        settings = std::make_unique<GameSettings>();
        GameSettings::set_instance(settings.get());
    }

    // Undoes the constructor in reverse. The global pointer is cleared before the object is
    // deleted, so it never points to a dead one, and the user data folder is put back only after
    // the settings are gone.
    ~OwnSettings()
    {
        GameSettings::set_instance(nullptr);
        settings.reset();
        UserData::set_dir(QString());
    }
};

}  // namespace

// QtTest runs each private slot as a test; a slot whose name ends in _data only fills the table
// for the slot of the same name without the ending, which then runs once per row. Each test builds
// its own Bench where it needs one, so held actions, receipt ids and timers do not carry over from
// one test to the next.
class GameplayServiceTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The feature column is the one entry listed as locked, not the feature the kind needs. A row
    // is refused only when the two meet.
    void locked_features_are_refused_with_the_unlock_tip_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("feature");
        QTest::addColumn<bool>("refused");
        QTest::newRow("list needs the market") << "list"
                                               << "market" << true;
        QTest::newRow("buy needs the market") << "buy"
                                              << "market" << true;
        QTest::newRow("refine needs reforging") << "refine"
                                                << "reforge" << true;
        QTest::newRow("loadout_apply needs loadouts") << "loadout_apply"
                                                      << "loadout" << true;
        QTest::newRow("equip is ungated") << "equip"
                                          << "market" << false;
        // Only sect is listed here, and as locked. The market, which list depends on, does not
        // appear in the unlocks at all, and an unlisted feature does not block the intent.
        QTest::newRow("a listed open feature") << "list"
                                               << "sect" << false;
    }

    // Only the id of the entry is swapped; name, realm and desc stay those of the market. That is
    // why each refused row expects the same text, even when the locked feature is reforge or
    // loadout. A refused intent must also leave the sender idle, or the next one would be turned
    // away as busy.
    void locked_features_are_refused_with_the_unlock_tip()
    {
        QFETCH(QString, kind);
        QFETCH(QString, feature);
        QFETCH(bool, refused);
        Bench bench;
        QJsonObject unlocks = LOCKED_MARKET;
        QJsonObject entry = unlocks.value("unlocks").toArray().first().toObject();
        entry.insert("id", feature);
        bench.start(game_at(7, {{"unlocks", QJsonArray{entry}}}));
        Q_EMIT bench.state->game_requested({{"kind", kind}});
        QCOMPARE(bench.session.intent_kinds().size(), refused ? 0 : 1);
        QCOMPARE(bench.sender->busy(), !refused);
        QCOMPARE(bench.tips, refused ? QStringList{"筑基开放坊市 · 买卖物品"} : QStringList{});
    }

    // Social commands pass the same gate as intents, with alchemy_start held back by the alchemy
    // entry. The tip is built from the entry in the snapshot, so no world stream is needed here.
    void a_locked_social_command_is_refused()
    {
        Bench bench;
        const QJsonObject locked{{"unlocks", QJsonArray{QJsonObject{{"id", "alchemy"},
                                                                    {"name", "炼丹"},
                                                                    {"realm", "练气五层"},
                                                                    {"desc", "炼制丹药"},
                                                                    {"unlocked", false}}}}};
        bench.start(game_at(7, locked));
        Q_EMIT bench.state->social_requested({{"type", "alchemy_start"}});
        QCOMPARE(bench.tips, QStringList{"练气五层开放炼丹 · 炼制丹药"});
    }

    // The refused salvage is neither sent nor queued: only equip appears among the calls. An id
    // the sender makes up itself is 32 lowercase hex digits.
    void a_second_intent_while_one_is_in_flight_is_refused()
    {
        Bench bench;
        bench.start();
        Q_EMIT bench.state->game_requested({{"kind", "equip"}, {"id", "eq-weapon-1"}});
        Q_EMIT bench.state->game_requested({{"kind", "salvage"}});
        QCOMPARE(bench.session.intent_kinds(), QStringList{"equip"});
        QCOMPARE(bench.tips, QStringList{gameplay_service::BUSY_TIP});
        QCOMPARE(bench.request_id(1).size(), 32);
        QVERIFY(QRegularExpression("^[0-9a-f]{32}$").match(bench.request_id(1)).hasMatch());
    }

    // A screen that must recognise its own request names it; the sender keeps that id.
    void an_intent_may_name_its_request_id()
    {
        Bench bench;
        bench.start();
        Q_EMIT bench.state->game_requested({{"kind", "automation"}, {"request_id", "page-save-1"}});
        QCOMPARE(bench.request_id(1), QString("page-save-1"));
    }

    // game_failed carries the request id, the kind and a flag that is true when this is the last
    // word on the intent. The flag lets a listener tell a failure that will be followed by a
    // re-send from one that ends the matter.
    void failed_and_unsent_intents_are_reported_by_id_and_kind()
    {
        Bench bench;
        bench.start();
        QSignalSpy failed(bench.state.get(), &GamePlayerState::game_failed);
        Q_EMIT bench.state->game_requested({{"kind", "automation"}});
        Q_EMIT bench.state->game_requested({{"kind", "salvage"}});
        QCOMPARE(failed.count(), 1);  // refused while busy: it never left
        // The id is empty because salvage named none and was turned away without ever becoming a
        // request.
        QCOMPARE(failed.at(0), (QVariantList{QString(), QString("salvage"), true}));
        bench.session.game.give(1, failure("NETWORK_ERROR"));
        QCOMPARE(failed.count(), 2);
        // Sent again by the sender: not the final word on it.
        QCOMPARE(failed.at(1), (QVariantList{bench.request_id(1), QString("automation"), false}));
        // The held intent goes first; the new one is not sent and is reported under its own id.
        Q_EMIT bench.state->game_requested({{"kind", "equip"}, {"request_id", "e1"}});
        QCOMPARE(failed.count(), 3);
        QCOMPARE(failed.at(2), (QVariantList{QString("e1"), QString("equip"), true}));
        // Call 2 is automation sent again in place of equip. A code outside the retry group ends
        // it, so the report is now final and still bears the id of the first send, call 1.
        bench.session.game.give(2, failure("ITEM_BOUND", "物品已绑定"));
        QCOMPARE(failed.count(), 4);
        QCOMPARE(failed.at(3), (QVariantList{bench.request_id(1), QString("automation"), true}));
    }

    // A NETWORK_ERROR leaves open whether the action took effect, so the sender holds it and sends
    // it again before anything else. The calls are 0 the first read, 1 item_lock, 2 item_lock
    // again in place of the first salvage, and 3 the second salvage. The first salvage is not kept
    // for later; it has to be requested anew.
    void an_unconfirmed_action_is_sent_again_before_a_new_one()
    {
        Bench bench;
        bench.start();
        QSignalSpy completed(bench.state.get(), &GamePlayerState::game_completed);
        Q_EMIT bench.state->game_requested({{"kind", "item_lock"}, {"id", "eq-weapon-1"}});
        bench.session.game.give(1, failure("NETWORK_ERROR"));
        QVERIFY(!bench.sender->pending().isEmpty());
        Q_EMIT bench.state->game_requested({{"kind", "salvage"}});
        QCOMPARE(bench.session.intent_kinds(), (QStringList{"item_lock", "item_lock"}));
        // Compares the whole action, request id included: a re-send must be the same request and
        // not a new one that looks like it.
        QCOMPARE(bench.session.calls.at(2).action, bench.session.calls.at(1).action);
        bench.session.game.give(2, success(game_at(8)));
        // One tip each for the failure, for the re-send that took the place of salvage, and for
        // the success, which is worded for item_lock.
        QCOMPARE(bench.tips, (QStringList{"锁定物品结果尚未确认，正在重试，请勿重复操作",
                                          gameplay_service::CONFIRMING_TIP, "已锁定：不能出售、分解或使用"}));
        QCOMPARE(completed.count(), 1);
        QVERIFY(bench.sender->pending().isEmpty());
        // The next intent is a new action with an id of its own.
        Q_EMIT bench.state->game_requested({{"kind", "salvage"}});
        QCOMPARE(json::text(bench.session.calls.last().action, "kind"), "salvage");
        QVERIFY(bench.request_id(3) != bench.request_id(1));
    }

    // These codes leave the outcome open and so keep the action. ITEM_BOUND, used in other tests,
    // stands for a reply that settles it.
    void retry_codes_keep_the_action_for_three_re_sends_data()
    {
        QTest::addColumn<QString>("code");
        QTest::newRow("network") << "NETWORK_ERROR";
        QTest::newRow("internal") << "INTERNAL_ERROR";
        QTest::newRow("server") << "SERVER_ERROR";
        QTest::newRow("client") << "CLIENT_ERROR";
    }

    // The action goes out four times: once by request and three times by timer, each 3000 ms after
    // the failure before it. At 2999 ms nothing has been sent, and 1 ms later the next send is
    // there. After the fourth failure the timer stays off, so another 3000 ms add nothing.
    void retry_codes_keep_the_action_for_three_re_sends()
    {
        QFETCH(QString, code);
        Bench bench;
        bench.start();
        QSignalSpy failed(bench.state.get(), &GamePlayerState::game_failed);
        Q_EMIT bench.state->game_requested({{"kind", "equip"}, {"id", "eq-weapon-1"}});
        QList<int> intents;
        for (int attempt = 1; attempt <= 4; ++attempt) {
            QCOMPARE(bench.session.intent_kinds().size(), attempt);
            // The index is taken from the length of the call list instead of the attempt number,
            // because the loop runs for 12 s in all and a periodic read may come in between and
            // take an index of its own.
            intents << int(bench.session.calls.size()) - 1;
            bench.session.game.give(intents.last(), failure(code));
            bench.advance_ms(2999);
            QCOMPARE(bench.session.intent_kinds().size(), attempt);
            bench.advance_ms(1);
        }
        bench.advance_ms(3000);
        QCOMPARE(bench.session.intent_kinds().size(), 4);
        for (int call : intents) {
            QCOMPARE(bench.request_id(call), bench.request_id(1));
        }
        // The first failure has its own text, CONFIRMING_TIP comes three times, as often as the
        // action is sent again, and UNRECOVERED_TIP follows once no re-send is left.
        QCOMPARE(bench.tips, (QStringList{"穿戴装备结果尚未确认，正在重试，请勿重复操作",
                                          gameplay_service::CONFIRMING_TIP, gameplay_service::CONFIRMING_TIP,
                                          gameplay_service::CONFIRMING_TIP, gameplay_service::UNRECOVERED_TIP}));
        QCOMPARE(bench.sender->retry_count(), 3);
        // Still held after the last re-send: no failure of it was the final word.
        QVERIFY(!bench.sender->pending().isEmpty());
        QCOMPARE(failed.count(), 4);
        for (const QList<QVariant>& failure : failed) {
            QCOMPARE(failure, (QVariantList{bench.request_id(1), QString("equip"), false}));
        }
        // Waiting for the user: the next intent of any kind sends the held action first.
        Q_EMIT bench.state->game_requested({{"kind", "salvage"}});
        QCOMPARE(bench.request_id(int(bench.session.calls.size()) - 1), bench.request_id(1));
    }

    // A failure outside the retry group clears the held action at once: the tip joins the label of
    // the kind with the server's message, 3000 ms bring no re-send, and salvage then goes out as
    // itself.
    void another_failure_drops_the_action()
    {
        Bench bench;
        bench.start();
        Q_EMIT bench.state->game_requested({{"kind", "equip"}, {"id", "eq-weapon-1"}});
        bench.session.game.give(1, failure("ITEM_BOUND", "物品已绑定"));
        bench.advance_ms(3000);
        QCOMPARE(bench.tips, QStringList{"穿戴装备未完成：物品已绑定"});
        QVERIFY(bench.sender->pending().isEmpty());
        Q_EMIT bench.state->game_requested({{"kind", "salvage"}});
        QCOMPARE(bench.session.intent_kinds(), (QStringList{"equip", "salvage"}));
    }

    // The first failure at 0 ms sets a re-send for 3000. At 1000 the salvage request triggers the
    // re-send early, it fails too, and the new deadline is 4000. So at 3000 there are still three
    // calls, and at 4000 the fourth. Were the old timer left running, the action would go out at
    // 3000 as well. The early re-send counts like a timed one, hence a retry_count of 2.
    void a_user_re_send_during_the_wait_leaves_one_timer()
    {
        Bench bench;
        bench.start();
        Q_EMIT bench.state->game_requested({{"kind", "equip"}});
        bench.session.game.give(1, failure("NETWORK_ERROR"));
        bench.advance_ms(1000);
        Q_EMIT bench.state->game_requested({{"kind", "salvage"}});
        bench.session.game.give(2, failure("NETWORK_ERROR"));
        // The first timer gives way to the second failure's own.
        bench.advance_ms(2000);
        QCOMPARE(bench.session.calls.size(), 3);
        bench.advance_ms(1000);
        QCOMPARE(bench.session.calls.size(), 4);
        QCOMPARE(bench.sender->retry_count(), 2);
    }

    void a_read_overtaken_by_an_intent_is_discarded_and_repeated_data()
    {
        QTest::addColumn<bool>("read_answers_first");
        QTest::newRow("read reply first") << true;
        QTest::newRow("intent reply first") << false;
    }

    // The read is call 1 and the intent call 2. The read began before the intent and may show the
    // game without it, so its reply is dropped in both orders and a new read, call 3, takes its
    // place. The dropped reply has revision 20 against 8 from the intent, so a test for the higher
    // revision would wrongly accept it.
    void a_read_overtaken_by_an_intent_is_discarded_and_repeated()
    {
        QFETCH(bool, read_answers_first);
        Bench bench;
        bench.start();
        QCOMPARE(bench.state->game.value("revision").toInt(), 7);
        Q_EMIT bench.state->refresh_requested();
        QCOMPARE(bench.session.calls.size(), 2);
        Q_EMIT bench.state->game_requested({{"kind", "item_lock"}});
        QCOMPARE(bench.session.calls.size(), 3);
        if (read_answers_first) {
            bench.session.game.give(1, success(game_at(20)));
            QCOMPARE(bench.state->game.value("revision").toInt(), 7);
            bench.session.game.give(2, success(game_at(8)));
        } else {
            bench.session.game.give(2, success(game_at(8)));
            bench.session.game.give(1, success(game_at(20)));
        }
        QCOMPARE(bench.state->game.value("revision").toInt(), 8);
        // QTRY_COMPARE runs the event loop while it waits, since the repeated read need not have
        // been sent by the time give() returns.
        QTRY_COMPARE(bench.session.calls.size(), 4);
        QVERIFY(bench.session.calls.at(3).action.isEmpty());
        bench.session.game.give(3, success(game_at(9)));
        QCOMPARE(bench.state->game.value("revision").toInt(), 9);
        QVERIFY(!bench.sender->refreshing());
    }

    // The same receipt arrives three times, once as a social payload and twice inside a game
    // reply, and its id acq-1 lets only the first through. The toast has the reward lines alone,
    // while the system message puts the receipt's title in front.
    void receipts_are_shown_once()
    {
        Bench bench;
        bench.start();
        const QJsonObject receipt{{"id", "acq-1"},
                                  {"title", "签到奖励："},
                                  {"items", QJsonArray{QJsonObject{{"name", "灵石"}, {"count", 3}}}}};
        bench.sender->receive_social({{"acquisition", receipt}});
        Q_EMIT bench.state->game_requested({{"kind", "signin"}});
        bench.session.game.give(1, success(game_at(8, {{"acquisition", receipt}})));
        Q_EMIT bench.state->game_requested({{"kind", "signin"}});
        bench.session.game.give(2, success(game_at(9, {{"acquisition", receipt}})));
        QCOMPARE(bench.rewards, QStringList{"获得 灵石 ×3"});
        QCOMPARE(bench.state->get_system_messages(), QStringList{"签到奖励：获得 灵石 ×3"});
    }

    // The toast stops at four lines and adds one for the rest, 6 - 4 = 2, which makes five. The
    // system message lists all six, joined by five separators. Without a title the message begins
    // with "奖励结算：", and the id may be a number as well as a string.
    void six_reward_lines_toast_four()
    {
        Bench bench;
        bench.start();
        QJsonArray items;
        for (int i = 1; i <= 6; ++i) {
            items.append(QJsonObject{{"name", QString("材料%1").arg(i)}, {"count", i}});
        }
        bench.sender->receive_social({{"acquisition", QJsonObject{{"id", 7}, {"items", items}}}});
        QCOMPARE(bench.rewards.size(), 1);
        const QStringList lines = bench.rewards.first().split('\n');
        QCOMPARE(lines.size(), 5);
        QCOMPARE(lines.last(), "另有2项，详见系统消息");
        QCOMPARE(bench.state->get_system_messages().first().count("、"), 5);
        QVERIFY(bench.state->get_system_messages().first().startsWith("奖励结算：获得 材料1 ×1"));
    }

    // The second l1 is dropped as a repeat, and l2 adds no line because distribution_notified is
    // set. Loot raises no toast. Three payloads lead to a single read, which is not yet there
    // after 399 ms and is there at 400.
    void loot_receipts_go_to_the_system_list_and_coalesce_a_read()
    {
        Bench bench;
        bench.start();
        const QJsonArray items{QJsonObject{{"name", "妖丹"}, {"count", 1}}};
        bench.sender->receive_social({{"loot", QJsonObject{{"id", "l1"}, {"items", items}}}});
        bench.sender->receive_social({{"loot", QJsonObject{{"id", "l1"}, {"items", items}}}});
        bench.sender->receive_social(
            {{"loot", QJsonObject{{"id", "l2"}, {"items", items}, {"distribution_notified", true}}}});
        QCOMPARE(bench.state->get_system_messages(), QStringList{"击杀掉落：获得 妖丹 ×1"});
        QVERIFY(bench.rewards.isEmpty());
        bench.advance_ms(399);
        QCOMPARE(bench.session.calls.size(), 1);
        bench.advance_ms(1);
        QCOMPARE(bench.session.calls.size(), 2);
    }

    // A kill may drop any number of items: the system line shows a bounded part of them and
    // counts the rest; the toast counts every line too.
    void large_receipts_show_a_bounded_line()
    {
        Bench bench;
        bench.start();
        QJsonArray items;
        for (int i = 1; i <= 36000; ++i) {
            items.append(QJsonObject{{"name", QString("材料%1").arg(i)}, {"count", 1}});
        }
        bench.sender->receive_social({{"loot", QJsonObject{{"id", "l1"}, {"items", items}}}});
        bench.sender->receive_social({{"acquisition", QJsonObject{{"id", "a1"}, {"items", items}}}});
        const QStringList messages = bench.state->get_system_messages();
        QCOMPARE(messages.size(), 2);
        // Takes the limit from the service, so the expected text follows if the limit changes.
        const int shown = gameplay_service::REWARD_SYSTEM_LINES;
        QVERIFY(messages.first().startsWith("击杀掉落：获得 材料1 ×1、"));
        QVERIFY(messages.first().endsWith(QString("获得 材料%1 ×1、另有%2项").arg(shown).arg(36000 - shown)));
        // The shown items have one separator fewer than their number, and one more stands before
        // the count of the rest, so the total equals shown.
        QCOMPARE(messages.first().count("、"), shown);
        QCOMPARE(bench.rewards.size(), 1);
        QVERIFY(bench.rewards.first().endsWith(QString("另有%1项，详见系统消息").arg(36000 - 4)));
    }

    void an_upgrade_receipt_tells_the_outcome_data()
    {
        QTest::addColumn<QJsonObject>("workshop");
        QTest::addColumn<QString>("text");
        QTest::newRow("success") << QJsonObject{{"kind", "upgrade"},
                                                {"name", "青锋剑"},
                                                {"level", 5},
                                                {"success", true}}
                                 << "青锋剑强化至 +5";
        // The next three rows cover what the receipt leaves out: no name gives the general word
        // "装备", no success field counts as a failure that keeps the level and lists the cost, and
        // a kind other than upgrade gives no text.
        QTest::newRow("nameless") << QJsonObject{{"kind", "upgrade"}, {"level", 2}, {"success", true}}
                                  << "装备强化至 +2";
        QTest::newRow("failed") << QJsonObject{{"kind", "upgrade"}, {"level", 4}, {"coins", 300}, {"dust", 12}}
                                << "强化未成功，保留 +4；消耗 300 银两、12 灵砂";
        QTest::newRow("other workshop") << QJsonObject{{"kind", "refine"}} << "";
    }

    // The result signal is raised for every workshop receipt, even for one that yields no text.
    // The tip and the system message go together: both appear or neither does.
    void an_upgrade_receipt_tells_the_outcome()
    {
        QFETCH(QJsonObject, workshop);
        QFETCH(QString, text);
        Bench bench;
        bench.start();
        QSignalSpy results(bench.state.get(), &GamePlayerState::workshop_result_received);
        bench.sender->receive_social({{"acquisition", QJsonObject{{"id", "w1"}, {"workshop", workshop}}}});
        QCOMPARE(results.count(), 1);
        QCOMPARE(bench.tips, text.isEmpty() ? QStringList{} : QStringList{text});
        QCOMPARE(bench.state->get_system_messages(), text.isEmpty() ? QStringList{} : QStringList{text});
    }

    // The text depends on the intent and on the game in the reply. A reply that shows a gain names
    // it, +10 to reach 130, while one without a gain names only the present size. After
    // mail_claim_all, a mail that still has items means that some attachments stayed behind, so
    // the tip says so instead of reporting plain success.
    void success_toasts_follow_the_reply_data()
    {
        QTest::addColumn<QJsonObject>("intent");
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<QStringList>("tips");
        QTest::newRow("bag expansion") << QJsonObject{{"kind", "use"}, {"id", "bag_expansion_bound"}}
                                       << QJsonObject{{"capacity", 130}}
                                       << QStringList{"背包扩容成功，增加10格，当前130格"};
        QTest::newRow("warehouse expansion without a gain")
            << QJsonObject{{"kind", "use"}, {"id", "warehouse_expansion"}} << QJsonObject{{"warehouse_capacity", 60}}
            << QStringList{"仓库扩容已完成，当前60格"};
        QTest::newRow("automation without rules") << QJsonObject{{"kind", "automation"}}
                                                  << QJsonObject{{"automation", QJsonObject{{"loot_rules_version", 0}}}}
                                                  << QStringList{"战斗设置已保存；掉落沿用原拾取设置"};
        QTest::newRow("mail left in the box")
            << QJsonObject{{"kind", "mail_claim_all"}}
            << QJsonObject{{"mail", QJsonArray{QJsonObject{{"id", "m1"}, {"items", QJsonArray{1}}}}}}
            << QStringList{"背包空间不足，未领取的附件仍保留在邮件中"};
    }

    void success_toasts_follow_the_reply()
    {
        QFETCH(QJsonObject, intent);
        QFETCH(QJsonObject, reply);
        QFETCH(QStringList, tips);
        Bench bench;
        bench.start();
        Q_EMIT bench.state->game_requested(intent);
        bench.session.game.give(1, success(game_at(8, reply)));
        QCOMPARE(bench.tips, tips);
    }

    // The rows go through the checks in order: the rules version, the main switch, then the number
    // of enabled rules. Missing keys count as version absent and switch off.
    void automation_saved_message_data()
    {
        QTest::addColumn<QJsonObject>("values");
        QTest::addColumn<QString>("text");
        QTest::newRow("former pickup") << QJsonObject{} << "战斗设置已保存；掉落沿用原拾取设置";
        QTest::newRow("switched off") << QJsonObject{{"loot_rules_version", 2}}
                                      << "设置已保存；掉落规则总开关关闭，当前不会执行自定义规则";
        QTest::newRow("no rule enabled") << QJsonObject{{"loot_rules_version", 2},
                                                        {"loot_rules_enabled", true},
                                                        {"loot_rules", QJsonArray{QJsonObject{{"enabled", false}}}}}
                                         << "设置已保存；没有启用的掉落规则，仍按默认方式拾取";
        // A rule without an enabled key counts as enabled. Of the three rules here, the empty one
        // and the one set to true count and the one set to false does not, which gives 2.
        QTest::newRow("two enabled") << QJsonObject{{"loot_rules_version", 2},
                                                    {"loot_rules_enabled", true},
                                                    {"loot_rules",
                                                     QJsonArray{QJsonObject{}, QJsonObject{{"enabled", true}},
                                                                QJsonObject{{"enabled", false}}}}}
                                     << "设置已保存，2条掉落规则已启用；在线新掉落与离线挂机同样生效";
    }

    void automation_saved_message()
    {
        QFETCH(QJsonObject, values);
        QFETCH(QString, text);
        QCOMPARE(gameplay_service::automation_saved_message(values), text);
    }

    // Only the equipment kinds leave a timing line, so three intents give two lines and salvage
    // gives none. A failed one is logged too, with ok false. The capture is set up first, so that
    // it covers all the output of the bench.
    void equipment_intents_write_a_timing_line()
    {
        StdoutCapture capture;
        Bench bench;
        bench.start();
        // Spends 4.25 ms inside the listeners of game_changed, so apply_ms must include the time
        // they take. It comes out as 4.3 after rounding to a tenth, as 12.34 ms of waiting comes
        // out as 12.3.
        QObject::connect(bench.state.get(), &GamePlayerState::game_changed, [&] { bench.clock.advance_ms(4.25); });
        Q_EMIT bench.state->game_requested({{"kind", "equip"}, {"id", "eq-weapon-1"}});
        bench.clock.advance_ms(12.34);
        bench.session.game.give(1, success(game_at(8)));
        Q_EMIT bench.state->game_requested({{"kind", "salvage"}});
        bench.session.game.give(2, success(game_at(9)));
        Q_EMIT bench.state->game_requested({{"kind", "unequip_all"}});
        bench.session.game.give(3, failure("NETWORK_ERROR"));
        const QList<QJsonObject> lines = capture.lines("VT_ACTION_TIMING");
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines.at(0).keys(), (QStringList{"apply_ms", "fps", "kind", "ok", "request_merge_ms", "retry"}));
        QCOMPARE(json::text(lines.at(0), "kind"), "equip");
        QCOMPARE(lines.at(0).value("ok"), QJsonValue(true));
        QCOMPARE(json::number(lines.at(0), "request_merge_ms"), 12.3);
        QCOMPARE(json::number(lines.at(0), "apply_ms"), 4.3);
        QVERIFY(lines.at(0).value("fps").isDouble());
        QCOMPARE(json::text(lines.at(1), "kind"), "unequip_all");
        QCOMPARE(lines.at(1).value("ok"), QJsonValue(false));
        // The fallback of -1 can't be mistaken for a real count, so a 0 proves that the key was
        // written.
        QCOMPARE(json::integer(lines.at(1), "retry", -1), 0);
    }

    // The reply comes after stop() and must have no effect: no tip, no signal and no re-send. The
    // count stays at 2 through 10 s, which also shows that the periodic read has ended. The spies
    // are made after start(), so the first read's own game_changed is not counted.
    void stop_during_an_intent_forgets_it()
    {
        Bench bench;
        bench.start();
        QSignalSpy changed(bench.state.get(), &GamePlayerState::game_changed);
        QSignalSpy completed(bench.state.get(), &GamePlayerState::game_completed);
        Q_EMIT bench.state->game_requested({{"kind", "equip"}});
        bench.sender->stop();
        bench.session.game.give(1, failure("NETWORK_ERROR"));
        bench.advance_ms(10000);
        QCOMPARE(bench.session.calls.size(), 2);
        QVERIFY(bench.tips.isEmpty());
        QCOMPARE(changed.count() + completed.count(), 0);
        // The next run starts with nothing held.
        bench.sender->start(bench.state, &bench.session, nullptr);
        // The call list goes on across runs, so the first read of the second run is call 2.
        bench.session.game.give(2, success(game_at(8)));
        Q_EMIT bench.state->game_requested({{"kind", "salvage"}});
        QCOMPARE(bench.session.intent_kinds(), (QStringList{"equip", "salvage"}));
        QVERIFY(bench.tips.isEmpty());
    }

    // The request is still suspended when its sender is destroyed, and give() then resumes it. The
    // coroutine must notice this before it touches the sender or the state, so the revision stays
    // 7.
    void a_reply_after_the_sender_went_is_ignored()
    {
        Bench bench;
        bench.start();
        Q_EMIT bench.state->game_requested({{"kind", "equip"}});
        bench.sender.reset();
        bench.session.game.give(1, success(game_at(8)));
        QCOMPARE(bench.state->game.value("revision").toInt(), 7);
    }

    // Only the context changes, from "1:1" to "1:2" at its start; the character id is the same.
    // The sender compares the context, so neither the intent nor the read goes out and call 0
    // remains the only one.
    void another_character_makes_the_run_stale()
    {
        Bench bench;
        bench.start();
        bench.session.context = "1:2:a1:char-1001";
        Q_EMIT bench.state->game_requested({{"kind", "equip"}});
        Q_EMIT bench.state->refresh_requested();
        QCOMPARE(bench.session.calls.size(), 1);
    }

    // Page 1 was asked for last, so its reply is raised although it arrives first. The reply for
    // page 0 comes later but belongs to an older request and is dropped.
    void only_the_latest_leaderboard_reply_is_raised()
    {
        Bench bench;
        bench.start();
        QSignalSpy received(bench.state.get(), &GamePlayerState::leaderboard_received);
        Q_EMIT bench.state->leaderboard_requested("power", 0);
        Q_EMIT bench.state->leaderboard_requested("power", 1);
        bench.session.leaderboards.give(1, {{"ok", true}, {"data", QJsonObject{{"page", 1}}}});
        bench.session.leaderboards.give(0, {{"ok", true}, {"data", QJsonObject{{"page", 0}}}});
        QCOMPARE(received.count(), 1);
        QCOMPARE(received.first().first().toJsonObject().value("data").toObject().value("page").toInt(), 1);
    }

    // Two announcements within the delay cause one read, so the count goes from 1 to 2. The later
    // market_changed causes none, because no market view is showing and the filter is empty.
    void change_announcements_coalesce_into_one_read()
    {
        Bench bench;
        bench.start();
        bench.sender->receive_social({{"wallet_changed", true}});
        bench.sender->receive_social({{"quests_changed", true}});
        // Market changes count only while market data are wanted.
        bench.sender->receive_social({{"market_changed", true}});
        bench.advance_ms(300);
        QCOMPARE(bench.session.calls.size(), 2);
        bench.session.game.give(1, success(game_at(8)));
        bench.sender->receive_social({{"market_changed", true}});
        bench.advance_ms(300);
        QCOMPARE(bench.session.calls.size(), 2);
    }

    // The first 9999 ms bring no read and the next 1 ms brings call 1. After its reply the
    // interval starts anew, and 10000 ms later call 2 follows.
    void the_game_snapshot_is_read_every_ten_seconds()
    {
        Bench bench;
        bench.start();
        bench.advance_ms(9999);
        QCOMPARE(bench.session.calls.size(), 1);
        bench.advance_ms(1);
        QCOMPARE(bench.session.calls.size(), 2);
        bench.session.game.give(1, success(game_at(8)));
        bench.advance_ms(10000);
        QCOMPARE(bench.session.calls.size(), 3);
    }

    // Two things make the sender ask for market data: a visible member of the MARKET_VIEW group,
    // or a filter with something in it. The second is tested with the page hidden again. A plain
    // QObject with a visible property is enough to stand for a page, so the test needs no widgets.
    void market_data_are_wanted_while_a_market_view_shows()
    {
        Bench bench;
        bench.start();
        QVERIFY(!bench.session.calls.at(0).market);
        QObject market_page;
        market_page.setProperty("visible", true);
        GameViewGroups::join(GameViewGroups::MARKET_VIEW, &market_page);
        Q_EMIT bench.state->refresh_requested();
        QVERIFY(bench.session.calls.at(1).market);
        bench.session.game.give(1, success(game_at(8)));
        market_page.setProperty("visible", false);
        bench.state->market_filter.insert("query", "剑");
        Q_EMIT bench.state->refresh_requested();
        QVERIFY(bench.session.calls.at(2).market);
        QCOMPARE(json::text(bench.session.calls.at(2).filter, "query"), "剑");
    }

    // The reply was asked for with the old filter, so it no longer fits what the user wants to
    // see. It is dropped whole, leaving revision 7, and a new read goes out with page 2.
    void a_filter_change_during_a_read_discards_it()
    {
        Bench bench;
        bench.start();
        Q_EMIT bench.state->refresh_requested();
        bench.state->market_filter.insert("page", 2);
        bench.session.game.give(1, success(game_at(8)));
        QCOMPARE(bench.state->game.value("revision").toInt(), 7);
        QTRY_COMPARE(bench.session.calls.size(), 3);
        QCOMPARE(json::integer(bench.session.calls.at(2).filter, "page"), 2);
    }

    // One payload may carry many parts, and each goes to its own place in the state.
    // social_received still comes once and with the payload unchanged, so a listener can read
    // parts that have no field of their own.
    void social_payloads_reach_the_model()
    {
        Bench bench;
        bench.start();
        QSignalSpy socials(bench.state.get(), &GamePlayerState::social_received);
        QSignalSpy meter(bench.state.get(), &GamePlayerState::dps_changed);
        QSignalSpy announcements(bench.state.get(), &GamePlayerState::world_announcement_received);
        const QJsonObject payload{
            {"dps", QJsonArray{QJsonObject{{"name", "甲"}, {"damage", 10}}}},
            {"chat", QJsonObject{{"channel", "world"}, {"name", "甲"}, {"message", "你好"}}},
            {"party", QJsonArray{QJsonObject{{"id", "p2"}, {"name", "乙"}}}},
            {"recruiting", true},
            {"sect", QJsonObject{{"id", "s9"}, {"name", "青云宗"}}},
            {"items", QJsonObject{{"counts", QJsonObject{{"herb", 3}}}}},
            {"announcement", QJsonObject{{"text", "开服"}}},
            {"arena_board", QJsonObject{{"page", 2}, {"rank", 5}}},
        };
        bench.sender->receive_social(payload);
        QCOMPARE(bench.state->dps_rows.size(), 1);
        // The payload names no meter, and the rows are then taken as damage.
        QCOMPARE(bench.state->dps_meter, "damage");
        QCOMPARE(meter.count(), 1);
        QCOMPARE(bench.state->get_chat_messages("world"), QStringList{"甲：你好"});
        QCOMPARE(bench.state->get_party_members().size(), 1);
        QVERIFY(bench.state->party_recruiting);
        QCOMPARE(json::text(bench.state->current_sect(), "name"), "青云宗");
        QCOMPARE(bench.state->carried_count("herb"), 3);
        QCOMPARE(announcements.count(), 1);
        QCOMPARE(json::integer(bench.state->arena_board, "rank"), 5);
        QCOMPARE(socials.count(), 1);
        QCOMPARE(socials.first().first().toJsonObject(), payload);
    }

    // An end for another summon, or with an empty id, must leave the current one in place;
    // otherwise a late message could clear a newer summon.
    void a_summon_ends_only_for_its_own_id_data()
    {
        QTest::addColumn<QJsonValue>("end");
        QTest::addColumn<bool>("cleared");
        QTest::newRow("its id") << QJsonValue("sm-1") << true;
        QTest::newRow("another id") << QJsonValue("sm-2") << false;
        QTest::newRow("empty") << QJsonValue("") << false;
    }

    void a_summon_ends_only_for_its_own_id()
    {
        QFETCH(QJsonValue, end);
        QFETCH(bool, cleared);
        Bench bench;
        bench.start();
        bench.sender->receive_social({{"summon", QJsonObject{{"id", "sm-1"}, {"seconds", 20}}}});
        bench.sender->receive_social({{"summon_end", end}});
        QCOMPARE(bench.state->party_summon.isEmpty(), cleared);
    }

    // Receiving the reports marks them as seen, so defense_unseen falls from 2 to 0 while the rest
    // of the board stays. A dirty notice is answered by asking for the board again after a delay
    // of up to 1100 ms, not at once.
    void arena_payloads_update_the_board_and_ask_again()
    {
        Bench bench;
        World world(bench.frames);
        bench.start(game_at(7), world.stream.get());
        QSignalSpy reports(bench.state.get(), &GamePlayerState::arena_reports_changed);
        bench.sender->receive_social({{"arena_board", QJsonObject{{"page", 3}, {"defense_unseen", 2}}}});
        bench.sender->receive_social({{"arena_reports", QJsonObject{{"rows", QJsonArray{}}}}});
        QCOMPARE(json::integer(bench.state->arena_board, "defense_unseen", -1), 0);
        QCOMPARE(reports.count(), 1);
        bench.sender->receive_social({{"arena_board_dirty", true}});
        bench.advance_ms(1099);
        bench.advance_ms(1);
        QVERIFY(world.step_until([&] { return world.of("arena_board").size() == 1; }));
        // The page that is showing, 3, goes out as slot. In challenge mode, further down, -1 is
        // sent instead, whatever page the board holds.
        QCOMPARE(json::integer(world.of("arena_board").first(), "slot"), 3);
        bench.state->arena_mode = "challenge";
        bench.sender->receive_social({{"arena_board_dirty", true}});
        bench.advance_ms(1100);
        QVERIFY(world.step_until([&] { return world.of("arena_board").size() == 2; }));
        QCOMPARE(json::integer(world.of("arena_board").last(), "slot"), -1);
    }

    // At the start the setting is off, so the sender says so to the server and clears the rows
    // left from before. After that a command goes out for every snapshot and for a change of
    // show_dps. hud_scale has no bearing on the meter; the fourth command is the one expected from
    // the snapshot after it.
    void the_damage_meter_subscription_follows_the_setting()
    {
        OwnSettings own;
        GameSettings& settings = *own.settings;
        {
            Bench bench;
            World world(bench.frames);
            bench.state->dps_rows = QJsonArray{QJsonObject{{"name", "甲"}}};
            bench.start(game_at(7), world.stream.get());
            QVERIFY(world.step_until([&] { return world.of("dps_subscribe").size() == 1; }));
            QCOMPARE(world.of("dps_subscribe").first().value("enabled"), QJsonValue(false));
            QCOMPARE(json::text(world.of("dps_subscribe").first(), "channel"), "all");
            QVERIFY(bench.state->dps_rows.isEmpty());
            // Every world snapshot is followed by one subscription command.
            world.send_snapshot();
            QVERIFY(world.step_until([&] { return world.of("dps_subscribe").size() == 2; }));
            settings.set_value("show_dps", true);
            QVERIFY(world.step_until([&] { return world.of("dps_subscribe").size() == 3; }));
            QCOMPARE(world.of("dps_subscribe").last().value("enabled"), QJsonValue(true));
            settings.set_value("hud_scale", 110);
            world.send_snapshot();
            QVERIFY(world.step_until([&] { return world.of("dps_subscribe").size() == 4; }));
            QCOMPARE(world.of("dps_subscribe").last().value("enabled"), QJsonValue(true));
        }
    }

    // A subscription the stream could not send (its outbound queue full) is not taken for sent:
    // a later world frame sends it.
    void a_dropped_meter_subscription_goes_with_a_later_frame()
    {
        OwnSettings own;
        GameSettings& settings = *own.settings;
        {
            Bench bench;
            World world(bench.frames);
            bench.start(game_at(7), world.stream.get());
            QVERIFY(world.step_until([&] { return world.of("dps_subscribe").size() == 1; }));
            // No frame is stepped between these commands and the change of the setting, so the
            // queue is still full when the subscription is attempted and it can't be added.
            for (int i = 0; i < GameWorldStream::MAX_QUEUED_MESSAGES; ++i) {
                world.stream->social_command({{"type", "chat"}, {"text", "a"}});
            }
            settings.set_value("show_dps", true);
            QVERIFY(world.step_until([&] { return world.of("chat").size() == GameWorldStream::MAX_QUEUED_MESSAGES; }));
            QCOMPARE(world.of("dps_subscribe").size(), 1);
            // A delta is used because a snapshot is followed by a subscription in any case and
            // would prove nothing. It builds on the last snapshot: with snapshots at 1, its base
            // is 1 and its sequence 2.
            FixtureServer::send_frame(world.peers.last(), {{"type", "delta"},
                                                           {"instance", "i1"},
                                                           {"sequence", world.snapshots + 1},
                                                           {"base", world.snapshots},
                                                           {"tick", 2}});
            QVERIFY(world.step_until([&] { return world.of("dps_subscribe").size() == 2; }));
            QCOMPARE(world.of("dps_subscribe").last().value("enabled"), QJsonValue(true));
        }
    }
};

// Runs the tests with a QCoreApplication and no GUI. The moc output is included below because the
// class with Q_OBJECT is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(GameplayServiceTest)
#include "gameplay_service_test.moc"
