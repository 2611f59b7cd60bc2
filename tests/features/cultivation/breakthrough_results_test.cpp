/*
 * Checks the text and widgets that report a breakthrough attempt against fixed results. The text
 * tests are driven by rows: a _data function fills a table, and its partner runs once for each row
 * and reads the columns by name. The widget tests build a PageHarness, put the banner or card on
 * its host and, where time matters, move a SteppedClock by hand, so that fades and closing fall at
 * known moments. The BEFORE and AFTER figures serve both the comparison lines and the card that
 * shows them, so a change to either object alters several expected texts.
 */
#include "features/cultivation/breakthrough_banner.h"
#include "features/cultivation/breakthrough_compare.h"
#include "features/cultivation/trial_status.h"
#include "support/page_harness.h"
#include "support/render_check.h"
#include "support/stepped_clock.h"

#include <QPushButton>
#include <QtTest>

namespace {

// The fade test plays this object too, and its steps rely on the 2.2 s that a success lasts.
const QJsonObject SUCCESS{{"status", "success"}, {"name", "筑基前期"}, {"stage", 13}, {"grade", "上品道基"}};
// Holds a rate of 100, yet the expected detail line is empty: a loss is told in the title alone.
const QJsonObject THUNDER_FAILURE{{"status", "failed"}, {"name", "金丹前期"}, {"loss", 12345}, {"rate", 100}};

// The pairs are picked for rounding. Mana 80 and 80.2 both show as 80, attack 40.4 and 39.6 both
// as 40, and defense 12.5 and 13.4 both as 13, so these give no line. Only health (120 to 150) and
// spell_defense (10 to -3) differ once rounded.
const QJsonObject BEFORE{{"health", 120},     {"mana", 80},      {"attack", 40.4},
                         {"spell_power", 30}, {"defense", 12.5}, {"spell_defense", 10}};
const QJsonObject AFTER{{"health", 150.4},   {"mana", 80.2},    {"attack", 39.6},
                        {"spell_power", 30}, {"defense", 13.4}, {"spell_defense", -2.5}};

}  // namespace

class BreakthroughResultsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The column names must match those in banner_texts, and the values in each row must follow
    // the column order and types, since QTest checks both only at run time.
    void banner_texts_data()
    {
        QTest::addColumn<QJsonObject>("data");
        QTest::addColumn<qint64>("gain");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<double>("duration");
        QTest::newRow("success with a grade") << SUCCESS << qint64(0) << "突破成功 · 筑基前期 · 上品道基"
                                              << "品质永久加成境界成长" << 2.2;
        QTest::newRow("success without a grade")
            << QJsonObject{{"status", "success"}, {"name", "练气五层"}} << qint64(0) << "突破成功 · 练气五层"
            << "" << 2.2;
        QTest::newRow("thunder loss") << THUNDER_FAILURE << qint64(0) << "渡劫失败 · 损失 12,345 修为"
                                      << "" << 2.0;
        // The title takes its +15% from the gain argument, while the detail takes 15% from
        // "insight". The next row separates the two: gain 5 with no insight gives +5% above and 0%
        // below.
        QTest::newRow("gain and next rate")
            << QJsonObject{{"status", "failed"}, {"next_rate", 75}, {"rate", 60}, {"insight", 15}} << qint64(15)
            << "冲关失败，道心 +15%，下次成功率 75%"
            << "本次成功率 60% · 当前道心 15%" << 2.0;
        QTest::newRow("gain without next rate")
            << QJsonObject{{"status", "failed"}, {"rate", 60}} << qint64(5) << "冲关失败，道心 +5%，下次成功率提升"
            << "本次成功率 60% · 当前道心 0%" << 2.0;
        // A next_rate of 75 is present but not shown, because the gain is 0.
        QTest::newRow("no gain") << QJsonObject{{"status", "failed"}, {"next_rate", 75}} << qint64(0)
                                 << "冲关失败，下次再试"
                                 << "" << 2.0;
        // An object without a status falls to the failure wording and the 2.0 s length, not to
        // success.
        QTest::newRow("no status") << QJsonObject{} << qint64(0) << "冲关失败，下次再试"
                                   << "" << 2.0;
    }

    // Needs neither a clock nor a shown window: texts and duration can be read as soon as play
    // returns.
    void banner_texts()
    {
        QFETCH(QJsonObject, data);
        QFETCH(qint64, gain);
        PageHarness harness;
        breakthrough_banner banner(harness.host());
        banner.play(data, gain);
        QTEST(banner.title_text(), "title");
        QTEST(banner.detail_text(), "detail");
        QTEST(banner.duration(), "duration");
    }

    // Steps through the 2.2 s of a success. Opacity is one half at 0.125 s, full at 1.1 s and one
    // half again at 1.95 s, which fits a rise of 0.25 s and a fall of 0.5 s. The steps add up, so
    // changing one moves all the later checks.
    void banner_fades_in_and_out_on_the_frame_clock()
    {
        SteppedClock clock;
        PageHarness harness;
        harness.use_clock(&clock);
        breakthrough_banner banner(harness.host());
        harness.show();
        QVERIFY(!banner.isVisible());
        QCOMPARE(banner.geometry(), harness.host()->rect());
        QVERIFY(banner.testAttribute(Qt::WA_TransparentForMouseEvents));

        banner.play(SUCCESS);
        QCOMPARE(banner.opacity(), 0.0);
        harness.step_frames(1, 0.125);
        QVERIFY(qAbs(banner.opacity() - 0.5) < 1e-9);
        harness.step_frames(1, 0.975);  // 1.1 s, the middle
        QCOMPARE(banner.opacity(), 1.0);
        QCOMPARE(harness.save_checked_png("breakthrough_banner_success.png"), QStringList());
        harness.step_frames(1, 0.85);  // 0.25 s before the end
        QVERIFY(qAbs(banner.opacity() - 0.5) < 1e-9);
        QVERIFY(banner.is_playing());
        // Taps go through to what lies beneath.
        QCOMPARE(harness.widget_at(QPoint(360, 500)), harness.host());
        harness.step_frames(1, 0.25);
        QVERIFY(!banner.is_playing());
        QVERIFY(!banner.isVisible());

        // The banner is hidden by now and must still follow the size of its host, or the next play
        // would cover the wrong area.
        harness.resize(QSize(720, 1000));
        QCOMPARE(banner.geometry(), harness.host()->rect());
    }

    // The second play comes at 1.5 s, inside the first run. If the old time were kept, the next
    // 1.0 s would reach 2.5 s and the banner would be gone; full opacity there shows that time
    // began again at 0. The last step reaches 2.05 s, just past the 2.0 s of a failure.
    void a_new_result_restarts_the_banner()
    {
        SteppedClock clock;
        PageHarness harness;
        harness.use_clock(&clock);
        breakthrough_banner banner(harness.host());
        harness.show();
        banner.play(SUCCESS);
        harness.step_seconds(1.5);
        banner.play(THUNDER_FAILURE);
        QCOMPARE(banner.opacity(), 0.0);
        harness.step_seconds(1.0);
        QCOMPARE(banner.opacity(), 1.0);
        QCOMPARE(harness.save_checked_png("breakthrough_banner_failure.png"), QStringList());
        harness.step_seconds(1.05);
        QVERIFY(!banner.isVisible());
    }

    void compare_lines()
    {
        // Halves round away from zero: 12.5 and 13.4 both give 13, -2.5 gives -3.
        QCOMPARE(breakthrough_compare::compare_lines(BEFORE, AFTER, 2),
                 (QStringList{"生命 120 → 150（+30）", "法防 10 → -3（-13）", "技能点 +2"}));
        // The difference is taken between the rounded figures: 41.5 shows as 42 and 40.4 as 40,
        // hence -2, although the raw change is -1.1. Attributes absent from both objects give no
        // line.
        QCOMPARE(breakthrough_compare::compare_lines({{"attack", 41.5}}, {{"attack", 40.4}}, 0),
                 QStringList{"物攻 42 → 40（-2）"});
        // Equal attributes and 0 skill points leave an empty list, the case in which the card
        // needs a text of its own.
        QVERIFY(breakthrough_compare::compare_lines(BEFORE, BEFORE, 0).isEmpty());
    }

    // One card is presented four times, so each closing must leave it ready to open again. The
    // steps share state and their order matters.
    void card_closes_by_time_tap_and_gift()
    {
        SteppedClock clock;
        PageHarness harness;
        harness.use_clock(&clock);
        breakthrough_compare card(harness.host());
        harness.show();
        QVERIFY(!card.is_open());
        card.present("筑基前期", 13, BEFORE, AFTER, 2, true);
        QVERIFY(card.is_open());
        QCOMPARE(card.title_text(), QString("境界提升 · 筑基前期"));
        QCOMPARE(card.body_text(), QString("生命 120 → 150（+30）\n法防 10 → -3（-13）\n技能点 +2"));
        QVERIFY(card.gift_visible());
        QCOMPARE(card.x(), (720 - card.width()) / 2);
        // The cast drops the fraction: 1280 * 0.52 is 665.6, so the card sits at 665.
        QCOMPARE(card.y(), static_cast<int>(1280 * 0.52));
        QVERIFY(render_check::save_and_check(harness.host(), "breakthrough_compare_card.png").isEmpty());
        // Brackets the closing time: still open at 3.9 s, closed at 4.1 s.
        harness.step_seconds(3.9);
        QVERIFY(card.is_open());
        harness.step_seconds(0.2);
        QVERIFY(!card.is_open());

        // A tap on the card closes it at once and goes no further.
        card.present("筑基前期", 13, BEFORE, AFTER, 0, true);
        // Made before the first tap and kept to the end, so the later count of 1 also proves that
        // neither the tap nor the touch on the card asked for a gift.
        QSignalSpy gifts(&card, &breakthrough_compare::gift_requested);
        harness.tap(card.geometry().topLeft() + QPoint(10, 10));
        QVERIFY(!card.is_open());
        QCOMPARE(gifts.size(), 0);

        // So does a touch.
        static QPointingDevice* const touch_screen = QTest::createTouchDevice();
        card.present("筑基前期", 13, BEFORE, AFTER, 0, true);
        const QPoint on_card = card.geometry().topLeft() + QPoint(10, 10);
        // The temporary sequence sends its event when the statement ends, so press and release
        // reach the host as two separate events.
        QTest::touchEvent(harness.host(), touch_screen).press(0, on_card);
        QTest::touchEvent(harness.host(), touch_screen).release(0, on_card);
        QVERIFY(!card.is_open());
        QCOMPARE(gifts.size(), 0);

        // The gift button: the event first, then the card closes.
        card.present("筑基中期", 14, BEFORE, AFTER, 0, true);
        bool open_when_asked = false;
        // Reads the card's state during the signal. A check after the tap could not tell whether
        // the card closed before or after it.
        connect(&card, &breakthrough_compare::gift_requested, &card, [&] { open_when_asked = card.is_open(); });
        harness.tap(card.gift_button());
        QCOMPARE(gifts.size(), 1);
        // The signal carries the stage given to present, here 14.
        QCOMPARE(gifts.first().first().toLongLong(), qint64(14));
        QVERIFY(open_when_asked);
        QVERIFY(!card.is_open());
    }

    // Six seconds pass in all, beyond the card's time, yet it stays open because the second
    // present starts the count anew. With no attributes and no points the body falls back to one
    // fixed sentence.
    void a_new_present_restarts_the_card_time()
    {
        SteppedClock clock;
        PageHarness harness;
        harness.use_clock(&clock);
        breakthrough_compare card(harness.host());
        harness.show();
        card.present("练气五层", 5, {}, {}, 0, true);
        harness.step_seconds(3.0);
        card.present("练气六层", 6, {}, {}, 0, true);
        harness.step_seconds(3.0);
        QVERIFY(card.is_open());
        QCOMPARE(card.body_text(), QString("根基更加稳固"));
    }

    void stage_sixteen_has_no_gift()
    {
        PageHarness harness;
        breakthrough_compare card(harness.host());
        harness.show();
        // Both ends of the range are tested: stages 2 and 15 have a gift, their neighbours 1 and
        // 16 do not.
        QVERIFY(breakthrough_compare::has_gift_stage(2) && breakthrough_compare::has_gift_stage(15));
        QVERIFY(!breakthrough_compare::has_gift_stage(1) && !breakthrough_compare::has_gift_stage(16));
        card.present("金丹前期", 16, BEFORE, AFTER, 1, breakthrough_compare::has_gift_stage(16));
        QVERIFY(card.is_open());
        QVERIFY(!card.gift_visible());
    }

    // The rows set apart how "pending" acts: in a foundation trial it takes the place of the
    // expected grade, in a thunder trial it is added after it.
    void trial_captions_data()
    {
        QTest::addColumn<QJsonObject>("trial");
        QTest::addColumn<QString>("caption");
        QTest::newRow("foundation") << QJsonObject{{"mode", "foundation"}, {"collected", 12},
                                                   {"orbs_total", 36},     {"hits", 2},
                                                   {"waves_total", 14},    {"score", 64},
                                                   {"grade", "中品道基"}}
                                    << "洗髓伐脉 灵气 12/36 · 浊气侵染 2/14\n纯度 64 · 预计中品道基";
        // Missing counts read as 0, while the missing totals read as 36 and 14.
        QTest::newRow("foundation defaults settling") << QJsonObject{{"mode", "foundation"}, {"pending", true}}
                                                      << "洗髓伐脉 灵气 0/36 · 浊气侵染 0/14\n纯度 0 · 结算中";
        QTest::newRow("thunder") << QJsonObject{{"mode", "thunder"}, {"name", "三九雷劫"}, {"resolved", 9},
                                                {"total", 27},       {"score", 45},        {"grade", "宝丹"},
                                                {"pending", true}}
                                 << "三九雷劫 劫数 9/27\n雷伤 45% · 预计宝丹 · 结算中";
        // A mode that is neither foundation nor thunder gets the plain counter, and its grade is
        // left out.
        QTest::newRow("other kind") << QJsonObject{{"mode", "heart"}, {"resolved", 1}, {"total", 3}, {"grade", "x"}}
                                    << "天劫  1 / 3";
    }

    void trial_captions()
    {
        QFETCH(QJsonObject, trial);
        QTEST(trial_status::caption(trial), "caption");
    }

    // A pill needs thunder mode, some "aid" and no pending settlement. Each false row drops one of
    // these; the foundation row keeps aid 2 to show that the mode alone rules it out.
    void abort_and_pill_data()
    {
        QTest::addColumn<QJsonObject>("trial");
        QTest::addColumn<bool>("pill");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        const QString thunder_text = "放弃会判定渡劫失败，已用道具不返还，损失本次所需修为的10%。";
        QTest::newRow("thunder with pills")
            << QJsonObject{{"mode", "thunder"}, {"aid", 2}} << true << "放弃渡劫" << thunder_text;
        QTest::newRow("thunder settling")
            << QJsonObject{{"mode", "thunder"}, {"aid", 2}, {"pending", true}} << false << "放弃渡劫" << thunder_text;
        QTest::newRow("thunder without pills")
            << QJsonObject{{"mode", "thunder"}} << false << "放弃渡劫" << thunder_text;
        QTest::newRow("foundation with grade")
            << QJsonObject{{"mode", "foundation"}, {"aid", 2}, {"score", 81}, {"grade", "上品道基"}} << false
            << "放弃筑基"
            << "放弃将按当前纯度结算道基（当前纯度 81，预计上品道基），仍会突破成功，但之后无法再提升本次道基品质。";
        QTest::newRow("foundation without grade")
            << QJsonObject{{"mode", "foundation"}, {"score", 40}} << false << "放弃筑基"
            << "放弃将按当前纯度结算道基（当前纯度 40），仍会突破成功，但之后无法再提升本次道基品质。";
    }

    void abort_and_pill()
    {
        QFETCH(QJsonObject, trial);
        QTEST(trial_status::can_take_pill(trial), "pill");
        QTEST(trial_status::abort_title(trial), "title");
        QTEST(trial_status::abort_text(trial), "text");
        // The expected value comes from the row's own mode, so the table needs no column for it.
        QCOMPARE(trial_status::is_foundation(trial), trial.value("mode").toString() == "foundation");
    }
};

QTEST_MAIN(BreakthroughResultsTest)
#include "breakthrough_results_test.moc"
