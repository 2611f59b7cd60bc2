/*
 * Checks how arena_reports_panel words battle reports and how it shows them on the arena page. The
 * first tests call its static helpers ago(), title_of(), detail_of(), result_badge() and
 * result_colour() directly with fixed input. The later ones open the reports section through
 * ArenaHubBench, push report snapshots into it and look widgets up by object name. Ages in the
 * opened panel depend on the client's clock, so one test sets that clock by hand.
 */
#include "features/arena/arena_reports_panel.h"
#include "client/state/game_player_state.h"
#include "support/arena_fixture.h"
#include "support/arena_hub_bench.h"
#include "support/stepped_clock.h"
#include "ui/text/elided_label.h"

#include <QDateTime>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QTimeZone>
#include <QtTest>

namespace {

using FIX = ArenaFixture;
using PANEL = arena_reports_panel;

}  // namespace

class ArenaReportsPanelTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Units are whole and rounded down: 3599 seconds is 59 minutes and 86399 seconds is 23 hours.
    // Anything under a minute, including a negative age from a report dated in the future, reads
    // 刚刚.
    void ago_meets_its_boundaries_data()
    {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("59 s") << qint64(59) << "刚刚";
        QTest::newRow("future") << qint64(-500) << "刚刚";
        QTest::newRow("one minute") << qint64(60) << "1分钟前";
        QTest::newRow("an hour less a second") << qint64(3599) << "59分钟前";
        QTest::newRow("an hour") << qint64(3600) << "1小时前";
        QTest::newRow("a day less a second") << qint64(86399) << "23小时前";
        QTest::newRow("a day") << qint64(86400) << "1天前";
    }
    void ago_meets_its_boundaries()
    {
        QFETCH(qint64, seconds);
        QTEST(PANEL::ago(seconds), "text");
    }

    void titles_and_details_follow_the_report_data()
    {
        QTest::addColumn<QJsonObject>("report");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("detail");
        // An ideographic space (U+3000) separates the rank part from the points part.
        const QString gap(QChar(0x3000));
        QTest::newRow("attack") << FIX::report("attack", "win") << "进攻 · 云中客"
                                << "名次 12 → 9" + gap + "积分 +100";
        // Zero points leave out the points part, and with it the gap, so only the rank change
        // remains.
        QTest::newRow("defense lost") << FIX::report("defense", "lose",
                                                     {{"points", 0}, {"old_rank", 9}, {"new_rank", 12}})
                                      << "被 云中客 挑战"
                                      << "名次 9 → 12";
        // Equal old and new ranks are worded as unchanged instead of as 9 → 9.
        QTest::newRow("defense won") << FIX::report("defense", "win", {{"old_rank", 9}, {"new_rank", 9}, {"points", 0}})
                                     << "被 云中客 挑战"
                                     << "名次不变 9";
        QTest::newRow("match never has a place") << FIX::report("match", "draw", {{"points", 25}}) << "论道 · 云中客"
                                                 << "积分 +25";
        // An old rank of 0 counts as no rank, so the rank part is dropped and the points stand
        // alone.
        QTest::newRow("no old rank") << FIX::report("sweep", "win", {{"old_rank", 0}}) << "扫荡 · 云中客"
                                     << "积分 +100";
        // An unknown kind falls back to the 对战 title. With neither ranks nor points the age is all
        // that is left: the test passes 1000 + 86400 as the present, which is exactly one day
        // after at.
        QTest::newRow("other kind") << FIX::report("duel", "odd", {{"old_rank", 0}, {"points", 0}, {"at", 1000}})
                                    << "对战 · 云中客"
                                    << "1天前";
    }
    void titles_and_details_follow_the_report()
    {
        QFETCH(QJsonObject, report);
        QTEST(PANEL::title_of(report), "title");
        QTEST(PANEL::detail_of(report, 1000 + 86400), "detail");
    }

    void badges_follow_the_result()
    {
        QCOMPARE(PANEL::result_badge("win"), QString("胜"));
        QCOMPARE(PANEL::result_colour("win"), PANEL::WIN);
        QCOMPARE(PANEL::result_badge("lose"), QString("负"));
        QCOMPARE(PANEL::result_colour("lose"), PANEL::LOSE);
        QCOMPARE(PANEL::result_badge("draw"), QString("平"));
        // A draw and an unknown result share a colour and differ only in the badge.
        QCOMPARE(PANEL::result_colour("draw"), PANEL::OTHER);
        QCOMPARE(PANEL::result_badge("?"), QString("—"));
        QCOMPARE(PANEL::result_colour("?"), PANEL::OTHER);
    }

    void without_reports_the_panel_waits_and_refresh_asks_again()
    {
        ArenaHubBench bench;
        bench.open_arena("reports");
        // Before any reports arrive the title says they are being read, which is a different text
        // from the one for an empty list that did arrive.
        QCOMPARE(bench.find<QLabel>("ReportsTitle")->text(), QString("正在读取战报…"));
        QVERIFY(bench.find("LostLine") == nullptr);
        bench.button("Refresh")->click();
        QCOMPARE(bench.commands.last(), (QJsonObject{{"type", "arena_reports"}}));
    }

    void held_reports_without_rows_say_so_and_lost_defences_warn()
    {
        ArenaHubBench bench;
        bench.set_reports({{"lost", 2}, {"rows", QJsonArray()}});
        bench.open_arena("reports");
        QCOMPARE(bench.find<QLabel>("ReportsTitle")->text(), QString("最近战报"));
        QCOMPARE(bench.find<QLabel>("LostLine")->text(), QString("上次查看后被挑战失利 2 次，名次已下降"));
        // The second snapshot reaches a panel that is already open: the warning must go when lost
        // falls to 0, and one row must appear.
        bench.set_reports({{"lost", 0}, {"rows", QJsonArray{FIX::report("attack", "win")}}});
        QVERIFY(bench.find("LostLine") == nullptr);
        QCOMPARE(bench.find("Reports")->findChildren<QWidget*>("ReportRow").size(), 1);
    }

    // "How long ago" counts from the time the client keeps, not the system's clock.
    void ages_come_from_the_client_clock()
    {
        SteppedClock clock;
        const QDateTime then(QDate(2031, 5, 1), QTime(12, 0), QTimeZone::utc());
        // The report is 4000 seconds older than this set time, and 4000 / 3600 rounds down to 1
        // hour. Measured against a system clock earlier than 2031, the same report would lie in
        // the future and read 刚刚.
        clock.set_wall_time(then);
        ArenaHubBench bench;
        bench.set_reports(
            {{"lost", 0},
             {"rows", QJsonArray{FIX::report("attack", "win", {{"at", then.toSecsSinceEpoch() - 4000}})}}});
        bench.open_arena("reports");
        const auto* detail = bench.find("Reports")->findChild<elided_label*>("ReportDetail");
        QVERIFY(detail != nullptr);
        // Only the end is compared, because rank and points come before the age. full_text() gives
        // the whole string even where the label shows it shortened.
        QVERIFY2(detail->full_text().endsWith(QStringLiteral("1小时前")), qPrintable(detail->full_text()));
    }

    void the_reports_render()
    {
        ArenaHubBench bench;
        // No clock is set here, so the times are taken relative to the real present. By the rules
        // of ago(), 30, 600, 4000 and 90000 seconds give 刚刚, 10 minutes, 1 hour and 1 day.
        const qint64 now = QDateTime::currentSecsSinceEpoch();
        bench.set_board(FIX::board({}, {{"defense_unseen", 0}}));
        bench.set_reports(
            {{"lost", 1},
             {"rows", QJsonArray{FIX::report("attack", "win", {{"at", now - 30}}),
                                 FIX::report("defense", "lose", {{"at", now - 4000}, {"points", 0}}),
                                 FIX::report("match", "draw", {{"at", now - 90000}, {"points", 25}}),
                                 FIX::report("sweep", "win", {{"at", now - 600}, {"old_rank", 9}, {"new_rank", 9}}),
                                 FIX::report("duel", "odd", {{"opponent", "一个名字非常非常长的对手道友甲乙丙丁"}})}}});
        bench.open_arena("reports");
        const QStringList problems = bench.host.window.save_checked_png("arena_reports.png");
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join("; ")));
        for (auto* title : bench.find("Reports")->findChildren<elided_label*>("ReportTitle")) {
            // Guards against a title squeezed to almost nothing by its neighbours; the long
            // opponent name in the last row makes the layout work hardest.
            QVERIFY(title->width() > 100);
        }
    }
};

QTEST_MAIN(ArenaReportsPanelTest)
#include "arena_reports_panel_test.moc"
