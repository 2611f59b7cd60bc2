/*
 * Tests the brewing strip alchemy_hud and the arithmetic in alchemy_brew_rules. StripRig shows a
 * strip on a page with a stepped clock, so the tests decide how much time passes. Statuses go in
 * through feed; slide commands come out and are kept in sent as slots, where handle positions 0 to
 * 100 become 0 to 1000. With link_up false the rig tells the strip that the command was dropped
 * instead. Server ticks run at 20 a second, which is behind the expected countdowns and tick
 * estimates.
 */
#include "features/cultivation/alchemy_hud.h"
#include "core/frame_clock.h"
#include "features/cultivation/alchemy_brew_rules.h"
#include "features/cultivation/alchemy_hud_slider.h"
#include "support/page_harness.h"
#include "support/stepped_clock.h"

#include <QJsonArray>
#include <QMouseEvent>
#include <QPushButton>
#include <QtTest>
#include <cmath>

namespace {

// A run of recipe "juqi" whose motion starts at tick 100 and ends at tick 700.
QJsonObject status(const QJsonObject& extra = {})
{
    // Without a motion the target rests at 50. Keys in extra replace the ones given here.
    QJsonObject out{{"recipe", "juqi"}, {"started", 100}, {"ends", 700}, {"name", "聚气丹"},
                    {"slider", 37.5},   {"progress", 40}, {"zone", 8},   {"aux", QJsonArray{"zhuguo"}}};
    for (auto it = extra.begin(); it != extra.end(); ++it) {
        out.insert(it.key(), it.value());
    }
    return out;
}

// A strip in a window of its own, with its commands recorded and a link that can drop them.
struct StripRig {
    // Declared ahead of the harness that is given its address: members are destroyed in reverse
    // order, so the clock outlives its user.
    SteppedClock clock;
    PageHarness harness{QSize(720, 400)};
    alchemy_hud* strip = nullptr;
    QList<int> sent;
    bool link_up = true;
    int dropped = 0;

    StripRig()
    {
        harness.use_clock(&clock);
        strip = harness.set_page(new alchemy_hud(true));
        QObject::connect(strip, &alchemy_hud::command_requested, strip, [this](const QJsonObject& command) {
            QCOMPARE(command.value("type").toString(), QStringLiteral("alchemy_slide"));
            if (link_up) {
                sent.append(command.value("slot").toInt());
            } else {
                ++dropped;
                // Runs inside the strip's own emit, so the strip learns of the loss before its
                // send has returned and must cope with that.
                strip->command_dropped();
            }
        });
        harness.show();
    }

    // Posted events are delivered before returning, so tests can read the strip at once. The
    // default tick, 150, lies inside the run from 100 to 700.
    void feed(const QJsonObject& brewing, qint64 tick = 150)
    {
        strip->update_status(brewing, tick);
        harness.deliver_posted_events();
    }

    // Builds the event as Qt would: a move names no button of its own but has the left one held,
    // and a release names the left button with none held any more. The value is a handle position,
    // turned into a pixel by the slider itself.
    void mouse(QEvent::Type type, double value)
    {
        alchemy_hud_slider* slider = strip->slider_control();
        const QPointF point(slider->x_of(value), slider->height() / 2.0);
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, point, slider->mapToGlobal(point), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(slider, &event);
    }
    void press(double value) { mouse(QEvent::MouseButtonPress, value); }
    void move(double value) { mouse(QEvent::MouseMove, value); }
    void release(double value) { mouse(QEvent::MouseButtonRelease, value); }
    // An index past the last line gives an empty string, not an error.
    QString line(int index) const { return strip->display_text().split('\n').value(index); }
};

}  // namespace

class AlchemyHudTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void quality_forecasts_data()
    {
        QTest::addColumn<double>("progress");
        QTest::addColumn<int>("aux");
        QTest::addColumn<QString>("name");
        QTest::newRow("below the pass line") << 49.9 << 1 << "废丹";
        QTest::newRow("pass line") << 50.0 << 1 << "下品";
        // A hair below 65 counts as 65, so rounding noise does not cost a grade.
        QTest::newRow("tolerance") << 64.99995 << 1 << "中品";
        QTest::newRow("just under 80") << 79.9 << 2 << "中品";
        QTest::newRow("80") << 80.0 << 2 << "上品";
        // Progress alone would earn 极品; without an aux herb the forecast stops one grade lower.
        QTest::newRow("no aux caps the top") << 100.0 << 0 << "上品";
        QTest::newRow("one aux reaches it") << 100.0 << 1 << "极品";
        // Nine aux herbs must not read past the end of the table of caps.
        QTest::newRow("aux count past the caps") << 100.0 << 9 << "极品";
    }
    void quality_forecasts()
    {
        QFETCH(double, progress);
        QFETCH(int, aux);
        QFETCH(QString, name);
        QCOMPARE(alchemy_brew_rules::quality_name_for(progress, aux), name);
    }

    void bonus_steps_targets_and_slots()
    {
        // One step for each full 10 above 50: 59.9 gives 0, 60 gives 1, 100 gives 5. A third
        // argument of 0 yields the same 5 as leaving it out.
        QCOMPARE(alchemy_brew_rules::bonus_steps(49.9), 0);
        QCOMPARE(alchemy_brew_rules::bonus_steps(59.9), 0);
        QCOMPARE(alchemy_brew_rules::bonus_steps(60), 1);
        QCOMPARE(alchemy_brew_rules::bonus_steps(100), 5);
        QCOMPARE(alchemy_brew_rules::bonus_steps(100, 50, 0), 5);
        QCOMPARE(alchemy_brew_rules::target_at({}, 30), 50.0);
        // An amplitude of 400 would swing far off the scale, so the loop finds out whether the
        // target is held between 4 and 96. It starts below 0 to take in times before the motion
        // begins, which count as time 0.
        const QJsonObject wild{{"a1", 400}, {"w1", 0.1}, {"p1", 1.0}};
        for (double t = -20; t < 200; t += 0.7) {
            const double target = alchemy_brew_rules::target_at(wild, t);
            QVERIFY2(target >= 4.0 && target <= 96.0, qPrintable(QString::number(target)));
        }
        QCOMPARE(alchemy_brew_rules::target_at(wild, -5), alchemy_brew_rules::target_at(wild, 0));
        // 37.25 becomes 372.5 and rounds up. Positions off either end stop at 0 and 1000.
        QCOMPARE(alchemy_brew_rules::slot_of(37.25), 373);
        QCOMPARE(alchemy_brew_rules::slot_of(-3), 0);
        QCOMPARE(alchemy_brew_rules::slot_of(140), 1000);
        // Grade 4 has no entry in a list of two names, so the number itself is the text.
        QCOMPARE(alchemy_brew_rules::quality_name({"a", "b"}, 4), QStringLiteral("4"));
    }

    void sends_are_throttled_and_never_repeated()
    {
        StripRig rig;
        rig.feed(status());
        QCOMPARE(rig.strip->handle_value(), 37.5);
        rig.harness.step_frames(3);
        QVERIFY(rig.sent.isEmpty());  // the server's own position is never echoed

        rig.press(40);
        QCOMPARE(rig.sent, QList<int>{400});
        rig.clock.advance_ms(30);
        rig.move(45);
        QCOMPARE(rig.sent, QList<int>{400});  // held back: 30 ms after the last send
        rig.harness.step_frames(2, 0.016);    // 62 ms after the first send
        QCOMPARE(rig.sent, QList<int>{400});
        rig.harness.step_frames(2, 0.016);  // 94 ms
        QCOMPARE(rig.sent, (QList<int>{400, 450}));

        rig.move(50);
        rig.release(50);  // within 80 ms of the last send, sent at once all the same
        QCOMPARE(rig.sent, (QList<int>{400, 450, 500}));
        // Lets the send gap pass, so that the silence after the next press is owed to the repeated
        // slot and not to the throttle.
        rig.harness.step_frames(10);
        rig.press(50);
        rig.release(50);  // the slot sent last
        QCOMPARE(rig.sent, (QList<int>{400, 450, 500}));

        // Both ends: positions beyond the slider are sent as the nearest end, and the handle stays
        // there too.
        rig.press(-20);
        rig.release(-20);
        rig.harness.step_frames(10);
        rig.press(130);
        rig.release(130);
        QCOMPARE(rig.sent.mid(3), (QList<int>{0, 1000}));
        QCOMPARE(rig.strip->handle_value(), 100.0);
    }

    void touch_drags_the_handle()
    {
        StripRig rig;
        rig.feed(status());
        alchemy_hud_slider* slider = rig.strip->slider_control();
        QPointingDevice* device = QTest::createTouchDevice();
        const int y = slider->height() / 2;
        // Each touch sequence is a temporary that sends its events when the statement ends, so
        // press, move and release arrive one after another.
        QTest::touchEvent(slider, device).press(0, QPoint(qRound(slider->x_of(60)), y), slider);
        QVERIFY(rig.strip->dragging());
        rig.harness.step_frames(6);
        QTest::touchEvent(slider, device).move(0, QPoint(qRound(slider->x_of(70)), y), slider);
        QTest::touchEvent(slider, device).release(0, QPoint(qRound(slider->x_of(70)), y), slider);
        QVERIFY(!rig.strip->dragging());
        // One slot for the press and one for the drag; the release at the point of the move adds
        // no third. Whole pixels cannot hit 60 and 70 exactly, hence the leeway of 3 slots.
        QCOMPARE(rig.sent.size(), 2);
        QVERIFY(std::abs(rig.sent[0] - 600) <= 3);
        QVERIFY(std::abs(rig.sent[1] - 700) <= 3);
    }

    void a_slot_lost_on_a_dead_link_goes_out_once_the_link_carries()
    {
        StripRig rig;
        rig.feed(status());
        rig.link_up = false;
        rig.press(60);
        QCOMPARE(rig.dropped, 1);
        // The handle wanders on from 61 to 65 with time enough between moves for further sends, so
        // only the earlier drop can be holding them back.
        for (int step = 0; step < 5; ++step) {
            rig.harness.step_frames(6);
            rig.move(61 + step);
        }
        rig.release(65);
        QCOMPARE(rig.dropped, 1);  // no frame came: nothing more is thrown at the dead link
        QVERIFY(rig.sent.isEmpty());

        rig.link_up = true;
        rig.feed(status(), 160);  // the first frame after the reconnect
        // What goes out is the newest position, 650, and not the 600 that was lost.
        QCOMPARE(rig.sent, QList<int>{650});
        rig.harness.step_frames(10);
        rig.feed(status(), 170);
        QCOMPARE(rig.sent, QList<int>{650});  // sent once
    }

    void a_dropped_slot_back_at_the_held_position_is_not_repeated()
    {
        StripRig rig;
        rig.feed(status());
        rig.press(40);
        QCOMPARE(rig.sent, QList<int>{400});
        rig.harness.step_frames(10);
        rig.link_up = false;
        // This slot, 450, is lost. The strip must go on comparing with 400, the last one that got
        // through, or the return to 40 would look like news.
        rig.move(45);
        rig.harness.step_frames(10);
        rig.move(40);  // back where the server already has it
        rig.release(40);
        rig.link_up = true;
        rig.feed(status(), 170);
        QCOMPARE(rig.sent, QList<int>{400});
    }

    void an_empty_status_ends_a_drag_without_sending()
    {
        StripRig rig;
        rig.feed(status());
        rig.press(60);
        rig.move(62);  // pending: within 80 ms of the first send
        QCOMPARE(rig.sent.size(), 1);
        // The run is over, so the pending slot 620 is thrown away. Compare the next test, where
        // the run goes on and the slot is still sent.
        rig.feed({});
        QVERIFY(!rig.strip->dragging());
        QVERIFY(!rig.strip->isVisible());
        rig.harness.step_frames(10);
        QCOMPARE(rig.sent.size(), 1);
    }

    void hiding_during_a_running_drag_sends_the_slot()
    {
        StripRig rig;
        rig.feed(status());
        rig.press(60);
        rig.move(62);
        QCOMPARE(rig.sent.size(), 1);
        // Hiding an ancestor hides the strip as well, and no release will follow. The drag has to
        // end here and send its last slot without waiting for the gap.
        rig.harness.page()->parentWidget()->hide();
        QVERIFY(!rig.strip->dragging());
        QCOMPARE(rig.sent, (QList<int>{600, 620}));
    }

    void tick_estimate_snaps_glides_and_stalls()
    {
        StripRig rig;
        rig.feed(status(), 150);
        QCOMPARE(rig.strip->estimated_tick(), 150.0);
        rig.harness.step_seconds(0.25);
        // A quarter of a second at 20 ticks a second: 150 becomes 155.
        QVERIFY(std::abs(rig.strip->estimated_tick() - 155.0) < 0.5);
        rig.feed(status(), 160);  // 5 ticks ahead of the estimate: glide
        // Right after the status the estimate must not have jumped to 160; half a second later it
        // has caught up, at 160 + 10.
        QVERIFY(rig.strip->estimated_tick() < 156.0);
        rig.harness.step_seconds(0.5);
        QVERIFY(std::abs(rig.strip->estimated_tick() - 170.0) < 1.5);
        rig.feed(status(), 400);  // far off: snap
        QCOMPARE(rig.strip->estimated_tick(), 400.0);
        rig.harness.step_seconds(3.0);  // frames stall
        const double dt = PageHarness::FRAME_SECONDS;
        // Three seconds at full rate would add 60 ticks. With no status coming in, the estimate
        // gives up after 15, less the ticks of one frame, 20 * dt.
        QVERIFY2(std::abs(rig.strip->estimated_tick() - (400.0 + 10.0 + 5.0 - 20.0 * dt)) < 0.05,
                 qPrintable(QString::number(rig.strip->estimated_tick())));
    }

    void preparation_counts_down_with_the_target_standing_still()
    {
        StripRig rig;
        const QJsonObject motion{{"a1", 20}, {"w1", 0.2}, {"p1", 0.5}};
        // Tick 40 is 60 ticks ahead of the start at 100, which makes 3 seconds of preparation.
        rig.feed(status({{"motion", motion}}), 40);
        QCOMPARE(rig.line(1), QStringLiteral("准备 3 秒"));
        const double still = alchemy_brew_rules::target_at(motion, 0);
        // One second on, the run has still not begun, so the target must stand where it is at time
        // 0.
        rig.harness.step_seconds(1.0);
        QCOMPARE(rig.strip->target_value(), still);
        // The handle can already be moved, and its slot is sent, during preparation.
        rig.press(20);
        QCOMPARE(rig.sent, QList<int>{200});
        rig.feed(status({{"motion", motion}}), 300);
        // (700 - 300) / 20 gives 20 seconds.
        QCOMPARE(rig.line(1), QStringLiteral("剩余 20 秒"));
        QVERIFY(rig.strip->target_value() != still);
    }

    void texts_by_state_data()
    {
        QTest::addColumn<QJsonObject>("extra");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<bool>("running");
        // At tick 140 there are 560 ticks left, or 28 seconds. 64.99995 shows as 65% and is worth
        // one step, since 15 above the pass line holds one full 10. A batch of 1 adds nothing to
        // the name.
        QTest::newRow("running") << QJsonObject{{"progress", 64.99995}, {"batch", 1}}
                                 << QStringList{"聚气丹", "剩余 28 秒", "进度 65% · 加成 +1档",
                                                "预计 中品（辅药 1 味，最高极品）", "拖动滑杆，跟住药力指标"}
                                 << true;
        QTest::newRow("three furnaces, no aux")
            << QJsonObject{{"batch", 3}, {"progress", 100}, {"aux", QJsonArray()}}
            << QStringList{"聚气丹×3炉", "剩余 28 秒", "进度 100% · 加成 +5档", "预计 上品（辅药 0 味，最高上品）",
                           "拖动滑杆，跟住药力指标"}
            << true;
        // Progress 40 is below the pass line, so the line names the 50% needed in place of a
        // bonus. The countdown still shows, but the run no longer takes input.
        QTest::newRow("settling") << QJsonObject{{"settling", true}}
                                  << QStringList{"聚气丹", "剩余 28 秒", "进度 40% · 50%成丹",
                                                 "预计 废丹（辅药 1 味，最高极品）", "结算中…"}
                                  << false;
        // Once a result is there, the countdown line is empty and the forecast gives way to the
        // outcome.
        QTest::newRow("waste") << QJsonObject{{"progress", 30}, {"result", QJsonObject{{"count", 0}, {"quality", 0}}}}
                               << QStringList{"聚气丹", "", "进度 30% · 50%成丹", "出丹 废丹（辅药 1 味，最高极品）",
                                              "成了废丹，材料已消耗"}
                               << false;
        // Grade 9 lies past the last name and shows as the highest one.
        QTest::newRow("quality past the names")
            << QJsonObject{{"progress", 100}, {"result", QJsonObject{{"count", 2}, {"quality", 9}}}}
            << QStringList{"聚气丹", "", "进度 100% · 加成 +5档", "出丹 极品（辅药 1 味，最高极品）", "已出丹"}
            << false;
    }
    void texts_by_state()
    {
        QFETCH(QJsonObject, extra);
        QFETCH(QStringList, lines);
        QFETCH(bool, running);
        StripRig rig;
        rig.feed(status(extra), 140);
        QCOMPARE(rig.strip->display_text().split('\n'), lines);
        QCOMPARE(rig.strip->abort_button()->isVisible(), running);
        QCOMPARE(rig.strip->slider_control()->look().running, running);
        // In the states that are not running, the press must neither start a drag nor send a slot.
        rig.press(80);
        QCOMPARE(rig.strip->dragging(), running);
        QCOMPARE(rig.sent.size(), running ? 1 : 0);
    }

    void abort_button_only_asks()
    {
        StripRig rig;
        rig.feed(status());
        QSignalSpy aborts(rig.strip, &alchemy_hud::abort_requested);
        rig.strip->abort_button()->click();
        QCOMPARE(aborts.count(), 1);
        // The click is a request only: the strip goes on running until a status says otherwise.
        QVERIFY(rig.strip->running());
    }

    void renders_in_and_out_of_the_zone()
    {
        StripRig rig;
        // There is no motion here, so the target rests at 50, right under the handle. The press at
        // 90 further down puts it 40 away, well outside a zone of 8.
        rig.feed(status({{"progress", 72}, {"slider", 50}}));
        rig.harness.step_frames(30);
        QVERIFY(rig.strip->in_zone());
        QCOMPARE(rig.harness.save_checked_png("alchemy_strip_in_zone.png"), QStringList());
        rig.press(90);
        rig.release(90);
        rig.harness.step_frames(2);
        QVERIFY(!rig.strip->in_zone());
        QCOMPARE(rig.harness.save_checked_png("alchemy_strip_out_of_zone.png"), QStringList());
    }
};

QTEST_MAIN(AlchemyHudTest)
#include "alchemy_hud_test.moc"
