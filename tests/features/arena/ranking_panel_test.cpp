/*
 * Drives the arena ranking panel through a bench that opens the arena page in challenge mode, then
 * compares widget texts, enabled states, scroll positions and the commands or intents that clicks
 * record. Most tests set a board before opening the page, so the first build already has data,
 * while a few change the board afterwards to see what a rebuilt or outdated panel does. Widgets
 * are found by object name and rows by their row_id property, so renaming either breaks the tests.
 * The power comparison and the own-power lookup are static functions and are called without a
 * page.
 */
#include "features/arena/ranking_panel.h"
#include "client/state/game_player_state.h"
#include "features/activities/activities_page.h"
#include "support/arena_fixture.h"
#include "support/arena_hub_bench.h"
#include "ui/dialogs/game_notice_dialog.h"
#include "ui/text/elided_label.h"

#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>
#include <limits>

namespace {

using FIX = ArenaFixture;

// Reads full_text() where the label can elide, so that a comparison does not depend on the width
// the label happens to get. Pass only an existing elided_label or QLabel: the result of the second
// cast is dereferenced directly.
QString caption(QWidget* label)
{
    auto* elided = qobject_cast<elided_label*>(label);
    return elided != nullptr ? elided->full_text() : qobject_cast<QLabel*>(label)->text();
}

// Searches all descendants of the panel and returns the first match, or null. Widgets without the
// property yield an empty string, so they never match a real id. Object names would not do here,
// because the own row is named SelfRow. The panel itself must exist.
QWidget* row_of(const ArenaHubBench& bench, const QString& id)
{
    for (QWidget* row : bench.find<ranking_panel>("RankingPanel")->findChildren<QWidget*>()) {
        if (row->property("row_id").toString() == id) {
            return row;
        }
    }
    return nullptr;
}

// Null means that either the row or the button is absent. A test that expects a missing button
// should therefore prove separately that the row is there.
QPushButton* row_button(const ArenaHubBench& bench, const QString& id, const QString& name)
{
    QWidget* row = row_of(bench, id);
    return row == nullptr ? nullptr : row->findChild<QPushButton*>(name);
}

}  // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data fills the table for the
// slot it is named after. Tests that need the page build their own bench, so a command recorded in
// one cannot satisfy another.
class RankingPanelTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void without_a_board_only_the_tools_and_the_loading_text_show()
    {
        ArenaHubBench bench;
        bench.open_arena("challenge");
        QVERIFY(bench.button("Top") != nullptr);
        QVERIFY(bench.button("BuyAttempt") == nullptr);
        QVERIFY(bench.find("RankScroll") == nullptr);
        // Any label at all satisfies this check; the wording of the loading text is not compared.
        QVERIFY(bench.find<ranking_panel>("RankingPanel")->findChild<QLabel*>() != nullptr);
        bench.button("Refresh")->click();
        // With no board there is no page to repeat, so Refresh sends -1, the same slot that Nearby
        // sends in the paging test.
        QCOMPARE(bench.commands.last(), (QJsonObject{{"type", "arena_board"}, {"slot", -1}}));
    }

    // Pages count from 0 in the data and from 1 in the caption, so page 2 of 3 reads "3 / 3" and
    // is the last one.
    void paging_buttons_follow_the_page_table_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("pages");
        QTest::addColumn<bool>("previous");
        QTest::addColumn<bool>("next");
        QTest::addColumn<QString>("caption");
        QTest::newRow("first of three") << 0 << 3 << false << true << "1 / 3";
        QTest::newRow("middle") << 1 << 3 << true << true << "2 / 3";
        QTest::newRow("last") << 2 << 3 << true << false << "3 / 3";
        QTest::newRow("only page") << 0 << 1 << false << false << "1 / 1";
    }
    void paging_buttons_follow_the_page_table()
    {
        QFETCH(int, page);
        QFETCH(int, pages);
        ArenaHubBench bench;
        bench.set_board(FIX::board({FIX::row("p1", 1, 9000)}, {{"page", page}, {"pages", pages}}));
        bench.open_arena("challenge");
        QTEST(bench.button("PreviousPage")->isEnabled(), "previous");
        QTEST(bench.button("NextPage")->isEnabled(), "next");
        QTEST(caption(bench.find("PageCaption")), "caption");
        // No new board is set between these clicks, so every expected slot counts from the same
        // page. For page 1 of 3 the five clicks send 2, 0, 0, -1 and 1.
        bench.button("NextPage")->click();
        bench.button("PreviousPage")->click();
        bench.button("Top")->click();
        bench.button("Nearby")->click();
        bench.button("Refresh")->click();
        // Every recorded command is counted, and one without a slot would read as 0, so a surplus
        // command of any type breaks the comparison.
        const QList<qint64> slots_sent = [&] {
            QList<qint64> sent;
            for (const QJsonObject& command : bench.commands) {
                sent.append(command.value("slot").toInteger());
            }
            return sent;
        }();
        // Disabled buttons send nothing when clicked.
        QList<qint64> expected;
        // Works out from the page numbers which paging buttons can send, independently of the
        // table's flags. With a single page neither branch applies and the list is just 0, -1, 0.
        if (page < pages - 1) {
            expected.append(page + 1);
        }
        if (page > 0) {
            expected.append(page - 1);
        }
        // Top asks for slot 0, Nearby for -1, and Refresh repeats the page on display.
        expected << 0 << -1 << page;
        QCOMPARE(slots_sent, expected);
    }

    void refresh_asks_the_page_drawn_even_after_the_board_changed_beneath()
    {
        ArenaHubBench bench;
        bench.set_board(FIX::board({FIX::row("p1", 1, 9000)}, {{"page", 2}, {"pages", 4}}));
        bench.open_arena("challenge");
        QPointer<QPushButton> refresh = bench.button("Refresh");
        // A plain assignment to the state emits no signal, so the panel still shows page 2 while
        // the state already says 0. Refresh has to send the 2 it was drawn with.
        bench.host.state->arena_board = FIX::board({}, {{"page", 0}});
        refresh->click();
        QCOMPARE(bench.commands.last().value("slot").toInteger(), 2);
    }

    void nearby_replaces_the_page_numbers_and_centres_the_own_row()
    {
        ArenaHubBench bench;
        bench.set_board(FIX::nearby_board());
        bench.open_arena("challenge");
        QCOMPARE(caption(bench.find("PageCaption")), QString("我的附近（上下10名）"));
        auto* scroll = bench.find<QScrollArea>("RankScroll");
        auto* panel = bench.find<ranking_panel>("RankingPanel");
        QVERIFY(panel->self_row() != nullptr);
        QWidget* own = panel->self_row();
        // Puts the middle of the row in the middle of the viewport. For example, a row at y 700
        // with height 60 in a viewport 500 high gives 700 + 30 - 250 = 480. y() is relative to the
        // row's parent, so the formula needs that parent to be the scrolled content.
        const int expected = own->y() + own->height() / 2 - scroll->viewport()->height() / 2;
        // A scroll bar that never moved stands at 0, so the expected value must be above 0 for the
        // next comparison to prove anything. The bar also clamps to its maximum, so the fixture
        // must keep enough rows below the own one.
        QVERIFY(expected > 0);
        QCOMPARE(scroll->verticalScrollBar()->value(), expected);
    }

    void nearby_without_the_own_row_stays_at_the_top()
    {
        ArenaHubBench bench;
        QJsonObject board = FIX::nearby_board();
        QJsonArray rows;
        // Drops the own row and keeps the rest in order, leaving a nearby board with nothing to
        // centre on.
        for (const QJsonValue& row : board.value("rows").toArray()) {
            if (row.toObject().value("id").toString() != FIX::SELF_ID) {
                rows.append(row);
            }
        }
        board.insert("rows", rows);
        bench.set_board(board);
        bench.open_arena("challenge");
        QVERIFY(bench.find<ranking_panel>("RankingPanel")->self_row() == nullptr);
        QCOMPARE(bench.find<QScrollArea>("RankScroll")->verticalScrollBar()->value(), 0);
    }

    void the_scroll_waits_for_a_panel_that_still_exists()
    {
        ArenaHubBench bench;
        bench.set_board(FIX::nearby_board());
        // Steps through the page's own selection methods, with no settle before the second board
        // is set, so that the first panel's scroll is still outstanding when that panel is
        // replaced.
        bench.page->_select_hub_name("竞技");
        bench.page->_select_arena_mode("challenge");
        // A new board rebuilds the panel before the first one's scroll runs.
        bench.set_board(FIX::nearby_board());
        // Lets the outstanding scroll run. The real check is that it does not touch the destroyed
        // panel; the line after it only confirms that a panel is there.
        bench.host.settle(6);
        QVERIFY(bench.find<ranking_panel>("RankingPanel") != nullptr);
    }

    void row_buttons_follow_the_row_table()
    {
        ArenaHubBench bench;
        // All rows but "open" refuse a challenge, yet their captions differ, which fixes the
        // precedence: the own row shows a dash, a busy opponent shows 对战中, and the remaining
        // refusals read 不可挑战. The order of rows here differs from the cases below, which is
        // harmless because lookup goes by id.
        bench.set_board(
            FIX::board({FIX::row(FIX::SELF_ID, 5, 8000, {{"challenge", false}}),
                        FIX::row("busy", 4, 8000, {{"challenge", false}, {"busy", true}}),
                        FIX::row("closed", 3, 8000, {{"challenge", false}}),
                        FIX::row("sweepable", 9, 2000, {{"challenge", false}, {"sweep", true}, {"bot", true}}),
                        FIX::row("open", 2, 8000)}));
        bench.open_arena("challenge");
        const struct {
            const char* id;
            const char* caption;
            bool enabled;
        } cases[] = {{FIX::SELF_ID, "—", false},
                     {"busy", "对战中", false},
                     {"closed", "不可挑战", false},
                     {"sweepable", "不可挑战", false},
                     {"open", "挑战", true}};
        // The id doubles as the failure message, so a missing button names its row.
        for (const auto& expected : cases) {
            QPushButton* challenge = row_button(bench, expected.id, "Challenge");
            QVERIFY2(challenge != nullptr, expected.id);
            QCOMPARE(challenge->text(), QString(expected.caption));
            QCOMPARE(challenge->isEnabled(), expected.enabled);
        }
        // Sweeping does not depend on challenging: this row refuses the challenge but still offers
        // an enabled sweep. A row without the sweep flag gets no such button at all, rather than a
        // disabled one.
        QPushButton* sweep = row_button(bench, "sweepable", "Sweep");
        QVERIFY(sweep->isEnabled());
        QVERIFY(row_button(bench, "open", "Sweep") == nullptr);
        sweep->click();
        QCOMPARE(bench.commands.last(), (QJsonObject{{"type", "arena_sweep"}, {"target_id", "sweepable"}}));
        QCOMPARE(row_of(bench, FIX::SELF_ID)->objectName(), QString("SelfRow"));
        // The text leads with whose row it is: 我 for the own row, 人机 for a row flagged as bot, and
        // 玩家防守 for the others.
        QCOMPARE(caption(row_of(bench, FIX::SELF_ID)->findChild<QWidget*>("KindPower")), QString("我 · 战力 8000"));
        QCOMPARE(caption(row_of(bench, "sweepable")->findChild<QWidget*>("KindPower")), QString("人机 · 战力 2000"));
        QCOMPARE(caption(row_of(bench, "open")->findChild<QWidget*>("KindPower")), QString("玩家防守 · 战力 8000"));
    }

    void a_running_match_locks_sweeps_and_challenges_but_not_the_tools()
    {
        ArenaHubBench bench;
        bench.set_arena({{"phase", "queued"}, {"seconds", 3}});
        // Both rows would be usable without a match, so only the queued phase can disable them.
        // Three pages are needed because NextPage would be disabled on a single page whatever the
        // match does.
        bench.set_board(
            FIX::board({FIX::row("sweepable", 9, 2000, {{"sweep", true}}), FIX::row("open", 2, 8000)}, {{"pages", 3}}));
        bench.open_arena("challenge");
        QVERIFY(!row_button(bench, "sweepable", "Sweep")->isEnabled());
        QVERIFY(!row_button(bench, "open", "Challenge")->isEnabled());
        QVERIFY(bench.button("Top")->isEnabled());
        QVERIFY(bench.button("NextPage")->isEnabled());
        QVERIFY(bench.button("BuyAttempt")->isEnabled());
    }

    // Each limit belongs to the better verdict: 1150 against 1000 is still 优势明显, while 1149 falls
    // to 势均力敌. The two lowest verdicts share the WEAK colour and differ only in text.
    void power_ratios_meet_their_boundaries_data()
    {
        QTest::addColumn<qint64>("own");
        QTest::addColumn<qint64>("other");
        QTest::addColumn<QString>("verdict");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("1.15") << qint64(1150) << qint64(1000) << "优势明显" << ranking_panel::STRONG;
        QTest::newRow("just below 1.15") << qint64(1149) << qint64(1000) << "势均力敌" << ranking_panel::EVEN;
        QTest::newRow("0.9") << qint64(900) << qint64(1000) << "势均力敌" << ranking_panel::EVEN;
        QTest::newRow("just below 0.9") << qint64(899) << qint64(1000) << "略处下风" << ranking_panel::WEAK;
        QTest::newRow("0.75") << qint64(750) << qint64(1000) << "略处下风" << ranking_panel::WEAK;
        QTest::newRow("below 0.75") << qint64(749) << qint64(1000) << "实力悬殊，建议先提升" << ranking_panel::WEAK;
        // Powers past the point where the cross products leave 64 bits.
        constexpr qint64 TOP = std::numeric_limits<qint64>::max();
        QTest::newRow("both at the top") << TOP << TOP << "势均力敌" << ranking_panel::EVEN;
        QTest::newRow("top against one") << TOP << qint64(1) << "优势明显" << ranking_panel::STRONG;
        QTest::newRow("one against the top") << qint64(1) << TOP << "实力悬殊，建议先提升" << ranking_panel::WEAK;
        QTest::newRow("1.15 of a huge power")
            << qint64(1150000000000000000) << qint64(1000000000000000000) << "优势明显" << ranking_panel::STRONG;
        // As doubles, this power and the one in the row above round to the same number, so a
        // floating-point ratio could not tell them apart. The pair passes only if the comparison
        // is exact.
        QTest::newRow("just below 1.15 of a huge power")
            << qint64(1149999999999999999) << qint64(1000000000000000000) << "势均力敌" << ranking_panel::EVEN;
    }
    void power_ratios_meet_their_boundaries()
    {
        QFETCH(qint64, own);
        QFETCH(qint64, other);
        const std::optional<ranking_panel::Verdict> verdict = ranking_panel::compare(own, other);
        QVERIFY(verdict.has_value());
        QTEST(verdict->text, "verdict");
        QTEST(verdict->colour, "colour");
        // A power of 0 on either side gives no verdict instead of a ratio, and this is repeated
        // for each row of the table.
        QVERIFY(!ranking_panel::compare(0, other).has_value());
        QVERIFY(!ranking_panel::compare(own, 0).has_value());
    }

    void own_power_falls_back_to_the_own_row()
    {
        const QJsonObject board = FIX::board({FIX::row("p1", 1, 9000), FIX::row(FIX::SELF_ID, 2, 7000)});
        QCOMPARE(ranking_panel::own_power(board, FIX::SELF_ID), 7000);
        QJsonObject rated = board;
        // 6500 differs from the 7000 in the own row, so the result shows which source won: the
        // board's power comes first, then the own row, and 0 stands for neither.
        rated.insert("power", 6500);
        QCOMPARE(ranking_panel::own_power(rated, FIX::SELF_ID), 6500);
        QCOMPARE(ranking_panel::own_power(board, "someone-else"), 0);
    }

    void the_confirmation_tells_the_outcome_and_sends_the_challenge_data()
    {
        QTest::addColumn<int>("own_rank");
        QTest::addColumn<int>("target_rank");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("better place") << 8 << 3 << "获胜与对方交换名次";
        QTest::newRow("worse place") << 8 << 12 << "对手排名低于你，获胜只得积分、名次不变";
        // Rank 0 means having no place. A plain comparison of 0 with 12 would treat the player as
        // the better placed one and promise no change of rank, so this case needs its own row.
        QTest::newRow("no own place") << 0 << 12 << "获胜与对方交换名次";
    }
    void the_confirmation_tells_the_outcome_and_sends_the_challenge()
    {
        QFETCH(int, own_rank);
        QFETCH(int, target_rank);
        QFETCH(QString, outcome);
        ArenaHubBench bench;
        bench.set_board(FIX::board({FIX::row("target", target_rank, 10000)}, {{"rank", own_rank}, {"power", 11500}}));
        bench.open_arena("challenge");
        row_button(bench, "target", "Challenge")->click();
        bench.host.settle();
        QCOMPARE(bench.host.titles.last(), QString("排名挑战"));
        QWidget* content = bench.host.content();
        QVERIFY(content != nullptr);
        // One arg() call replaces every occurrence of the lowest-numbered marker, so target_rank
        // fills both %1 and the outcome then fills %2. For rank 3 the text begins 挑战第3名「道友3」.
        QCOMPARE(content->findChild<QLabel*>("ChallengeText")->text(),
                 QString("挑战第%1名「道友%1」？\n消耗1次今日挑战机会，%2。").arg(target_rank).arg(outcome));
        const QString comparison = content->findChild<QLabel*>("PowerComparison")->text();
        // 11500 against 10000 is exactly 1.15, the lowest ratio that counts as 优势明显.
        QCOMPARE(comparison, QString("我的战力 11500\u3000对手战力 10000\u3000·\u3000优势明显"));
        content->findChild<QPushButton*>("StartChallenge")->click();
        QCOMPARE(bench.commands.last(), (QJsonObject{{"type", "arena_challenge"}, {"target_id", "target"}}));
        QVERIFY(bench.host.dialog->shown());
    }

    void without_own_power_the_confirmation_has_no_comparison()
    {
        ArenaHubBench bench;
        // This board has neither an own power nor an own row, so there is nothing to compare, and
        // the label must be absent rather than empty.
        bench.set_board(FIX::board({FIX::row("target", 3, 10000)}));
        bench.open_arena("challenge");
        row_button(bench, "target", "Challenge")->click();
        bench.host.settle();
        QVERIFY(bench.host.content()->findChild<QLabel*>("PowerComparison") == nullptr);
    }

    void buy_button_reads_the_board_price_or_full()
    {
        ArenaHubBench bench;
        bench.set_board(FIX::board({FIX::row("p1", 1, 9000)}, {{"buy_cost", 40}}));
        bench.open_arena("challenge");
        QCOMPARE(bench.button("BuyAttempt")->text(), QString("买次数 40灵石"));
        bench.button("BuyAttempt")->click();
        // The intent carries price 0 although the button shows 40; the board's price appears only
        // in the caption.
        QCOMPARE(bench.host.intents.last(),
                 (QJsonObject{{"kind", "arena_attempt"}, {"id", ""}, {"quantity", 1}, {"price", 0}}));
        // A cost of 0 means that no attempts are left to buy, not that they are free. The button
        // is looked up again because a new board rebuilds the panel.
        bench.set_board(FIX::board({FIX::row("p1", 1, 9000)}, {{"buy_cost", 0}}));
        QCOMPARE(bench.button("BuyAttempt")->text(), QString("今日已买满"));
        QVERIFY(!bench.button("BuyAttempt")->isEnabled());
    }

    void the_ranking_renders()
    {
        ArenaHubBench bench;
        QJsonObject board = FIX::nearby_board();
        board.insert("power", 14000);
        bench.set_board(board);
        bench.open_arena("challenge");
        const QStringList problems = bench.host.window.save_checked_png("arena_ranking.png");
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join("; ")));
        auto* panel = bench.find<ranking_panel>("RankingPanel");
        QWidget* window = bench.host.window.host();
        // Maps the panel into window coordinates, so a panel that is partly cut off fails. The
        // height check below it catches one that fits only because it has collapsed.
        QVERIFY(window->rect().contains(QRect(panel->mapTo(window, QPoint()), panel->size())));
        QVERIFY(panel->height() > 600);
    }
};

// Supplies main() with the application object that widgets need. The moc include has to come after
// the class, since the class is declared in this source file and not in a header.
QTEST_MAIN(RankingPanelTest)
#include "ranking_panel_test.moc"
