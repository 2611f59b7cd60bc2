/*
 * Plays combat events and buff, zone and hazard updates into one shared world rig and checks that
 * the effect layers change the picture. initTestCase waits for the art and starts the rig with
 * three actors. The later slots send a delta, step the rig for a chosen time, then render the same
 * instant with the layers shown and hidden; the shown image is saved and the two are compared
 * pixel by pixel. The rig outlives each slot, so effects left by one would appear in the next
 * unless they are cleared first.
 */
#include "client/world_stream/world_frame.h"
#include "core/frame_clock.h"
#include "support/frame_stepping.h"
#include "support/world_render_rig.h"
#include "world/actors/game_world_actor.h"
#include "world/effects/combat_art.h"
#include "world/effects/skill_effects.h"
#include "world/game_world_presenter.h"
#include "world/map/map_art.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

namespace {

constexpr const char* SELF = WorldRenderRig::SELF;
constexpr QPointF OWN_AT = WorldRenderRig::OWN_AT;

QJsonObject point(double x, double y)
{
    return {{"x", x}, {"y", y}};
}

// Source and target may be the same actor, as in the heal and buff rows. The amount key is written
// even when the caller gives none, with the value 0.
QJsonObject world_event(const QString& kind, const QString& ability, const QString& source, const QString& target,
                        double amount = 0)
{
    return {{"kind", kind}, {"ability", ability}, {"source", source}, {"target", target}, {"amount", amount}};
}

}  // namespace

// The world view with the effect layers drawing: one picture per skill effect kind, one of the
// buff auras and artifact tiers, and one of the warning zones and trial hazards. Written under
// the build folder to be looked at; each must show something over the bare scene.
class CombatEffectsRenderTest : public QObject {
    Q_OBJECT

    WorldRenderRig _rig;

    // The picture with the given layers, and the same moment without them.
    std::pair<QImage, QImage> with_and_without(const QList<QGraphicsItem*>& layers) const
    {
        // No frame is stepped between the two pictures, so actors and animated art hold still and
        // the layers alone account for the difference. Stepping the rig in between would let
        // unrelated motion count as changed pixels.
        const QImage shown = _rig.picture();
        for (QGraphicsItem* layer : layers) {
            layer->hide();
        }
        const QImage bare = _rig.picture();
        // The layers must come back, since later slots use the same rig. Each is shown whatever
        // its state was before, so a layer passed in hidden ends up visible.
        for (QGraphicsItem* layer : layers) {
            layer->show();
        }
        return {shown, bare};
    }

private Q_SLOTS:
    void initTestCase()
    {
        map_art::forget_catalog();
        const QStringList abilities{"tg_sweep",
                                    "sword_strike",
                                    "lz_heal",
                                    "pub_shield",
                                    "pub_cleanse",
                                    "art_zhenyue_skill",
                                    "art_zhenyue_skill_t",
                                    "enrage",
                                    "burn",
                                    "bleed",
                                    "shield"};
        // A texture can still be null on the first passes, so frames are stepped until all of
        // these have arrived; a picture taken earlier could lack its art. If a check in
        // initTestCase fails, Qt Test does not run the test slots.
        QVERIFY(step_frames_until(FrameClock::instance(), [&] {
            bool all =
                !combat_art::texture(combat_art::effect_path("", "hit")).isNull() &&
                !combat_art::texture(combat_art::effect_path("", "swing", WorldRenderRig::actor(SELF, "player", 0, 0)))
                     .isNull();
            for (const QString& id : abilities) {
                // The texture call stands left of the && so that it is made for each id on each
                // pass. With all on the left, the first missing texture would stop the later ids
                // from being requested until it had loaded.
                all = !combat_art::texture(combat_art::effect_path(id)).isNull() && all;
            }
            return all;
        }));
        // The event rows and the aura slot refer to these actors by id, so an id changed here must
        // be changed there too.
        const QJsonArray enter{WorldRenderRig::actor(SELF, "player", OWN_AT.x(), OWN_AT.y()),
                               WorldRenderRig::actor("monster:1", "monster", OWN_AT.x() + 260, OWN_AT.y() - 60),
                               WorldRenderRig::actor("player:2", "player", OWN_AT.x() - 240, OWN_AT.y() + 80)};
        QVERIFY(_rig.start(enter));
        _rig.run(1.0);
    }

