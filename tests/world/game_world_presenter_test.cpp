/*
 * Checks how GameWorldPresenter turns server frames into a scene: actors, map, camera, selection,
 * names and effects. The helpers build JSON records, FrameFeed numbers them and sends them through
 * the real parser into push_frame(), and the tests then read the view's layers and actors. A
 * snapshot comes first and deltas build on it. Some results must hold as soon as a frame is
 * pushed, others after the test has stepped the frame clock, so where run() is called is part of
 * what is tested. The marker and the camera are also tested alone, without a view.
 */
#include "world/game_world_presenter.h"
#include "client/state/game_settings.h"
#include "client/world_stream/game_world_stream.h"
#include "client/world_stream/world_frame.h"
#include "client/world_stream/world_frame_parser.h"
#include "core/frame_clock.h"
#include "core/user_data.h"
#include "support/stepped_clock.h"
#include "world/actors/game_world_actor.h"
#include "world/effects/combat_feedback.h"
#include "world/effects/world_effect_layer.h"
#include "world/map/game_terrain_chunk.h"
#include "world/map/game_world_prop.h"
#include "world/map/world_layer.h"
#include "world/targeting/destination_marker.h"
#include "world/targeting/guide_ring.h"
#include "world/targeting/skill_aim_indicator.h"
#include "world/targeting/world_targeting.h"
#include "world/world_camera.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>

namespace {

// FrameFeed names this id as self in each snapshot, so the actor entered under it becomes
// own_actor().
constexpr const char* SELF = "player:1";

QJsonObject point(double x, double y)
{
    return {{"x", x}, {"y", y}};
}

// The counts in same_map_snapshot_releases_everything_and_rebuilds rest on this map. Its 2048 x
// 1536 units make 4 x 3 ground tiles, the rock is one prop, the 160 x 100 grove two trees and the
// water one pond, while the painted obstacle adds no item to either layer. A change here means new
// numbers there.
QJsonObject town(const QString& id = "field:test")
{
    const QJsonArray obstacles{QJsonObject{{"kind", "rock"}, {"x", 900}, {"y", 1100}, {"w", 120}, {"h", 60}},
                               QJsonObject{{"kind", "water"}, {"x", 200}, {"y", 200}, {"w", 300}, {"h", 200}},
                               QJsonObject{{"kind", "grove"}, {"x", 1400}, {"y", 400}, {"w", 160}, {"h", 100}},
                               QJsonObject{{"kind", "painted"}, {"x", 0}, {"y", 0}, {"w", 50}, {"h", 50}}};
    return {{"id", id},       {"name", "试炼之地"}, {"width", 2048},
            {"height", 1536}, {"theme", "town"},    {"obstacles", obstacles}};
}

QJsonObject player(const QString& id, double x, double y, const QString& name = "测试角色")
{
    return {{"id", id},
            {"kind", "player"},
            {"name", name},
            {"position", point(x, y)},
            {"attributes", QJsonObject{{"health", 100}}},
            {"health_current", 100}};
}

QJsonObject monster(const QString& id, double x, double y)
{
    return {{"id", id},
            {"kind", "monster"},
            {"name", "山林野狼"},
            {"position", point(x, y)},
            {"attributes", QJsonObject{{"health", 100}}},
            {"health_current", 100}};
}

// The record goes through JSON text and the parser, so a test meets the same checks as a frame
// received as text. A record the parser refuses turns into a default WorldFrame, and the test goes
// on to its own checks with that.
WorldFrame frame_of(const QJsonObject& json)
{
    WorldFrameParser parser(1 << 24);
    std::optional<WorldFrame> frame = parser.parse_json(QJsonDocument(json).toJson(QJsonDocument::Compact));
    return frame ? *frame : WorldFrame{};
}

// Frames for one presenter: sequences follow on, deltas build on the previous one.
struct FrameFeed {
    // Held by reference, so the view must outlive the feed; the tests declare it first.
    GameWorldPresenter& view;
    qint64 sequence = 0;

