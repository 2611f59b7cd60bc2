/*
 * Drives the sect page through a scripted client object: a test acts on the page, answers the
 * recorded calls by hand in the order it wants, then checks widgets, held data, the shared player
 * state and the tips raised. Bench wires clock, host, client object and page together and leaves
 * the first detail load waiting, so a test usually begins by answering it through enter(). Since
 * replies come when the test says so, a stale answer can be placed after a newer request, after an
 * action, or after the page has been deleted. Static rules such as role rights and time texts are
 * called directly, without a page.
 */
#include "features/sect/sect_page.h"
#include "client/state/game_player_state.h"
#include "support/menu_page_host.h"
#include "support/scripted_sect_api.h"
#include "support/stepped_clock.h"
#include "ui/dialogs/game_notice_dialog.h"
#include "ui/screens/fullscreen_page_host.h"
#include "ui/text/elided_label.h"

#include <QJsonArray>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimeZone>
#include <algorithm>

namespace {

using Api = ScriptedSectApi;

// The success envelope. Taking a QJsonValue lets callers pass a QJsonObject directly, because it
// converts implicitly.
QJsonObject ok(const QJsonValue& data)
{
    return {{"ok", true}, {"data", data}};
}

// The message may stay empty, as in the load tests that pass a code alone; the page then shows its
// own text, for instance 宗门加载失败.
QJsonObject failure(const QString& code, const QString& message = {})
{
    return {{"ok", false}, {"code", code}, {"message", message}};
}

// A detail that puts the player inside sect s7. It carries one waiting application whatever the
// role is, so a test that varies the role can tell a right withheld from data that is missing.
// Roles run from 0, disciple, over 1, elder, and 2, vice leader, to 3, leader.
QJsonObject member_view(int role = 0)
{
    return {{"sect", QJsonObject{{"id", "s7"},
                                 {"name", "青云宗"},
                                 {"level", 3},
                                 {"emblem", 2},
                                 {"leader", "云中子"},
                                 {"members", 12},
                                 {"capacity", 30}}},
            {"me", QJsonObject{{"role", role}, {"contribution", 120}}},
            {"applications", QJsonArray{QJsonObject{{"id", "c9"}, {"name", "小明"}}}}};
}

// A detail for a player without a sect: there is no sect key at all, and the role is -1. A page
// that takes this in shows its outside view and starts loading the sect list.
QJsonObject outside_view()
{
    return {{"me", QJsonObject{{"role", -1}}}, {"my_applications", QJsonArray{}}};
}

// One listed sect whose name the caller picks, so a test can tell from the name which of several
// replies the page kept. The page index counts from 0, hence page 0 of 1.
QJsonObject list_view(const QString& name)
{
    return {{"sects", QJsonArray{QJsonObject{{"id", "x1"}, {"name", name}, {"members", 3}, {"capacity", 20}}}},
            {"page", 0},
            {"pages", 1}};
}

// The page as the play screen hosts it in portrait, with a scripted client object.
struct Bench {
    // Members are destroyed in reverse order of declaration, so the clock, whose address is given
    // to the host's window, goes after the window. Keep it above host.
    SteppedClock clock;
    // Outlives the client object, whose end still answers the calls waiting with failures.
    QStringList tips;
    // Declared before api, so that api is destroyed first, while the host and a page that it still
    // holds exist to receive the last failures.
    MenuPageHost host;
    Api api;
    // Bench has no destructor that deletes the page. A test that deletes it itself must not use
    // this pointer afterwards.
    sect_page* page = nullptr;

