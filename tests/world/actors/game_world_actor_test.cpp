/*
 * Drives a GameWorldActor by hand and checks where it stands, which timings it uses and how it
 * looks. make() installs an actor from a JSON record, update_transform() brings partial records as
 * server news, and run() or step_frame() passes the time between them. Apart from the wait for a
 * sprite sheet, time passes as frame steps and tick counts, so the expected numbers can be worked
 * out by hand. The tests share a static frame tick, a scene and one actor slot, which make() and
 * cleanup() reset.
 */
#include "world/actors/game_world_actor.h"
#include "core/frame_clock.h"
#include "support/frame_stepping.h"
#include "world/actors/actor_body_sprite.h"
#include "world/actors/actor_flight_rig.h"
#include "world/actors/revival_protection.h"
#include "world/world_entity_record.h"

#include <QGraphicsScene>
#include <QPainter>
#include <QtMath>
#include <QtTest>
#include <cmath>
#include <memory>

namespace {

constexpr double FRAME = 1.0 / 60.0;
constexpr qint64 START_TICK = 1000;

QJsonObject at(double x, double y)
{
    return {{"x", x}, {"y", y}};
}

// Members of extra replace the defaults whole, nested objects included: attributes given with just
// an attack_speed would lose the maximum health, so callers name health again.
QJsonObject monster(const QJsonObject& extra = {})
{
    QJsonObject record{{"id", "m1"},
                       {"kind", "monster"},
                       {"name", "山野獠猪"},
                       {"appearance", "boar"},
                       {"position", at(100, 100)},
                       {"health_current", 100},
                       {"attributes", QJsonObject{{"health", 100}}}};
    for (auto it = extra.begin(); it != extra.end(); ++it) {
        record.insert(it.key(), it.value());
    }
    return record;
}

// The player's own members are written over the merged monster record. A kind or name in extra is
// therefore lost, while id, profession and appearance are taken from extra when present.
QJsonObject player(const QJsonObject& extra = {})
{
    QJsonObject record = monster(extra);
    record.insert("id", extra.value("id").toString("p1"));
    record.insert("kind", "player");
    record.insert("name", "青云");
    record.insert("profession", extra.value("profession").toString("sword"));
    record.insert("appearance", extra.value("appearance").toString("female"));
    return record;
}

WorldEntity update(const QJsonObject& changes)
{
    return WorldEntityRecord::update_from_json(changes);
}

}  // namespace

class GameWorldActorTest : public QObject {
    Q_OBJECT

private:
    FrameClock _clock;
    QGraphicsScene _scene;
    // Declared after the scene so that it is destroyed first: a graphics item leaves its scene
    // when it dies, but a scene destroyed first would delete the item this pointer still owns.
    std::unique_ptr<GameWorldActor> _actor;

    // The tick is set before install() so that the record lands at START_TICK whatever an earlier
    // test left in the static counter. The returned reference holds until the next make() or
    // cleanup(), as either destroys the actor.
    GameWorldActor& make(const QJsonObject& record, bool in_scene = false)
    {
        GameWorldActor::frame_tick = START_TICK;
        _actor = std::make_unique<GameWorldActor>(_clock);
        _actor->install(WorldEntityRecord::from_json(record), false);
        if (in_scene) {
            _scene.addItem(_actor.get());
        }
        return *_actor;
    }

    // Steps whole frames and rounds up: 0.1 s gives 6 steps, 0.12 s gives 8, which is 0.133 s. The
    // 1e-9 keeps rounding errors in the summed t from adding a frame.
    void run(double seconds)
    {
        for (double t = 0.0; t < seconds - 1e-9; t += FRAME) {
            _actor->step_frame(FRAME);
        }
    }

    // One broadcast: the frame tick moves on by two and the entity's new position arrives.
    void broadcast(double x, double y, qint64 ticks = 2)
    {
        // A tick stands for 0.05 s, so the default of two matches the 0.1 s run between
        // broadcasts. It has to move before the update, which is timed by it.
        GameWorldActor::frame_tick += ticks;
        _actor->update_transform(update({{"position", at(x, y)}}));
    }

private Q_SLOTS:
    // Qt Test calls this after each test and data row, also when a QVERIFY has returned early, so
    // no actor stays in the scene for the next one.
    void cleanup() { _actor.reset(); }

