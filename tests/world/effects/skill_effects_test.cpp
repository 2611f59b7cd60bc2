/*
 * Plays combat events into a skill_effects layer and checks which effects appear, how long they
 * live, whom they follow and which picture they use. initTestCase() writes a small art folder and
 * waits until its pictures are loaded, and init() then gives each test a new scene with three
 * actors. Tests pass events and the actor table to add_event(), move time with run(), and read the
 * result from effects() or auras(). Textures load through the shared frame clock, so run() steps
 * that clock together with the layer.
 */
#include "world/effects/skill_effects.h"
#include "core/frame_clock.h"
#include "support/frame_stepping.h"
#include "support/resource_root_override.h"
#include "support/test_pictures.h"
#include "world/actors/game_world_actor.h"
#include "world/effects/combat_art.h"
#include "world/effects/skill_visual_catalog.h"
#include "world/world_entity_record.h"

#include <QDir>
#include <QFile>
#include <QGraphicsScene>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {

constexpr const char* OWN = "player:own";
constexpr double FRAME = 1.0 / 60;

// Every listed sheet but `skills/lost_skill.png` is written, so that one never loads.
const char* const MANIFEST = R"({
  "skills": {"tg_sweep": {"kind": "active"}, "sword_strike": {"kind": "active"}, "tf_bolt": {"kind": "active"},
             "art_zhenyue_skill": {"kind": "active"}, "art_zhenyue_skill_t": {"kind": "active"},
             "art_feijian_skill": {"kind": "active"}, "lost_skill": {"kind": "active"},
             "tg_iron": {"kind": "active"}, "mist_roar": {"kind": "active"}},
  "buffs": ["bleed", "burn", "poison", "regen", "enrage"],
  "common": ["hit", "basic_fist", "basic_blade", "basic_claw"],
  "basic_by_profession": {"mortal": "basic_fist", "sword": "basic_blade", "monster": "basic_claw"}
})";

// These names match the manifest above, sheet for sheet, except for the one that is left out on
// purpose. A name added to only one of the two lists changes what counts as a missing picture.
const QStringList SHEETS = {"skills/tg_iron",
                            "skills/mist_roar",
                            "skills/tg_sweep",
                            "skills/sword_strike",
                            "skills/tf_bolt",
                            "skills/art_zhenyue_skill",
                            "skills/art_zhenyue_skill_t",
                            "skills/art_feijian_skill",
                            "buffs/bleed",
                            "buffs/burn",
                            "buffs/poison",
                            "buffs/regen",
                            "buffs/enrage",
                            "common/hit",
                            "common/basic_fist",
                            "common/basic_blade",
                            "common/basic_claw"};

// For casts of artifact skills the amount is read as the tier. A test that leaves it at 0 records
// no tier.
QJsonObject world_event(const QString& kind, const QString& ability, const QString& source, const QString& target,
                        double amount = 0)
{
    return {{"kind", kind}, {"ability", ability}, {"source", source}, {"target", target}, {"amount", amount}};
}

// The result is relative to the resource root, in the same form that the effects and aura styles
// report, so it can be compared with them directly.
QString sheet(const QString& name)
{
    return QString(combat_art::FOLDER) + name + ".png";
}

}  // namespace

class SkillEffectsTest : public QObject {
    Q_OBJECT

    QTemporaryDir _root;
    // Members are destroyed in reverse order, so the override ends before _root deletes the folder
    // it points to.
    std::unique_ptr<ResourceRootOverride> _override;
    std::unique_ptr<QGraphicsScene> _scene;
    skill_effects* _layer = nullptr;
    // The table does not own the actors: the scene does. The pointers go stale when cleanup()
    // drops the scene, and init() clears them before they are used again.
    QHash<QString, GameWorldActor*> _actors;
    // The number is not reset between tests, which does no harm because it only has to be
    // different each time.
    int _serial = 0;

    // An actor at a logical point; alive with the given buffs.
    GameWorldActor* add_actor(const QString& id, QPointF logical, const QJsonArray& buffs = {}, double health = 100)
    {
        // The kind is taken from the start of the id, and the last argument of install() marks the
        // own character. A second actor with the same id replaces only the table entry while the
        // first stays in the scene, so call remove_actor() first.
        auto* actor = new GameWorldActor(FrameClock::instance());
        const QString kind = id.startsWith("player") ? "player" : "monster";
        actor->install(WorldEntityRecord::from_json({{"id", id},
                                                     {"kind", kind},
                                                     {"name", id},
                                                     {"position", QJsonObject{{"x", logical.x()}, {"y", logical.y()}}},
                                                     {"attributes", QJsonObject{{"health", 100}}},
                                                     {"health_current", health},
                                                     {"buffs", buffs}}),
                       id == OWN);
        _scene->addItem(actor);
        actor->setPos(GameWorldActor::project(logical));
        _actors.insert(id, actor);
        return actor;
    }