    // The client object and the tip connection are in place before the page is hosted, because
    // hosting starts the first detail load: right after construction one DETAIL call is already
    // recorded. Hosting earlier would let that load begin without the scripted object.
    explicit Bench(bool show = true)
    {
        host.window.use_clock(&clock);
        page = new sect_page;
        page->set_api(&api);
        // The page is also the context object, so the connection ends with it. The lambda holds
        // the address of this Bench, which therefore has to stay where it was built.
        QObject::connect(page, &GameMenuPage::tip_requested, page, [this](const QString& tip) { tips.append(tip); });
        if (show) {
            host.host(page);
        }
    }
    // Answers the first detail load.
    void enter(const QJsonObject& view)
    {
        // A failing QVERIFY returns from this helper and not from the calling test: the failure is
        // recorded, settle() is skipped and the test runs on.
        QVERIFY(api.answer_next(Api::DETAIL, ok(view)));
        // Runs work the page puts off until after the reply, such as sending a pending garden
        // collection.
        host.settle();
    }
    // Runs act(payload) to its end and keeps what it answered.
    void act(const QJsonObject& payload, bool* answered = nullptr)
    {
        // The lambda captures nothing and takes all it needs as parameters: those are copied into
        // the coroutine frame, while captures would die with the temporary closure at the first
        // suspension. QCoro tasks start at once and go on after the Task object is dropped, so
        // this helper returns with the request recorded and its reply still waiting.
        [](sect_page* target, QJsonObject body, bool* out) -> QCoro::Task<> {
            const bool result = co_await target->act(body);
            // For an accepted action this runs when the reply arrives, long after the helper has
            // returned, so the flag has to live until then. A refused action writes it before the
            // helper returns.
            if (out != nullptr) {
                *out = result;
            }
        }(page, payload, answered);
    }
    // Looks at the newest action call, answered or not. At least one action must have been sent,
    // or the index is not valid for at().
    QString last_request_id() const
    {
        return api.calls().at(api.latest(Api::ACTION)).payload.value("request_id").toString();
    }
};

// The mean colour of the light pixels of a label's picture: the colour its text is drawn in.
QColor ink_of(const QImage& picture)
{
    // Sums are kept as doubles and divided once at the end, so rounding happens a single time for
    // each channel.
    double red = 0, green = 0, blue = 0;
    int count = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QColor pixel = picture.pixelColor(x, y);
            // The strongest channel decides, not the average, so a saturated colour counts as
            // light: (60, 100, 200) passes by its 200, while a dark background such as (30, 30,
            // 40) is left out. Background pixels would otherwise pull the mean towards their own
            // colour.
            if (std::max({pixel.red(), pixel.green(), pixel.blue()}) > 140) {
                red += pixel.red();
                green += pixel.green();
                blue += pixel.blue();
                ++count;
            }
        }
    }
    // With no light pixel the result is an invalid QColor, which avoids dividing by a zero count.
    return count == 0 ? QColor() : QColor(int(red / count), int(green / count), int(blue / count));
}

}  // namespace

