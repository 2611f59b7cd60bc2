/*
 * Hosts the leaderboard page in a test window under a hand-stepped clock and checks what its panel
 * asks for and what it shows. Requests leave the panel as leaderboard_requested signals, which a
 * spy records as category and page; the tests play the server by emitting leaderboard_received on
 * the same player state. Setup already sends the first request, so a test starts with the panel
 * busy and has to answer before it can expect the timer or an activation to ask again.
 */
#include "features/leaderboards/leaderboard_panel.h"
#include "client/state/game_player_state.h"
#include "features/leaderboards/leaderboard_row.h"
#include "features/leaderboards/leaderboard_texts.h"
#include "features/leaderboards/leaderboards_page.h"
#include "support/menu_page_host.h"
#include "support/stepped_clock.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>
#include <algorithm>
#include <memory>

namespace {

// Silver and spirit share one group button and appear as its two tabs, while power and arena stand
// alone. The rule and unit of the power entry are the texts the first-entry test expects. Arena
// has an empty unit.
const QJsonArray DEFINITIONS{
    QJsonObject{{"id", "power"}, {"name", "战力榜"}, {"rule", "按综合战力排名"}, {"unit", "战力"}},
    QJsonObject{{"id", "silver"}, {"name", "银两榜"}, {"rule", "按持有银两排名"}, {"unit", "银两"}},
    QJsonObject{{"id", "spirit"}, {"name", "灵石榜"}, {"rule", "按持有灵石排名"}, {"unit", "灵石"}},
    QJsonObject{{"id", "arena"}, {"name", "论剑榜"}, {"rule", "按擂台名次"}, {"unit", ""}}};

// Makes count rows with ranks from first upwards. A given own_id replaces the id of the first row
// only. The value falls by 1000 a rank, so rank 1 has 1999000 and rank 10000 has -8000000; the
// long-page test looks only at ranks. Every fourth rank is a bot.
QJsonArray rows(int first, int count, const QString& own_id = {})
{
    QJsonArray out;
    for (int index = 0; index < count; ++index) {
        const int rank = first + index;
        out.append(QJsonObject{{"id", rank == first && !own_id.isEmpty() ? own_id : QStringLiteral("c%1").arg(rank)},
                               {"rank", rank},
                               {"name", QStringLiteral("修士%1").arg(rank)},
                               {"realm", "筑基初期"},
                               {"bot", rank % 4 == 0},
                               {"value", 2000000 - rank * 1000},
                               {"display", "—"},
                               {"profession", "sword"}});
    }
    return out;
}

// Wraps rows in a complete successful reply. The page is zero-based, and pages, total and self are
// fixed, so they need not agree with the rows passed in.
QJsonObject page_of(const QString& category, int page, const QJsonArray& entries, const QJsonObject& extra = {})
{
    QJsonObject data{{"category", category},
                     {"categories", DEFINITIONS},
                     {"page", page},
                     {"pages", 6},
                     {"total", 120},
                     {"rows", entries},
                     {"self", QJsonObject{{"rank", 88}, {"value", 123456}, {"display", "12.35万"}}}};
    // Runs after the defaults are in place, so a field in extra replaces the default of the same
    // name.
    for (auto field = extra.begin(); field != extra.end(); ++field) {
        data.insert(field.key(), field.value());
    }
    return {{"ok", true}, {"data", data}};
}

}  // namespace

class LeaderboardPanelTest : public QObject {
    Q_OBJECT

    std::unique_ptr<SteppedClock> _clock;
    std::unique_ptr<MenuPageHost> _host;
    std::unique_ptr<QSignalSpy> _asked;
    // Set anew by each init() and not cleared by cleanup(), so it is good only between the two.
    leaderboards_page* _page = nullptr;

