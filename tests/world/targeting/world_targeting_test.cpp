/*
 * Drives targeting through the whole world view, fed with hand-made snapshot and delta frames in
 * place of a server. The World fixture puts the own character at HOME, places the others by
 * offset, and lets a test step time and frames itself. Tests then tap, switch or aim through the
 * view and read the result from its selection, the actors, or the state of the indicator and the
 * guide ring. The walk through targets, the hold on a selection and the lock flash depend on time,
 * so those tests advance the clock or the frames between calls.
 */
#include "world/targeting/world_targeting.h"
#include "client/world_stream/game_world_stream.h"
#include "core/frame_clock.h"
#include "core/user_data.h"
#include "support/decoded_frame.h"
#include "support/stepped_clock.h"
#include "world/actors/game_world_actor.h"
#include "world/game_world_presenter.h"
#include "world/targeting/guide_ring.h"
#include "world/targeting/skill_aim_indicator.h"

#include <QJsonArray>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {

constexpr const char* SELF = "player:1";
// Test positions are offsets from this point, so an offset's length is the distance from the own
// character.
const QPointF HOME{1024, 1024};

// Builds an entity as a frame carries it. A health of 0 makes a dead figure, while the maximum in
// the attributes stays at 100.
QJsonObject body(const QString& id, const QString& kind, QPointF logical, double health = 100)
{
    return {{"id", id},
            {"kind", kind},
            {"name", id},
            {"position", QJsonObject{{"x", logical.x()}, {"y", logical.y()}}},
            {"attributes", QJsonObject{{"health", 100}}},
            {"health_current", health}};
}

QJsonObject monster(const QString& id, QPointF offset, double health = 100)
{
    return body(id, "monster", HOME + offset, health);
}

// One world view fed with synthetic frames, the own character at HOME.
struct World {
    // The view holds pointers to both clocks, so they are declared before it: they exist when it
    // is built and outlive it on destruction.
    SteppedClock time;
    FrameClock clock;
    GameWorldPresenter view{nullptr, &clock, &time};
    qint64 sequence = 0;

    // Pushes one snapshot, so the actors are there as soon as the constructor returns. From extra
    // it takes just two keys: guide_target goes into the map, arena into the frame.
    explicit World(const QJsonArray& others, const QJsonObject& extra = {}, bool own_pvp = false)
    {
        view.resize(720, 1280);
        QJsonObject own = body(SELF, "player", HOME);
        own.insert("pvp", own_pvp);
        QJsonArray enter{own};
        for (const QJsonValue& other : others) {
            enter.append(other);
        }
        QJsonObject map{{"id", "field:test"}, {"name", "试炼之地"}, {"width", 2048}, {"height", 1536}};
        map.insert("guide_target", extra.value("guide_target"));
        // Without a guide the map carries no such key at all.
        if (!extra.contains("guide_target")) {
            map.remove("guide_target");
        }
        QJsonObject frame{{"type", "snapshot"}, {"instance", "i1"}, {"sequence", ++sequence}, {"tick", 2},
                          {"self", SELF},       {"map", map},       {"enter", enter}};
        if (extra.contains("arena")) {
            frame.insert("arena", extra.value("arena"));
        }
        view.push_frame(decoded_frame(frame));
    }

    // Sends a change that follows the last frame. base has to be read before the sequence is
    // advanced: after the snapshot with sequence 1 and tick 2, the first delta has base 1,
    // sequence 2 and tick 4.
    void delta(const QJsonObject& keys)
    {
        QJsonObject frame = keys;
        frame.insert("type", "delta");
        frame.insert("instance", "i1");
        frame.insert("base", sequence);
        frame.insert("sequence", ++sequence);
        frame.insert("tick", sequence * 2);
        view.push_frame(decoded_frame(frame));
    }

    // The normalised view point over a drawn point.
    QPointF normalised(QPointF drawn) const
    {
        const QPointF pixels = view.viewportTransform().map(drawn);
        return {pixels.x() / view.contentsRect().width(), pixels.y() / view.contentsRect().height()};
    }
    // The spot on a figure that a tap is measured against, above its feet. The id must belong to
    // an actor in the view.
    QPointF body_point(const QString& id) const
    {
        return view.actors().value(id)->pos() - QPointF(0, WorldTargeting::BODY_HEIGHT);
    }
    // The target the indicator is showing, as an offset from the character; empty when it shows
    // none. Default targets can be read only here, because skill_aim_target stays empty until the
    // stick aims.
    std::optional<QPointF> shown_target() const { return view.targeting().indicator()->state().target_offset; }
};