    void snapshot(const QJsonObject& map, const QJsonArray& enter)
    {
        ++sequence;
        view.push_frame(frame_of({{"type", "snapshot"},
                                  {"instance", "i1"},
                                  {"sequence", sequence},
                                  {"tick", sequence * 2},
                                  {"self", SELF},
                                  {"map", map},
                                  {"enter", enter}}));
    }
    // The keys are taken by value, so the envelope can be filled in without touching the caller's
    // object. An empty object makes a delta that changes nothing but still moves the sequence on,
    // and typed = false leaves the type key out.
    void delta(QJsonObject keys, bool typed = true)
    {
        keys.insert("instance", "i1");
        // base has to be read before the sequence is raised: after a snapshot numbered 1, the
        // first delta carries base 1, sequence 2 and tick 4. The other way round it would name
        // itself as its base.
        keys.insert("base", sequence);
        keys.insert("sequence", ++sequence);
        keys.insert("tick", sequence * 2);
        if (typed) {
            keys.insert("type", "delta");
        }
        view.push_frame(frame_of(keys));
    }
};

// The tag is the test's own mark on an event: tags() reads it back from a layer to tell which
// events arrived there and in what order.
QJsonObject world_event(const QString& kind, const QString& source, const QString& target, int tag)
{
    return {{"kind", kind}, {"source", source}, {"target", target}, {"tag", tag}};
}

QList<int> tags(const WorldEffectLayer* layer)
{
    QList<int> out;
    for (const QJsonObject& e : layer->recent_events()) {
        out << e.value("tag").toInt();
    }
    return out;
}

}  // namespace

class GameWorldPresenterTest : public QObject {
    Q_OBJECT

    QTemporaryDir _dir;

    // Steps the frame clock alone, by default three frames or 0.05 s. The SteppedClock stays where
    // it is; a test that depends on it has to call advance_ms() itself.
    void run(FrameClock& clock, int frames = 3, double dt = 1.0 / 60)
    {
        for (int i = 0; i < frames; ++i) {
            clock.step(dt);
        }
    }

private Q_SLOTS:
    // Runs before the first test, so user data goes to a temporary directory that is removed
    // together with the test object.
    void initTestCase() { UserData::set_dir(_dir.path()); }

    void same_map_snapshot_releases_everything_and_rebuilds()
    {
        SteppedClock time;
        FrameClock clock;
        GameWorldPresenter view(nullptr, &clock, &time);
        view.resize(720, 1280);
        FrameFeed feed{view};
        feed.snapshot(town(), {player(SELF, 1024, 1024), monster("monster:1", 1200, 980)});
        run(clock);
        QVERIFY(view.map_ready());
        QVERIFY(view.entry_ready());
        // The sorted layer holds props and actors side by side, so the two actors are taken off to
        // leave the props.
        const int props = view.sorted_layer()->childItems().size() - 2;
        QCOMPARE(props, 1 + 2 * 1);                                     // the rock, and the grove's 2 x 1 trees
        QCOMPARE(view.ground_layer()->childItems().size(), 4 * 3 + 1);  // 12 tiles, one pond
        view._select_entity("monster:1");
        // A QPointer turns null when its object is destroyed, so the later check shows that the
        // old actors were deleted and not merely taken out of the scene.
        QPointer<GameWorldActor> old_own = view.own_actor();
        QPointer<GameWorldActor> old_monster = view.actors().value("monster:1");
        const int generation = view.map_generation();

        // The map id is the same as before, yet the snapshot must start afresh: the selection is
        // dropped and the generation goes up by one as soon as the frame is pushed, before any
        // clock step.
        feed.snapshot(town(), {player(SELF, 1024, 1024), monster("monster:1", 1200, 980)});
        QCOMPARE(view.selected(), QString());
        QCOMPARE(view.map_generation(), generation + 1);
        QVERIFY(view.own_actor() != old_own.data());
        run(clock);
        QVERIFY(!old_own && !old_monster);  // released at the end of the frame
        QVERIFY(view.entry_ready());
        QCOMPARE(view.sorted_layer()->childItems().size(), props + 2);
        QCOMPARE(view.actor_order().size(), 2);
        QCOMPARE(view.actor_order().first(), view.own_actor());
    }