    leaderboard_panel* panel() const { return _page->panel(); }
    // Takes the whole reply, with its ok flag, not just the data part. The tests read the panel's
    // texts straight after this call, without stepping a frame.
    void answer(const QJsonObject& result) { Q_EMIT _host->state->leaderboard_received(result); }
    // Gives an empty list when nothing was asked, so a comparison fails with a message where
    // last() on an empty spy would break the run.
    QVariantList last_ask() const { return _asked->isEmpty() ? QVariantList() : _asked->last(); }

private Q_SLOTS:
    void init()
    {
        _clock = std::make_unique<SteppedClock>();
        _host = std::make_unique<MenuPageHost>();
        _host->window.use_clock(_clock.get());
        // The spy must listen before the page is hosted on the next line, because hosting is what
        // sends the first request.
        _asked = std::make_unique<QSignalSpy>(_host->state.get(), &GamePlayerState::leaderboard_requested);
        _page = _host->host(new leaderboards_page);
    }
    void cleanup()
    {
        // Takes things down in the reverse order of init(). The window was given a plain pointer
        // to the clock, so the clock goes last.
        _asked.reset();
        _host.reset();
        _clock.reset();
    }

    void first_entry_asks_page_zero_of_power()
    {
        QCOMPARE(_asked->size(), 1);
        QCOMPARE(last_ask(), (QVariantList{"power", 0}));
        QCOMPARE(panel()->own_text(), QStringLiteral("我的排名 · 加载中"));
        QCOMPARE(panel()->page_caption(), QStringLiteral("— / —"));
        QCOMPARE(panel()->status_text(), QStringLiteral("正在同步本服排名…"));
        QVERIFY(!panel()->refresh_button()->isEnabled());
        QVERIFY(panel()->group_buttons().at(0)->isChecked());
        // The row of rank 1 gets the player's own id, which is why one of the ten rows is found
        // under the name OwnLeaderboardRow further down.
        answer(page_of("power", 0, rows(1, 10, _host->state->character_id)));
        // Pages count from 0 in requests and replies but from 1 on screen, so page 0 of 6 reads "1
        // / 6".
        QCOMPARE(panel()->page_caption(), QStringLiteral("1 / 6"));
        QCOMPARE(panel()->rule_text(), QStringLiteral("按综合战力排名"));
        QCOMPARE(panel()->status_text(), QStringLiteral("本服 · 120 位修士 · 约30秒更新"));
        // This line comes from the self part of the reply and not from the rows: it says rank 88
        // although the player's own row holds rank 1. 123456 is 12.3456 times ten thousand, hence
        // 12.35万.
        QCOMPARE(panel()->own_text(), QStringLiteral("我 · 第 88 名\u300012.35万 战力"));
        QVERIFY(!panel()->previous_button()->isEnabled());
        QVERIFY(panel()->next_button()->isEnabled());
        QCOMPARE(panel()->findChildren<leaderboard_row*>().size(), 10);
        QCOMPARE(panel()->findChildren<leaderboard_row*>("OwnLeaderboardRow").size(), 1);
    }

    // A page of ten thousand rows opens with a view's worth of them, in rank order.
    void a_long_page_makes_only_the_rows_near_the_view()
    {
        answer(page_of("power", 0, rows(1, 10000)));
        _host->settle();
        const QList<leaderboard_row*> made = panel()->findChildren<leaderboard_row*>();
        QVERIFY(!made.isEmpty());
        // Sixty is a loose ceiling for what fits in and near the view; making a widget for each of
        // the ten thousand rows would break it at once.
        QVERIFY(made.size() < 60);
        QCOMPARE(made.first()->row().value("rank").toInt(), 1);
        panel()->rows_area()->verticalScrollBar()->setValue(panel()->rows_area()->verticalScrollBar()->maximum());
        _host->settle();
        QVERIFY(panel()->findChildren<leaderboard_row*>().size() < 60);
        // Looks for the greatest rank instead of taking the last child, since after a scroll the
        // order of the row widgets need not be the order of ranks.
        int last = 0;
        for (const leaderboard_row* row : panel()->findChildren<leaderboard_row*>()) {
            last = std::max(last, row->row().value("rank").toInt());
        }
        QCOMPARE(last, 10000);
        panel()->rows_area()->verticalScrollBar()->setValue(panel()->rows_area()->verticalScrollBar()->maximum() / 2);
        _host->settle();
        const QStringList problems = _host->window.save_checked_png("leaderboards_long.png");
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }

    void wealth_shows_two_tabs_and_others_none()
    {
        answer(page_of("power", 0, rows(1, 3)));
        QVERIFY(panel()->category_tabs().isEmpty());
        // Changing the group asks at once for page 0 of its first category and puts the own line
        // back to its loading text, so the power rank is not shown under silver.
        panel()->group_buttons().at(2)->click();
        QCOMPARE(last_ask(), (QVariantList{"silver", 0}));
        QCOMPARE(panel()->category_tabs().size(), 2);
        QCOMPARE(panel()->category_tabs().at(0)->text(), QStringLiteral("银两榜"));
        QVERIFY(panel()->category_tabs().at(0)->isChecked());
        QCOMPARE(panel()->own_text(), QStringLiteral("我的排名 · 加载中"));
        // The silver request is still unanswered here. A change of category does not wait for it,
        // unlike the timer and an activation, which stay quiet while the panel is busy.
        panel()->category_tabs().at(1)->click();
        QCOMPARE(last_ask(), (QVariantList{"spirit", 0}));
        // A late page of the category left behind is dropped.
        answer(page_of("silver", 0, rows(1, 3)));
        QCOMPARE(panel()->findChildren<leaderboard_row*>().size(), 0);
        panel()->group_buttons().at(3)->click();
        QVERIFY(panel()->category_tabs().isEmpty());
        answer(page_of("arena", 0, rows(1, 3)));
        // Arena counts its entrants with a different noun, which says that bots are included.
        QCOMPARE(panel()->status_text(), QStringLiteral("本服 · 120 位守擂者（含人机） · 约30秒更新"));
    }