    void plays_two_tenths_behind_a_steady_stream()
    {
        make(monster());
        double lag_sum = 0.0;
        int lag_count = 0;
        for (int step = 1; step <= 30; ++step) {
            broadcast(100 + 10 * step, 100);
            for (int frame = 0; frame < 6; ++frame) {
                _actor->step_frame(FRAME);
                // The first ten broadcasts are left out so that the lag can settle; the other
                // twenty give 120 readings.
                if (step > 10) {
                    lag_sum += _actor->playback_lag();
                    ++lag_count;
                }
            }
        }
        QVERIFY(std::abs(lag_sum / lag_count - 0.2) < 0.03);
        // Playing behind at 100 units a second: short of the newest point by the lag.
        QVERIFY(std::abs(_actor->pos().x() - (400.0 - 100.0 * _actor->playback_lag())) < 1.0);
        QVERIFY(_actor->moving());
    }

    void stands_through_a_silence_then_covers_the_step_late()
    {
        make(monster());
        for (int step = 1; step <= 5; ++step) {
            broadcast(100 + 10 * step, 100);
            run(0.1);
        }
        run(1.0);  // caught up and standing
        QCOMPARE(_actor->playback_lag(), 0.0);
        QCOMPARE(_actor->pos().x(), 150.0);

        // The actor has used up its samples, so the late one starts playback afresh: after 0.05 s
        // it still waits, after 0.25 s it has left 150 and after 0.45 s it has arrived.
        broadcast(170, 100, 20);  // a second of silence
        run(0.05);
        QCOMPARE(_actor->pos().x(), 150.0);  // buffering: waits before it moves
        run(0.2);
        QVERIFY(_actor->pos().x() > 150.0);
        run(0.2);
        QCOMPARE(_actor->pos().x(), 170.0);
    }

    void samples_of_one_tick_are_spaced_a_broadcast_apart()
    {
        make(monster());
        // The tick stands still, so these samples are set 0.1 s and 0.2 s after the installed one.
        // No frame is stepped either, so the lag is the whole queued time.
        _actor->update_transform(update({{"position", at(110, 100)}}));
        QVERIFY(std::abs(_actor->playback_lag() - 0.1) < 1e-9);
        _actor->update_transform(update({{"position", at(120, 100)}}));
        QVERIFY(std::abs(_actor->playback_lag() - 0.2) < 1e-9);
        // A new tick that lies behind the spacing still moves the sample on by 0.01 s.
        GameWorldActor::frame_tick += 1;
        // One tick puts the sample at 0.05 s while the queue already reaches 0.2 s, so its time
        // becomes 0.2 + 0.01 = 0.21 s.
        _actor->update_transform(update({{"position", at(130, 100)}}));
        QVERIFY(std::abs(_actor->playback_lag() - 0.21) < 1e-9);
    }

    void jumps_beyond_four_hundred_units_and_glides_within()
    {
        QFETCH(double, distance);
        QFETCH(bool, jumps);
        make(monster());
        const QPointF start = _actor->pos();
        broadcast(100 + distance, 100);
        // A jump shows inside the update itself, before any frame; a glide leaves the actor at its
        // start until frames run.
        QCOMPARE(_actor->pos() != start, jumps);
        run(0.2);  // a start from standing first waits up to 0.1 s
        const double x = _actor->pos().x();
        QVERIFY(jumps ? x == 100 + distance : x > 100 && x < 100 + distance);
        run(1.0);
        QCOMPARE(_actor->pos().x(), 100 + distance);
    }
    // Qt Test pairs this with the test of the same name less _data and runs that once per row; the
    // column names must equal those in QFETCH.
    void jumps_beyond_four_hundred_units_and_glides_within_data()
    {
        QTest::addColumn<double>("distance");
        QTest::addColumn<bool>("jumps");
        QTest::newRow("401 jumps") << 401.0 << true;
        QTest::newRow("399 glides") << 399.0 << false;
    }