    void entry_ready_waits_for_the_own_entity()
    {
        SteppedClock time;
        FrameClock clock;
        GameWorldPresenter view(nullptr, &clock, &time);
        FrameFeed feed{view};
        QVERIFY(!view.entry_ready());
        feed.snapshot(town(), {monster("monster:1", 1200, 980)});
        run(clock);
        QVERIFY(view.map_ready());
        QVERIFY(!view.entry_ready());  // no own entity, no camera
        // No clock step follows: with the map already built, the arrival of the own entity alone
        // must make the entry ready.
        feed.delta({{"enter", QJsonArray{player(SELF, 1024, 1024)}}});
        QVERIFY(view.entry_ready());
        // On the own character, held where the view (960 x 720 drawn units) stays on the map.
        QCOMPARE(view.camera().target, GameWorldActor::project({1024, 1024}));
        // Across, 1024 is the middle of the map and needs no holding. Down, the map ends at 998
        // drawn units and half the view is 360, so the camera stops at 638, short of its target.
        QCOMPARE(view.camera().position(), QPointF(1024, 998 - 360));
    }

    // Qt Test takes the rows for a test from the slot of the same name with _data added. Each row
    // spoils one key of a good map, so a failure points at that key.
    void broken_map_records_wait_for_a_good_snapshot_data()
    {
        QTest::addColumn<QJsonObject>("map");
        QJsonObject no_width = town();
        no_width.remove("width");
        QJsonObject text_height = town();
        // The digits are right but the type is not: a string must not be converted to a number.
        text_height.insert("height", "1536");
        QJsonObject null_width = town();
        null_width.insert("width", QJsonValue::Null);
        QJsonObject object_obstacles = town();
        object_obstacles.insert("obstacles", QJsonObject{{"kind", "rock"}});
        QJsonObject number_theme = town();
        number_theme.insert("theme", 4);
        QTest::newRow("width missing") << no_width;
        QTest::newRow("height as text") << text_height;
        QTest::newRow("width null") << null_width;
        QTest::newRow("obstacles an object") << object_obstacles;
        QTest::newRow("theme a number") << number_theme;
    }

    // A bad map record must not cost the whole frame: the ground stays empty and the entry waits,
    // but the actors of the same snapshot appear. The next good snapshot has to recover by itself,
    // in the same view.
    void broken_map_records_wait_for_a_good_snapshot()
    {
        QFETCH(QJsonObject, map);
        SteppedClock time;
        FrameClock clock;
        GameWorldPresenter view(nullptr, &clock, &time);
        FrameFeed feed{view};
        feed.snapshot(map, {player(SELF, 1024, 1024)});
        run(clock, 5);
        QVERIFY(!view.map_ready());
        QVERIFY(!view.entry_ready());
        QVERIFY(view.ground_layer()->childItems().isEmpty());
        QVERIFY(view.own_actor());  // actors still show
        feed.snapshot(town(), {player(SELF, 1024, 1024)});
        run(clock);
        QVERIFY(view.entry_ready());
    }

    void a_frame_without_type_applies_like_a_delta()
    {
        SteppedClock time;
        FrameClock clock;
        GameWorldPresenter view(nullptr, &clock, &time);
        FrameFeed feed{view};
        feed.snapshot(town(), {player(SELF, 1024, 1024), monster("monster:1", 1200, 980)});
        run(clock);
        const int generation = view.map_generation();
        // One frame with each kind of change. The leave names an id that nobody has and that
        // merely begins like monster:2, so it must remove no one: two actors plus the new one make
        // three. The wolf at health 0 still counts, since an update alone does not take an actor
        // away.
        feed.delta({{"enter", QJsonArray{monster("monster:2", 600, 600)}},
                    {"update", QJsonArray{QJsonObject{{"entity_id", "monster:1"}, {"health_current", 0}}}},
                    {"leave", QJsonArray{"monster:2x"}},
                    {"events", QJsonArray{world_event("swing", SELF, "monster:1", 1)}}},
                   false);
        QCOMPARE(view.map_generation(), generation);
        QVERIFY(view.map_ready());
        QCOMPARE(view.actor_order().size(), 3);
        QCOMPARE(view.actors().value("monster:1")->data.health_current(), 0.0);
        QCOMPARE(tags(view.numbers_layer()), QList<int>{1});
        feed.delta({{"leave", QJsonArray{"monster:2"}}}, false);
        QCOMPARE(view.actor_order().size(), 2);
        QVERIFY(!view.actors().contains("monster:2"));
    }