    // Deleting a graphics item also takes it out of its scene. An unknown id yields a null
    // pointer, and deleting that does nothing.
    void remove_actor(const QString& id) { delete _actors.take(id); }

    void run(double seconds)
    {
        // The small margin keeps summed rounding from adding a frame: 0.05 seconds is 3 steps and
        // 0.1 seconds is 6.
        for (double t = 0; t < seconds - 1e-9; t += FRAME) {
            FrameClock::instance().step(FRAME);
            _layer->step_frame(FRAME);
        }
    }

    int count_of(const QString& kind) const
    {
        return int(std::count_if(_layer->effects().begin(), _layer->effects().end(),
                                 [&](const skill_effects::Effect& e) { return e.kind == kind; }));
    }

    // A remote event no earlier one absorbs.
    QJsonObject remote_hit()
    {
        // The target need not be in the actor table, because the known source is enough for the
        // event to play. A new target name each time keeps the layer from taking it for a repeat.
        return world_event("hit", "tg_sweep", "monster:a", QString("monster:t%1").arg(_serial++));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(_root.isValid());
        const QString folder = _root.path() + "/" + combat_art::FOLDER;
        QVERIFY(QDir().mkpath(folder));
        QFile manifest(_root.path() + "/" + combat_art::MANIFEST);
        QVERIFY(manifest.open(QIODevice::WriteOnly));
        manifest.write(MANIFEST);
        manifest.close();
        for (const QString& name : SHEETS) {
            QVERIFY(TestPictures::write_png(_root.path(), sheet(name), Qt::red, {16, 16}));
        }
        // The files are written before the root is switched, so nothing can be looked up in a
        // half-filled folder.
        _override = std::make_unique<ResourceRootOverride>(_root.path());
        for (const QString& name : SHEETS) {
            // An effect holds its age at zero while its picture is missing. Loading every sheet
            // first lets the timing tests count from the first frame.
            QVERIFY(
                step_frames_until(FrameClock::instance(), [&] { return !combat_art::texture(sheet(name)).isNull(); }));
        }
    }

    // Both other actors stand 450 logical units from the own one, monster:a to the right and
    // player:b downward. The flight times below rest on this distance.
    void init()
    {
        _scene = std::make_unique<QGraphicsScene>();
        _actors.clear();
        _layer = new skill_effects;
        _scene->addItem(_layer);
        _layer->own_id = OWN;
        add_actor(OWN, {1000, 1000});
        add_actor("monster:a", {1450, 1000});
        add_actor("player:b", {1000, 1450});
    }

    // The layer and all the actors go with the scene, also after a failed check.
    void cleanup() { _scene.reset(); }

    void catalog_holds_every_row_with_its_values()
    {
        // Both totals are pinned so that a lost or added row is noticed even when none of the
        // sampled rows below changes.
        QCOMPARE(skill_visual_catalog::ENTRIES.size(), 150);
        const int passive = int(std::count_if(skill_visual_catalog::ENTRIES.begin(),
                                              skill_visual_catalog::ENTRIES.end(), [](const SkillVisualProfile& p) {
                                                  return p == SkillVisualProfile{0, 0.0, 0};
                                              }));
        QCOMPARE(passive, 52);
        // The second value is the cast time and the third the flight speed, as the life test below
        // uses them. An id that is not in the catalog gets a speed of 650, so it is not the same
        // as the all-zero rows.
        const struct {
            const char* id;
            SkillVisualProfile profile;
        } rows[] = {
            {"tg_sweep", {135, 0.2, 0}},          {"tg_iron", {0, 0.0, 0}},       {"sword_strike", {0, 0.2, 1000}},
            {"art_zhenyue_skill", {170, 0.2, 0}}, {"bleed", {0, 0.3, 0}},         {"mob_frost_crane", {0, 0.3, 700}},
            {"mob_mire_toad", {0, 0.4, 600}},     {"mist_roar", {330, 3.0, 0}},   {"pub_wind", {0, 0.2, 0}},
            {"boss_melee", {210, 1.7, 0}},        {"field_stomp", {330, 3.0, 0}}, {"no_such_skill", {0, 0.0, 650}}};
        for (const auto& row : rows) {
            QVERIFY2(skill_visual_catalog::profile(row.id) == row.profile, row.id);
        }
    }