    void the_chip_holds_then_follows_the_health()
    {
        make(monster(), true);
        QCOMPARE(_actor->chip_health(), 1.0);
        _actor->update_transform(update({{"health_current", 50}}));
        run(0.2);
        QCOMPARE(_actor->chip_health(), 1.0);
        run(0.12);  // the hold ends at 0.22 s, then 1.3 bars a second
        // Time is now 0.2 s plus 8 frames, 0.333 s in all, so the chip has fallen for 0.113 s and
        // stands near 0.853; the tolerance covers the gap to 0.87.
        QVERIFY(std::abs(_actor->chip_health() - (1.0 - 1.3 * 0.1)) < 0.03);
        run(0.5);
        QCOMPARE(_actor->chip_health(), 0.5);

        _actor->update_transform(update({{"health_current", 100}}));
        run(0.1);  // healing moves it up at once
        QVERIFY(std::abs(_actor->chip_health() - (0.5 + 1.3 * 0.1)) < 0.03);
        run(0.5);
        QCOMPARE(_actor->chip_health(), 1.0);
    }

    void attack_timing_follows_the_attack_speed()
    {
        QFETCH(double, speed);
        QFETCH(double, windup);
        QFETCH(double, duration);
        make(monster({{"attributes", QJsonObject{{"health", 100}, {"attack_speed", speed}}}}));
        _actor->play_attack();
        QCOMPARE(_actor->action_kind(), QString("attack"));
        QVERIFY(std::abs(_actor->action_timing().windup - windup) < 1e-3);
        QVERIFY(std::abs(_actor->action_timing().duration - duration) < 1e-3);
    }
    void attack_timing_follows_the_attack_speed_data()
    {
        QTest::addColumn<double>("speed");
        QTest::addColumn<double>("windup");
        QTest::addColumn<double>("duration");
        // Four a second leave 0.25 s per attack: the duration fills it and the wind-up is a
        // quarter, 0.0625 s. At one a second and slower, both stay at 0.2 s and 0.6667 s.
        QTest::newRow("4 a second") << 4.0 << 0.0625 << 0.25;
        QTest::newRow("one") << 1.0 << 0.2 << 0.6667;
        QTest::newRow("half") << 0.5 << 0.2 << 0.6667;
        // Twelve a second gets what a speed of 5 would give: 1/5 = 0.2 s, and a quarter of that as
        // wind-up.
        QTest::newRow("above the bound") << 12.0 << 0.05 << 0.2;
        QTest::newRow("below the bound") << 0.01 << 0.2 << 0.6667;
    }

    void cast_timing_follows_the_skill()
    {
        QFETCH(QString, skill);
        QFETCH(double, windup);
        QFETCH(double, duration);
        make(player());
        _actor->play_cast(skill, QPointF(0, 1));
        QVERIFY(std::abs(_actor->action_timing().windup - windup) < 1e-3);
        QVERIFY(std::abs(_actor->action_timing().duration - duration) < 1e-3);
        QCOMPARE(_actor->attack_age(), 0.0);
    }
    void cast_timing_follows_the_skill_data()
    {
        QTest::addColumn<QString>("skill");
        QTest::addColumn<double>("windup");
        QTest::addColumn<double>("duration");
        // The duration is the wind-up plus 0.16 s, but at least 0.6667 s: 0.9 gives 1.06, while
        // 0.3 would give 0.46 and is raised. An unknown skill gets a wind-up of 0.2 s.
        QTest::newRow("0.9 s bolt") << "tf_bolt" << 0.9 << 1.06;
        QTest::newRow("0.3 s") << "mob_jade_lizard" << 0.3 << 0.6667;
        QTest::newRow("unknown skill") << "no_such_skill" << 0.2 << 0.6667;
    }

    void a_cast_of_one_second_lasts_one_point_one_six()
    {
        const ActorActionTiming timing = ActorActionTiming::cast_for(1.0);
        QVERIFY(std::abs(timing.duration - 1.16) < 1e-9);
        QCOMPARE(ActorActionTiming::cast_for(0.0).windup, 0.05);
    }

    void a_second_swing_soon_after_only_turns_the_attack()
    {
        make(monster());
        _actor->play_attack(QPointF(1, 0));
        run(0.05);
        const double age = _actor->attack_age();
        // The first swing is 0.05 s old, so this call leaves its clock running. By the third call
        // the age is 0.15 s, late enough to start over.
        _actor->play_attack(QPointF(0, 1));
        QCOMPARE(_actor->attack_age(), age);
        run(0.1);
        _actor->play_attack(QPointF(0, 1));
        QCOMPARE(_actor->attack_age(), 0.0);
    }