const QJsonObject RING_SKILL{{"id", "ring"}, {"range", 300}, {"radius", 40}, {"shape", "circle"}};

}  // namespace

class WorldTargetingTest : public QObject {
    Q_OBJECT

    QTemporaryDir _dir;

private Q_SLOTS:
    // Runs before the first test, so stored user data goes to a temporary folder and not to the
    // user's own.
    void initTestCase() { UserData::set_dir(_dir.path()); }

    void tap_selects_a_living_body_within_reach_data()
    {
        // The gap is the sideways distance from the body point in drawn units; 37 still hits and
        // 38 misses.
        QTest::addColumn<QString>("id");
        QTest::addColumn<double>("gap");
        QTest::addColumn<QString>("expected");
        QTest::newRow("monster at 37") << "monster:1" << 37.0 << "monster:1";
        QTest::newRow("monster at 38 walks") << "monster:1" << 38.0 << "";
        QTest::newRow("party member") << "player:2" << 10.0 << "player:2";
        QTest::newRow("dead monster") << "monster:dead" << 0.0 << "";
    }

    void tap_selects_a_living_body_within_reach()
    {
        QFETCH(QString, id);
        QFETCH(double, gap);
        QFETCH(QString, expected);
        World world({monster("monster:1", {200, 0}), body("player:2", "player", HOME + QPointF(-200, 0)),
                     monster("monster:dead", {0, 300}, 0)});
        world.view.set_party_members({QJsonObject{{"id", "player:2"}}});
        // Something is selected beforehand, so the rows that expect an empty id also show that a
        // missed tap drops the old selection.
        world.view._select_entity("monster:1");
        world.view.move_player_to(world.normalised(world.body_point(id) + QPointF(gap, 0)));
        QCOMPARE(world.view.selected(), expected);
        if (!expected.isEmpty()) {
            QVERIFY(world.view.actors().value(expected)->selected);
        }
    }

    void switch_and_aim_take_players_only_when_they_may_be_fought_data()
    {
        // Other players become targets when the own character has pvp on or while an arena is in
        // its fighting phase. An arena that is still waiting changes nothing.
        QTest::addColumn<bool>("own_pvp");
        QTest::addColumn<QJsonObject>("extra");
        QTest::addColumn<QString>("expected");
        QTest::newRow("peace") << false << QJsonObject() << "monster:1";
        QTest::newRow("arena waiting") << false << QJsonObject{{"arena", QJsonObject{{"phase", "waiting"}}}}
                                       << "monster:1";
        QTest::newRow("own pvp") << true << QJsonObject() << "player:2";
        QTest::newRow("arena fight") << false << QJsonObject{{"arena", QJsonObject{{"phase", "fighting"}}}}
                                     << "player:2";
    }

    void switch_and_aim_take_players_only_when_they_may_be_fought()
    {
        QFETCH(bool, own_pvp);
        QFETCH(QJsonObject, extra);
        QFETCH(QString, expected);
        // The party member stands nearest of all and is never taken.
        World world({body("player:3", "player", HOME + QPointF(50, 0)),
                     body("player:2", "player", HOME + QPointF(0, 100)), monster("monster:1", {300, 0})},
                    extra, own_pvp);
        world.view.set_party_members({QJsonObject{{"id", "player:3"}}});
        QCOMPARE(world.view.switch_target(), expected);
        // Cleared, so that the aim below can't lean on what the switch has just selected.
        world.view._select_entity({});
        // A quarter of the range of 400 puts the aim point at (100, 0). The party member is 50
        // from it, player:2 about 141 and the monster 200, so the monster wins only where players
        // are left out.
        world.view.show_skill_aim(QJsonObject{{"range", 400}}, {0.25, 0}, true);
        QCOMPARE(world.view.skill_aim_target(), expected);
        // With the stick at rest there is no aimed target to send, yet the indicator still shows
        // the default one.
        world.view.show_skill_aim(QJsonObject{{"range", 400}}, {}, false);
        QCOMPARE(world.view.skill_aim_target(), QString());
        const QPointF offset = GameWorldActor::unproject(world.view.actors().value(expected)->pos()) - HOME;
        QCOMPARE(world.shown_target(), std::optional<QPointF>(offset));
    }

    void equal_distances_switch_in_id_order()
    {
        World world({monster("monster:b", {0, 150}), monster("monster:a", {0, -150})});
        QCOMPARE(world.view.switch_target(), QString("monster:a"));
        // A short pause, well inside the reset time, so the second press goes on with the same
        // walk.
        world.time.advance_ms(100);
        QCOMPARE(world.view.switch_target(), QString("monster:b"));
    }