    void every_effect_kind_draws_over_the_scene_data()
    {
        QTest::addColumn<QJsonArray>("events");
        // The time stepped between sending the events and taking the picture. It has to fall
        // within the life of the effect: too late, and the list is empty and the row fails.
        QTest::addColumn<double>("at");
        const auto one = [](const QJsonObject& e) { return QJsonArray{e}; };
        QTest::newRow("swing") << one(world_event("swing", "", SELF, "monster:1")) << 0.12;
        QTest::newRow("cast") << one(world_event("cast", "tg_sweep", SELF, "monster:1")) << 0.3;
        // This row and the next send the same event and differ only in time: at 0.12 the
        // projectile is pictured, while by 0.36 the newest effect must be of kind impact.
        QTest::newRow("projectile") << one(world_event("projectile", "sword_strike", SELF, "monster:1")) << 0.12;
        QTest::newRow("impact") << one(world_event("projectile", "sword_strike", SELF, "monster:1")) << 0.36;
        QTest::newRow("hit") << one(world_event("hit", "tg_sweep", SELF, "monster:1")) << 0.1;
        QTest::newRow("heal") << one(world_event("heal", "lz_heal", SELF, SELF)) << 0.1;
        QTest::newRow("shield") << one(world_event("shield", "pub_shield", SELF, SELF)) << 0.1;
        QTest::newRow("cleanse") << one(world_event("cleanse", "pub_cleanse", SELF, SELF)) << 0.1;
        QTest::newRow("buff") << one(world_event("buff", "shield", SELF, SELF)) << 0.1;
        QTest::newRow("proc") << one(world_event("proc", "sword_echo", SELF, "monster:1")) << 0.1;
        // Two casts of one ability with amounts 5 and 3, sent in opposite directions so that both
        // tiers show in a single picture.
        QTest::newRow("artifact tiers") << QJsonArray{world_event("cast", "art_zhenyue_skill", SELF, "monster:1", 5),
                                                      world_event("cast", "art_zhenyue_skill", "monster:1", SELF, 3)}
                                        << 0.28;
    }

    void every_effect_kind_draws_over_the_scene()
    {
        QFETCH(QJsonArray, events);
        QFETCH(double, at);
        // The previous row's effects are removed before the new event goes in; leftovers could
        // satisfy the checks below even if this row's event drew nothing.
        _rig.view->skill_layer()->clear_effects();
        _rig.run(0.1);
        _rig.delta({{"events", events}});
        _rig.run(at);
        // The cast has no runtime check, so it relies on the view's skill layer really being a
        // skill_effects object. The reference is to the layer's live list, not a copy.
        const auto& effects = static_cast<skill_effects*>(_rig.view->skill_layer())->effects();
        // This also protects the back() call below, because a failed QVERIFY returns from the
        // slot.
        QVERIFY(!effects.empty());
        if (QByteArray(QTest::currentDataTag()) == "impact") {
            QCOMPARE(effects.back().kind, QString("impact"));  // the projectile burst on arrival
        }
        const auto [shown, bare] = with_and_without({_rig.view->skill_layer()});
        // Spaces in the row name become underscores, so "artifact tiers" is saved as
        // skill_effect_artifact_tiers.png.
        QVERIFY(WorldRenderRig::save(
            shown, QString("skill_effect_%1.png").arg(QString(QTest::currentDataTag()).replace(' ', '_'))));
        // Exactly 60 changed pixels still fails; 61 is the least that passes.
        QVERIFY2(WorldRenderRig::changed_pixels(bare, shown) > 60, QTest::currentDataTag());
    }

    void auras_follow_their_wearers()
    {
        // Drops what the last effect row left behind, so the picture shows the auras alone.
        _rig.view->skill_layer()->clear_effects();
        const QJsonArray buffs{QJsonObject{{"id", "burn"}}, QJsonObject{{"id", "bleed"}},
                               QJsonObject{{"id", "enrage"}}};
        _rig.delta({{"update", QJsonArray{QJsonObject{{"entity_id", SELF}, {"buffs", buffs}},
                                          QJsonObject{{"entity_id", "player:2"},
                                                      {"buffs", QJsonArray{QJsonObject{{"id", "shield"}}}}}}}});
        _rig.run(0.3);
        const auto* layer = static_cast<skill_effects*>(_rig.view->skill_layer());
        // One aura entry per wearer, not per buff: three buffs on SELF and one on player:2 make 2,
        // not 4.
        QCOMPARE(layer->auras().size(), size_t(2));
        const auto [shown, bare] = with_and_without({_rig.view->skill_layer()});
        QVERIFY(WorldRenderRig::save(shown, "skill_effect_auras.png"));
        QVERIFY(WorldRenderRig::changed_pixels(bare, shown) > 60);
    }