    void a_rising_attack_tick_plays_an_attack()
    {
        make(monster({{"attack_ready_tick", 10}}));
        run(1.0);
        // Repeating tick 10 must not count as a new attack; the rise to 14 does. The second that
        // has passed makes an unwanted restart visible in the age.
        _actor->update_transform(update({{"attack_ready_tick", 10}}));
        QVERIFY(_actor->attack_age() > 0.9);
        _actor->update_transform(update({{"attack_ready_tick", 14}}));
        QCOMPARE(_actor->attack_age(), 0.0);
    }

    void hit_stop_freezes_the_pose_clocks()
    {
        QFETCH(bool, critical);
        QFETCH(double, stop);
        make(monster());
        _actor->play_attack();
        _actor->play_hit(QPointF(1, 0), critical);
        _actor->step_frame(stop - 0.001);
        QCOMPARE(_actor->attack_age(), 0.0);
        // This step begins with 0.001 s of the stop left, yet the age grows by the full 0.002 s:
        // the step that outlasts the stop counts whole.
        _actor->step_frame(0.002);
        QCOMPARE(_actor->attack_age(), 0.002);
    }
    void hit_stop_freezes_the_pose_clocks_data()
    {
        QTest::addColumn<bool>("critical");
        QTest::addColumn<double>("stop");
        QTest::newRow("normal") << false << 0.025;
        QTest::newRow("critical") << true << 0.045;
    }

    void a_dead_monster_fades_and_a_dead_player_lies_dimmed()
    {
        QFETCH(bool, is_player);
        QFETCH(double, seconds);
        QFETCH(double, actor_opacity);
        QFETCH(double, body_opacity);
        make(is_player ? player() : monster(), true);
        _actor->update_transform(update({{"state", "dead"}, {"health_current", 0}}));
        run(seconds);
        QVERIFY(std::abs(_actor->opacity() - actor_opacity) < 0.03);
        QVERIFY(std::abs(_actor->body_sprite()->opacity() - body_opacity) < 0.03);
    }
    void a_dead_monster_fades_and_a_dead_player_lies_dimmed_data()
    {
        QTest::addColumn<bool>("is_player");
        QTest::addColumn<double>("seconds");
        QTest::addColumn<double>("actor_opacity");
        QTest::addColumn<double>("body_opacity");
        // The monster's actor holds 1.0 until 0.4 s and then fades evenly over 0.6 s, so at 0.7 s
        // half of the fade has passed and 0.5 is left. The body's own 0.45 is separate, and for a
        // player it is the only dimming.
        QTest::newRow("monster at 0.4 s") << false << 0.4 << 1.0 << 0.45;
        QTest::newRow("monster at 0.7 s") << false << 0.7 << 0.5 << 0.45;
        QTest::newRow("monster at 1.0 s") << false << 1.0 << 0.0 << 0.45;
        QTest::newRow("player at 2 s") << true << 2.0 << 1.0 << 0.45;
    }

    void a_revived_monster_fades_in_where_the_server_puts_it()
    {
        make(monster(), true);
        _actor->update_transform(update({{"state", "dead"}, {"health_current", 0}}));
        run(1.2);
        QCOMPARE(_actor->opacity(), 0.0);
        _actor->update_transform(update({{"state", "idle"}, {"health_current", 100}, {"position", at(300, 200)}}));
        // The move of 200 by 100 units is about 224 long, which would normally glide, so standing
        // there at once is due to the revival.
        QCOMPARE(_actor->pos(), GameWorldActor::project(QPointF(300, 200)));
        QCOMPARE(_actor->opacity(), 0.0);
        run(0.35);
        QVERIFY(_actor->opacity() > 0.97);
        // Climbing from empty at 1.3 bars a second would reach just 0.455 in 0.35 s, so a full
        // chip shows that revival sets it at once.
        QCOMPARE(_actor->chip_health(), 1.0);
    }

    void the_flying_sword_goes_behind_when_facing_up()
    {
        make(player({{"flying", true}}), true);
        QVERIFY(_actor->is_flying());
        QVERIFY(_actor->flight_rig() && _actor->flight_rig()->visible());
        // Angles are in radians with y pointing down, so -pi/2 faces up and pi faces left. Each
        // turn builds on the pose left by the one before.
        const auto face = [&](double radians) {
            _actor->update_transform(update({{"facing", radians}}));
            _actor->select(true);  // important: poses every frame
            run(FRAME);
        };
        face(-M_PI / 2 + 0.3);  // up and to the right
        QVERIFY(_actor->sword_behind());
        QVERIFY(!_actor->sword_points_left());
        face(M_PI);
        QVERIFY(!_actor->sword_behind());
        QVERIFY(_actor->sword_points_left());
        // The cosine is practically zero here, so neither side wins and left stays from the turn
        // before; the order of the turns matters.
        face(-M_PI / 2);  // straight up keeps the side
        QVERIFY(_actor->sword_behind());
        QVERIFY(_actor->sword_points_left());
        face(M_PI / 2);
        QVERIFY(!_actor->sword_behind());
        QVERIFY(_actor->sword_points_left());

        // The flying member is not withdrawn: death alone has to end the flight and hide the rig,
        // which still exists.
        _actor->update_transform(update({{"state", "dead"}}));
        QVERIFY(!_actor->is_flying());
        QVERIFY(!_actor->flight_rig()->visible());
    }

