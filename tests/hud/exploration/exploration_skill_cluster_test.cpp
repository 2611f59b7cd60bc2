/*
 * Drives the exploration HUD with simulated fingers and direct setter calls, then checks the skill
 * cluster, stick, chat strip, quest tracker and character column through positions, signals, texts
 * and rendered pixels. Each test that needs the HUD builds its own bench, so no widget state
 * passes from one to the next. The vibration count and the chosen operating system are
 * process-wide, so init and cleanup reset them around each test. Presses go in as window
 * coordinates, and frames are stepped by hand wherever a result appears only after the HUD has
 * ticked.
 */
#include "hud/exploration/exploration_skill_cluster.h"
#include "client/world_stream/world_entity.h"
#include "client/world_stream/world_packet_codec.h"
#include "core/frame_clock.h"
#include "core/json_helpers.h"
#include "hud/circular_minimap.h"
#include "hud/combat/combat_hud_picture.h"
#include "hud/exploration/aim_overlay.h"
#include "hud/exploration/exploration_colours.h"
#include "hud/exploration/exploration_hud_button.h"
#include "hud/exploration/flight_toggle.h"
#include "hud/exploration/game_exploration_controls.h"
#include "hud/exploration/skill_aim_button.h"
#include "hud/touch/game_virtual_joystick.h"
#include "platform/device_vibration.h"
#include "platform/platform_info.h"
#include "support/page_harness.h"
#include "support/resource_root_override.h"
#include "support/test_pictures.h"
#include "support/touch_driver.h"
#include "ui/kit/game_icon_library.h"
#include "ui/kit/hud_bar.h"
#include "ui/text/hud_rich_line.h"
#include "ui/text/hud_text.h"
#include "ui/touch/mobile_ui.h"

#include <QJsonArray>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <memory>

namespace {

// A single flat colour, so that a pixel check can tell the HUD's paint from the ground. Its red is
// 94 and its blue 78, a gap of 16, which the hot-zone test's demand for more than 40 does not
// accept.
class map_stand_in : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QColor(0x5e, 0x70, 0x4e)); }
};

// The HUD alone over a plain map on the 1600 x 900 canvas, with fingers on its window.
struct cluster_bench {
    // Declared first, so it is built before everything that hangs on it and destroyed last, after
    // the touch driver.
    PageHarness harness{PageHarness::LANDSCAPE};
    GameExplorationControls* hud = nullptr;
    exploration_skill_cluster* cluster = nullptr;
    // Held by pointer because the driver is created only once the page has been shown and has run
    // its first frames.
    std::unique_ptr<touch_driver> fingers;

    cluster_bench()
    {
        auto* ground = harness.set_page(new map_stand_in);
        hud = new GameExplorationControls(FrameClock::instance(), ground);
        cluster = hud->cluster();
        harness.show();
        // Tests read positions as soon as the bench exists, so the layout gets its frames here
        // rather than in each test.
        harness.step_frames(2);
        fingers = std::make_unique<touch_driver>(harness.host());
    }

    // Halves the size in floating point, so a control with an odd width keeps its half pixel when
    // compared. The result is in window coordinates, the same ones the fingers and cancel_center()
    // use.
    static QPointF centre(const QWidget* control)
    {
        return control->mapTo(control->window(), QPointF(control->width() / 2.0, control->height() / 2.0));
    }
    // Touches need whole pixels; toPoint() rounds to the nearest one.
    static QPoint at(const QWidget* control) { return centre(control).toPoint(); }
    void frames(int count = 1) { harness.step_frames(count); }
};

// Builds an entity the way the stream would, by wrapping the record in a snapshot packet and
// decoding it, so field names and conversions are the codec's own. If decoding fails or does not
// yield exactly one entity, a default one comes back and the caller's comparisons fail instead of
// the helper crashing.
WorldEntity entity(const QJsonObject& record)
{
    const std::optional<WorldFrame> frame =
        world_packet_codec::decode(json::compact(QJsonObject{{"type", "snapshot"}, {"enter", QJsonArray{record}}}),
                                   true, world_packet_codec::PROTOCOL_PLAIN);
    return frame && frame->enter.size() == 1 ? frame->enter.front() : WorldEntity();
}