    void zones_and_hazards()
    {
        // Times are set around the rig's current tick so that the zones are at different stages of
        // one 40-tick span: the disc is 10 ticks in (a quarter), the ring 20 (half) and the cone
        // 30 (three quarters). The cone alone carries a facing.
        const QJsonArray zones{QJsonObject{{"position", point(OWN_AT.x() + 200, OWN_AT.y() - 260)},
                                           {"radius", 110},
                                           {"shape", "disc"},
                                           {"start", _rig.tick - 10},
                                           {"at", _rig.tick + 30},
                                           {"name", "獠牙冲撞"},
                                           {"skill", "mist_bite"}},
                               QJsonObject{{"position", point(OWN_AT.x() - 170, OWN_AT.y() - 330)},
                                           {"radius", 120},
                                           {"shape", "ring"},
                                           {"start", _rig.tick - 20},
                                           {"at", _rig.tick + 20},
                                           {"name", "雾环"},
                                           {"skill", "mist_ring"}},
                               QJsonObject{{"position", point(OWN_AT.x() + 40, OWN_AT.y() + 20)},
                                           {"radius", 190},
                                           {"shape", "cone"},
                                           {"facing", 0.4},
                                           {"start", _rig.tick - 30},
                                           {"at", _rig.tick + 10},
                                           {"name", "怒啸"},
                                           {"skill", "mist_roar"}}};
        // The first three hazards are due 20, 24 and 12 ticks ahead, and the last is due at the
        // current tick. It must stay last, because removeLast below picks it by position.
        const QJsonArray hazards{
            QJsonObject{
                {"position", point(OWN_AT.x() - 200, OWN_AT.y() + 180)}, {"radius", 70}, {"at", _rig.tick + 20}},
            QJsonObject{{"position", point(OWN_AT.x() + 10, OWN_AT.y() + 330)},
                        {"radius", 80},
                        {"at", _rig.tick + 24},
                        {"track", true}},
            QJsonObject{{"position", point(OWN_AT.x() + 240, OWN_AT.y() + 230)},
                        {"radius", 85},
                        {"at", _rig.tick + 12},
                        {"kind", "impurity"}},
            QJsonObject{{"position", point(OWN_AT.x() - 250, OWN_AT.y() - 60)}, {"radius", 60}, {"at", _rig.tick}}};
        const QJsonArray orbs{
            QJsonObject{{"id", 3}, {"position", point(OWN_AT.x() + 150, OWN_AT.y() + 100)}, {"until", _rig.tick + 200}},
            QJsonObject{{"id", 8}, {"position", point(OWN_AT.x() - 90, OWN_AT.y() + 120)}, {"until", _rig.tick + 10}}};
        // The full list has to reach the layer and be stepped once before the shorter one is sent;
        // a hazard that was not there before could not be seen to leave.
        _rig.delta({{"telegraphs", zones}, {"trial", QJsonObject{{"hazards", hazards}, {"orbs", orbs}}}});
        _rig.run(0.05);
        // The last hazard lands and leaves the list: its bolt flashes.
        QJsonArray kept = hazards;
        kept.removeLast();
        // Zones and orbs are sent again unchanged, so the missing hazard is the only difference
        // between the two deltas.
        _rig.delta({{"telegraphs", zones}, {"trial", QJsonObject{{"hazards", kept}, {"orbs", orbs}}}});
        _rig.run(0.1);
        // Both layers are hidden together, so the pixel count below is for the two combined.
        const auto [shown, bare] = with_and_without({_rig.view->warning_layer(), _rig.view->tribulation_layer()});
        QVERIFY(WorldRenderRig::save(shown, "zones_and_hazards.png"));
        QVERIFY(WorldRenderRig::changed_pixels(bare, shown) > 2000);
    }
};

// Supplies main with the Qt application object that pixmaps need. The moc file is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(CombatEffectsRenderTest)
#include "combat_effects_render_test.moc"