    void overhead_offset_by_size_class_and_flight()
    {
        QFETCH(QJsonObject, extra);
        QFETCH(double, baseline);
        make(monster(extra));
        QCOMPARE(_actor->name_baseline_y(), baseline);
    }
    void overhead_offset_by_size_class_and_flight_data()
    {
        QTest::addColumn<QJsonObject>("extra");
        QTest::addColumn<double>("baseline");
        // Baselines are negative because y grows downwards. The id makes a field boss even without
        // the boss flag, and with the flag it still gets -173 and not -136. Flying lifts the name
        // by 18: -173 - 18 = -191.
        QTest::newRow("flying field boss") << QJsonObject{{"id", "fieldboss:7"}, {"flying", true}} << -191.0;
        QTest::newRow("field boss") << QJsonObject{{"id", "fieldboss:7"}, {"boss", true}} << -173.0;
        QTest::newRow("boss") << QJsonObject{{"boss", true}} << -136.0;
        QTest::newRow("elite") << QJsonObject{{"tier", "elite"}} << -120.0;
        QTest::newRow("plain") << QJsonObject{} << -108.0;
    }

    void reselecting_does_not_restart_the_lock_flash()
    {
        make(monster());
        _actor->select(true, true);
        QCOMPARE(_actor->lock_flash(), 0.3);
        _actor->step_frame(0.1);
        // Selecting again leaves the remaining 0.2 s running. Letting go clears it, so the
        // selection after that gets the full 0.3 s.
        _actor->select(true, true);
        QVERIFY(std::abs(_actor->lock_flash() - 0.2) < 1e-9);
        _actor->select(false);
        QCOMPARE(_actor->lock_flash(), 0.0);
        _actor->select(true, true);
        QCOMPARE(_actor->lock_flash(), 0.3);
    }

    // A member changed by an update shows as it would had the actor been installed with it; an
    // update repeating what the actor holds lays nothing out again.
    void an_update_shows_as_an_install_would()
    {
        QFETCH(QJsonObject, changes);
        make(monster({{"realm", "炼气"}}), true);
        _actor->update_transform(update(changes));
        const QString caption = _actor->caption();
        const QString unit = _actor->body_unit();
        const double baseline = _actor->name_baseline_y();
        QJsonObject installed = monster({{"realm", "炼气"}});
        for (auto it = changes.begin(); it != changes.end(); ++it) {
            installed.insert(it.key(), it.value());
        }
        GameWorldActor fresh(_clock);
        fresh.install(WorldEntityRecord::from_json(installed), false);
        QCOMPARE(caption, fresh.caption());
        QCOMPARE(unit, fresh.body_unit());
        QCOMPARE(baseline, fresh.name_baseline_y());
        // Counted after the first update, which may lay the caption out; the full record sent next
        // holds nothing new, so the count has to stay.
        const int laid_out = _actor->caption_recordings();
        _actor->update_transform(update(installed));
        QCOMPARE(_actor->caption(), caption);
        QCOMPARE(_actor->caption_recordings(), laid_out);
    }
    void an_update_shows_as_an_install_would_data()
    {
        QTest::addColumn<QJsonObject>("changes");
        QTest::newRow("name") << QJsonObject{{"name", "青尾狐"}};
        QTest::newRow("realm") << QJsonObject{{"realm", "筑基"}};
        QTest::newRow("boss") << QJsonObject{{"boss", true}};
        QTest::newRow("elite") << QJsonObject{{"tier", "elite"}};
        QTest::newRow("field boss") << QJsonObject{{"id", "fieldboss:7"}};
        QTest::newRow("kind") << QJsonObject{{"kind", "player"}, {"profession", "sword"}};
        QTest::newRow("appearance of a player")
            << QJsonObject{{"kind", "player"}, {"profession", "sword"}, {"appearance", "male"}};
        QTest::newRow("repeated") << QJsonObject{{"name", "山野獠猪"}, {"appearance", "boar"}};
    }