// Each axis may be off by up to one pixel, inclusive. That absorbs the rounding of fractional
// layout offsets such as -124.45, since widgets stand on whole pixels.
bool near(QPointF a, QPointF b)
{
    return std::abs(a.x() - b.x()) <= 1.0 && std::abs(a.y() - b.y()) <= 1.0;
}

QString plain(const hud_rich_line* line)
{
    return line->plain_text();
}

}  // namespace

// Qt Test calls init before and cleanup after each test function, and a function with a _data
// partner runs once per row, each run with its own init and cleanup.
class ExplorationSkillClusterTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // Must exist before the HUD is built and outlive it. The benches are locals of the test
        // functions, so they are gone by the time cleanup resets the layer.
        _layer = std::make_unique<mobile_ui>(FrameClock::instance());
        // Tests compare pulses() with absolute numbers, so counting has to begin at zero each
        // time.
        device_vibration::reset_count();
    }
    void cleanup()
    {
        _layer.reset();
        // Runs after a failed test too, so an Android setting made halfway through a test cannot
        // reach the next one.
        PlatformInfo::reset();
    }

    void the_cluster_stands_where_the_layout_puts_it_on_1600_by_900()
    {
        cluster_bench bench;
        exploration_skill_cluster* cluster = bench.cluster;
        QCOMPARE(cluster->size(), QSize(456, 580));  // 4 more on the right for the auto-battle button
        // The frame starts at (1120, 292) and, at 456 by 580, ends at (1576, 872), which leaves 24
        // px to the right edge of the canvas and 28 px to the bottom.
        QCOMPARE(cluster->mapTo(cluster->window(), QPoint()), QPoint(1600 - 480, 292));
        // The attack button's centre is the origin from which the other cluster positions below
        // are measured.
        QVERIFY(near(bench.centre(cluster->attack_button()), {1480, 780}));
        // Offsets lie on two circles around the attack button. Slots 0 to 2 are 176 px out at
        // left, upper left and top, since 176 times cos 45° is 124.45. Slots 3 and 4 are 300 px
        // out, 22.5° and 67.5° above the leftward axis: 300 times cos 22.5° is 277.16 and 300
        // times sin 22.5° is 114.81.
        const QList<QPointF> skills{{-176, 0}, {-124.45, -124.45}, {0, -176}, {-277.16, -114.81}, {-114.81, -277.16}};
        // The list above must hold an offset for each slot; a larger SKILL_COUNT would index past
        // its end.
        for (int index = 0; index < exploration_skill_cluster::SKILL_COUNT; ++index) {
            QVERIFY2(near(bench.centre(cluster->skill_button(index)), QPointF(1480, 780) + skills[index]),
                     qPrintable(QString::number(index)));
        }
        QVERIFY(near(bench.centre(cluster->dodge_button()), {1480 - 310, 780}));
        // The target switch and the idle button share the column at x = 1534, with centres at y =
        // 510 and 418. The flight toggle continues it upwards at 328.
        QVERIFY(near(bench.centre(cluster->target_switch()), {1480 + 54, 780 - 270}));
        QVERIFY(near(bench.centre(cluster->idle_button()), {1480 + 54, 780 - 362}));
        // The potions are centred at x = 1055, left of the frame's edge at 1120, so they stand
        // outside the frame's rectangle, one 90 px above the other.
        QVERIFY(near(bench.centre(cluster->potion_button("hp")), {1600 - 545, 666}));
        QVERIFY(near(bench.centre(cluster->potion_button("mp")), {1600 - 545, 576}));
        QVERIFY(near(cluster->cancel_center(), {1600 - 410, 362}));
        QCOMPARE(QRect(bench.hud->joystick()->mapTo(bench.hud->window(), QPoint()), bench.hud->joystick()->size()),
                 QRect(78, 552, 300, 300));
        // The zone spans x from 0 to 508 and y from 360 to the bottom edge at 900, so the stick's
        // resting square, 78 to 378 by 552 to 852, lies wholly within it.
        QCOMPARE(bench.hud->joystick_zone(), QRectF(0, 360, 508, 540));
        // Every button of the frame lies inside it, so the frame clips none.
        for (QWidget* button : cluster->findChildren<exploration_hud_button*>(Qt::FindDirectChildrenOnly)) {
            // geometry() is relative to the parent, so it can be held against the cluster's own
            // rect only for direct children; that is why the search does not descend.
            QVERIFY2(cluster->rect().contains(button->geometry()), qPrintable(button->objectName()));
        }
        for (skill_aim_button* button : cluster->findChildren<skill_aim_button*>()) {
            QVERIFY2(cluster->rect().contains(button->geometry()), qPrintable(button->objectName()));
        }
        // Between its buttons the frame lets presses through to the map; its buttons take them.
        QVERIFY(!bench.hud->mask().contains(QPoint(1600 - 470, 300)));
        // The point tested just above, (1130, 300), is inside the frame's rectangle, so its
        // absence from the mask shows that the mask is made from the buttons and not from the
        // frame.
        QVERIFY(bench.hud->mask().contains(bench.at(cluster->attack_button())));
        QVERIFY(bench.hud->mask().contains(bench.at(cluster->potion_button("mp"))));
        // The play screen's flight toggle joins the frame and sits in its reserve.
        auto* toggle = new flight_toggle(FrameClock::instance(), cluster);
        // The toggle takes its place from the idle button: its centre is expected 90 px higher, at
        // y = 328, which is 36 px below the frame's top.
        toggle->set_anchor(cluster->idle_button());
        bench.frames(2);
        QCOMPARE(toggle->parentWidget(), cluster);
        QVERIFY(near(bench.centre(toggle), {1480 + 54, 780 - 452}));
        QVERIFY(cluster->rect().contains(toggle->geometry()));
        QVERIFY(bench.hud->mask().contains(bench.at(toggle)));
        // The argument is polar, a distance and an angle in degrees, with 180 pointing left. It
        // gives the dodge button's offset checked earlier.
        QCOMPARE(exploration_skill_cluster::slot_offset({310, 180}), QPointF(-310, 0));
    }

    void a_drag_aims_and_a_release_casts_or_cancels_over_the_circle()
    {
        // Pulses are counted only on a phone, so without this the vibration checks below would
        // read zero.
        PlatformInfo::set_os(PlatformInfo::Os::Android);
        cluster_bench bench;
        QSignalSpy started(bench.hud, &GameExplorationControls::skill_aim_started);
        QSignalSpy changed(bench.hud, &GameExplorationControls::skill_aim_changed);
        QSignalSpy finished(bench.hud, &GameExplorationControls::skill_aim_finished);
        const QPoint skill = bench.at(bench.cluster->skill_button(0));
        bench.fingers->press(1, skill);
        QCOMPARE(started.count(), 1);
        QCOMPARE(started.at(0).at(0).toInt(), 0);
        // The touch alone already reports an aim, with the third argument false because the finger
        // has not dragged yet. The move below turns it true.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(2).toBool(), false);
        bench.fingers->move(1, skill + QPoint(-75, 0));
        QCOMPARE(changed.last().at(2).toBool(), true);
        QVERIFY(near(changed.last().at(1).toPointF(), {-0.5, 0}));
        // Eight times the previous drag must not give eight times the aim, which would be about
        // -4; the reported vector is held at length one.
        bench.fingers->move(1, skill + QPoint(-600, 0));
        QVERIFY(near(changed.last().at(1).toPointF(), {-1, 0}));
        bench.fingers->release(1);
        QCOMPARE(finished.count(), 1);
        // The arguments are the slot, whether the skill is cast, and whether the finger had
        // dragged.
        QCOMPARE(finished.at(0), (QVariantList{0, true, true}));

        // Into the cancel circle: hot, one pulse; out and in again: a second pulse.
        const QPoint cancel = bench.cluster->cancel_center().toPoint();
        bench.fingers->press(2, bench.at(bench.cluster->skill_button(1)));
        // Stops 120 px below the circle's centre, which is still outside, so that the entry on the
        // next move is a change of its own.
        bench.fingers->move(2, cancel + QPoint(0, 120));
        bench.frames();
        QVERIFY(!bench.hud->aim_overlay()->hot());
        bench.fingers->move(2, cancel);
        bench.frames(3);
        QVERIFY(bench.cluster->aim_cancel_hot());
        // Three frames ran with the finger inside, yet there is one pulse: it belongs to the
        // entry, not to each frame spent there.
        QCOMPARE(device_vibration::pulses(), 1);
        // The target switch fades while a skill is being aimed and is back at full opacity one
        // frame after the release. The w component is the tint's alpha.
        QCOMPARE(bench.cluster->target_switch()->resting_tint().w(), float(AimOverlay::SWITCH_AIMING_OPACITY));
        bench.fingers->move(2, cancel + QPoint(0, 120));
        bench.frames();
        bench.fingers->move(2, cancel + QPoint(10, 0));
        bench.frames();
        QCOMPARE(device_vibration::pulses(), 2);
        bench.fingers->release(2);
        // Released inside the circle, so the cast flag is false, while the drag flag stays true.
        QCOMPARE(finished.last(), (QVariantList{1, false, true}));
        bench.frames();
        QCOMPARE(bench.cluster->target_switch()->resting_tint().w(), 1.0f);
    }

    void only_phones_vibrate()
    {
        QList<int> motor;
        // The callback writes to a local list by reference, so it must be taken out again before
        // this function returns; set_motor({}) below does that.
        device_vibration::set_motor([&motor](int milliseconds) { motor.append(milliseconds); });
        device_vibration::pulse(AimOverlay::VIBRATION_MS);
        QCOMPARE(device_vibration::pulses(), 0);
        PlatformInfo::set_os(PlatformInfo::Os::Android);
        device_vibration::pulse(AimOverlay::VIBRATION_MS);
        device_vibration::set_motor({});
        device_vibration::pulse(AimOverlay::VIBRATION_MS);
        // Three pulses were asked for. The first came before the switch to Android and is not
        // counted; the last two are, although the third had no motor to drive. The motor therefore
        // ran once.
        QCOMPARE(device_vibration::pulses(), 2);
        QCOMPARE(motor, QList<int>{AimOverlay::VIBRATION_MS});
    }

    void an_instant_slot_casts_at_touch_down_and_the_dodge_reports_its_offset()
    {
        cluster_bench bench;
        QSignalSpy started(bench.hud, &GameExplorationControls::skill_aim_started);
        QSignalSpy finished(bench.hud, &GameExplorationControls::skill_aim_finished);
        QSignalSpy dodge_changed(bench.hud, &GameExplorationControls::dodge_aim_changed);
        QSignalSpy dodged(bench.hud, &GameExplorationControls::dodge_aim_finished);
        // With aiming off, the touch itself starts and finishes the cast, and the release that
        // follows must not cast a second time.
        bench.hud->cluster()->set_skill_aim(2, false);
        bench.hud->cluster()->set_skill_aim(5, false);  // no such slot: nothing
        bench.fingers->press(1, bench.at(bench.cluster->skill_button(2)));
        QCOMPARE(started.count(), 1);
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.at(0), (QVariantList{2, true, false}));
        bench.fingers->release(1);
        QCOMPARE(finished.count(), 1);

        const QPoint dodge = bench.at(bench.cluster->dodge_button());
        bench.fingers->press(2, dodge);
        QCOMPARE(dodge_changed.count(), 1);
        bench.fingers->move(2, dodge + QPoint(0, -150));
        bench.fingers->release(2);
        QCOMPARE(dodged.count(), 1);
        QCOMPARE(dodged.at(0).at(0).toBool(), true);
        QCOMPARE(dodged.at(0).at(1).toBool(), true);
        QVERIFY(near(dodged.at(0).at(2).toPointF(), {0, -1}));
        bench.cluster->set_dodge_aim(false);
        bench.fingers->press(3, dodge);
        QCOMPARE(dodged.count(), 2);
        // Without aiming the dodge goes off at touch-down, with the aimed flag false and a zero
        // offset. The later release adds no second dodge.
        QCOMPARE(dodged.at(1), (QVariantList{true, false, QPointF()}));
        bench.fingers->release(3);
        QCOMPARE(dodged.count(), 2);
    }

    void the_stick_starts_in_its_zone_but_not_over_exclusions()
    {
        cluster_bench bench;
        GameVirtualJoystick* stick = bench.hud->joystick();
        // The second rectangle is exactly the stick's own resting square, put there to prove that
        // this square accepts a press even when an exclusion covers it.
        bench.hud->set_extra_touch_exclusions([] { return QList<QRectF>{{400, 600, 100, 100}, {78, 552, 300, 300}}; });
        // The zone begins at y = 360 and ends at x = 508, so (450, 450) starts the stick and (450,
        // 300) does not. (450, 650) is in the zone but also in the first exclusion. (228, 702) is
        // the centre of the stick's square. The last point is taken from the column's live
        // geometry, 4 px above its lowest row.
        const struct {
            const char* name;
            QPoint at;
            bool starts;
        } rows[] = {
            {"in the zone", {450, 450}, true},
            {"over an activity strip", {450, 650}, false},
            {"above the zone", {450, 300}, false},
            {"on the stick's own square, though excluded", {228, 702}, true},
            {"over the left column", bench.hud->left_column()->geometry().bottomLeft() + QPoint(20, -4), false},
        };
        for (const auto& row : rows) {
            bench.fingers->press(7, row.at);
            QVERIFY2(stick->active() == row.starts, row.name);
            // The same finger number serves each row, so it has to be lifted, and the stick seen
            // idle, before the next press.
            bench.fingers->release(7);
            QVERIFY(!stick->active());
        }
    }

    void blocking_cancels_held_aims_and_releases_the_stick()
    {
        cluster_bench bench;
        QSignalSpy finished(bench.hud, &GameExplorationControls::skill_aim_finished);
        QSignalSpy attacks(bench.hud, &GameExplorationControls::attack_requested);
        bench.fingers->press(1, {300, 700});
        bench.fingers->move(1, {360, 700});
        QVERIFY(!bench.hud->joystick()->direction().isNull());
        bench.fingers->press(2, bench.at(bench.cluster->skill_button(3)));
        // Both fingers are still down here. Blocking has to end the aim and centre the stick by
        // itself, without waiting for a release.
        bench.hud->set_blocked(true);
        QCOMPARE(finished.count(), 1);
        // Ended by the block, so not cast, and false for the drag because the finger never moved.
        QCOMPARE(finished.at(0), (QVariantList{3, false, false}));
        QVERIFY(bench.hud->joystick()->direction().isNull());
        QVERIFY(!bench.hud->joystick()->active());
        // Added while the HUD is blocked, so the button must take on the blocked state at creation
        // and be enabled later by the unblocking. A second call returns the same button instead of
        // adding another.
        exploration_hud_button* artifact = bench.cluster->add_artifact_button();
        QCOMPARE(bench.cluster->add_artifact_button(), artifact);
        QVERIFY(artifact->isHidden());
        QVERIFY(!artifact->isEnabled());
        bench.fingers->release(2);
        bench.fingers->release(1);
        bench.fingers->press(3, bench.at(bench.cluster->attack_button()));
        bench.fingers->release(3);
        QCOMPARE(attacks.count(), 0);
        bench.hud->set_blocked(false);
        QVERIFY(artifact->isEnabled());
        bench.fingers->press(4, bench.at(bench.cluster->attack_button()));
        QCOMPARE(attacks.count(), 1);  // at touch-down
        bench.fingers->release(4);
    }

    void countdowns_follow_their_rounding_rules_data()
    {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QString>("cluster_text");
        QTest::addColumn<QString>("skill_text");
        QTest::newRow("ready") << 0.0 << QString() << QString();
        QTest::newRow("below zero") << -2.0 << QString() << QString();
        QTest::newRow("a fraction") << 3.5 << "3.5"
                                    << "3.5";
        // The choice of format looks at the unrounded value: 9.96 is below ten, so it keeps one
        // decimal and rounds to 10.0.
        QTest::newRow("just under ten") << 9.96 << "10.0"
                                        << "10.0";
        // From ten upwards the two differ: the cluster drops the fraction and the skill icons
        // round up, so 10.4 reads 10 on one and 11 on the other.
        QTest::newRow("ten and a bit") << 10.4 << "10"
                                       << "11";
        QTest::newRow("long") << 59.9 << "59"
                              << "60";
    }

    void countdowns_follow_their_rounding_rules()
    {
        QFETCH(double, seconds);
        QFETCH(QString, cluster_text);
        QFETCH(QString, skill_text);
        QCOMPARE(exploration_skill_cluster::countdown_text(seconds), cluster_text);
        QCOMPARE(GameIconLibrary::cooldown_text(seconds), skill_text);
        cluster_bench bench;
        // The text depends on the remaining seconds alone; 59.9 with a total of 5 still reads 59.
        // An empty countdown brings the button's caption back.
        bench.cluster->set_dodge_cooldown(seconds, 5);
        QCOMPARE(bench.cluster->dodge_button()->text(), cluster_text.isEmpty() ? QStringLiteral("闪避") : cluster_text);
        bench.cluster->set_potion_cooldown("mp", seconds);
        QCOMPARE(bench.cluster->potion_button("mp")->text(),
                 cluster_text.isEmpty() ? QStringLiteral("回蓝") : cluster_text);
    }

    void potion_counts_follow_the_revision()
    {
        cluster_bench bench;
        exploration_skill_cluster* cluster = bench.cluster;
        QSignalSpy potions(bench.hud, &GameExplorationControls::potion_requested);
        QCOMPARE(cluster->potion_count_text("hp")->full_text(), QStringLiteral("0"));
        // The rows run in order on one cluster, since the second depends on the revision left by
        // the first. Both ids of row one count as health potions, 3 + 2 = 5. In row three the
        // negative entry is not subtracted, as 1000 - 4 would read 996 and not 999+. A negative
        // stock reads 0.
        const struct {
            QJsonObject counts;
            qint64 revision;
            QString hp;
            QString mp;
        } rows[] = {
            {{{"potion_hp_1", 3}, {"pill_huichun", 2}}, 1, "5", "0"},
            {{{"potion_hp_1", 9}}, 1, "5", "0"},  // same revision: not recounted
            {{{"potion_hp_1", 1000}, {"potion_hp_1_bad", -4}}, 2, "999+", "0"},
            {{{"potion_hp_1", -3}}, 3, "0", "0"},
        };
        for (const auto& row : rows) {
            cluster->update_potions(row.counts, row.revision, {}, 100);
            QCOMPARE(cluster->potion_count_text("hp")->full_text(), row.hp);
            QCOMPARE(cluster->potion_count_text("mp")->full_text(), row.mp);
        }
        QCOMPARE(cluster->potion_button("hp")->resting_tint(), QVector4D(0.55f, 0.55f, 0.55f, 1.0f));
        // Cooldowns are given as an end tick beside the current tick: 200 - 100 = 100 ticks shows
        // as 5.0, so 20 ticks make one second.
        cluster->update_potions({{"potion_hp_1", 1}}, 4, {{"potion_hp", 200}}, 100);
        QCOMPARE(cluster->potion_button("hp")->resting_tint(), QVector4D(1, 1, 1, 1));
        QCOMPARE(cluster->potion_button("hp")->text(), QStringLiteral("5.0"));
        QVERIFY(cluster->potion_button("hp")->cooldown_shade() != nullptr);
        // Greyed or cooling down, a touch still asks.
        bench.fingers->press(1, bench.at(cluster->potion_button("hp")));
        bench.fingers->release(1);
        // The mana potion has a count of zero, so this is the greyed case; the press before it was
        // the one cooling down.
        bench.fingers->press(2, bench.at(cluster->potion_button("mp")));
        bench.fingers->release(2);
        QCOMPARE(potions.count(), 2);
        QCOMPARE(potions.at(0).at(0).toString(), QStringLiteral("hp"));
        QCOMPARE(potions.at(1).at(0).toString(), QStringLiteral("mp"));
    }

    void the_attack_art_comes_only_from_a_plain_profession_id()
    {
        QTemporaryDir root;
        QVERIFY(TestPictures::write_png(root.path(), "assets/icons/combat/attack_sword.png", Qt::red, {64, 64}));
        // Must be in force before the bench is built. Being declared after the temporary folder,
        // it is also destroyed before that folder is removed.
        ResourceRootOverride pointed(root.path());
        cluster_bench bench;
        exploration_hud_button* attack = bench.cluster->attack_button();
        // The id becomes part of a file name, so anything but a plain lower-case id falls back to
        // the caption. "Sword" is refused even where the file system ignores case. The closing
        // "sword" shows that the art returns after refusals.
        const struct {
            QString profession;
            bool art;
        } rows[] = {{"sword", true}, {"../../attack_sword", false}, {"Sword", false}, {"", false}, {"sword", true}};
        for (const auto& row : rows) {
            bench.cluster->set_attack_profession(row.profession);
            QCOMPARE(combat_hud_picture::art_of(attack) != nullptr, row.art);
            QCOMPARE(attack->text(), row.art ? QString() : QStringLiteral("攻击"));
        }
        bench.cluster->set_attack_cooldown(0.5, 1.0);
        QVERIFY(attack->cooldown_shade() != nullptr);
    }

    void the_chat_strip_shows_the_last_three_lines_from_the_top()
    {
        cluster_bench bench;
        const auto lines = [&] {
            QStringList shown;
            for (const hud_rich_line* line : bench.hud->chat_lines()) shown << plain(line);
            return shown;
        };
        bench.hud->update_chat({"[color=#8ac7ff][世界][/color] 甲：你好"}, "world");
        QCOMPARE(lines(), (QStringList{"[世界] 甲：你好", "", ""}));
        // With no messages the hint takes the bottom line, whereas a lone message stands at the
        // top.
        bench.hud->update_chat({}, "world");
        QCOMPARE(lines(), (QStringList{"", "", "点击展开聊天"}));
        // Four messages leave the last three, and a line break inside a message becomes a space,
        // so that each message keeps to one line.
        bench.hud->update_chat({"一", "二\n续", "三", "四"}, "world");
        QCOMPARE(lines(), (QStringList{"二 续", "三", "四"}));
        QCOMPARE(bench.hud->chat_lines()[0]->pixel_size(), 18);
        QCOMPARE(bench.hud->chat_lines()[0]->minimumHeight(), 24);
    }

    void the_tracker_follows_the_first_unclaimed_quest_data()
    {
        QTest::addColumn<QJsonArray>("quests");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("color");
        const QColor gold = exploration_colours::GOLD;
        const QColor text = exploration_colours::TEXT;
        QTest::newRow("under way")
            << QJsonArray{QJsonObject{{"name", "初入云垣"}, {"current", 1}, {"target", 5}, {"action", "前往青云郊野"}}}
            << "初入云垣  1/5\n前往青云郊野 ›" << text;
        // Claimed quests are passed over. With current equal to target the text turns gold and,
        // when the quest names no action, the second line offers the reward.
        QTest::newRow("ready, no action") << QJsonArray{QJsonObject{{"name", "甲"}, {"claimed", true}},
                                                        QJsonObject{{"name", "乙"}, {"current", 5}, {"target", 5}}}
                                          << "乙  5/5\n领取奖励 ›" << gold;
        QTest::newRow("no action") << QJsonArray{QJsonObject{{"name", "丙"}, {"current", 0}, {"target", 2}}}
                                   << "丙  0/2\n查看任务 ›" << text;
        // A list with nothing left to claim reads the same as an empty one.
        QTest::newRow("all claimed") << QJsonArray{QJsonObject{{"name", "甲"}, {"claimed", true}}}
                                     << "主线已完成\n参与每日历练 ›" << text;
        QTest::newRow("empty") << QJsonArray{} << "主线已完成\n参与每日历练 ›" << text;
    }

    void the_tracker_follows_the_first_unclaimed_quest()
    {
        QFETCH(QJsonArray, quests);
        QFETCH(QString, text);
        QFETCH(QColor, color);
        cluster_bench bench;
        bench.hud->update_quest(quests);
        QCOMPARE(bench.hud->tracked_quest()->text(), text);
        QCOMPARE(bench.hud->tracked_quest()->text_color(), color);
    }

    void the_left_column_shows_the_own_entity()
    {
        cluster_bench bench;
        GameExplorationControls* hud = bench.hud;
        // A default entity carries no name, realm or health, so the name and title passed beside
        // it are shown and the health caption is a dash.
        hud->update_character(WorldEntity(), "李长歌", "练气一层");
        QCOMPARE(hud->name_label()->full_text(), QStringLiteral("李长歌"));
        QCOMPARE(hud->title_label()->full_text(), QStringLiteral("练气一层"));
        QCOMPARE(hud->health_bar()->existing_caption()->full_text(), QStringLiteral("—"));
        hud->update_character(entity({{"id", "p1"},
                                      {"kind", "player"},
                                      {"name", "青衫客"},
                                      {"realm", "筑基中期"},
                                      {"health_current", 50},
                                      {"shield", 20},
                                      {"mana_current", 30},
                                      {"pk_value", 3},
                                      {"resource", 40},
                                      {"attributes", QJsonObject{{"health", 100}, {"mana", 60}}}}),
                              "李长歌", "练气一层");
        QCOMPARE(hud->name_label()->full_text(), QStringLiteral("青衫客"));
        QCOMPARE(hud->name_label()->fill_color(), QColor(0xff6262));
        QCOMPARE(hud->title_label()->full_text(), QStringLiteral("筑基中期"));
        // The maximum comes from the attributes and the current value from the entity itself; a
        // shield is appended to the same caption.
        QCOMPARE(hud->health_bar()->existing_caption()->full_text(), QStringLiteral("50 / 100  盾20"));
        QCOMPARE(hud->mana_bar()->toolTip(), QStringLiteral("真元 30 / 60"));
        QCOMPARE(hud->resource_bar()->value(), 40);
        hud->update_resource("剑意", 42.4);
        // The value is rounded, 42.4 to 42, and mana shares the line without its maximum. With no
        // resource name, mana gets the line to itself with its maximum, and the bar hides.
        QCOMPARE(hud->resource_line()->full_text(), QStringLiteral("剑意 42 · 真元 30"));
        QVERIFY(!hud->resource_bar()->isHidden());
        hud->update_resource("", 0);
        QCOMPARE(hud->resource_line()->full_text(), QStringLiteral("真元 30 / 60"));
        QVERIFY(hud->resource_bar()->isHidden());
        hud->update_map({{"id", "m1"}}, {{"x", 12.6}, {"y", 7}});
        // Coordinates are rounded and not cut, so 12.6 becomes 13.
        QCOMPARE(hud->coordinates()->full_text(), QStringLiteral("13, 7"));
        QCOMPARE(hud->minimap()->map_data(), (QJsonObject{{"id", "m1"}}));
    }

    void the_aim_overlay_draws_the_hot_cancel_zone()
    {
        cluster_bench bench;
        bench.cluster->set_attack_profession("blade");  // no art: the caption
        // Gives the picture a mixed state: 12 + 3 = 15 health potions, none for mana, and a mana
        // cooldown of (160 - 100) / 20 = 3 seconds.
        bench.cluster->update_potions({{"potion_hp_1", 12}, {"pill_huichun", 3}}, 1, {{"potion_mp", 160}}, 100);
        bench.cluster->set_dodge_cooldown(2.4, 5);
        const QPoint cancel = bench.cluster->cancel_center().toPoint();
        bench.fingers->press(1, bench.at(bench.cluster->skill_button(4)));
        bench.fingers->move(1, cancel + QPoint(6, 4));
        bench.frames(3);
        QVERIFY(bench.hud->aim_overlay()->hot());
        QStringList faults = bench.harness.save_checked_png("exploration_aim_cancel_hot.png");
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
        const QImage picture = bench.harness.host()->grab().toImage();
        // About 42 px from the circle's centre and clear of the finger, which rests at (6, 4) from
        // it.
        const QColor middle = picture.pixelColor(cancel + QPoint(30, -30));
        QVERIFY2(middle.red() > middle.blue() + 40, qPrintable(middle.name()));
        bench.fingers->release(1);
        bench.frames(2);
        faults = bench.harness.save_checked_png("exploration_cluster_idle.png");
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }

private:
    std::unique_ptr<mobile_ui> _layer;
};

QTEST_MAIN(ExplorationSkillClusterTest)
#include "exploration_skill_cluster_test.moc"