    void switching_walks_outward_and_forgets_after_a_pause()
    {
        // Given out of order: by distance the walk is A at 100, B at 200, C at 300. The one at 701
        // is past the limit of 700.
        World world({monster("C", {300, 0}), monster("A", {100, 0}), monster("B", {0, 200}), monster("far", {701, 0})});
        QStringList visited;
        for (int press = 0; press < 6; ++press) {
            visited << world.view.switch_target();
            world.time.advance_ms(WorldTargeting::SWITCH_RESET);  // exactly 2.5 s keeps the walk
        }
        QCOMPARE(visited, (QStringList{"A", "B", "C", "A", "B", "C"}));
        // The pause after the sixth press was exactly the limit, so this is still the old walk
        // starting over after C.
        QCOMPARE(world.view.switch_target(), QString("A"));
        QCOMPARE(world.view.switch_target(), QString("B"));
        // One millisecond more and the walk is forgotten: the next press gives A again, where the
        // old walk would have gone on to C.
        world.time.advance_ms(WorldTargeting::SWITCH_RESET + 1);
        QCOMPARE(world.view.switch_target(), QString("A"));
    }

    void a_switch_outlasts_the_servers_target_and_flashes_a_lone_enemy_again()
    {
        {
            World world({monster("monster:1", {100, 0}), monster("monster:2", {200, 0})});
            QCOMPARE(world.view.switch_target(), QString("monster:1"));
            // One millisecond before the hold runs out, the server names another target for the
            // own character. The player's own choice still stands.
            world.time.advance_ms(GameWorldPresenter::TARGET_HOLD_MS - 1);
            world.delta({{"update", QJsonArray{QJsonObject{{"entity_id", SELF}, {"target_id", "monster:2"}}}}});
            QCOMPARE(world.view.selected(), QString("monster:1"));
        }
        World lone({monster("monster:1", {100, 0})});
        QCOMPARE(lone.view.switch_target(), QString("monster:1"));
        GameWorldActor* actor = lone.view.actors().value("monster:1");
        // Half a second of frames, enough for the lock flash to run out.
        for (int i = 0; i < 30; ++i) {
            lone.clock.step(1.0 / 60);
        }
        QCOMPARE(actor->lock_flash(), 0.0);
        lone.time.advance_ms(100);
        // The selection doesn't change here, but pressing switch starts the flash again, so the
        // player sees that the press was taken.
        QCOMPARE(lone.view.switch_target(), QString("monster:1"));
        QVERIFY(actor->lock_flash() > 0);
    }

    // Choosing the selected figure again, by a tap or by the server's target, leaves its lock
    // flash running down; only a new choice starts it.
    void choosing_the_selection_again_keeps_its_flash()
    {
        World world({monster("monster:1", {200, 0}), monster("monster:2", {-200, 0})});
        GameWorldActor* actor = world.view.actors().value("monster:1");
        world.view.move_player_to(world.normalised(world.body_point("monster:1")));
        QCOMPARE(actor->lock_flash(), GameWorldActor::LOCK_FLASH);
        // A tenth of a second leaves the flash part way down. A restart would then show as a jump
        // back to LOCK_FLASH.
        for (int i = 0; i < 6; ++i) {
            world.clock.step(1.0 / 60);
        }
        const double running = actor->lock_flash();
        QVERIFY(running > 0 && running < GameWorldActor::LOCK_FLASH);
        world.view.move_player_to(world.normalised(world.body_point("monster:1")));
        world.view._select_entity("monster:1");
        QCOMPARE(world.view.selected(), QString("monster:1"));
        QVERIFY(actor->selected);
        // No frame has been stepped since the value was read, so the two must be exactly equal.
        QCOMPARE(actor->lock_flash(), running);
        world.view._select_entity("monster:2");
        QVERIFY(!actor->selected);
        QCOMPARE(world.view.actors().value("monster:2")->lock_flash(), GameWorldActor::LOCK_FLASH);
    }

    void nothing_to_switch_to_keeps_the_selection()
    {
        // Neither can be switched to: the monster is 800 away, and the player may not be fought in
        // peace.
        World world({monster("monster:far", {800, 0}), body("player:2", "player", HOME + QPointF(50, 0))});
        world.view._select_entity("player:2");
        QCOMPARE(world.view.switch_target(), QString());
        QCOMPARE(world.view.selected(), QString("player:2"));
    }