    void captions_of_players_and_monsters()
    {
        make(monster({{"realm", "炼气"}, {"boss", true}}));
        QCOMPARE(_actor->caption(), QString("首领·山野獠猪 炼气"));
        make(monster());
        // The space between name and realm stays when there is no realm, so this caption ends in
        // one.
        QCOMPARE(_actor->caption(), QString("山野獠猪 "));
        make(player({{"realm", "炼气"}}));
        QCOMPARE(_actor->caption(), QString("青云"));
        QVERIFY(_actor->caption_width() > 0.0);
        QCOMPARE(GameWorldActor::state_caption("flee"), QString("避让"));
        QCOMPARE(GameWorldActor::state_caption("walk"), QString());
        QCOMPARE(GameWorldActor::state_caption("unknown"), QString());
    }

    // A turn a little past the border between two sheet rows keeps the row shown; a turn
    // well past it changes the row.
    void the_sheet_row_keeps_its_direction_near_the_border()
    {
        QFETCH(QString, appearance);
        QFETCH(QList<double>, degrees);
        QFETCH(QList<int>, shown);
        make(monster({{"appearance", appearance}, {"name", ""}, {"species", appearance}}), true);
        _actor->select(true);  // poses every frame
        // Waits until the sheet is up, as the region and mirroring read below belong to it. The
        // condition steps the actor itself on each check.
        QVERIFY(step_frames_until(FrameClock::instance(), [&] {
            _actor->step_frame(FRAME);
            return _actor->sheet_shown();
        }));
        QList<QPair<double, bool>> rows;
        for (const double angle : degrees) {
            _actor->update_transform(update({{"facing", qDegreesToRadians(angle)}}));
            _actor->step_frame(FRAME);
            rows.append({_actor->body_sprite()->region().y(), _actor->body_sprite()->mirrored()});
        }
        for (int i = 0; i < rows.size(); ++i) {
            // shown[i] is the index of the turn whose pose must be seen at turn i: in {0, 0, 2, 2,
            // 0}, turn 3 still shows what turn 2 brought.
            QVERIFY2(rows[i] == rows[shown[i]], qPrintable(QString("turn %1").arg(i)));
        }
        // Without a real change of row the loop above would pass trivially. Both lists end in 0,
        // so turn 0 is compared with turn 2.
        QVERIFY(rows[0] != rows[shown.last() == 0 ? 2 : shown.last()]);
    }
    void the_sheet_row_keeps_its_direction_near_the_border_data()
    {
        QTest::addColumn<QString>("appearance");
        QTest::addColumn<QList<double>>("degrees");
        QTest::addColumn<QList<int>>("shown");  // the turn whose row each turn shows
        // Four directions: 55 degrees either way; eight: 30.
        QTest::newRow("boar, 4") << "boar" << QList<double>{0, 50, 60, 40, 30} << QList<int>{0, 0, 2, 2, 0};
        // The second direction is 45 degrees here: 25 keeps the first, 40 changes, 20 is 25 away
        // from 45 and stays, 10 is 35 away and returns. With four directions it is 90: 50 stays,
        // 60 changes, 40 is 50 away and stays, 30 is 60 away and returns.
        QTest::newRow("fox, 8") << "fox" << QList<double>{0, 25, 40, 20, 10} << QList<int>{0, 0, 2, 2, 0};
    }

    void captions_are_laid_out_only_when_they_change()
    {
        make(monster({{"target_id", ""}}), true);
        QImage image(200, 200, QImage::Format_ARGB32_Premultiplied);
        // The painter ends with each call, before the next one opens on the same image. paint()
        // gets null for option and widget, so it cannot depend on either.
        const auto draw = [&] {
            QPainter painter(&image);
            painter.translate(100, 150);
            _actor->paint(&painter, nullptr, nullptr);
        };
        draw();
        const int laid_out = _actor->caption_recordings();
        for (int frame = 0; frame < 5; ++frame) {
            run(FRAME);
            draw();
        }
        QCOMPARE(_actor->caption_recordings(), laid_out);
        // Engaged: the name turns red, laid out once more.
        _actor->update_transform(update({{"target_id", "p1"}}));
        draw();
        // A second draw in the same state shows that the change costs one layout, not one per
        // draw.
        draw();
        QCOMPARE(_actor->caption_recordings(), laid_out + 1);
    }