    void remote_events_wait_for_the_remote_playback()
    {
        SteppedClock time;
        FrameClock clock;
        GameWorldPresenter view(nullptr, &clock, &time);
        FrameFeed feed{view};
        feed.snapshot(town(),
                      {player(SELF, 1024, 1024), monster("monster:1", 1200, 980), monster("monster:2", 1300, 980)});
        run(clock);
        // Moving both monsters gives them samples to play back, and the lag of that playback is
        // what their events must wait for.
        feed.delta({{"update", QJsonArray{QJsonObject{{"entity_id", "monster:1"}, {"position", point(1210, 980)}},
                                          QJsonObject{{"entity_id", "monster:2"}, {"position", point(1310, 980)}}}}});
        const GameWorldActor* remote = view.actors().value("monster:1");
        // The delay is capped at the maximum, and it has to exceed the minimum or the events below
        // would not be held at all. Reading it before the events are pushed lets the test step to
        // half of it.
        const double lag = std::min(remote->playback_lag(), GameWorldPresenter::MAX_EVENT_DELAY);
        QVERIFY2(lag > GameWorldPresenter::MIN_EVENT_DELAY, qPrintable(QString::number(lag)));
        const int fed = view.feedback()->events_seen();
        // Events 1 and 3 come from monsters and are held. Event 2 comes from the own actor, though
        // its target is a monster, and event 4 names no one, so both go straight through.
        feed.delta(
            {{"events", QJsonArray{world_event("hit", "monster:1", SELF, 1), world_event("swing", SELF, "monster:1", 2),
                                   world_event("hit", "monster:2", SELF, 3), world_event("cast", "", "", 4)}}});
        // Shake and sound never wait; the own actor's event and the one without actors show at once.
        QCOMPARE(view.feedback()->events_seen(), fed + 4);
        QCOMPARE(tags(view.numbers_layer()), (QList<int>{2, 4}));
        QCOMPARE(view.deferred_events(), 2);
        clock.step(lag / 2);
        QCOMPARE(view.deferred_events(), 2);
        // A further step of the longest delay allowed is enough for both held events, whatever
        // their exact lag.
        clock.step(GameWorldPresenter::MAX_EVENT_DELAY);
        QCOMPARE(view.deferred_events(), 0);
        QCOMPARE(tags(view.numbers_layer()), (QList<int>{2, 4, 1, 3}));  // held ones keep their order
        QCOMPARE(tags(view.skill_layer()), (QList<int>{2, 4, 1, 3}));
    }

    void server_target_waits_out_the_hold_after_a_switch()
    {
        SteppedClock time;
        FrameClock clock;
        GameWorldPresenter view(nullptr, &clock, &time);
        FrameFeed feed{view};
        feed.snapshot(town(),
                      {player(SELF, 1024, 1024), monster("monster:1", 1200, 980), monster("monster:2", 900, 980)});
        view._select_entity("monster:2");
        // The hold starts at the stepped time of this call and keeps the server's choice from
        // overriding the one just made by hand.
        view.hold_server_target();
        const QJsonObject target{{"entity_id", SELF}, {"target_id", "monster:1"}};
        // The target is sent this once, during the hold. The later deltas are empty, so the final
        // switch shows that the presenter remembered it and looks again with each frame.
        feed.delta({{"update", QJsonArray{target}}});
        QCOMPARE(view.selected(), QString("monster:2"));
        time.advance_ms(GameWorldPresenter::TARGET_HOLD_MS - 1);
        feed.delta({});
        QCOMPARE(view.selected(), QString("monster:2"));
        // This millisecond completes TARGET_HOLD_MS: one short of it the hold still stands, at
        // exactly that value it has ended.
        time.advance_ms(1);
        feed.delta({});
        QCOMPARE(view.selected(), QString("monster:1"));
        QVERIFY(view.actors().value("monster:1")->selected);
        QVERIFY(!view.actors().value("monster:2")->selected);
    }

