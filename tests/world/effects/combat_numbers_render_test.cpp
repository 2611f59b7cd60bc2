/*
 * Runs the world view in a test rig, sends it combat events and a loot record, and compares
 * pictures with and without the layer that draws them. Events go in through the rig as stream
 * deltas, while loot is handed to its layer directly; run then lets time pass so that the effects
 * move. One rig serves the whole class, so the actors entered at the start, the elapsed time and
 * effects still running carry over from test to test.
 */
#include "client/world_stream/world_frame.h"
#include "core/frame_clock.h"
#include "support/frame_stepping.h"
#include "support/world_render_rig.h"
#include "world/actors/game_world_actor.h"
#include "world/effects/combat_effects.h"
#include "world/effects/combat_feedback.h"
#include "world/effects/loot_effects.h"
#include "world/game_world_presenter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

namespace {

constexpr const char* SELF = WorldRenderRig::SELF;
constexpr QPointF OWN_AT = WorldRenderRig::OWN_AT;

// The amount stays 0 for events that carry no number, such as a miss or a dodge.
QJsonObject blow(int id, const QString& kind, const QString& source, const QString& target, double amount = 0,
                 bool critical = false)
{
    return {{"id", id},         {"kind", kind},     {"source", source},
            {"target", target}, {"amount", amount}, {"critical", critical}};
}

QJsonObject loot_item(const QString& name, int count, int rank, const QString& kind, const QString& id = "x")
{
    return {{"id", id}, {"name", name}, {"count", count}, {"rank", rank}, {"kind", kind}};
}

}  // namespace

// The world view with the combat numbers and the loot drawing, written under the build folder
// to be looked at; each picture must differ from the same moment without its layer. Also the
// shake of a hit on the own character moving the camera.
class CombatNumbersRenderTest : public QObject {
    Q_OBJECT

    WorldRenderRig _rig;

    // Takes both pictures with no time step between them, so the layer is the only difference. The
    // layer is shown again before the checks, because a failed check returns at once and would
    // otherwise leave it hidden for the next test.
    void save_compared(QGraphicsItem* layer, const QString& name, int at_least)
    {
        const QImage shown = _rig.picture();
        layer->hide();
        const QImage bare = _rig.picture();
        layer->show();
        QVERIFY(WorldRenderRig::save(shown, name));
        QVERIFY2(WorldRenderRig::changed_pixels(bare, shown) > at_least, qPrintable(name));
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The events below name these actors as source and target, so they have to be in the world
        // first. The monsters stand on opposite sides of the own character, which keeps the
        // numbers over them apart.
        const QJsonArray enter{WorldRenderRig::actor(SELF, "player", OWN_AT.x(), OWN_AT.y()),
                               WorldRenderRig::actor("monster:1", "monster", OWN_AT.x() + 220, OWN_AT.y() - 60),
                               WorldRenderRig::actor("monster:2", "monster", OWN_AT.x() - 200, OWN_AT.y() + 120)};
        QVERIFY(_rig.start(enter));
        _rig.run(0.5);
    }

    void the_layers_are_the_real_ones()
    {
        // The tests below use static_cast on these two layers, which is valid only if this holds.
        QVERIFY(dynamic_cast<combat_effects*>(_rig.view->numbers_layer()));
        QVERIFY(dynamic_cast<loot_effects*>(_rig.view->loot_layer()));
    }

    void combat_numbers_float_over_their_targets()
    {
        // One after another, as a fight sends them, so the rising numbers stand apart.
        const QJsonArray events{blow(1, "hit", SELF, "monster:1", 128, true),
                                blow(2, "hit", "monster:1", SELF, 37),
                                blow(3, "miss", SELF, "monster:2"),
                                blow(4, "heal", SELF, SELF, 60),
                                blow(5, "guard_up", SELF, SELF),
                                blow(6, "dodge", "monster:2", SELF),
                                blow(7, "evade", "monster:2", SELF)};
        for (const QJsonValue& event : events) {
            _rig.delta({{"events", QJsonArray{event}}});
            // With seven events the first is 0.7 s old when the picture is taken and the last 0.1
            // s.
            _rig.run(0.1);
        }
        const auto* layer = static_cast<combat_effects*>(_rig.view->numbers_layer());
        // Seven events leave six numbers and one streak at this moment, so not every event ends up
        // as a number.
        QCOMPARE(int(layer->numbers().size()), 6);
        QCOMPARE(int(layer->streaks().size()), 1);
        save_compared(_rig.view->numbers_layer(), "combat_numbers.png", 300);
    }

    void a_hit_on_the_own_character_shakes_the_camera()
    {
        // Hits of the test before may still be shaking the camera; the resting rectangle can be
        // taken only once that is over.
        _rig.run(0.5);
        const QRectF still = _rig.view->sceneRect();
        _rig.delta({{"events", QJsonArray{blow(9, "hit", "monster:1", SELF, 12)}}});
        // One frame has to pass, as a shake starts from offset 0 and the camera would not have
        // moved yet.
        _rig.run(1.0 / 60);
        QVERIFY(_rig.view->feedback()->shake_age() < combat_feedback::SHAKE_TIME);
        QVERIFY(_rig.view->sceneRect() != still);
        // Lets the shake run out, so the next test takes its pictures with a camera at rest.
        _rig.run(0.3);
    }

    void loot_bursts_out_and_stands_in_its_grid()
    {
        const QJsonArray items{loot_item("灵石", 120, 1, "material", "coin"), loot_item("青锋剑", 1, 5, "equipment"),
                               loot_item("玄铁甲", 1, 4, "equipment"), loot_item("聚气丹", 3, 3, "material"),
                               loot_item("铁戒", 1, 2, "equipment")};
        const QJsonObject record{{"id", "loot:1"},
                                 {"map_id", "field_7"},
                                 {"position", QJsonObject{{"x", OWN_AT.x() + 60}, {"y", OWN_AT.y() + 200}}},
                                 {"items", items}};
        _rig.view->loot_layer()->receive_social({{"loot", record}});
        // Late enough for the drops to have burst out, and early enough that all five are still
        // there to be counted.
        _rig.run(0.7);
        const auto* layer = static_cast<loot_effects*>(_rig.view->loot_layer());
        QCOMPARE(int(layer->drops().size()), 5);
        QCOMPARE(layer->last_chime(), 5);
        save_compared(_rig.view->loot_layer(), "loot_grid.png", 400);
        _rig.run(0.75);  // the plain drops fly into the character
        // The picture is taken 1.45 s after the record, with the plain drops on their way, so far
        // fewer changed pixels are asked for than for the full grid.
        save_compared(_rig.view->loot_layer(), "loot_flight.png", 20);
    }
};

// The view and its pictures need a full GUI application, unlike tests that run on the core library
// alone.
QTEST_MAIN(CombatNumbersRenderTest)
#include "combat_numbers_render_test.moc"