    void the_own_actor_moves_by_its_prediction()
    {
        // make() installs with false, so the own actor is set up by hand, tick included; true is
        // what gives it a prediction.
        GameWorldActor::frame_tick = START_TICK;
        _actor = std::make_unique<GameWorldActor>(_clock);
        _actor->install(WorldEntityRecord::from_json(player()), true);
        _scene.addItem(_actor.get());
        QVERIFY(_actor->prediction());
        _actor->prediction()->reconcile_legacy(QPointF(100, 100));  // the presenter's part, every frame
        // The direction (0, 1) points down, a facing of pi/2, which the last check expects to
        // survive the server's 3.0.
        _actor->prediction()->predict(QPointF(0, 1));
        run(0.5);
        QVERIFY(_actor->predicting());
        QVERIFY(_actor->pos().y() > GameWorldActor::project(QPointF(100, 100)).y() + 20);
        QVERIFY(_actor->moving());
        QCOMPARE(_actor->playback_lag(), 0.0);
        // The prediction owns the facing: a server facing does not turn the actor.
        _actor->update_transform(update({{"facing", 3.0}}));
        QVERIFY(std::abs(_actor->facing() - M_PI / 2) < 0.01);
    }

    void revival_protection_only_over_a_protected_living_player()
    {
        QFETCH(QJsonObject, record);
        QFETCH(bool, protected_now);
        make(record, true);
        _actor->sync_protection(START_TICK);
        QCOMPARE(_actor->protection() != nullptr, protected_now);
        if (protected_now) {
            QCOMPARE(_actor->protection()->objectName(), QString("RevivalProtection"));
            QVERIFY(_actor->protection()->shown());
            // 200 ticks on is past the limit of 60: the item is hidden but not destroyed, so the
            // pointer still holds. Without protection at the first call it is never made.
            _actor->sync_protection(START_TICK + 200);
            QVERIFY(!_actor->protection()->shown());
        }
    }
    void revival_protection_only_over_a_protected_living_player_data()
    {
        QTest::addColumn<QJsonObject>("record");
        QTest::addColumn<bool>("protected_now");
        QTest::newRow("player") << player({{"protected_until", START_TICK + 60}}) << true;
        // Protection is over on the very tick it names.
        QTest::newRow("run out") << player({{"protected_until", START_TICK}}) << false;
        QTest::newRow("fallen") << player({{"protected_until", START_TICK + 60}, {"health_current", 0}}) << false;
        QTest::newRow("monster") << monster({{"protected_until", START_TICK + 60}}) << false;
    }

    void fractions_hold_within_their_bounds()
    {
        const auto shield = [](const QJsonObject& record) {
            return GameWorldActor::shield_fraction(WorldEntityRecord::from_json(record));
        };
        // Shield over maximum health, held between 0 and 1: 30 of 100 is 0.3, 300 is cut to 1.0
        // and -5 is raised to 0.
        QCOMPARE(shield(monster({{"shield", 30}})), 0.3);
        QCOMPARE(shield(monster({{"shield", 300}})), 1.0);
        QCOMPARE(shield(monster({{"shield", -5}})), 0.0);
        // A maximum health of 0 cannot be divided by; 0.5 coming back as 0.5 shows that 1 takes
        // its place.
        QCOMPARE(shield(monster({{"shield", 0.5}, {"attributes", QJsonObject{{"health", 0}}}})), 0.5);
        QCOMPARE(GameWorldActor::flying_sword_path("talisman"),
                 QString("assets/combat_ink/flying_sword/talisman.webp"));
        // This name falls back to the plain sword's file instead of being put into the path, and
        // an unknown appearance falls back to index 0.
        QCOMPARE(GameWorldActor::flying_sword_path("../x"), QString("assets/combat_ink/flying_sword/sword.webp"));
        QCOMPARE(GameWorldActor::appearance_index("scorpion"), 7);
        QCOMPARE(GameWorldActor::appearance_index("dragon"), 0);
    }
};

// Graphics items and painting need a GUI application, which this macro sets up.
QTEST_MAIN(GameWorldActorTest)
#include "game_world_actor_test.moc"