    void names_keep_to_the_budget_the_band_and_free_space()
    {
        SteppedClock time;
        FrameClock clock;
        GameWorldPresenter view(nullptr, &clock, &time);
        view.resize(720, 1280);
        FrameFeed feed{view};
        QJsonArray enter{player(SELF, 1024, 1024)};
        // A crowd in a grid around the own character, spaced so most boxes are free.
        for (int i = 0; i < 60; ++i) {
            // Six columns 170 apart and ten rows 160 apart: i = 0 stands at (604, 324) and i = 59
            // at (1454, 1764). With the own character and the two monsters below, that makes 63
            // actors.
            enter.append(monster(QString("m:%1").arg(i), 1024 - 420 + (i % 6) * 170, 1024 - 700 + (i / 6) * 160));
        }
        enter.append(monster("m:stack", 1024, 1024));  // right on top of the own name
        enter.append(monster("m:far", 1024, 1024 + 1900));
        feed.snapshot(town(), enter);
        view._select_entity("m:far");
        run(clock, 2);
        // Called directly, so the flags fit the present positions and do not depend on when the
        // view would next arrange the names.
        view._arrange_names();
        int visible = 0;
        QList<QRectF> boxes;
        for (const GameWorldActor* actor : view.actor_order()) {
            visible += actor->show_name ? 1 : 0;
        }
        // The own name and the selected one count towards the budget; they are not shown on top of
        // it.
        QCOMPARE(visible, GameWorldPresenter::NAME_BUDGET);
        QVERIFY(view.own_actor()->show_name);
        QVERIFY(view.actors().value("m:far")->show_name);     // selected, far outside the band
        QVERIFY(!view.actors().value("m:stack")->show_name);  // overlaps the own name
        for (const GameWorldActor* actor : view.actor_order()) {
            // The own and the selected actor keep their names wherever they are, so the band is
            // checked for the others.
            if (!actor->show_name || actor == view.own_actor() || actor->data.id() == "m:far") {
                continue;
            }
            // The band is measured in view pixels at the name's baseline: in this view of 1280 it
            // runs from 40 to 1225.
            const QPointF anchor = view.mapFromScene(actor->pos() + QPointF(0, actor->name_baseline_y()));
            QVERIFY(anchor.y() > 40 && anchor.y() < view.height() - 55);
        }
        QVERIFY(!view.actors().value("m:0")->crowded);  // 63 actors is no crowd
    }

    // An actor far out of view is hidden from the scene and not posed, yet it stands where its
    // samples put it; what happened to it meanwhile shows when it comes into view: a monster
    // that died out of sight has faded, as it would have in view. The selected one is always
    // animated, wherever it is.
    void actors_out_of_view_are_hidden_and_catch_up()
    {
        SteppedClock time;
        FrameClock clock;
        GameWorldPresenter view(nullptr, &clock, &time);
        view.resize(720, 405);
        FrameFeed feed{view};
        // Even a view 1280 units across, held at the map's left edge, ends at 1280. So 1900, and
        // 1800 later, lie outside, while 420 and 480 lie inside.
        feed.snapshot(town(), {player(SELF, 300, 700), monster("m:near", 420, 700), monster("m:far", 1900, 700),
                               monster("m:chosen", 1900, 900)});
        run(clock, 3);
        GameWorldActor* near = view.actors().value("m:near");
        GameWorldActor* far = view.actors().value("m:far");
        QVERIFY(near->isVisible());
        QVERIFY(view.own_actor()->isVisible());
        QVERIFY(!far->isVisible());
        view._select_entity("m:chosen");
        run(clock, 1);
        QVERIFY(view.actors().value("m:chosen")->isVisible());

        // Out of view it still follows its samples, for targeting and the name layout.
        feed.delta({{"update", QJsonArray{QJsonObject{{"entity_id", "m:far"}, {"position", point(1800, 700)}}}}});
        // Forty frames are two thirds of a second, time for the playback to come within four units
        // of the new place.
        run(clock, 40);
        QVERIFY(!far->isVisible());
        QVERIFY(std::abs(far->pos().x() - 1800) < 4.0 + 1e-9);

        feed.delta(
            {{"update", QJsonArray{QJsonObject{{"entity_id", "m:far"}, {"state", "dead"}, {"health_current", 0}}}}});
        run(clock, 72);                 // 1.2 s: a dead monster has faded out by 1.0 s
        QCOMPARE(far->opacity(), 1.0);  // hidden: its drawing waited
        feed.delta({{"update", QJsonArray{QJsonObject{{"entity_id", "m:far"}, {"position", point(480, 700)}}}}});
        // A single frame must both show the monster and have its fade finished: an opacity of 0
        // means the hidden time was counted, where a fade starting now would still be close to 1.
        run(clock, 1);
        QVERIFY(far->isVisible());
        QCOMPARE(far->opacity(), 0.0);
    }