    void the_dead_zone_separates_default_and_directed_aims_data()
    {
        // The stick's length runs up to 1. The edge of the dead zone, 0.22, already counts as
        // aiming.
        QTest::addColumn<double>("length");
        QTest::addColumn<bool>("directed");
        QTest::addColumn<QString>("target");
        QTest::newRow("0.21 shows the default") << 0.21 << false << "";
        QTest::newRow("0.22 aims") << 0.22 << true << "down";
    }

    void the_dead_zone_separates_default_and_directed_aims()
    {
        QFETCH(double, length);
        QFETCH(bool, directed);
        QFETCH(QString, target);
        // "side" is nearest the character, "down" nearest the aim point 66 units down.
        World world({monster("side", {100, 0}), monster("down", {0, 120})});
        // At 0.22 the aim point is 0.22 * 300 = 66 down, which is 54 from "down" and about 120
        // from "side". At 0.21 the distance from the character decides, and there 100 beats 120.
        world.view.show_skill_aim(RING_SKILL, {0, length}, true);
        QCOMPARE(world.view.skill_aim_target(), target);
        const skill_aim_drawing::state& state = world.view.targeting().indicator()->state();
        QCOMPARE(state.aiming, directed);
        QCOMPARE(state.target_offset, std::optional<QPointF>(directed ? QPointF(0, 120) : QPointF(100, 0)));
        // The indicator stands on the character's drawn position, which is why its state holds
        // offsets only.
        QCOMPARE(world.view.targeting().indicator()->pos(), world.view.own_actor()->pos());
        world.view.clear_skill_aim();
        QCOMPARE(world.view.skill_aim_target(), QString());
        QVERIFY(!world.view.targeting().indicator()->isVisible());
    }

    void a_skill_without_range_picks_only_under_the_character_data()
    {
        // A missing range and a negative one both count as 0.
        QTest::addColumn<QJsonObject>("skill");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no range") << QJsonObject{{"id", "palm"}} << "close";
        QTest::newRow("negative range") << QJsonObject{{"range", -300}} << "close";
    }

    void a_skill_without_range_picks_only_under_the_character()
    {
        QFETCH(QJsonObject, skill);
        QFETCH(QString, expected);
        // With a range of 0 half a push of the stick leaves the aim point on the character. Only
        // the slack of 24 units remains: "close" is 20 away and taken, "aimed" at 100 is not.
        World world({monster("aimed", {0, 100}), monster("close", {-20, 0})});
        world.view.show_skill_aim(skill, {0, 0.5}, true);
        QCOMPARE(world.view.skill_aim_target(), expected);
        QCOMPARE(world.view.targeting().indicator()->state().aim_offset, QPointF());
    }

