/*
 * Drives the arena part of the activities page through ArenaHubBench: the tests put a board, a
 * phase, reports or shop data into the player state, click, and read the result from named
 * widgets, sent commands, opened pages and notices. Much of it concerns which changes rebuild a
 * panel and which update it in place. A QPointer decides that, since it turns null once the old
 * widget is destroyed. Each data row builds its own bench, so no state carries over.
 */
#include "client/state/game_player_state.h"
#include "core/game_view_groups.h"
#include "features/activities/activities_page.h"
#include "features/arena/arena_reports_panel.h"
#include "features/arena/arena_shop_panel.h"
#include "features/arena/ranking_panel.h"
#include "support/arena_fixture.h"
#include "support/arena_hub_bench.h"
#include "ui/pages/game_menu_page.h"
#include "ui/text/elided_label.h"

#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

namespace {

using FIX = ArenaFixture;

// Reads the full text and not the painted one, which an elided label may have shortened to fit.
// The values come in child order, so the comparisons fix the order of the figures too.
QStringList stat_values(const ArenaHubBench& bench)
{
    QStringList values;
    for (auto* value : bench.find("ArenaStats")->findChildren<elided_label*>("InkStatValue")) {
        values.append(value->full_text());
    }
    return values;
}

}  // namespace

class ActivitiesArenaTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void mode_tabs_send_their_commands_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QStringList>("types");
        QTest::addColumn<int>("refreshes");
        QTest::addColumn<QString>("panel");
        QTest::newRow("match") << "match" << QStringList{"arena_board"} << 0 << "MatchCard";
        QTest::newRow("challenge") << "challenge" << QStringList{"arena_board"} << 0 << "RankingPanel";
        // The shop asks the player state for a refresh where the reports tab sends a second
        // command. All four modes request the board.
        QTest::newRow("shop") << "shop" << QStringList{"arena_board"} << 1 << "ArenaShopPanel";
        QTest::newRow("reports") << "reports" << QStringList{"arena_board", "arena_reports"} << 0
                                 << "ArenaReportsPanel";
    }
    void mode_tabs_send_their_commands()
    {
        QFETCH(QString, mode);
        ArenaHubBench bench;
        // Entering the arena sends its own board request, checked first and then cleared, so what
        // follows counts the tab click alone.
        bench.page->_hub_buttons[2]->click();
        bench.host.settle();
        QCOMPARE(bench.commands.last(), (QJsonObject{{"type", "arena_board"}, {"slot", -1}}));
        bench.commands.clear();
        // Created after the arena is open, so refreshes requested on the way in are not counted.
        QSignalSpy refreshes(bench.host.state.get(), &GamePlayerState::refresh_requested);
        bench.button("ArenaMode_" + mode)->click();
        bench.host.settle();
        QTEST(bench.command_types(), "types");
        QCOMPARE(bench.commands.first().value("slot").toInteger(), -1);
        // QTEST needs the same type as the column, and size() returns a wider integer than int.
        QTEST(int(refreshes.size()), "refreshes");
        QCOMPARE(bench.host.state->arena_mode, mode);
        QVERIFY(bench.button("ArenaMode_" + mode)->isChecked());
        QFETCH(QString, panel);
        QVERIFY(bench.find(panel) != nullptr && bench.find(panel)->isVisible());
    }

    void the_overview_joins_the_arena_view_group()
    {
        ArenaHubBench bench;
        bench.open_arena("match");
        QVERIFY(GameViewGroups::contains(GameViewGroups::ARENA_VIEW, bench.find("ArenaOverview")));
        QVERIFY(GameViewGroups::any_visible(GameViewGroups::ARENA_VIEW));
        bench.open_arena("challenge");
        QVERIFY(GameViewGroups::contains(GameViewGroups::ARENA_VIEW, bench.find("RankingPanel")));
        // Leaving for another part of the hub must leave no visible member in the group, although
        // the arena widgets had joined it.
        bench.page->_select_hub_name("副本");
        bench.host.settle();
        QVERIFY(!GameViewGroups::any_visible(GameViewGroups::ARENA_VIEW));
    }

    void figures_show_dashes_on_an_empty_board_and_the_board_otherwise()
    {
        ArenaHubBench bench;
        bench.open_arena("match");
        // Before any board has arrived the figures are unknown, which is shown as dashes and not
        // as zeros.
        QCOMPARE(stat_values(bench), (QStringList{"—", "—", "—", "—"}));
        QCOMPARE(bench.button("ArenaMode_reports")->text(), QString("战报"));
        bench.set_board(FIX::board({}, {{"defense_unseen", 3}}));
        QCOMPARE(stat_values(bench), (QStringList{"#8", "120", "350/1000", "3/5"}));
        QCOMPARE(bench.button("ArenaMode_reports")->text(), QString("战报·3"));
        QVERIFY(bench.button("ArenaMode_reports")->styleSheet().contains("#eb9b8e"));
        // A board that has arrived with most fields missing counts as known: the absent values
        // read 0 while the limits 1000 and 5 still show.
        QJsonObject bare{{"rank", 2}, {"page", 0}, {"pages", 1}};
        bench.set_board(bare);
        QCOMPARE(stat_values(bench), (QStringList{"#2", "0", "0/1000", "0/5"}));
    }

    void reports_arriving_clear_the_tab_at_once()
    {
        ArenaHubBench bench;
        bench.set_board(FIX::board({}, {{"defense_unseen", 3}}));
        bench.open_arena("reports");
        QCOMPARE(bench.button("ArenaMode_reports")->text(), QString("战报·3"));
        // As the action sender does when a reports payload arrives.
        bench.host.state->arena_board.insert("defense_unseen", 0);
        // No new board is set, so it is the arrival of the reports that has to redraw the tab with
        // the count already at zero.
        bench.set_reports({{"lost", 0}, {"rows", QJsonArray{FIX::report("attack", "win")}}});
        QCOMPARE(bench.button("ArenaMode_reports")->text(), QString("战报"));
        QCOMPARE(bench.find<QLabel>("ReportsTitle")->text(), QString("最近战报"));
    }

    void the_match_card_follows_the_phase_data()
    {
        QTest::addColumn<QJsonObject>("status");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("line");
        // Holds a command type, the page name world, or nothing when the click must have no
        // effect.
        QTest::addColumn<QString>("sent");
        QTest::newRow("none") << QJsonObject() << "开始匹配" << true << ""
                              << "arena_queue";
        QTest::newRow("queued") << QJsonObject{{"phase", "queued"}, {"seconds", 4}} << "取消匹配" << true
                                << "寻找对手中 · 4秒"
                                << "arena_cancel";
        // Once a match is found, all five phases look alike: the button leads back to the world
        // and sends no command.
        for (const char* phase : {"ready", "countdown", "fighting", "settling", "finished"}) {
            QTest::newRow(phase) << QJsonObject{{"phase", phase}} << "返回竞技场" << true << ""
                                 << "world";
        }
        // The one disabled row: the remaining seconds are shown on the button itself and not on a
        // line beside it.
        QTest::newRow("cooldown") << QJsonObject{{"phase", "cooldown"}, {"seconds", 42}} << "离场冷却 · 42秒" << false
                                  << ""
                                  << "";
        QTest::newRow("result") << QJsonObject{{"phase", "result"}, {"result", "胜利"}, {"opponent", "云中客"}}
                                << "开始匹配" << true << "上一场 · 胜利  /  云中客"
                                << "arena_queue";
        // Without an opponent the separator is dropped together with the name.
        QTest::newRow("result without an opponent")
            << QJsonObject{{"phase", "result"}, {"result", "胜利"}} << "开始匹配" << true << "上一场 · 胜利"
            << "arena_queue";
        // A result may arrive as an id instead of display text: lose is shown as 失败, while text
        // such as 胜利 passes through as it is.
        QTest::newRow("result as an id") << QJsonObject{{"phase", "result"}, {"result", "lose"}, {"opponent", "云中客"}}
                                         << "开始匹配" << true << "上一场 · 失败  /  云中客"
                                         << "arena_queue";
    }
    void the_match_card_follows_the_phase()
    {
        QFETCH(QJsonObject, status);
        QFETCH(QString, line);
        QFETCH(QString, sent);
        ArenaHubBench bench;
        bench.set_arena(status);
        bench.open_arena("match");
        QPushButton* main = bench.button("MatchButton");
        QTEST(main->text(), "caption");
        QTEST(main->isEnabled(), "enabled");
        // The queue line and the last result live in different labels. A label that was not built
        // counts as an empty line, so the rows need not tell an absent label from a blank one.
        auto* shown_line = bench.find<QLabel>(status.value("phase") == "queued" ? "MatchStatus" : "LastMatch");
        QCOMPARE(shown_line == nullptr ? QString() : shown_line->text(), line);
        main->click();
        if (sent == "world") {
            QCOMPARE(bench.host.pages.last(), sent);
        } else if (!sent.isEmpty()) {
            QCOMPARE(bench.commands.last(), (QJsonObject{{"type", sent}}));
        } else {
            // Qt ignores click() on a disabled button, so the cooldown leaves no command behind.
            QVERIFY(bench.commands.isEmpty());
        }
    }

    void stage_zero_cannot_start_a_match()
    {
        ArenaHubBench bench;
        bench.host.state->cultivation.insert("stage", 0);
        bench.open_arena("match");
        QVERIFY(!bench.button("MatchButton")->isEnabled());
        bench.host.state->cultivation.insert("stage", 1);
        // The stage is written straight into the state, so the page is opened again to make the
        // button take it up.
        bench.open_arena("match");
        QVERIFY(bench.button("MatchButton")->isEnabled());
    }

    void the_queued_clock_updates_without_rebuilding()
    {
        ArenaHubBench bench;
        bench.set_arena({{"phase", "queued"}, {"seconds", 4}});
        bench.open_arena("match");
        QPointer<QPushButton> main = bench.button("MatchButton");
        bench.set_arena({{"phase", "queued"}, {"seconds", 9}});
        // A new number of seconds within the same phase changes the text alone. Keeping the button
        // matters because a rebuild every second could destroy it in the middle of a press.
        QVERIFY(main);
        QCOMPARE(bench.button("MatchButton"), main.data());
        QCOMPARE(bench.find<QLabel>("MatchStatus")->text(), QString("寻找对手中 · 9秒"));
        bench.set_arena({{"phase", "ready"}, {"seconds", 15}});
        // A change of phase does replace the card, and with it the button the pointer followed.
        QVERIFY(!main);
        QCOMPARE(bench.button("MatchButton")->text(), QString("返回竞技场"));
    }

    void the_cooldown_clock_updates_the_main_button()
    {
        ArenaHubBench bench;
        bench.set_arena({{"phase", "cooldown"}, {"seconds", 30}});
        bench.open_arena("match");
        QPointer<QPushButton> main = bench.button("MatchButton");
        bench.set_arena({{"phase", "cooldown"}, {"seconds", 29}});
        // Here the seconds are part of the button's own caption, so the same button has to take a
        // new text.
        QCOMPARE(bench.button("MatchButton"), main.data());
        QCOMPARE(main->text(), QString("离场冷却 · 29秒"));
    }

    void the_shop_is_rebuilt_by_its_sections_not_by_the_phase()
    {
        ArenaHubBench bench;
        bench.host.set_section("arena_shop", FIX::shop());
        bench.open_arena("shop");
        QPointer<arena_shop_panel> shop = bench.find<arena_shop_panel>("ArenaShopPanel");
        bench.set_arena({{"phase", "queued"}, {"seconds", 1}});
        // The shop does not depend on the match phase, so the panel survives the change.
        QVERIFY(shop);
        QCOMPARE(bench.find<arena_shop_panel>("ArenaShopPanel"), shop.data());
        bench.host.set_section("arena_points", 777);
        bench.host.settle();
        // The points do affect the shop, since its balance shows them: this section destroys the
        // old panel and builds another.
        QVERIFY(!shop);
        QCOMPARE(bench.find<QLabel>("Balance")->text(), QString("持有 论剑积分  777"));
    }

    void the_ranking_is_rebuilt_on_a_phase_change()
    {
        ArenaHubBench bench;
        bench.set_board(FIX::board({FIX::row("open", 2, 8000)}));
        bench.open_arena("challenge");
        QPointer<ranking_panel> panel = bench.find<ranking_panel>("RankingPanel");
        bench.set_arena({{"phase", "queued"}});
        QVERIFY(!panel);
        // Queueing locks the ranking. The lock is read from the new panel, as the old one has been
        // destroyed.
        QVERIFY(bench.find<ranking_panel>("RankingPanel")->locked());
    }

    void panel_dialogs_reach_the_host()
    {
        ArenaHubBench bench;
        bench.set_board(FIX::board({FIX::row("open", 2, 8000)}));
        bench.open_arena("challenge");
        // The button is looked up inside the ranking panel and the dialog is expected at the host,
        // which shows that the panel's request passes through the page.
        bench.find<ranking_panel>("RankingPanel")->findChild<QPushButton*>("Challenge")->click();
        bench.host.settle();
        QCOMPARE(bench.host.titles, QStringList{"排名挑战"});
        QVERIFY(bench.host.content()->findChild<QPushButton*>("StartChallenge") != nullptr);
    }

    void the_rules_notice_opens()
    {
        ArenaHubBench bench;
        bench.open_arena("match");
        bench.button("MatchRules")->click();
        QCOMPARE(bench.notices.last().first, QString("论道规则"));
        // The start of the text is enough here, so later paragraphs of the rules can change
        // without touching this test.
        QVERIFY(bench.notices.last().second.startsWith("双方15秒内确认"));
    }

    void the_hub_renders()
    {
        ArenaHubBench bench;
        bench.set_board(FIX::board({}, {{"defense_unseen", 2}}));
        bench.set_arena({{"phase", "result"}, {"result", "胜利"}, {"opponent", "云中客"}});
        bench.open_arena("match");
        // Saves the picture and returns the layout problems found; they are joined so that a
        // failure lists them all.
        const QStringList problems = bench.host.window.save_checked_png("arena_hub.png");
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join("; ")));
        QWidget* window = bench.host.window.host();
        QPushButton* main = bench.button("MatchButton");
        // The button's rectangle is mapped into window coordinates and must lie wholly inside, so
        // the main action is reachable without scrolling.
        QVERIFY(window->rect().contains(QRect(main->mapTo(window, QPoint()), main->size())));
    }
};

QTEST_MAIN(ActivitiesArenaTest)
#include "activities_arena_test.moc"