    // A cast lives longer with a longer cast time, up to 1.4 seconds. A projectile lives for
    // distance over speed, held between 0.08 and 0.6: 2000 / 900 is cut to 0.6, and 10 / 900 is
    // raised to 0.08. The distance is logical. Measured on the screen, where y is scaled by 0.65,
    // the downward flight would take 0.325 seconds instead of 0.5.
    void lives_follow_kind_catalog_and_flight()
    {
        const struct {
            const char* kind;
            const char* ability;
            QPointF target;  // logical
            double life;
        } rows[] = {
            {"cast", "tg_sweep", {1450, 1000}, 0.5},     // cast time 0.2
            {"cast", "tg_iron", {1450, 1000}, 1.0 / 3},  // cast time 0
            {"cast", "mist_roar", {1450, 1000}, 1.4},    // cast time 3.0, cut
            {"hit", "tg_sweep", {1450, 1000}, 1.0 / 3},
            {"projectile", "tg_sweep", {1450, 1000}, 0.5},       // speed 0: 900 a second over 450
            {"projectile", "tg_sweep", {1000, 1450}, 0.5},       // the same distance downward
            {"projectile", "no_such_skill", {1325, 1000}, 0.5},  // 650 a second
            {"projectile", "sword_strike", {1500, 1000}, 0.5},   // 1000 a second
            {"projectile", "tg_sweep", {3000, 1000}, 0.6},
            {"projectile", "tg_sweep", {1010, 1000}, 0.08},
        };
        for (const auto& row : rows) {
            // Starting each row from an empty layer makes the size check mean one new effect, and
            // front() the effect of this row.
            _layer->clear_effects();
            add_actor("monster:far", row.target);
            _layer->add_event(world_event(row.kind, row.ability, OWN, "monster:far"), _actors);
            QCOMPARE(_layer->effects().size(), size_t(1));
            QVERIFY2(qFuzzyCompare(_layer->effects().front().life, row.life), row.ability);
            // The next row adds the same id again, so the old actor has to go first.
            remove_actor("monster:far");
        }
    }

    void hit_sizes_and_release_scale()
    {
        // 135 x 1.1 = 148.5. A reach of 0 gets the least size, 80, and 330 would give 363 but is
        // held to 230.
        QCOMPARE(skill_effects::hit_size(135), 148.5);
        QCOMPARE(skill_effects::hit_size(0), 80.0);
        QCOMPARE(skill_effects::hit_size(330), 230.0);
        QCOMPARE(skill_effects::release_scale(0, 0), 0.82);
        QCOMPARE(skill_effects::release_scale(0.08, 0.5), 1.0);
        QVERIFY(qFuzzyCompare(skill_effects::release_scale(0.5, 1.0), 1.105));
    }

    // What the acting side does is tied to the source, and what is done to somebody is tied to the
    // target. The same two actors are used for every kind, so only the kind can decide.
    void owners_follow_the_kind()
    {
        for (const char* kind : {"swing", "cast", "proc", "hit", "heal", "buff"}) {
            _layer->clear_effects();
            _layer->add_event(world_event(kind, "tg_sweep", OWN, "monster:a"), _actors);
            // kind is a plain C string, and == on two of those would compare addresses. Wrapping
            // it in a QByteArray compares the text.
            const bool on_source =
                QByteArray(kind) == "swing" || QByteArray(kind) == "cast" || QByteArray(kind) == "proc";
            QCOMPARE(_layer->effects().front().owner.data(), _actors.value(on_source ? OWN : "monster:a"));
        }
    }

