/*
 * Checks the row of buff slots: how many show, what each one says, what a press reports and which
 * fallback icon is drawn. Tests hand update_buffs a list of JSON effects and the current tick,
 * then read the slots back by index. An effect's index in the list and a slot's index agree until
 * the list outgrows the slots, when the last slot turns into a "+n" counter. Expiry ticks are
 * absolute, so the texts depend on the tick passed along with the list. The final test renders a
 * full strip and measures the light ink in each slot.
 */
#include "hud/combat/combat_buff_strip.h"
#include "support/page_harness.h"
#include "support/render_check.h"

#include <QJsonArray>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>
#include <cmath>
#include <limits>

namespace {

QJsonObject entry(const QString& id, qint64 expires_tick, int stacks = 1, bool debuff = false)
{
    // An expires_tick of 0 stands for an effect without an end and gives an empty timer.
    return {{"id", id}, {"expires_tick", expires_tick}, {"stacks", stacks}, {"debuff", debuff}};
}

QJsonArray entries(int count)
{
    QJsonArray list;
    // Ids carry their list index, so selected_id can be checked by number. The expiry of 200 gives
    // each effect a running timer at tick 0.
    for (int index = 0; index < count; ++index) list.append(entry(QStringLiteral("effect_%1").arg(index), 200));
    return list;
}

}  // namespace

class CombatBuffStripTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void overflow_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("shown");
        QTest::addColumn<QString>("last_caption");
        QTest::newRow("none") << 0 << 0 << "";
        QTest::newRow("five") << 5 << 5 << "";
        QTest::newRow("six fill every slot") << 6 << 6 << "";
        // The counter takes the sixth slot for itself, so five effects keep a slot: 7 - 5 = 2, and
        // for ten 10 - 5 = 5.
        QTest::newRow("seven overflow by two") << 7 << 6 << "+2";
        QTest::newRow("ten overflow by five") << 10 << 6 << "+5";
    }

    void overflow()
    {
        QFETCH(int, count);
        QFETCH(int, shown);
        QFETCH(QString, last_caption);
        combat_buff_strip strip;
        strip.update_buffs(entries(count), 0);
        int visible = 0;
        // The strip is never shown here, so isVisible() would be false for each slot. isHidden()
        // tells the slot's own state.
        for (int index = 0; index < combat_buff_strip::LIMIT; ++index)
            visible += strip.slot_button(index)->isHidden() ? 0 : 1;
        QCOMPARE(visible, shown);
        QCOMPARE(strip.slot_caption(combat_buff_strip::LIMIT - 1), last_caption);
        // The counter slot must not keep the icon or timer of the effect it replaced.
        if (!last_caption.isEmpty()) {
            QVERIFY(!strip.slot_has_icon(combat_buff_strip::LIMIT - 1));
            QCOMPARE(strip.slot_timer(combat_buff_strip::LIMIT - 1), QString());
        }
        // selected_id looks into the whole list and not just the slots: with ten effects, index 9
        // still gives effect_9 though no slot shows it. Indexes outside the list, -1 included,
        // give an empty string.
        QCOMPARE(strip.selected_id(count - 1), count > 0 ? QStringLiteral("effect_%1").arg(count - 1) : QString());
        QCOMPARE(strip.selected_id(-1), QString());
        QCOMPARE(strip.selected_id(count), QString());
    }

    void presses_name_the_slot_or_the_overflow()
    {
        PageHarness harness(QSize(300, 80));
        auto* strip = new combat_buff_strip;
        harness.set_page(strip);
        harness.show();
        strip->update_buffs(entries(7), 0);
        QSignalSpy selected(strip, &combat_buff_strip::buff_selected);
        strip->slot_button(2)->click();
        // With seven effects slot 5 is the "+2" counter, so its press reports -1 and not 5. As
        // selected_id(-1) is empty, a listener can tell the overflow from an effect.
        strip->slot_button(5)->click();
        QCOMPARE(selected.count(), 2);
        QCOMPARE(selected.at(0).at(0).toInt(), 2);
        QCOMPARE(selected.at(1).at(0).toInt(), -1);
        QCOMPARE(strip->selected_id(-1), QString());
    }

    void timers_data()
    {
        QTest::addColumn<qint64>("expires_tick");
        QTest::addColumn<QString>("timer");
        // 20 ticks a second, measured from tick 1000.
        QTest::newRow("59 s") << qint64(1000 + 59 * 20) << "59s";
        // Seconds are rounded up before the unit is chosen: 1181 / 20 = 59.05 becomes 60, which
        // reads as one minute.
        QTest::newRow("59.05 s rounds up to a minute") << qint64(1000 + 1181) << "1m";
        // Minutes round up as well: 61 / 60 becomes 2.
        QTest::newRow("61 s rounds up to two minutes") << qint64(1000 + 61 * 20) << "2m";
        QTest::newRow("0.5 s") << qint64(1010) << "1s";
        QTest::newRow("no end") << qint64(0) << "";
        // An effect past its end has an empty timer, not a zero or a negative one.
        QTest::newRow("past") << qint64(900) << "";
    }

    void timers()
    {
        QFETCH(qint64, expires_tick);
        QFETCH(QString, timer);
        combat_buff_strip strip;
        strip.update_buffs({entry("focus", expires_tick)}, 1000);
        QCOMPARE(strip.slot_timer(0), timer);
    }

    // World values of any size or type: timers and stacks stick at the ends of the range and
    // the name in the tooltip shows as sent.
    void hostile_world_values_data()
    {
        QTest::addColumn<QJsonValue>("expires");
        QTest::addColumn<QJsonValue>("stacks");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("stacks_text");
        QTest::addColumn<QString>("tooltip");
        // Both values stop at the largest 32-bit int.
        QTest::newRow("1e300") << QJsonValue(1e300) << QJsonValue(1e300) << "定身"
                               << "2147483647"
                               << "定身 · 2147483647层 · 2147483647秒";
        // At the low end stacks stop at 1 and the time left at 0. A single stack has no number on
        // the slot, though the tooltip still says 1层.
        QTest::newRow("-1e300") << QJsonValue(-1e300) << QJsonValue(-1e300) << "定身"
                                << ""
                                << "定身 · 1层 · 0秒";
        // Infinity is not treated as a huge number: it reads as no time left, and NaN reads as one
        // stack.
        QTest::newRow("infinities and NaN")
            << QJsonValue(std::numeric_limits<double>::infinity()) << QJsonValue(std::nan("")) << "定身"
            << ""
            << "定身 · 1层 · 0秒";
        // The name holds QString::arg markers. Filling the tooltip with chained arg() calls would
        // replace them with later values, so the name has to come through untouched.
        QTest::newRow("markers") << QJsonValue("%1") << QJsonValue(4) << "%2%3"
                                 << "4"
                                 << "%2%3 · 4层 · 0秒";
        // An array or a bool where a number belongs falls back to the same values as the low end,
        // 0 seconds and 1 stack.
        QTest::newRow("wrong types") << QJsonValue(QJsonArray{5}) << QJsonValue(true) << "定身"
                                     << ""
                                     << "定身 · 1层 · 0秒";
    }
    void hostile_world_values()
    {
        QFETCH(QJsonValue, expires);
        QFETCH(QJsonValue, stacks);
        QFETCH(QString, name);
        QFETCH(QString, stacks_text);
        QFETCH(QString, tooltip);
        combat_buff_strip strip;
        strip.update_buffs({QJsonObject{{"id", "stun"}, {"name", name}, {"expires_tick", expires}, {"stacks", stacks}}},
                           1000);
        QCOMPARE(strip.slot_stacks(0), stacks_text);
        QVERIFY(!strip.slot_timer(0).contains('-'));
        // The tooltip ends with a fixed second line that invites a click for details.
        QCOMPARE(strip.slot_button(0)->toolTip(), tooltip + QStringLiteral("\n点击查看状态详情"));
    }

    void stacks_show_above_one()
    {
        combat_buff_strip strip;
        // One stack shows no number, three do; neither effect has an end.
        strip.update_buffs({entry("a", 0, 1), entry("b", 0, 3)}, 0);
        QCOMPARE(strip.slot_stacks(0), QString());
        QCOMPARE(strip.slot_stacks(1), QStringLiteral("3"));
        QVERIFY(strip.slot_button(1)->toolTip().contains(QStringLiteral("3层")));
    }

    void fallback_shapes_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("shape");
        // The suffix shows that ids are matched by a part of their text, not as a whole.
        QTest::newRow("haste") << "haste_2"
                               << "wind";
        QTest::newRow("poison and burn draw the flame") << "poison_burn"
                                                        << "flame";
        // This id has two telling words, so the row fixes which of them wins: armor's shield.
        QTest::newRow("frost and armor draw the shield") << "frost_armor"
                                                         << "shield";
        QTest::newRow("bleed") << "deep_bleed"
                               << "drop";
        QTest::newRow("freeze") << "freeze"
                                << "snow";
        QTest::newRow("silence") << "silence"
                                 << "seal";
        QTest::newRow("regen") << "regen"
                               << "heal";
        // An id without a known word still gets a shape, so no effect is left without an icon.
        QTest::newRow("anything else") << "focus"
                                       << "spark";
    }

    void fallback_shapes()
    {
        QFETCH(QString, id);
        QFETCH(QString, shape);
        QCOMPARE(combat_buff_strip::fallback_shape(id), shape);
        combat_buff_strip strip;
        const QImage drawn = strip.fallback_icon(shape).toImage();
        QCOMPARE(drawn.size(), QSize(24, 24));
        // Any pixel that is not fully transparent will do; the search stops at the first one.
        bool inked = false;
        for (int y = 0; y < 24 && !inked; ++y)
            for (int x = 0; x < 24 && !inked; ++x) inked = qAlpha(drawn.pixel(x, y)) > 0;
        QVERIFY(inked);
    }

    void each_shape_is_drawn_once()
    {
        combat_buff_strip strip;
        // Three updates with three ids that need two shapes between them. A count of 2 shows that
        // icons are reused both across slots and across updates.
        for (int frame = 0; frame < 3; ++frame)
            strip.update_buffs({entry("fire_a", 0), entry("fire_b", 0), entry("guard", 0)}, frame);
        QCOMPARE(strip.drawn_shapes(), 2);
        QVERIFY(strip.slot_has_icon(0));
    }

    void strip_renders()
    {
        PageHarness harness(QSize(300, 80));
        auto* page = new QWidget;
        QPalette ground = page->palette();
        ground.setColor(QPalette::Window, QColor(0x3a, 0x4a, 0x40));
        page->setPalette(ground);
        page->setAutoFillBackground(true);
        auto* strip = new combat_buff_strip(page);
        strip->move(20, 20);
        harness.set_page(page);
        harness.show();
        // At tick 1000 these give 20 s, 60 s, no end, 5 s, 15 s, 2.5 s and nothing left. The last
        // two fall behind the counter.
        strip->update_buffs(
            {entry("haste", 1400, 1), entry("burn", 2200, 3, true), entry("frost_armor", 0),
             entry("bleed", 1100, 2, true), entry("regen", 1300), entry("stun", 1050), entry("focus", 1000)},
            1000);
        harness.step_frames(2);
        const QStringList problems = render_check::save_and_check(harness.host(), "combat_buff_strip.png");
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join("; ")));
        // Seven effects: five slots draw their icon and the sixth the count of the other two, each
        // in light ink on the dark ground.
        QCOMPARE(strip->slot_caption(combat_buff_strip::LIMIT - 1), QStringLiteral("+2"));
        const QImage picture = harness.host()->grab().toImage();
        // grab() returns device pixels, while widget geometry is in logical ones; the ratio scales
        // each slot's rectangle to the picture.
        const double ratio = picture.width() / double(harness.host()->width());
        for (int index = 0; index < combat_buff_strip::LIMIT; ++index) {
            const QPushButton* slot = strip->slot_button(index);
            const QRect area(slot->mapTo(harness.host(), QPoint(0, 0)) * ratio, slot->size() * ratio);
            const double ink = render_check::light_share(picture.copy(area), 170);
            QVERIFY2(ink > 0.02, qPrintable(QStringLiteral("slot %1: %2").arg(index).arg(ink)));
        }
    }
};

QTEST_MAIN(CombatBuffStripTest)
#include "combat_buff_strip_test.moc"