    // The map's overlays stack as the view adds them: the tutorial's guide ring lies under the
    // tap marker, the monsters' warning zones and the aim preview, and the loot above all.
    void the_guide_ring_lies_under_the_other_map_marks()
    {
        SteppedClock time;
        FrameClock clock;
        GameWorldPresenter view(nullptr, &clock, &time);
        // Ascending order lists the bottom item first, so an item's index is its height in the
        // stack. The list below is in the expected order, bottom to top.
        const QList<QGraphicsItem*> drawn = view.scene()->items(Qt::AscendingOrder);
        const QList<QGraphicsItem*> marks{view.sorted_layer(),  view.targeting().ring(),      view.marker(),
                                          view.warning_layer(), view.targeting().indicator(), view.loot_layer()};
        QList<qsizetype> places;
        for (QGraphicsItem* mark : marks) {
            places << drawn.indexOf(mark);
        }
        // An item missing from the scene has index -1, which could pass the sorting check
        // unnoticed if it came first.
        QVERIFY(!places.contains(-1));
        QVERIFY2(std::is_sorted(places.begin(), places.end()), qPrintable(QDebug::toString(places)));
    }

    // The steps add up to 0.9, 1.5 and 2.1 seconds: still full, half faded, gone. The half is
    // compared with a tolerance, since the times are sums of fractions.
    void destination_marker_holds_then_fades()
    {
        destination_marker marker;
        marker.show_at({10, 20});
        QCOMPARE(marker.ring_opacity(), 1.0);
        marker.advance_time(0.9);
        QCOMPARE(marker.ring_opacity(), 1.0);
        marker.advance_time(0.6);
        QVERIFY(qAbs(marker.ring_opacity() - 0.5) < 1e-9);
        marker.advance_time(0.6);
        QVERIFY(!marker.isVisible());
    }

    // The camera of a 960 x 540 view at zoom 1 over a map 2048 x 1000 drawn units: it shows
    // 480 units either side of its middle, so the middle stays between 480 and 1568.
    void camera_held_inside_the_map_data()
    {
        QTest::addColumn<QPointF>("placed");
        QTest::addColumn<QPointF>("target");
        QTest::addColumn<double>("middle");  // of the view, after 0.05 s
        // Half way from the edge's middle (480) to the target, at once.
        QTest::newRow("leaves the edge") << QPointF(100, 500) << QPointF(1000, 500) << 740.0;
        // The target is held to 480 before the easing, so half the way from 1000 is 740. Easing
        // towards the raw 100 would give 550.
        QTest::newRow("eases to the edge") << QPointF(1000, 500) << QPointF(100, 500) << 740.0;
        // Both points are held to 480, so there is no way to go and the camera must not move.
        QTest::newRow("stays at the edge") << QPointF(100, 500) << QPointF(-300, 500) << 480.0;
        // The right limit is 2048 - 480 = 1568, and half the way there from 1500 is 1534.
        QTest::newRow("far side") << QPointF(1500, 500) << QPointF(3000, 500) << 1534.0;
    }