    void a_full_layer_drops_remote_events_and_makes_room_for_own_ones()
    {
        for (int i = 0; i < skill_effects::CAPACITY; ++i) {
            _layer->add_event(remote_hit(), _actors);
        }
        QCOMPARE(int(_layer->effects().size()), skill_effects::CAPACITY);
        // A copy of the target name, since the next events may remove the effect it came from.
        const QString oldest = _layer->effects().front().target_id;
        _layer->add_event(remote_hit(), _actors);
        QCOMPARE(int(_layer->effects().size()), skill_effects::CAPACITY);
        QCOMPARE(_layer->effects().back().important, false);
        // _serial - 1 is the number used by the last remote_hit(), so this shows that the newest
        // remote event was refused and did not take the place of another.
        QVERIFY(_layer->effects().back().target_id != QString("monster:t%1").arg(_serial - 1));

        // An event that involves the own character is important. It gets a place by pushing out
        // the oldest remote effect, and the total stays at the limit.
        _layer->add_event(world_event("hit", "tg_sweep", OWN, "monster:a"), _actors);
        QCOMPARE(int(_layer->effects().size()), skill_effects::CAPACITY);
        QVERIFY(_layer->effects().front().target_id != oldest);
        QVERIFY(_layer->effects().back().important);

        // Every place taken by own effects: the oldest of all goes.
        _layer->clear_effects();
        for (int i = 0; i < skill_effects::CAPACITY; ++i) {
            _layer->add_event(world_event("hit", "tg_sweep", OWN, QString("monster:t%1").arg(_serial++)), _actors);
        }
        const QString first = _layer->effects().front().target_id;
        // A different kind makes the newcomer easy to tell from the hits that fill the layer.
        _layer->add_event(world_event("heal", "tg_sweep", OWN, "monster:a"), _actors);
        QVERIFY(_layer->effects().front().target_id != first);
        QCOMPARE(_layer->effects().back().kind, QString("heal"));
    }

    // The repeat at 0.05 seconds is absorbed and the one at 0.1 is not, so the window ends between
    // the two. The third event comes only 0.05 after the absorbed one, which shows that an
    // absorbed event does not start the window again.
    void a_repeated_event_within_the_window_is_absorbed()
    {
        const QJsonObject swing = world_event("swing", "tg_sweep", OWN, "monster:a");
        _layer->add_event(swing, _actors);
        run(0.05);
        _layer->add_event(swing, _actors);
        QCOMPARE(_layer->effects().size(), size_t(1));
        run(0.05);
        _layer->add_event(swing, _actors);
        QCOMPARE(_layer->effects().size(), size_t(2));
        // Another target is another effect.
        _layer->add_event(world_event("swing", "tg_sweep", OWN, "player:b"), _actors);
        QCOMPARE(_layer->effects().size(), size_t(3));
    }

    // While an effect waits for its picture its age stays at 0. It therefore still absorbs a
    // repeat after 0.2 seconds, by which time a running effect would let it through.
    void a_sheet_that_never_loads_waits_then_lives_out_undrawn()
    {
        const QJsonObject missing = world_event("projectile", "lost_skill", OWN, "monster:a");
        _layer->add_event(missing, _actors);
        // The life is read now because the effect is gone by the time it is needed.
        const double life = _layer->effects().front().life;
        run(0.2);
        QCOMPARE(_layer->effects().front().age, 0.0);  // still waiting: the wait does not count as age
        _layer->add_event(missing, _actors);
        QCOMPARE(_layer->effects().size(), size_t(1));
        // The effect waits for LOAD_WAIT, then lives its normal life without being drawn. The
        // extra 0.05 covers the rounding to whole frames.
        run(skill_effects::LOAD_WAIT + life + 0.05);
        QVERIFY(_layer->effects().empty());  // and no impact without its picture
    }

    void a_projectile_that_arrives_bursts_on_its_target()
    {
        _layer->add_event(world_event("projectile", "sword_strike", OWN, "monster:a"), _actors);
        // 450 units at 1000 a second take 0.45 seconds. The two extra frames let the flight end
        // and the impact take its place.
        run(0.45 + 2 * FRAME);
        QCOMPARE(count_of("projectile"), 0);
        QCOMPARE(count_of("impact"), 1);
        const skill_effects::Effect& impact = _layer->effects().front();
        QCOMPARE(impact.life, skill_effects::IMPACT_LIFE);
        QCOMPARE(impact.owner.data(), _actors.value("monster:a"));
        // The impact takes over the importance of its projectile, so an own hit also keeps its
        // standing in a full layer.
        QVERIFY(impact.important);
        run(skill_effects::IMPACT_LIFE + FRAME);
        QVERIFY(_layer->effects().empty());
    }