    // Qt Test runs the slot of the same name without _data once for each row added here. The
    // numbers sit at the steps of the scale: 10001 is 1.0001万 and shows as 1.00万, 9999 stays
    // plain, and 1234000000000 is 1.234万亿 and shows as 1.23万亿. Realm and arena show the display
    // text whatever the value is.
    void value_texts_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<qint64>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("above ten thousand") << "power" << qint64(10001) << "1.00万";
        QTest::newRow("below ten thousand") << "power" << qint64(9999) << "9999";
        QTest::newRow("hundred million") << "silver" << qint64(100000000) << "1.00亿";
        QTest::newRow("trillion") << "spirit" << qint64(1234000000000) << "1.23万亿";
        QTest::newRow("realm display") << "realm" << qint64(999999999) << "金丹后期";
        QTest::newRow("arena display") << "arena" << qint64(5) << "金丹后期";
    }
    void value_texts()
    {
        QFETCH(QString, category);
        QFETCH(qint64, value);
        QFETCH(QString, text);
        // The same display text goes in for each row, so the power, silver and spirit rows also
        // prove that it is ignored when the value is formatted.
        QCOMPARE(leaderboard_texts::value_text(category, {{"value", value}, {"display", "金丹后期"}}), text);
    }

    void my_place_jumps_and_scrolls_to_top()
    {
        answer(page_of("power", 0, rows(1, 20)));
        _host->settle(2);
        QScrollBar* bar = panel()->rows_area()->verticalScrollBar();
        QVERIFY(bar->maximum() > 0);
        bar->setValue(bar->maximum());
        panel()->mine_button()->click();
        // Page -1 asks for whichever page holds the player. The reply decides which one that is:
        // it says page 4, so the caption becomes "5 / 6".
        QCOMPARE(last_ask(), (QVariantList{"power", -1}));
        // Counts how often the rows were filled. A new page must cost exactly one fill and start
        // at the top, although the bar was at its end.
        const int fills = panel()->row_fills();
        answer(page_of("power", 4, rows(81, 20)));
        QCOMPARE(panel()->page_caption(), QStringLiteral("5 / 6"));
        QCOMPARE(panel()->row_fills(), fills + 1);
        QCOMPARE(bar->value(), 0);
    }

    void same_page_keeps_scroll_and_rows()
    {
        answer(page_of("power", 0, rows(1, 20)));
        _host->settle(2);
        QScrollBar* bar = panel()->rows_area()->verticalScrollBar();
        bar->setValue(bar->maximum() / 2);
        const int kept = bar->value();
        // Without this check a bar stuck at 0 would let the last comparison pass even if the
        // refresh had reset the scroll.
        QVERIFY(kept > 0);
        const int fills = panel()->row_fills();
        panel()->refresh_button()->click();
        answer(page_of("power", 0, rows(1, 20)));
        _host->settle(1);
        // An answer with the same rows must not fill them again; that is also what leaves the
        // reader's place alone.
        QCOMPARE(panel()->row_fills(), fills);
        QCOMPARE(bar->value(), kept);
    }

    void missing_pages_and_self()
    {
        QJsonObject result = page_of("power", 0, rows(1, 2));
        // toObject() gives a copy, so the shortened data has to be inserted back into the result.
        // Without pages the panel counts one page, and without self it says the player is not
        // ranked.
        QJsonObject data = result.value("data").toObject();
        data.remove("pages");
        data.remove("self");
        result.insert("data", data);
        answer(result);
        QCOMPARE(panel()->page_caption(), QStringLiteral("1 / 1"));
        QVERIFY(!panel()->next_button()->isEnabled());
        QCOMPARE(panel()->own_text(), QStringLiteral("我 · 暂未上榜"));
    }

    void failed_first_request()
    {
        answer({{"ok", false}, {"message", "连接服务器失败或请求超时，请稍后重试"}, {"code", "NETWORK_ERROR"}});
        QCOMPARE(panel()->status_text(), QStringLiteral("连接服务器失败或请求超时，请稍后重试"));
        QCOMPARE(panel()->findChildren<leaderboard_row*>().size(), 0);
        QVERIFY(!panel()->previous_button()->isEnabled());
        QVERIFY(!panel()->next_button()->isEnabled());
        // Refresh comes back on after a failure, since the fallback text tells the player to press
        // it.
        QVERIFY(panel()->refresh_button()->isEnabled());
        answer({{"ok", false}});
        QCOMPARE(panel()->status_text(), QStringLiteral("加载失败，请点击刷新重试"));
    }

    void idle_panel_asks_every_thirty_seconds()
    {
        answer(page_of("power", 0, rows(1, 3)));
        const qsizetype before = _asked->size();
        // Steps to 29 seconds without a request, then to 30.5, just past the thirty-second period.
        // The answer above matters, because the wait is checked on an idle panel.
        _host->window.step_seconds(29.0, 0.5);
        QCOMPARE(_asked->size(), before);
        _host->window.step_seconds(1.5, 0.5);
        QCOMPARE(_asked->size(), before + 1);
        // Busy: neither the timer nor an activation asks again.
        _page->deactivate();
        _page->activate();
        QCOMPARE(_asked->size(), before + 1);
    }

    void busy_ends_on_character_change_and_time_out_data()
    {
        QTest::addColumn<bool>("character_changes");
        QTest::newRow("character change") << true;
        QTest::newRow("time-out") << false;
    }
    void busy_ends_on_character_change_and_time_out()
    {
        QFETCH(bool, character_changes);
        // Nothing has answered the request sent in init(), so the panel is still busy here.
        QVERIFY(panel()->_busy);
        if (character_changes) {
            // The id is changed directly on the state, and one settled frame is enough for the
            // panel to notice it and give up the old request.
            _host->state->character_id = QStringLiteral("another");
            _host->settle(1);
        } else {
            // Stops one second short of the limit to show that busy still holds, then goes half a
            // second past it. Dividing by 1000.0 keeps fractions of a second.
            _host->window.step_seconds(leaderboard_panel::BUSY_TIMEOUT_MS / 1000.0 - 1.0, 0.5);
            QVERIFY(panel()->_busy);
            _host->window.step_seconds(1.5, 0.5);
        }
        QVERIFY(!panel()->_busy);
        QVERIFY(panel()->refresh_button()->isEnabled());
        QCOMPARE(panel()->status_text(), QStringLiteral("加载失败，请点击刷新重试"));
        const qsizetype before = _asked->size();
        _page->deactivate();
        _page->activate();
        // Once busy has ended an activation asks again, and exactly once.
        QCOMPARE(_asked->size(), before + 1);
    }

    void picture_of_a_board()
    {
        answer(page_of("silver", 1, rows(21, 12, _host->state->character_id)));
        panel()->group_buttons().at(2)->click();
        // Ranks 21 to 32 on page 1, the first of them the player's own, so the picture holds both
        // an own row and ordinary ones.
        answer(page_of("silver", 1, rows(21, 12, _host->state->character_id)));
        _host->settle(3);
        const QStringList problems = _host->window.save_checked_png("leaderboards_wealth.png");
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }
};

QTEST_MAIN(LeaderboardPanelTest)
#include "leaderboard_panel_test.moc"