    void camera_held_inside_the_map()
    {
        QFETCH(QPointF, placed);
        QFETCH(QPointF, target);
        QFETCH(double, middle);
        WorldCamera camera;
        // The view and limits are set before place(), which needs them to hold the camera inside
        // the map. At y = 500 a height of 540 fits between 0 and 1000, so only x is put to the
        // test.
        camera.view = QSizeF(960, 540);
        camera.limits = QRectF(0, 0, 2048, 1000);
        camera.target = placed;
        camera.place();
        camera.target = target;
        camera.advance(0.05);
        const QRectF shown = camera.visible_rect();
        QCOMPARE(shown.center().x(), middle);
        QCOMPARE(shown.width(), 960.0);
        QVERIFY(shown.left() >= 0 && shown.right() <= 2048);
    }

    // Landscape shows 1280 drawn units across, portrait 960, and either puts the camera on the
    // own character at once, without easing there.
    void expanded_view_refits_and_places_the_camera()
    {
        SteppedClock time;
        FrameClock clock;
        GameWorldPresenter view(nullptr, &clock, &time);
        view.resize(1280, 720);
        FrameFeed feed{view};
        feed.snapshot(town(), {player(SELF, 1024, 800)});
        run(clock, 5);
        QVERIFY(view.entry_ready());
        GameWorldActor* own = view.own_actor();
        for (const auto& [expanded, step] : {std::pair{true, QPointF(200, 40)}, std::pair{false, QPointF(-300, -40)}}) {
            // The character is moved by hand and no clock step follows, so the camera can match it
            // only if set_expanded_view() places it. x goes from 1024 to 1224, then 924, inside
            // the 640 to 1408 and 480 to 1568 left free by the two widths, so the map's edges do
            // not interfere.
            own->setPos(own->pos() + step);
            view.set_expanded_view(expanded);
            QCOMPARE(view.camera().zoom, expanded ? 1.0 : 1280.0 / 960);
            QCOMPARE(view.camera().position(), own->pos());
            QCOMPARE(view.sceneRect().center(), own->pos());
            QCOMPARE(view.sceneRect().width(), expanded ? 1280.0 : 960.0);
        }
    }

    void display_settings_reach_the_layers()
    {
        SteppedClock time;
        FrameClock clock;
        GameSettings settings;
        // The settings are in place before the view is built, and the inner block destroys the
        // view before they are taken away again.
        GameSettings::set_instance(&settings);
        {
            GameWorldPresenter view(nullptr, &clock, &time);
            FrameFeed feed{view};
            feed.snapshot(town(), {player(SELF, 1024, 1024)});
            // The snapshot may have cleared the layers already, so the counts are taken after it
            // and compared by difference.
            const int numbers_cleared = view.numbers_layer()->clears();
            const int skills_cleared = view.skill_layer()->clears();
            // No frame is stepped in this test: each change must reach the layers while
            // set_value() runs.
            settings.set_value("remote_effects", false);
            QVERIFY(!view.numbers_layer()->show_remote);
            QVERIFY(!view.skill_layer()->show_remote);
            QCOMPARE(view.numbers_layer()->clears(), numbers_cleared + 1);
            QCOMPARE(view.skill_layer()->clears(), skills_cleared + 1);
            QVERIFY(view.auras_dirty());
            settings.set_value("effects_volume", 0.0);
            QVERIFY(!view.feedback()->sound_enabled);
            settings.set_value("effects_volume", 5.0);
            QVERIFY(view.feedback()->sound_enabled);
            // Turning names off must leave the health bars alone, as the two are separate switches
            // on an actor.
            settings.set_value("names", false);
            QVERIFY(!view.own_actor()->names_enabled);
            QVERIFY(view.own_actor()->health_bars_enabled);
        }
        // The instance is shared by the whole process and points at a local object, so it is reset
        // before that object goes out of scope.
        GameSettings::set_instance(nullptr);
    }
};

QTEST_MAIN(GameWorldPresenterTest)
#include "game_world_presenter_test.moc"