    void a_swing_whose_source_leaves_finishes_where_its_target_stood()
    {
        _layer->add_event(world_event("swing", "tg_sweep", "monster:a", OWN), _actors);
        // The position is noted before the source is deleted. A swing normally follows its source,
        // and without one it is anchored at the target's place, raised by EFFECT_LIFT.
        const QPointF target_at = _actors.value(OWN)->pos();
        remove_actor("monster:a");
        QCOMPARE(skill_effects::anchor(_layer->effects().front()), target_at - QPointF(0, skill_effects::EFFECT_LIFT));
        // Stepping after the deletion shows that the effect goes on without its actor, neither
        // reading it nor ending early.
        run(0.1);
        QCOMPARE(_layer->effects().size(), size_t(1));
    }

    // An effect is remote only when the own character is neither source nor target. With the
    // switch off, a monster's hit on the own character still shows.
    void remote_effects_switch_off()
    {
        _layer->show_remote = false;
        _layer->add_event(world_event("hit", "tg_sweep", "monster:a", "player:b"), _actors);
        QVERIFY(_layer->effects().empty());
        _layer->add_event(world_event("hit", "tg_sweep", "monster:a", OWN), _actors);
        QCOMPARE(_layer->effects().size(), size_t(1));
        QVERIFY(_layer->effects().front().important);
        _layer->show_remote = true;
        // The same event was refused above. It plays now, so a refused event is not remembered as
        // one that later repeats are measured against.
        _layer->add_event(world_event("hit", "tg_sweep", "monster:a", "player:b"), _actors);
        QCOMPARE(_layer->effects().back().important, false);
    }

    void artifact_tiers_are_remembered_per_caster()
    {
        // The order of the rows matters, because what a caster has recorded carries over to the
        // next row. Amounts are cut to a whole number and held to 5, so 3.7 gives tier 3 and 9
        // gives tier 5. A caster with nothing recorded counts as tier 1.
        const struct {
            const char* source;
            double amount;
            int tier;
            const char* sheet;
        } rows[] = {
            {"player:b", 0, 1, "skills/art_zhenyue_skill"},    // never seen casting
            {"player:b", 0.5, 1, "skills/art_zhenyue_skill"},  // below one records nothing
            {OWN, 3.7, 3, "skills/art_zhenyue_skill"},
            {OWN, 9, 5, "skills/art_zhenyue_skill_t"},  // counts as 5, treasure sheet
        };
        for (const auto& row : rows) {
            // Clearing removes the effects but not the remembered tiers, and the checks after the
            // loop rely on that.
            _layer->clear_effects();
            _layer->add_event(world_event("cast", "art_zhenyue_skill", row.source, "monster:a", row.amount), _actors);
            QCOMPARE(_layer->effects().front().tier, row.tier);
            QCOMPARE(_layer->effects().front().sheet_path, sheet(row.sheet));
        }
        // The caster's later effects of any artifact skill keep the tier; a hit records none. A
        // skill without a treasure sheet keeps its own, not the plain blow it would fall back to.
        _layer->add_event(world_event("hit", "art_feijian_skill", OWN, "monster:a", 1), _actors);
        QCOMPARE(_layer->effects().back().tier, 5);
        QCOMPARE(_layer->effects().back().sheet_path, sheet("skills/art_feijian_skill"));
        // This skill is not an artifact skill, so its tier is 0 whatever the amount says and
        // whatever the caster has recorded.
        _layer->add_event(world_event("hit", "tg_sweep", OWN, "monster:a", 5), _actors);
        QCOMPARE(_layer->effects().back().tier, 0);
    }

    void tier_memory_forgets_the_earliest_source()
    {
        // The own caster is updated before every new one and still goes first: updates keep its place.
        for (int i = 0; i < skill_effects::TIER_SOURCES; ++i) {
            _layer->add_event(world_event("cast", "art_zhenyue_skill", OWN, "monster:a", 2), _actors);
            const QString caster = QString("player:c%1").arg(i);
            add_actor(caster, {1200, 1200});
            _layer->add_event(world_event("cast", "art_zhenyue_skill", caster, "monster:a", 4), _actors);
            _layer->clear_effects();  // the memory stays
            QCOMPARE(_layer->recorded_tier(OWN), i + 1 < skill_effects::TIER_SOURCES ? 2 : 0);
        }
        QCOMPARE(_layer->recorded_tier("player:c0"), 4);
        QCOMPARE(_layer->recorded_tier(QString("player:c%1").arg(skill_effects::TIER_SOURCES - 1)), 4);
    }