    void default_targets_follow_the_target_mode_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("expected");
        QTest::newRow("manual, nothing selected") << "manual"
                                                  << ""
                                                  << "";
        QTest::newRow("manual, selection") << "manual"
                                           << "mid"
                                           << "mid";
        QTest::newRow("smart, selection in range") << "smart"
                                                   << "edge"
                                                   << "edge";
        QTest::newRow("smart, selection out of range") << "smart"
                                                       << "mid"
                                                       << "near";
        QTest::newRow("nearest") << "nearest"
                                 << "edge"
                                 << "near";
        QTest::newRow("dead selection is ignored") << "manual"
                                                   << "dead"
                                                   << "";
    }

    void default_targets_follow_the_target_mode()
    {
        QFETCH(QString, mode);
        QFETCH(QString, selected);
        QFETCH(QString, expected);
        // The skill's range of 300 reaches to 324 with the slack. "edge" at 320 is therefore in
        // range and smart mode keeps it, while "mid" at 500 gives way to "near" at 200. "dead"
        // would be in range but doesn't count.
        World world({monster("near", {200, 0}), monster("edge", {0, 320}), monster("mid", {-500, 0}),
                     monster("dead", {0, -250}, 0)});
        world.view._select_entity(selected);
        world.view.show_skill_aim(RING_SKILL, {}, false, mode);
        const std::optional<QPointF> shown = world.shown_target();
        QCOMPARE(shown.has_value(), !expected.isEmpty());
        if (shown) {
            QCOMPARE(HOME + *shown, GameWorldActor::unproject(world.view.actors().value(expected)->pos()));
        }
    }

    void the_dodge_preview_is_a_dash_line_without_a_target()
    {
        World world({monster("monster:1", {100, 0})});
        // An aimed skill comes first, so there is a target for the dodge preview to remove.
        world.view.show_skill_aim(RING_SKILL, {0.5, 0}, true);
        QCOMPARE(world.view.skill_aim_target(), QString("monster:1"));
        world.view.show_dodge_aim({0, 0.3});
        const skill_aim_drawing::state& state = world.view.targeting().indicator()->state();
        QCOMPARE(world.view.skill_aim_target(), QString());
        QCOMPARE(state.skill, WorldTargeting::DODGE_PREVIEW);
        QVERIFY(state.aiming && !state.target_offset);
        // Only the stick's direction counts for a dodge: a push of 0.3 still shows the full 200.
        QCOMPARE(state.aim_offset, QPointF(0, 200));
        // Too small a push to have a direction, so the preview is hidden and not left at its last
        // state.
        world.view.show_dodge_aim({0.0005, 0});
        QVERIFY(!world.view.targeting().indicator()->isVisible());
    }

    void the_preview_follows_the_own_character_and_ends_without_it()
    {
        World world({monster("monster:1", {100, 0})});
        world.view.show_skill_aim(RING_SKILL, {}, false);
        // The own character leaves while its preview is showing. After the next frame the
        // indicator is gone.
        world.delta({{"leave", QJsonArray{SELF}}});
        world.clock.step(1.0 / 60);
        QVERIFY(!world.view.targeting().indicator()->isVisible());
        // A new aim can't bring the preview back while there is no character to put it on.
        world.view.show_skill_aim(RING_SKILL, {}, false);
        QVERIFY(!world.view.targeting().indicator()->isVisible());
    }

    void guide_points_on_the_screen()
    {
        {
            World without({monster("monster:1", {0, 0})});
            // (-1, -1) stands for no guide point; it lies outside the 0 to 1 range of real view
            // points.
            QCOMPARE(without.view.guide_screen_position(), QPointF(-1, -1));
            without.view.set_guide_ring(true);
            QVERIFY(!without.view.targeting().ring()->isVisible());
        }

        // The guide point is put where the character stands, so both must land on the same spot of
        // the screen.
        const QJsonObject guide{{"x", HOME.x()}, {"y", HOME.y()}};
        World with({}, {{"guide_target", guide}});
        const QPointF screen = with.view.guide_screen_position();
        const QPointF own = with.normalised(with.view.own_actor()->pos());
        QVERIFY2(std::abs(screen.x() - own.x()) < 1e-9 && std::abs(screen.y() - own.y()) < 1e-9,
                 qPrintable(QString("%1,%2").arg(screen.x()).arg(screen.y())));
        QVERIFY(screen.x() > 0 && screen.x() < 1 && screen.y() > 0 && screen.y() < 1);
        with.view.set_guide_ring(true);
        QCOMPARE(with.view.targeting().ring()->pos(), with.view.own_actor()->pos());
        QVERIFY(!with.view.targeting().ring()->isVisible());  // shown only while connected
    }

    void guide_monster_region_picks_a_living_monster_near_the_centre_data()
    {
        // A dead monster is passed over even at the very centre, and one 600 away falls outside
        // the central box. Of the two that qualify in the last row, the one 20 from the centre
        // beats the one at 150, though it comes second.
        QTest::addColumn<QJsonArray>("monsters");
        QTest::addColumn<QString>("expected");
        QTest::newRow("none") << QJsonArray{} << "";
        QTest::newRow("dead at the centre") << QJsonArray{monster("m", {0, 0}, 0)} << "";
        QTest::newRow("outside the box") << QJsonArray{monster("m", {600, 0})} << "";
        QTest::newRow("nearest the centre") << QJsonArray{monster("off", {150, 0}), monster("m", {20, 0})} << "m";
    }

    void guide_monster_region_picks_a_living_monster_near_the_centre()
    {
        QFETCH(QJsonArray, monsters);
        QFETCH(QString, expected);
        World world(monsters);
        const QRectF region = world.view.guide_monster_region();
        // An empty rectangle means there is no monster to point at.
        QCOMPARE(region.isEmpty(), expected.isEmpty());
        if (!expected.isEmpty()) {
            const QPointF centre = world.normalised(world.body_point(expected));
            QVERIFY(std::abs(region.center().x() - centre.x()) < 1e-9 &&
                    std::abs(region.center().y() - centre.y()) < 1e-9);
            // The region is given in shares of the view, so it is scaled back to pixels. There its
            // width is GUIDE_MARK times the camera zoom, and the mark grows and shrinks with the
            // figures.
            QCOMPARE(region.width() * world.view.contentsRect().width(),
                     WorldTargeting::GUIDE_MARK * world.view.camera().zoom);
        }
    }
};

QTEST_MAIN(WorldTargetingTest)
#include "world_targeting_test.moc"