// Qt Test runs each private slot as a test, and a slot whose name ends in _data supplies the rows
// for the slot named without that ending. No fixture is shared: whatever a test needs it builds as
// locals, so the order of the tests does not matter.
class SectPageTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Asks made while a load runs are remembered as one wish, not counted. Three reloads leave a
    // single waiting call; its reply starts the second load, and the reply to that one starts
    // nothing, so the total stops at 2.
    void asks_during_a_detail_load_cause_exactly_one_more_load()
    {
        Bench bench;
        QCOMPARE(bench.api.count(Api::DETAIL), 1);
        QCOMPARE(bench.page->status_label()->text(), QStringLiteral("正在加载宗门…"));
        bench.page->reload();
        bench.page->reload();
        bench.page->reload();
        QCOMPARE(bench.api.waiting(Api::DETAIL), 1);
        bench.enter(member_view());
        QCOMPARE(bench.api.count(Api::DETAIL), 2);
        QCOMPARE(bench.api.waiting(Api::DETAIL), 1);
        bench.enter(member_view());
        QCOMPARE(bench.api.count(Api::DETAIL), 2);
        QVERIFY(!bench.page->loading_detail());
    }

    // A failed load changes the status area and leaves the data alone: the detail from the first
    // reply still decides that the player is in a sect and that the inside view shows.
    void a_failed_detail_load_keeps_the_held_detail_and_offers_a_retry()
    {
        Bench bench;
        bench.enter(member_view());
        bench.page->reload();
        QVERIFY(bench.api.answer_next(Api::DETAIL, failure("SERVER_ERROR")));
        QCOMPARE(bench.page->status_label()->text(), QStringLiteral("宗门加载失败"));
        // isVisibleTo() asks whether the widget would show if the page did, so the result does not
        // depend on the window being on screen.
        QVERIFY(bench.page->status_retry()->isVisibleTo(bench.page));
        QVERIFY(bench.page->in_sect());
        QVERIFY(bench.page->inside_view()->isVisibleTo(bench.page));
        bench.page->status_retry()->click();
        QVERIFY(bench.api.answer_next(Api::DETAIL, ok(member_view())));
        // The parent of the label is checked, so the whole status area has to disappear after the
        // retry succeeds, not merely its text.
        QVERIFY(!bench.page->status_label()->parentWidget()->isVisibleTo(bench.page));
    }

    // The outside detail starts a list load for the empty query, and the search changes the query
    // while that load is still waiting. The reply then belongs to a query the page no longer
    // holds, so it is not stored, and the call for the new query fills the listing.
    void a_list_reply_for_an_old_search_is_dropped()
    {
        Bench bench;
        bench.enter(outside_view());
        QCOMPARE(bench.api.waiting(Api::LIST), 1);
        bench.page->search(QStringLiteral("  青云剑宗天下第一大宗门无敌了  "));
        // The text is trimmed first and then cut to 12 characters: 14 remain after trimming, and
        // the last two go. Cutting first would spend two of the twelve places on the leading
        // spaces.
        QCOMPARE(bench.page->query(), QStringLiteral("青云剑宗天下第一大宗门无"));
        QVERIFY(bench.api.answer_next(Api::LIST, ok(list_view("旧的"))));
        QVERIFY(bench.page->listing().isEmpty());
        // Finds the call still waiting after the old one was answered; a negative index would mean
        // that the new search was not asked for. The index is needed below both to read the query
        // it was sent with and to answer exactly that call.
        const int again = bench.api.oldest(Api::LIST);
        QVERIFY(again >= 0);
        QCOMPARE(bench.api.calls()[again].query, bench.page->query());
        bench.api.answer(again, ok(list_view("新的")));
        QCOMPARE(bench.page->listing().value("sects").toArray().first()["name"].toString(), QStringLiteral("新的"));
        QVERIFY(bench.page->outside_view()->isVisibleTo(bench.page));
    }

    // The query has already moved to 乙 when the load fails, yet the rows for 甲 stay. The failure
    // is told by a tip and does not empty the list.
    void a_failed_list_load_toasts_and_keeps_the_listing()
    {
        Bench bench;
        bench.enter(outside_view());
        QVERIFY(bench.api.answer_next(Api::LIST, ok(list_view("甲"))));
        bench.page->search(QStringLiteral("乙"));
        QVERIFY(bench.api.answer_next(Api::LIST, failure("SERVER_ERROR")));
        QCOMPARE(bench.tips.last(), QStringLiteral("宗门列表加载失败"));
        QCOMPARE(bench.page->listing().value("sects").toArray().first()["name"].toString(), QStringLiteral("甲"));
    }

    // After a network error the client cannot know whether the server carried the action out, so
    // an identical resend keeps its id. A changed payload, a reply that refuses, or a success each
    // lead to a fresh id, even when the same keys are sent again.
    void request_ids_are_reused_only_to_resend_after_a_network_error_data()
    {
        QTest::addColumn<QJsonObject>("first_reply");
        QTest::addColumn<bool>("same_keys");
        QTest::addColumn<bool>("same_id");
        const QJsonObject network = failure("NETWORK_ERROR", "连接服务器失败或请求超时，请稍后重试");
        QTest::newRow("network error, same keys") << network << true << true;
        QTest::newRow("network error, other amount") << network << false << false;
        QTest::newRow("refused") << failure("SECT_FULL", "宗门已满") << true << false;
        QTest::newRow("stale session") << failure("STALE_SESSION", "角色已切换") << true << false;
        QTest::newRow("success") << ok(member_view()) << true << false;
    }
    void request_ids_are_reused_only_to_resend_after_a_network_error()
    {
        QFETCH(QJsonObject, first_reply);
        QFETCH(bool, same_keys);
        QFETCH(bool, same_id);
        Bench bench;
        bench.enter(member_view());
        const QJsonObject donation{{"kind", "donate"}, {"currency", "coin"}, {"amount", 1000}};
        bench.act(donation);
        const QString first = bench.last_request_id();
        // Without this check two empty ids would compare equal below and pass for a reused one.
        // The anchors demand exactly 32 lowercase hex digits.
        QVERIFY(QRegularExpression("^[0-9a-f]{32}$").match(first).hasMatch());
        // The reply must come before the second act(): while the first action still runs the
        // second would be refused, and last_request_id() would return the first id again.
        bench.api.answer_next(Api::ACTION, first_reply);
        QJsonObject again = donation;
        if (!same_keys) {
            again["amount"] = 5000;
        }
        bench.act(again);
        QCOMPARE(bench.last_request_id() == first, same_id);
        // In the row with the other amount this shows that the changed payload, 5000, is what went
        // out with the new id.
        QCOMPARE(bench.api.calls().last().payload.value("amount").toInt(), again.value("amount").toInt());
    }

    void a_second_action_while_one_runs_is_refused()
    {
        Bench bench;
        bench.enter(member_view());
        // Both flags start at the opposite of what is expected, so a flag that is not written
        // makes the test fail.
        bool first = false;
        bool second = true;
        bench.act({{"kind", "sign"}}, &first);
        bench.act({{"kind", "sign"}}, &second);
        // The refusal is decided inside the page: no second call is recorded, the tip appears at
        // once, and the first action goes on undisturbed to its own reply.
        QCOMPARE(bench.api.count(Api::ACTION), 1);
        QVERIFY(!second);
        QCOMPARE(bench.tips.last(), QStringLiteral("操作正在处理，请稍候"));
        bench.api.answer_next(Api::ACTION, ok(member_view()));
        QVERIFY(first);
        QCOMPARE(bench.tips.last(), QStringLiteral("签到成功"));
    }

    void game_changed_raises_one_refresh_data()
    {
        QTest::addColumn<QJsonValue>("game_changed");
        QTest::addColumn<int>("refreshes");
        QTest::newRow("true") << QJsonValue(true) << 1;
        QTest::newRow("false") << QJsonValue(false) << 0;
        // Undefined stands for a reply that lacks the key, as opposed to one that carries false.
        QTest::newRow("absent") << QJsonValue(QJsonValue::Undefined) << 0;
    }
    void game_changed_raises_one_refresh()
    {
        QFETCH(QJsonValue, game_changed);
        QFETCH(int, refreshes);
        Bench bench;
        bench.enter(member_view());
        // The spy is attached after the first detail was taken in, so it counts just what the
        // action reply causes.
        QSignalSpy refresh(bench.host.state.get(), &GamePlayerState::refresh_requested);
        QJsonObject reply = member_view();
        if (!game_changed.isUndefined()) {
            reply.insert("game_changed", game_changed);
        }
        bench.act({{"kind", "donate"}, {"currency", "coin"}, {"amount", 1000}});
        bench.api.answer_next(Api::ACTION, ok(reply));
        QCOMPARE(refresh.count(), refreshes);
        // The flag is a one-time signal. The reply also becomes the held detail, and the flag is
        // taken out of it so that it does not remain there as sect data.
        QVERIFY(!bench.page->detail().contains("game_changed"));
    }

    // Two forms mean that there is no sect: the key is missing, or its id is empty. In the second
    // row a leftover name is present and must not be enough to count as membership.
    void a_detail_without_a_sect_shows_the_outside_view_data()
    {
        QTest::addColumn<QJsonObject>("view");
        QTest::newRow("no sect key") << outside_view();
        QJsonObject empty_id = outside_view();
        empty_id.insert("sect", QJsonObject{{"id", ""}, {"name", "旧名"}});
        QTest::newRow("empty id") << empty_id;
    }
    void a_detail_without_a_sect_shows_the_outside_view()
    {
        QFETCH(QJsonObject, view);
        Bench bench;
        bench.enter(member_view(2));
        // Establishes that the player state held the sect and the role first; otherwise finding it
        // empty at the end would prove nothing.
        QCOMPARE(bench.host.state->current_sect().value("id").toString(), QStringLiteral("s7"));
        QCOMPARE(bench.host.state->current_sect().value("role").toInt(), 2);
        bench.page->reload();
        bench.api.answer_next(Api::DETAIL, ok(view));
        QVERIFY(bench.page->outside_view()->isVisibleTo(bench.page));
        QVERIFY(!bench.page->inside_view()->isVisibleTo(bench.page));
        // Turning to the outside view starts the list load by itself, without a search or a click.
        QCOMPARE(bench.api.waiting(Api::LIST), 1);
        QVERIFY(bench.host.state->current_sect().isEmpty());
        QVERIFY(!bench.host.state->in_sect());
    }

    // The reply to an application is itself a detail. Since it contains a sect, the page takes the
    // player as joined: the tip says so and the inside view opens without another detail load.
    void an_apply_that_joins_at_once_says_so()
    {
        Bench bench;
        bench.enter(outside_view());
        bench.act({{"kind", "apply"}, {"target_id", "x1"}});
        bench.api.answer_next(Api::ACTION, ok(member_view()));
        QCOMPARE(bench.tips.last(), QStringLiteral("已加入宗门"));
        QVERIFY(bench.page->inside_view()->isVisibleTo(bench.page));
    }

    // The action reply replaces the held detail directly. As it has no sect, the list load follows
    // at once.
    void leaving_the_sect_loads_the_list()
    {
        Bench bench;
        bench.enter(member_view());
        bench.act({{"kind", "leave"}});
        bench.api.answer_next(Api::ACTION, ok(outside_view()));
        QCOMPARE(bench.tips.last(), QStringLiteral("已退出宗门"));
        QCOMPARE(bench.api.waiting(Api::LIST), 1);
    }

    // Order matters here: the reload is sent first, then the leave is sent and answered, and only
    // then does the reload's reply arrive. It describes the time before the leave, so taking it in
    // would put the player back into the sect.
    void a_detail_asked_before_an_action_reply_does_not_undo_it()
    {
        Bench bench;
        bench.enter(member_view());
        bench.page->reload();
        bench.act({{"kind", "leave"}});
        bench.api.answer_next(Api::ACTION, ok(outside_view()));
        QVERIFY(!bench.page->in_sect());
        // The detail was read before the leave reached the server: it still shows the member.
        bench.api.answer_next(Api::DETAIL, ok(member_view()));
        QVERIFY(!bench.page->in_sect());
        QVERIFY(bench.page->outside_view()->isVisibleTo(bench.page));
        // The stale reply is dropped, but the wish for a fresh detail is not: one new load is
        // waiting, and its answer is accepted.
        QCOMPARE(bench.api.waiting(Api::DETAIL), 1);
        bench.api.answer_next(Api::DETAIL, ok(outside_view()));
        QVERIFY(!bench.page->in_sect());
        QVERIFY(bench.host.state->current_sect().isEmpty());
    }

    // Payloads arriving close together share one delayed reload. With payloads at 0.0 s and 0.3 s,
    // no load has started at 0.5 s, so the count stays at 1 from the first load; at 0.7 s the
    // count is 2, and a further second adds nothing. The window's steps drive the delay, so the
    // test needs no real waiting.
    void social_payloads_reload_once_and_only_while_visible()
    {
        Bench bench;
        bench.enter(member_view());
        GamePlayerState& state = *bench.host.state;
        const QJsonObject payload{{"sect", QJsonObject{{"id", "s7"}}}};
        Q_EMIT state.social_received(payload);
        bench.host.window.step_seconds(0.3);
        Q_EMIT state.social_received(payload);
        Q_EMIT state.social_received(QJsonObject{{"party", QJsonObject{}}});
        bench.host.window.step_seconds(0.2);
        QCOMPARE(bench.api.count(Api::DETAIL), 1);
        bench.host.window.step_seconds(0.2);
        QCOMPARE(bench.api.count(Api::DETAIL), 2);
        bench.api.answer_all(Api::DETAIL, ok(member_view()));
        bench.host.window.step_seconds(1.0);
        QCOMPARE(bench.api.count(Api::DETAIL), 2);

        // While the page is inactive a payload is ignored, not merely delayed: a full second
        // passes without a load.
        bench.page->deactivate();
        Q_EMIT state.social_received(payload);
        bench.host.window.step_seconds(1.0);
        QCOMPARE(bench.api.count(Api::DETAIL), 2);
        // A reload that was waiting when the page hid does not run either.
        bench.page->activate();
        bench.api.answer_all(Api::DETAIL, ok(member_view()));
        // Activating the page may ask for a detail of its own, so those calls are answered and the
        // baseline is taken afterwards.
        const int before = bench.api.count(Api::DETAIL);
        Q_EMIT state.social_received(payload);
        bench.page->deactivate();
        bench.host.window.step_seconds(1.0);
        QCOMPARE(bench.api.count(Api::DETAIL), before);
    }

    // A tab named before the first detail cannot be shown yet, so the wish is kept and applied
    // when a detail with a sect arrives. Both the button and its section have to follow.
    void a_pending_tab_applies_with_the_next_detail_that_shows_a_sect()
    {
        Bench bench;
        bench.page->select_tab_named(QStringLiteral("驻地"));
        bench.page->select_tab_named(QStringLiteral("洞府"));
        bench.enter(member_view());
        QCOMPARE(bench.page->tab(), int(sect_page::TAB_BASE));
        QVERIFY(bench.page->tab_button(sect_page::TAB_BASE)->isChecked());
        QVERIFY(bench.page->tab_section(sect_page::TAB_BASE)->isVisibleTo(bench.page));
        QVERIFY(!bench.page->tab_section(sect_page::TAB_INFO)->isVisibleTo(bench.page));

        // A detail without a sect uses up the wish: the shop tab asked for earlier does not
        // reappear when a later detail shows a sect, and the page opens on its info tab.
        Bench outside;
        outside.page->select_tab_named(QStringLiteral("商店"));
        outside.enter(outside_view());
        outside.page->reload();
        outside.api.answer_next(Api::DETAIL, ok(member_view()));
        QCOMPARE(outside.page->tab(), int(sect_page::TAB_INFO));
    }

    // Collecting before the detail is known is held back. It goes out once, after the first reply
    // that shows a sect, and the reply to the collection, which shows a sect too, must not set it
    // off again.
    void a_pending_garden_collection_is_sent_once_after_a_detail_with_a_sect()
    {
        Bench bench;
        bench.page->collect_garden();
        QCOMPARE(bench.api.count(Api::ACTION), 0);
        // Answered directly and not through enter(), because enter() also settles and would hide
        // that the collection is sent a step later than the reply.
        QVERIFY(bench.api.answer_next(Api::DETAIL, ok(member_view())));
        QCOMPARE(bench.api.count(Api::ACTION), 0);
        bench.host.settle();
        QCOMPARE(bench.api.count(Api::ACTION), 1);
        QCOMPARE(bench.api.calls().last().payload.value("kind").toString(), QStringLiteral("garden_collect"));
        bench.api.answer_next(Api::ACTION, ok(member_view()));
        bench.host.settle();
        QCOMPARE(bench.api.count(Api::ACTION), 1);
        QCOMPARE(bench.tips.last(), QStringLiteral("灵药已采摘，已放入背包"));

        // Without a sect the held wish lapses when the detail arrives. Asking again once the page
        // knows this gives a tip at once and sends nothing.
        Bench outside;
        outside.page->collect_garden();
        outside.enter(outside_view());
        QCOMPARE(outside.api.count(Api::ACTION), 0);
        outside.page->collect_garden();
        QCOMPARE(outside.tips.last(), QStringLiteral("请先加入宗门"));
        QCOMPARE(outside.api.count(Api::ACTION), 0);
    }

    // The view holds one application in all three rows, so the missing count for the disciple
    // comes from the role alone.
    void the_members_tab_counts_waiting_applications_for_reviewers_data()
    {
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("caption");
        QTest::newRow("disciple") << 0 << QStringLiteral("成员");
        QTest::newRow("elder") << 1 << QStringLiteral("成员 · 1");
        QTest::newRow("leader") << 3 << QStringLiteral("成员 · 1");
    }
    void the_members_tab_counts_waiting_applications_for_reviewers()
    {
        QFETCH(int, role);
        QFETCH(QString, caption);
        Bench bench;
        bench.enter(member_view(role));
        QCOMPARE(bench.page->tab_button(sect_page::TAB_MEMBERS)->text(), caption);
    }

    void member_actions_follow_the_role_matrix_data()
    {
        QTest::addColumn<int>("actor");
        QTest::addColumn<int>("target");
        QTest::addColumn<QStringList>("captions");
        const QStringList none;
        // Keys are {actor, target}, and a pair that is not listed expects no action. Actors act on
        // lower roles, and the appointment a target already holds is not offered: the leader sees
        // 任命长老 for a disciple or a vice leader, but not for an elder.
        const QHash<QPair<int, int>, QStringList> matrix = {
            {{3, 2}, {"任命长老", "撤职", "移出宗门", "转让宗主"}},
            {{3, 1}, {"任命副宗主", "撤职", "移出宗门", "转让宗主"}},
            {{3, 0}, {"任命副宗主", "任命长老", "移出宗门", "转让宗主"}},
            {{2, 1}, {"撤职", "移出宗门"}},
            {{2, 0}, {"任命长老", "移出宗门"}},
            {{1, 0}, {"移出宗门"}},
        };
        // Covers 6 by 5 pairs, 30 rows. Actor -1 has no sect and actor 4 lies above the leader;
        // both must yield nothing, which guards against a plain "greater than" comparison of
        // roles.
        for (int actor = -1; actor <= 4; ++actor) {
            for (int target = -1; target <= 3; ++target) {
                QTest::addRow("actor %d, member %d", actor, target)
                    << actor << target << matrix.value({actor, target}, none);
            }
        }
    }
    void member_actions_follow_the_role_matrix()
    {
        QFETCH(int, actor);
        QFETCH(int, target);
        QFETCH(QStringList, captions);
        QStringList seen;
        for (const sect_page::MemberAction& action : sect_page::member_actions(actor, target)) {
            seen.append(action.caption);
            // Appointing and dismissing share one kind, set_role; removing a member and handing
            // over the lead have kinds of their own.
            QCOMPARE(action.kind, action.caption == "移出宗门"   ? QStringLiteral("kick")
                                  : action.caption == "转让宗主" ? QStringLiteral("transfer")
                                                                 : QStringLiteral("set_role"));
        }
        // Compares order as well as content, so the captions must come in the sequence the matrix
        // gives.
        QCOMPARE(seen, captions);
    }

    // The member list names each member's role in words and in its own colour: the leader in
    // gold, the vice leader in rose, the elder in blue, the disciple in grey.
    void the_member_rows_show_each_role_in_its_colour()
    {
        Bench bench;
        QJsonObject view = member_view(0);
        QJsonArray members;
        const QStringList names{"甲", "乙", "丙", "丁"};
        // Members go in from the lowest role up, while the tags below are expected from the leader
        // down. The page has to order them, and the input order cannot pass by chance.
        for (int role = 0; role < 4; ++role) {
            members.append(QJsonObject{{"id", QStringLiteral("m%1").arg(role)},
                                       {"name", names.at(role)},
                                       {"role", role},
                                       {"realm", "筑基初期"},
                                       {"total", 100 * role},
                                       {"online", true}});
        }
        view.insert("members", members);
        bench.enter(view);
        bench.page->select_tab(sect_page::TAB_MEMBERS);
        bench.host.settle();
        QList<QPushButton*> rows =
            bench.page->tab_section(sect_page::TAB_MEMBERS)->findChildren<QPushButton*>("MemberRow");
        QCOMPARE(rows.size(), 4);
        // findChildren() promises nothing about screen order, so the rows are sorted by their
        // vertical position, which needs the layout done by settle() above.
        std::sort(rows.begin(), rows.end(), [](QPushButton* a, QPushButton* b) { return a->y() < b->y(); });
        QStringList tags;
        QList<QColor> inks;
        for (QPushButton* row : rows) {
            auto* tag = qobject_cast<elided_label*>(row->layout()->itemAt(0)->widget());
            QVERIFY(tag != nullptr && tag->isVisible());
            tags.append(tag->text());
            inks.append(ink_of(tag->grab().toImage()));
        }
        QCOMPARE(tags, (QStringList{"宗主", "副宗主", "长老", "弟子"}));
        // Distance between the strongest and the weakest channel: near 0 for grey, large for a
        // clear hue.
        const auto spread = [](const QColor& c) {
            return std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()});
        };
        // Hues are compared by channel distances, not exact values, since drawn text is blended at
        // its edges. As gold, (220, 180, 100) passes: 220 exceeds 160 and 180 exceeds 130.
        QVERIFY2(inks[0].red() > inks[0].blue() + 60 && inks[0].green() > inks[0].blue() + 30,
                 qPrintable(inks[0].name()));
        QVERIFY2(inks[1].red() > inks[1].green() + 20 && inks[1].blue() > inks[1].green(), qPrintable(inks[1].name()));
        QVERIFY2(inks[2].blue() > inks[2].red() + 40, qPrintable(inks[2].name()));
        QVERIFY2(spread(inks[3]) < 25, qPrintable(inks[3].name()));
    }

    // Tests each right on both sides of its lowest role. The value 4, above the leader, gives no
    // right to review, so the check has an upper bound too.
    void role_rules()
    {
        QVERIFY(sect_page::can_edit(2) && !sect_page::can_edit(1));
        QVERIFY(sect_page::can_manage(3) && !sect_page::can_manage(2));
        QVERIFY(!sect_page::can_review(0) && sect_page::can_review(1) && !sect_page::can_review(4));
    }

    // The offset is in minutes. 1700000000 is 22:13:20 UTC on 14 November; 480 minutes later it is
    // 06:13 on the 15th, and 300 minutes earlier it is 17:13. Seconds are dropped, and zero or
    // negative times give an empty text.
    void time_texts_data()
    {
        QTest::addColumn<qint64>("unix_seconds");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << qint64(0) << 480 << QString();
        QTest::newRow("negative") << qint64(-5) << 480 << QString();
        QTest::newRow("UTC+8 crosses midnight") << qint64(1700000000) << 480 << QStringLiteral("11-15 06:13");
        QTest::newRow("UTC") << qint64(1700000000) << 0 << QStringLiteral("11-14 22:13");
        QTest::newRow("UTC-5") << qint64(1700000000) << -300 << QStringLiteral("11-14 17:13");
    }
    void time_texts()
    {
        QFETCH(qint64, unix_seconds);
        QFETCH(int, offset);
        QFETCH(QString, text);
        QCOMPARE(sect_page::format_time(unix_seconds, offset), text);
    }

    void cooldown_texts()
    {
        // 3661 seconds are one hour, one minute and one second. Just the ending is compared, so
        // the words before it are left open.
        QVERIFY(sect_page::cooldown_text(3661).endsWith(QStringLiteral("还需 01:01:01")));
        QVERIFY(sect_page::cooldown_text(43200).endsWith(QStringLiteral("还需 12:00:00")));
        QVERIFY(sect_page::cooldown_text(59).endsWith(QStringLiteral("还需 00:00:59")));
        Bench bench;
        // The wall time is set before the detail arrives, 100 seconds short of can_join_at. Moving
        // on by 250 seconds would give -150, which the page reports as 0.
        bench.clock.set_wall_time(QDateTime::fromSecsSinceEpoch(1700000000, QTimeZone::utc()));
        QJsonObject view = outside_view();
        view["me"] = QJsonObject{{"role", -1}, {"can_join_at", 1700000100}};
        bench.enter(view);
        QCOMPARE(bench.page->cooldown_seconds(), 100);
        bench.clock.advance_ms(250000);
        QCOMPARE(bench.page->cooldown_seconds(), 0);
    }

    // Closing the dialog sends nothing; the payload handed to confirm() leaves when the button is
    // pressed. The second round also checks the optional caption for that button.
    void a_confirmation_sends_only_from_its_button()
    {
        Bench bench;
        bench.enter(member_view());
        const QJsonObject leave{{"kind", "leave"}};
        bench.page->confirm(QStringLiteral("退出宗门"), QStringLiteral("确定要退出宗门吗？"), leave);
        bench.host.settle();
        QVERIFY(bench.page->dialog_open());
        bench.page->dialog()->close_notice();
        bench.host.settle();
        QCOMPARE(bench.api.count(Api::ACTION), 0);

        bench.page->confirm(QStringLiteral("退出宗门"), QStringLiteral("确定要退出宗门吗？"), leave,
                            QStringLiteral("退出"));
        bench.host.settle();
        auto* button = bench.page->dialog()->findChild<QPushButton*>("DialogAction");
        QVERIFY(button != nullptr);
        QCOMPARE(button->text(), QStringLiteral("退出"));
        button->click();
        bench.host.settle();
        QVERIFY(!bench.page->dialog_open());
        QCOMPARE(bench.api.count(Api::ACTION), 1);
        QCOMPARE(bench.api.calls().last().payload.value("kind").toString(), QStringLiteral("leave"));
    }

    // Replacement waits for the frame, so the shown body stays until settle(). Of two bodies asked
    // for in between, the earlier one is deleted at once and the later one takes over.
    void a_body_opened_over_a_shown_one_replaces_it_after_the_frame()
    {
        Bench bench;
        bench.enter(member_view());
        QWidget* first = bench.page->_open_dialog(QStringLiteral("成员"));
        bench.host.settle();
        QCOMPARE(bench.page->dialog()->custom_content(), first);
        // A QPointer turns null when its widget is deleted, which lets the next lines test for the
        // deletion without touching freed memory.
        QPointer<QWidget> second = bench.page->_open_dialog(QStringLiteral("第二"));
        QPointer<QWidget> third = bench.page->_open_dialog(QStringLiteral("第三"));
        QVERIFY(second.isNull());  // superseded before it was shown
        QCOMPARE(bench.page->dialog()->custom_content(), first);
        bench.host.settle();
        QCOMPARE(bench.page->dialog()->custom_content(), third.data());
        // Hiding the page closes its dialog immediately, with no settling in between.
        bench.page->deactivate();
        QVERIFY(!bench.page->dialog_open());
    }

    void replies_after_the_page_is_gone_change_nothing()
    {
        Bench bench;
        bench.enter(member_view());
        bench.page->reload();
        bench.act({{"kind", "sign"}});
        bench.page->search(QStringLiteral("青云"));
        // A detail, an action and a list call are all waiting at this point, so their coroutines
        // outlive the page and resume when the answers below come in.
        delete bench.page;
        // The outside view is chosen on purpose: a living page would react to it with a further
        // list load, which the counts at the end would show.
        QVERIFY(bench.api.answer_next(Api::ACTION, ok(outside_view())));
        QVERIFY(bench.api.answer_next(Api::DETAIL, ok(outside_view())));
        bench.api.answer_all(Api::LIST, ok(list_view("天剑门")));
        bench.host.settle();
        // The sanitizers catch any continuation that touches the page; none asks for more either.
        QCOMPARE(bench.api.count(Api::DETAIL), 2);
        QCOMPARE(bench.api.count(Api::LIST), 1);
    }

    // The page does not switch by itself. It asks its host, which records the requests, and with
    // nothing configured here the page asked for is the character page.
    void the_back_button_asks_for_the_return_page()
    {
        Bench bench;
        auto* back = bench.page->findChild<QPushButton*>("BackButton");
        QVERIFY(back != nullptr);
        back->click();
        QCOMPARE(bench.host.pages, QStringList{"character"});
    }

    void the_page_renders_in_portrait()
    {
        Bench bench;
        // save_checked_png() returns the problems it found, so an empty list means success. This
        // first picture shows the page before any reply has come.
        QVERIFY(bench.host.window.save_checked_png("sect_page_loading.png").isEmpty());
        bench.enter(member_view(3));
        QVERIFY(bench.page->inside_view()->isVisibleTo(bench.page));
        const QStringList problems = bench.host.window.save_checked_png("sect_page_portrait_inside.png");
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join("; ")));
        bench.page->reload();
        bench.api.answer_next(Api::DETAIL, ok(outside_view()));
        bench.api.answer_next(Api::LIST, ok(list_view("天剑门")));
        bench.host.settle();
        QVERIFY(bench.page->outside_view()->isVisibleTo(bench.page));
        const QStringList outside = bench.host.window.save_checked_png("sect_page_portrait_outside.png");
        QVERIFY2(outside.isEmpty(), qPrintable(outside.join("; ")));
    }

    // Each opening gets a new page, while the client object and the player state are shared. The
    // layout flag, header, client object and state are set before activate(), since activating
    // starts the load.
    void the_full_screen_host_makes_a_new_page_at_each_opening()
    {
        SteppedClock clock;
        MenuPageHost host(PageHarness::LANDSCAPE);
        host.window.use_clock(&clock);
        Api api;
        auto* frame = host.window.set_page(new fullscreen_page_host);
        host.window.show();
        for (int opening = 0; opening < 2; ++opening) {
            auto* page = new sect_page;
            page->landscape_layout = true;
            page->set_header_visible(false);
            page->set_api(&api);
            page->configure(host.state);
            frame->open(sect_page::PAGE_ID, QStringLiteral("宗门"), page);
            page->activate();
            host.settle();
            // With the header hidden, the back button must not exist at all; being invisible would
            // not be enough.
            QVERIFY(page->findChild<QPushButton*>("BackButton") == nullptr);
            QVERIFY(api.answer_next(Api::DETAIL, ok(opening == 0 ? outside_view() : member_view(1))));
            if (opening == 0) {
                QVERIFY(api.answer_next(Api::LIST, ok(list_view("天剑门"))));
                QVERIFY(page->outside_view()->isVisibleTo(page));
            } else {
                QVERIFY(page->inside_view()->isVisibleTo(page));
                QCOMPARE(host.state->current_sect().value("name").toString(), QStringLiteral("青云宗"));
            }
            host.settle();
            const QStringList problems =
                host.window.save_checked_png(QString("sect_page_landscape_%1.png").arg(opening));
            QVERIFY2(problems.isEmpty(), qPrintable(problems.join("; ")));
            QCOMPARE(page->findChild<QPushButton*>("Tab0")->height(), 46);
        }
        // One load for each opening. A second page must not make the earlier one load again.
        QCOMPARE(api.count(Api::DETAIL), 2);
    }
};

// The test class is declared in this source file and not in a header, so its meta-object code has
// to be included after it.
QTEST_MAIN(SectPageTest)
#include "sect_page_test.moc"