    void auras_wear_three_styles_on_sixteen_living_actors()
    {
        // There is no sheet for stun, so it is passed over without using one of the three places:
        // burn, bleed and poison are worn and regen is left out.
        const QJsonArray four{QJsonObject{{"id", "burn"}}, QJsonObject{{"id", "stun"}}, QJsonObject{{"id", "bleed"}},
                              QJsonObject{{"id", "poison"}}, QJsonObject{{"id", "regen"}}};
        remove_actor("player:b");
        remove_actor("monster:a");
        // This actor has the same buffs but no health, so only its death can keep it from getting
        // an aura.
        add_actor("monster:dead", {900, 900}, four, 0);
        for (int i = 0; i < 20; ++i) {
            add_actor(QString("monster:m%1").arg(i), {900, 900}, four);
        }
        // More living actors wear buffs than there are places. The own character has none at this
        // point and takes no place.
        _layer->sync_auras(_actors, {});
        QCOMPARE(int(_layer->auras().size()), skill_effects::AURA_ACTORS);
        for (const skill_effects::Aura& aura : _layer->auras()) {
            QCOMPARE(aura.style_count, 3);
            QCOMPARE(aura.styles[0].path, sheet("buffs/burn"));
            QCOMPARE(aura.styles[2].path, sheet("buffs/poison"));
            QVERIFY(aura.actor->data.health_current() > 0);
        }
        // The own character comes first; with remote effects off it is the only one.
        remove_actor(OWN);
        add_actor(OWN, {1000, 1000}, QJsonArray{QJsonObject{{"id", "enrage"}}});
        _layer->sync_auras(_actors, {});
        // A QHash has no fixed order, so the first place must come from the layer's own rule and
        // not from the order of the table.
        QCOMPARE(_layer->auras().front().actor.data(), _actors.value(OWN));
        QVERIFY(_layer->auras().front().own);
        _layer->show_remote = false;
        _layer->sync_auras(_actors, {});
        QCOMPARE(_layer->auras().size(), size_t(1));
        const double clock = _layer->clock();
        // The auras alone keep the clock moving here, as no effect is playing.
        run(0.1);
        QVERIFY(_layer->clock() > clock);
        _layer->clear_effects();
        QVERIFY(_layer->auras().empty());
        const double idle = _layer->clock();
        run(0.1);
        QCOMPARE(_layer->clock(), idle);  // the clock stands still while nothing shows
    }

    void other_kinds_and_malformed_events_add_nothing()
    {
        // The first eight records are complete and name two present actors, so only their kind
        // keeps them out. The others are empty, have values of the wrong type, or name nobody in
        // the table. None of them may stop the layer.
        const QList<QJsonObject> records = {
            world_event("dodge", "tg_sweep", OWN, "monster:a"),
            world_event("miss", "tg_sweep", OWN, "monster:a"),
            world_event("evade", "tg_sweep", OWN, "monster:a"),
            world_event("guard_up", "tg_sweep", OWN, "monster:a"),
            world_event("guard_break", "tg_sweep", OWN, "monster:a"),
            world_event("respawn", "tg_sweep", OWN, "monster:a"),
            world_event("breakthrough", "tg_sweep", OWN, "monster:a"),
            world_event("death", "tg_sweep", OWN, "monster:a"),
            {},
            {{"kind", 7}, {"source", OWN}},
            {{"kind", "hit"}},
            {{"kind", "hit"}, {"source", "ghost"}, {"target", 12}},
            {{"kind", "cast"}, {"source", OWN}},  // no ability: a cast has no sheet of its own
            {{"kind", "heal"}, {"source", QJsonArray{}}, {"target", QJsonObject{}}},
        };
        for (const QJsonObject& record : records) {
            _layer->add_event(record, _actors);
        }
        QVERIFY(_layer->effects().empty());
        // A record with odd values still plays when it can: an amount that is no number counts as none.
        _layer->add_event({{"kind", "cast"}, {"ability", "art_zhenyue_skill"}, {"source", OWN}, {"amount", "many"}},
                          _actors);
        QCOMPARE(_layer->effects().size(), size_t(1));
        QCOMPARE(_layer->effects().front().tier, 1);
        QCOMPARE(_layer->effects().front().destination, _layer->effects().front().origin);
        QCOMPARE(_layer->effects().front().direction, QPointF());
        // Running the odd effect past the end of its life checks that stepping it causes no
        // trouble either.
        run(1.0);
    }
};

QTEST_MAIN(SkillEffectsTest)
#include "skill_effects_test.moc"
