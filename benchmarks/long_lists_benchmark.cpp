// Opening the pages whose lists come from the server at any length, as the player opens them:
// the sect's members tab, a leaderboard page, a mailbox page, the market's buy list (with the
// game snapshot that brings it) and the achievements collection. Each run shows the page with
// its rows laid out, and counts the widgets the page holds, which stays the same whatever the
// number of rows.
#include "client/state/game_player_state.h"
#include "features/collection/collection_panel.h"
#include "features/leaderboards/leaderboard_panel.h"
#include "features/leaderboards/leaderboards_page.h"
#include "features/mail/mail_panel.h"
#include "features/market/market_page.h"
#include "features/sect/sect_page.h"
#include "support/menu_page_host.h"
#include "support/scripted_mail_api.h"
#include "support/scripted_sect_api.h"
#include "ui/dialogs/game_notice_dialog.h"

#include <QJsonArray>
#include <benchmark/benchmark.h>

namespace {

QJsonObject ok(const QJsonValue& data)
{
    return {{"ok", true}, {"data", data}};
}

// The rows of a list of this length, told apart by a serial so each run draws a new list.
template <typename Row>
QJsonArray rows(int count, int serial, Row row)
{
    QJsonArray out;
    for (int index = 0; index < count; ++index) {
        // The builders derive the id from the index alone and put the serial in a name or title,
        // so a list with a new serial brings the same ids with new text.
        out.append(row(index, serial));
    }
    return out;
}

QJsonObject member(int index, int serial)
{
    // Totals arrive unsorted: indexes 1, 2 and 3 give 2919, 838 and 3757. The product stays within
    // int at 10000 rows (9999 * 7919 is about 79 million). Role 1 goes to indexes 0, 97, 194 and
    // so on.
    return {{"id", QStringLiteral("m%1").arg(index)}, {"name", QStringLiteral("弟子%1·%2").arg(index).arg(serial)},
            {"role", index % 97 == 0 ? 1 : 0},        {"online", index % 3 == 0},
            {"total", (index * 7919) % 5000},         {"realm", "筑基初期"}};
}

QJsonObject ranked(int index, int serial)
{
    // Rows come already ranked: rank counts up from 1 while value falls from 900000, reaching
    // 890001 at the 10000th row.
    return {{"id", QStringLiteral("c%1").arg(index)},
            {"rank", index + 1},
            {"name", QStringLiteral("修士%1").arg(serial)},
            {"realm", "金丹中期"},
            {"value", 900000 - index},
            {"profession", "sword"}};
}

QJsonObject mail(int index, int serial)
{
    // A higher index means a later creation time, by one per row. Read state alternates and
    // item_count cycles through 0 to 3.
    return {{"id", QStringLiteral("mail%1").arg(index)},
            {"title", QStringLiteral("补偿%1·%2").arg(index).arg(serial)},
            {"sender", "系统"},
            {"created", 1700000000 + index},
            {"read", index % 2 == 0},
            {"item_count", index % 4}};
}

QJsonObject listing(int index, int serial)
{
    return {{"id", QStringLiteral("l%1").arg(index)},
            {"item", QJsonObject{{"id", "herb"}, {"name", QStringLiteral("灵草%1").arg(serial)}, {"category", 2}}},
            {"count", 1 + index % 9},
            {"price", 10 + index},
            {"currency", "spirit"},
            {"status", "出售中"},
            {"in_market_page", true}};
}

QJsonObject achievement(int index, int serial)
{
    // The index is padded to five digits, as in a00007, so ids sort as text in the same order as
    // by number for every length used here.
    return {{"id", QStringLiteral("a%1").arg(index, 5, 10, QChar('0'))},
            {"name", QStringLiteral("成就%1·%2").arg(index).arg(serial)},
            {"category", "修行"},
            {"description", "击败妖兽"},
            {"current", index % 10},
            {"target", 10},
            {"points", 5},
            {"completed", index % 10 == 9}};
}

int widgets(const MenuPageHost& host)
{
    // findChildren searches recursively, so nested widgets count too; the host widget itself does
    // not.
    return int(host.window.host()->findChildren<QWidget*>().size());
}

// The widgets the page holds after the run: the memory that rows cost.
void count(benchmark::State& state, const MenuPageHost& host)
{
    state.counters["widgets"] = widgets(host);
}

void BM_sect_members_tab(benchmark::State& state)
{
    MenuPageHost host;
    // Matches the id of the row with index 5, so the player is among the members at every length.
    host.state->character_id = "m5";
    ScriptedSectApi api;
    auto* page = new sect_page;
    page->set_api(&api);
    host.host(page);
    const QJsonObject sect{
        {"id", "s7"}, {"name", "青云宗"}, {"level", 3}, {"members", int(state.range(0))}, {"capacity", 99999}};
    // Scripted before settle(), so the sect is in place when in_sect() is checked. The sect's
    // member count and the roster's length come from the same argument and agree.
    api.answer_next(ScriptedSectApi::DETAIL, ok(QJsonObject{{"sect", sect},
                                                            {"me", QJsonObject{{"role", 0}}},
                                                            {"members", rows(int(state.range(0)), 0, member)}}));
    host.settle();
    if (!page->in_sect()) {
        state.SkipWithError("the sect detail was not taken");
        return;
    }
    for (auto _ : state) {
        page->select_tab(sect_page::TAB_MEMBERS);
        // Qt posts layout requests as events, so delivering them inside the timed part charges the
        // layout to the pass that caused it.
        PageHarness::deliver_posted_events();
    }
    count(state, host);
}
BENCHMARK(BM_sect_members_tab)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_leaderboard_page(benchmark::State& state)
{
    MenuPageHost host;
    auto* page = host.host(new leaderboards_page);
    host.settle();
    int serial = 0;
    for (auto _ : state) {
        // Raised before use, so the pages run 1, 0, 1, 0 and each reply differs from the one
        // before in both page and names.
        ++serial;
        // Building the reply's JSON grows with the row count and is not the page's work, so the
        // clock stops for it.
        state.PauseTiming();
        const QJsonObject result = ok(QJsonObject{{"category", "power"},
                                                  {"page", serial % 2},
                                                  {"pages", 2},
                                                  {"total", int(state.range(0))},
                                                  {"rows", rows(int(state.range(0)), serial, ranked)}});
        state.ResumeTiming();
        // Hands the reply straight to the panel, leaving any request and transport out of the
        // timing.
        page->panel()->_receive(result);
        PageHarness::deliver_posted_events();
    }
    count(state, host);
}
BENCHMARK(BM_leaderboard_page)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_mailbox_page(benchmark::State& state)
{
    MenuPageHost host;
    host.window.show();
    ScriptedMailApi api;
    auto* panel = new mail_panel;
    panel->state = host.state;
    panel->session = &api;
    host.dialog->open_content(QString::fromUtf8(mail_panel::TITLE), panel, {}, true);
    host.settle();
    // Answers with empty data before the loop, so the first timed reply is also the first to bring
    // mail.
    api.answer_data({});
    int serial = 0;
    for (auto _ : state) {
        ++serial;
        state.PauseTiming();
        const QJsonObject view{{"mail", rows(int(state.range(0)), serial, mail)}, {"total", int(state.range(0))}};
        state.ResumeTiming();
        // The load comes first because the scripted answer on the next line is meant for it. Both
        // are timed, the building of the view is not.
        panel->_load_remote();
        api.answer_data(view);
        PageHarness::deliver_posted_events();
    }
    count(state, host);
}
BENCHMARK(BM_mailbox_page)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_market_buy_list(benchmark::State& state)
{
    MenuPageHost host;
    host.host(new market_page);
    host.settle();
    int serial = 0;
    for (auto _ : state) {
        ++serial;
        state.PauseTiming();
        QJsonObject game = host.game();
        // insert() replaces the value under an existing key, so only the listings differ from the
        // host's current game.
        game.insert("listings", rows(int(state.range(0)), serial, listing));
        state.ResumeTiming();
        // The listings travel inside a whole game snapshot, so the time covers applying that
        // snapshot as well as refreshing the list.
        host.apply_game(game);
        PageHarness::deliver_posted_events();
    }
    count(state, host);
}
BENCHMARK(BM_market_buy_list)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_achievements_collection(benchmark::State& state)
{
    MenuPageHost host;
    host.window.show();
    // The entries are set once, before any page opens. Each pass then builds a new panel over the
    // same data, unlike the runs that feed new rows to one page.
    host.set_section("achievements",
                     QJsonObject{{"entries", rows(int(state.range(0)), 0, achievement)}, {"claimable", 1}});
    for (auto _ : state) {
        host.dialog->open_content(QStringLiteral("成就"), collection_panel::make(host.state, false), QString(), true);
        PageHarness::deliver_posted_events();
        state.PauseTiming();
        // Counted inside the loop because the page is closed right after; once the loop ends there
        // would be no open page to count. Each pass overwrites the counter, so the last one is
        // reported.
        count(state, host);
        host.dialog->close_notice();
        // The events left by closing are delivered while the clock is stopped, so they do not fall
        // into the next opening's time.
        PageHarness::deliver_posted_events();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_achievements_collection)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
