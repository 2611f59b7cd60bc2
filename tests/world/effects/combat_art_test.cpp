/*
 * Checks how CombatInkManifest resolves entities, skills and effects to unit names, sheet paths,
 * atlas rows and cell layouts. The tables run against a small manifest written here as JSON and
 * parsed once by manifest(), so the expected values can be traced by hand. Entities are given as
 * JSON text that object_of parses for each row. Two cases stand apart: one asks a manifest without
 * data for its defaults, the other goes through the combat_art functions to the packaged art and
 * loads a real sheet.
 */
#include "world/effects/combat_art.h"
#include "core/frame_clock.h"
#include "core/json_helpers.h"
#include "core/resource_fs.h"
#include "support/frame_stepping.h"
#include "world/effects/combat_ink_manifest.h"

#include <QJsonDocument>
#include <QtTest>
#include <cmath>

namespace {

// A manifest that exercises every form the resolver reads: buffs keyed by id, common sheets
// as a list, a unit with mirrored rows, an 8-way unit, a 6-way unit and one without actions.
const char* const MANIFEST = R"({
  "units": {
    "crane": {"directions": 6, "body_px": 42, "stride_per_frame": 0.25,
      "actions": {"walk": {"cell": [96, 80]}}},
    "guard": {"actions": {"walk": {"directions": ["down", "left", "up"], "mirrored": {"right": "left"}}}},
    "lynx": {"directions": 8, "actions": {"walk": {"cell": [64, 64], "pivot": [30, 60],
      "directions": ["down", "left", "up", "down_left", "up_left"],
      "mirrored": {"right": "left", "down_right": "down_left", "up_right": "up_left", "up": "left"}}}},
    "stray": {"actions": {"walk": {"directions": ["down"], "mirrored": {"left": "right"}}}},
    "plain": {}
  },
  "skills": {
    "sword_strike": {"kind": "active", "body_action": "attack"},
    "mist_cleave": {"kind": "active", "body_action": "slam"},
    "tf_seal": {"kind": "active"},
    "sword_heart": {"kind": "passive", "trigger_effect": "buff_bleed"},
    "sword_echo": {"kind": "passive", "trigger_effect": "skill_sword_strike"},
    "tg_thorns": {"kind": "passive", "trigger_effect": "spark"},
    "tg_will": {"kind": "passive", "trigger_effect": "nothing_listed"},
    "tg_iron": {"kind": "passive"}
  },
  "buffs": {"bleed": {}, "burn": {}},
  "common": ["hit", "spark", "basic_fist", "basic_blade", "basic_palm", "basic_claw"],
  "basic_by_profession": {"sword": "basic_blade", "mortal": "basic_palm", "monster": "basic_claw"}
})";

// Text that fails to parse gives an empty object and no error, so a typo in a row would act like
// "{}".
QJsonObject object_of(const char* text)
{
    return QJsonDocument::fromJson(text).object();
}

// Parsed on the first call and kept for the whole run, so references to its layouts stay valid
// between rows.
const CombatInkManifest& manifest()
{
    static const CombatInkManifest parsed(object_of(MANIFEST));
    return parsed;
}

// Screen y grows downwards, so positive angles turn towards down: 30 degrees points down and
// right.
QPointF at_degrees(double degrees)
{
    return QPointF(std::cos(degrees * M_PI / 180.0), std::sin(degrees * M_PI / 180.0));
}

using Placement = CombatInkUnitLayout::Placement;

}  // namespace

// Qt Test calls a slot once for each row added by the slot of the same name ending in _data; the
// names given to QFETCH must match the columns there.
class CombatArtTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A player becomes profession_appearance, with mortal and male as the fallbacks. Other
    // entities are tried by name, then by species or appearance if the manifest has that unit, and
    // end as boar, except that an npc ends as a person.
    void unit_of_an_entity_data()
    {
        QTest::addColumn<QString>("entity");
        QTest::addColumn<QString>("unit");
        QTest::newRow("sword female") << R"({"kind":"player","profession":"sword","appearance":"female"})"
                                      << "sword_female";
        QTest::newRow("lingzhu female") << R"({"kind":"player","profession":"lingzhu","appearance":"female"})"
                                        << "lingzhu_female";
        QTest::newRow("tiangang without appearance") << R"({"kind":"player","profession":"tiangang"})"
                                                     << "tiangang_male";
        QTest::newRow("empty profession") << R"({"kind":"player","profession":"","appearance":"male"})"
                                          << "mortal_male";
        // Both halves fall back on their own: ghost becomes mortal and other becomes male.
        QTest::newRow("unknown profession") << R"({"kind":"player","profession":"ghost","appearance":"other"})"
                                            << "mortal_male";
        // The same name gives fox for an entity without a kind, but for a player the name has no
        // say.
        QTest::newRow("player named like a monster") << R"({"kind":"player","name":"青尾狐"})"
                                                     << "mortal_male";
        // MANIFEST lists no golem, so a match by name does not need the unit to be in the
        // manifest.
        QTest::newRow("listed monster") << R"({"kind":"monster","name":"陨星石魔"})"
                                        << "golem";
        // The part before the dot is dropped and the rest is looked up as a name.
        QTest::newRow("elite prefix") << R"({"name":"精英·青尾狐"})"
                                      << "fox";
        QTest::newRow("suffix belongs to the name") << R"({"name":"雾岩卫·精英"})"
                                                    << "mist_guard";
        QTest::newRow("last prefix") << R"({"name":"镇妖·碧鳞蜃卫·精英"})"
                                     << "jade_lizard";
        // At most one prefix comes off. What remains here still has one, matches no name, and
        // leaves the choice to the species.
        QTest::newRow("two prefixes fall to the species") << R"({"name":"精英·灵宝·青尾狐","species":"crane"})"
                                                          << "crane";
        QTest::newRow("species in the manifest") << R"({"name":"白鹤","species":"crane"})"
                                                 << "crane";
        QTest::newRow("appearance without a species") << R"({"name":"白鹤","appearance":"crane"})"
                                                      << "crane";
        QTest::newRow("species not in the manifest") << R"({"name":"山君","species":"tiger"})"
                                                     << "boar";
        // A species that is present but unknown does not hand over to the appearance: crane is in
        // the manifest, yet the result is boar.
        QTest::newRow("species wins over appearance") << R"({"name":"山君","species":"tiger","appearance":"crane"})"
                                                      << "boar";
        // Without a kind the entity is treated as a monster, not as a person.
        QTest::newRow("nothing") << "{}"
                                 << "boar";
        // Townsfolk are people: a shopkeeper never walks the town as a boar.
        QTest::newRow("an npc") << R"({"kind":"npc","name":"杂货商"})"
                                << "mortal_male";
        // With no species, an npc's appearance selects the sex, as it does for a player.
        QTest::newRow("an npc woman") << R"({"kind":"npc","name":"药师","appearance":"female"})"
                                      << "mortal_female";
        QTest::newRow("an npc of a species the art has") << R"({"kind":"npc","name":"仙鹤","species":"crane"})"
                                                         << "crane";
    }
    void unit_of_an_entity()
    {
        QFETCH(QString, entity);
        QFETCH(QString, unit);
        // The temporary byte array lives until the end of this statement, by which time object_of
        // has parsed the text.
        QCOMPARE(manifest().unit(object_of(entity.toUtf8().constData())), unit);
    }

    // With 8 directions the angle is divided into sectors of 45 degrees and rounded to the
    // nearest. Other counts compare the sizes of x and y and give one of four directions.
    void direction_row_data()
    {
        QTest::addColumn<QPointF>("direction");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("row");
        // An exact zero has no angle and must still give a row, which is right for either count.
        QTest::newRow("zero, 4-way") << QPointF(0, 0) << 4 << "right";
        QTest::newRow("zero, 8-way") << QPointF(0, 0) << 8 << "right";
        // A tiny vector that is not zero keeps its direction: it gives down, where an exact zero
        // gives right.
        QTest::newRow("below the zero limit takes the 4-way rule") << QPointF(0, 0.000009) << 8 << "down";
        // When x and y are equally large the horizontal one wins, so (1, 1) is right and (-1, 1)
        // is left; y must be strictly larger to give down or up.
        QTest::newRow("diagonal down-right, 4-way") << QPointF(1, 1) << 4 << "right";
        QTest::newRow("diagonal down-left, 4-way") << QPointF(-1, 1) << 4 << "left";
        QTest::newRow("mostly down, 4-way") << QPointF(0.5, 1) << 4 << "down";
        QTest::newRow("mostly up, 4-way") << QPointF(-0.5, -1) << 4 << "up";
        // A 6-way unit uses the 4-way rule; with 8 directions the same vector would be down_right.
        QTest::newRow("diagonal, 6-way keeps 4") << QPointF(1, 1) << 6 << "right";
        // 30 / 45 is 0.67, which rounds to sector 1, down_right.
        QTest::newRow("30 degrees") << at_degrees(30) << 8 << "down_right";
        QTest::newRow("-30 degrees") << at_degrees(-30) << 8 << "up_right";
        // 100 / 45 is 2.2, which rounds to sector 2, down.
        QTest::newRow("100 degrees") << at_degrees(100) << 8 << "down";
        QTest::newRow("180 degrees") << QPointF(-1, 0) << 8 << "left";
        // The negative zero makes the angle -180 instead of 180. Sectors -4 and 4 are the same
        // one, so both must end at left.
        QTest::newRow("-180 degrees") << QPointF(-1, -0.0) << 8 << "left";
        // 22.5 / 45 is exactly one half and goes to 1, not to 0. The next row needs the same on
        // the negative side, where -0.5 goes to -1.
        QTest::newRow("half sector rounds away from zero") << at_degrees(22.5) << 8 << "down_right";
        QTest::newRow("negative half sector") << at_degrees(-22.5) << 8 << "up_right";
        QTest::newRow("-100 degrees") << at_degrees(-100) << 8 << "up";
        // -135 / 45 is -3, which has to wrap round to a valid index, here the one for up_left.
        QTest::newRow("-135 degrees") << at_degrees(-135) << 8 << "up_left";
        QTest::newRow("140 degrees") << at_degrees(140) << 8 << "down_left";
    }
    void direction_row()
    {
        QFETCH(QPointF, direction);
        QFETCH(int, count);
        QFETCH(QString, row);
        // The index is turned back into a name, so the table does not depend on the order of
        // DIRECTIONS8.
        QCOMPARE(QString(combat_art::DIRECTIONS8[std::size_t(combat_art::direction_row(direction, count))]), row);
    }

    // A direction's row is its place in the unit's stored list. If it is not stored, a mirror
    // entry lends the row of its partner and sets the flag; if that fails too, row 0 is used
    // unflipped.
    void atlas_row_data()
    {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("direction");
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("mirrored");
        // A unit without a list of its own stores down, left, right and up, in that order, as rows
        // 0 to 3.
        QTest::newRow("default down") << "plain"
                                      << "down" << 0 << false;
        QTest::newRow("default left") << "plain"
                                      << "left" << 1 << false;
        QTest::newRow("default right") << "plain"
                                       << "right" << 2 << false;
        QTest::newRow("default up") << "plain"
                                    << "up" << 3 << false;
        // The default list holds no diagonals and no mirrors, so a diagonal shows the down row.
        QTest::newRow("default diagonal") << "plain"
                                          << "up_right" << 0 << false;
        QTest::newRow("unlisted unit") << "nobody"
                                       << "up" << 3 << false;
        // guard stores down, left and up. Right borrows left, which is row 1, and is drawn
        // flipped.
        QTest::newRow("mirrored right") << "guard"
                                        << "right" << 1 << true;
        QTest::newRow("stored up") << "guard"
                                   << "up" << 2 << false;
        // guard neither stores nor mirrors its diagonals, so this one falls to row 0 without a
        // flip.
        QTest::newRow("diagonal of a mirrored unit") << "guard"
                                                     << "down_left" << 0 << false;
        QTest::newRow("8-way stored diagonal") << "lynx"
                                               << "up_left" << 4 << false;
        // down_right borrows down_left, the fourth name in the lynx list, so the row is 3 with a
        // flip.
        QTest::newRow("8-way mirrored diagonal") << "lynx"
                                                 << "down_right" << 3 << true;
        // lynx both stores up at row 2 and lists it as a mirror of left. Were the mirror to win,
        // the result would be row 1, flipped.
        QTest::newRow("stored row wins over a mirror") << "lynx"
                                                       << "up" << 2 << false;
        // stray mirrors left from right, but right is not stored, so the mirror entry is ignored
        // and the flag stays false.
        QTest::newRow("mirror of an unstored row") << "stray"
                                                   << "left" << 0 << false;
    }
    void atlas_row()
    {
        QFETCH(QString, unit);
        QFETCH(QString, direction);
        QFETCH(int, row);
        QFETCH(bool, mirrored);
        // placements is indexed in the order of DIRECTIONS8, so the direction in each row must be
        // one of its names for the index to be valid.
        const auto index = std::find(combat_art::DIRECTIONS8.begin(), combat_art::DIRECTIONS8.end(), direction) -
                           combat_art::DIRECTIONS8.begin();
        QCOMPARE(manifest().layout(unit).placements[std::size_t(index)], (Placement{row, mirrored}));
    }

    // The cell and pivot come from the unit's walk action, while directions, scale and stride come
    // from the unit itself. Whatever is absent takes a default.
    void layout_of_a_unit_data()
    {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<int>("directions");
        QTest::addColumn<QSize>("cell");
        QTest::addColumn<QPointF>("pivot");
        QTest::addColumn<double>("scale");
        QTest::addColumn<double>("stride");
        // The default pivot is the middle of the cell's width, 10 above its bottom edge: 128 / 2
        // is 64 and 128 - 10 is 118.
        QTest::newRow("unlisted") << "nobody" << 4 << QSize(128, 128) << QPointF(64, 118) << 1.0 << 0.0;
        QTest::newRow("no actions") << "plain" << 4 << QSize(128, 128) << QPointF(64, 118) << 1.0 << 0.0;
        // The pivot is worked out from the given cell, not copied from the default one: 96 / 2 is
        // 48 and 80 - 10 is 70. The body_px of 42 gives a scale of 2.0; units without body_px have
        // 1.0.
        QTest::newRow("cell without pivot") << "crane" << 6 << QSize(96, 80) << QPointF(48, 70) << 2.0 << 0.25;
        // The given pivot is kept as it is; derived from the 64 by 64 cell it would be (32, 54).
        QTest::newRow("given pivot") << "lynx" << 8 << QSize(64, 64) << QPointF(30, 60) << 1.0 << 0.0;
    }
    void layout_of_a_unit()
    {
        QFETCH(QString, unit);
        QFETCH(int, directions);
        QFETCH(QSize, cell);
        QFETCH(QPointF, pivot);
        QFETCH(double, scale);
        QFETCH(double, stride);
        const CombatInkUnitLayout& layout = manifest().layout(unit);
        QCOMPARE(layout.directions, directions);
        QCOMPARE(layout.cell, cell);
        QCOMPARE(layout.pivot, pivot);
        QCOMPARE(layout.scale, scale);
        QCOMPARE(layout.stride, stride);
    }

    void skill_action_data()
    {
        QTest::addColumn<QString>("skill");
        QTest::addColumn<QString>("action");
        QTest::newRow("listed action") << "sword_strike"
                                       << "attack";
        // boss_melee is not listed in MANIFEST; it is resolved as mist_cleave, whose body action
        // is slam.
        QTest::newRow("field skill takes the mist action") << "boss_melee"
                                                           << "slam";
        // A skill listed without a body_action gives the same action as one that is not listed at
        // all.
        QTest::newRow("listed without an action") << "tf_seal"
                                                  << "cast";
        QTest::newRow("unlisted") << "lz_bloom"
                                  << "cast";
    }
    void skill_action()
    {
        QFETCH(QString, skill);
        QFETCH(QString, action);
        QCOMPARE(manifest().skill_action(skill), action);
    }

    // The id is tried first as a skill, a buff or a common sheet, and the kind of event matters
    // only when that finds nothing. An empty path means that no sheet is drawn for the effect.
    void effect_path_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("path");
        QTest::newRow("active skill") << "sword_strike"
                                      << "cast"
                                      << "{}"
                                      << "skills/sword_strike.png";
        QTest::newRow("field skill") << "boss_melee"
                                     << "cast"
                                     << "{}"
                                     << "skills/mist_cleave.png";
        // A passive skill has no sheet of its own but follows its trigger_effect: buff_bleed loses
        // its prefix and becomes bleed in the buffs folder.
        QTest::newRow("trigger of a buff") << "sword_heart"
                                           << ""
                                           << "{}"
                                           << "buffs/bleed.png";
        // The skill_ prefix works the same way and leads to the sheet of another skill.
        QTest::newRow("trigger of a skill") << "sword_echo"
                                            << ""
                                            << "{}"
                                            << "skills/sword_strike.png";
        QTest::newRow("plain trigger in common") << "tg_thorns"
                                                 << ""
                                                 << "{}"
                                                 << "common/spark.png";
        // A trigger without a prefix has to be in the common list, otherwise there is no path. The
        // next row has the same id, but being a hit it still gets the common hit sheet.
        QTest::newRow("plain trigger listed nowhere") << "tg_will"
                                                      << ""
                                                      << "{}"
                                                      << "";
        QTest::newRow("plain trigger of a hit") << "tg_will"
                                                << "hit"
                                                << "{}"
                                                << "common/hit.png";
        // A passive without a trigger gives no path even though the kind is buff; the kind alone
        // does not choose a folder.
        QTest::newRow("passive without trigger") << "tg_iron"
                                                 << "buff"
                                                 << "{}"
                                                 << "";
        QTest::newRow("buff") << "burn"
                              << ""
                              << "{}"
                              << "buffs/burn.png";
        // A listed id wins over the kind: spark keeps its sheet for a heal, while an unlisted heal
        // gets none.
        QTest::newRow("common") << "spark"
                                << "heal"
                                << "{}"
                                << "common/spark.png";
        QTest::newRow("unlisted hit") << "unlisted"
                                      << "hit"
                                      << "{}"
                                      << "common/hit.png";
        QTest::newRow("unlisted heal") << "unlisted"
                                       << "heal"
                                       << "{}"
                                       << "";
        // Swings and projectiles of an unlisted id look up the attacker's profession in
        // basic_by_profession.
        QTest::newRow("sword swing") << "basic"
                                     << "swing"
                                     << R"({"kind":"player","profession":"sword"})"
                                     << "common/basic_blade.png";
        // A missing profession counts as mortal, which gives the palm.
        QTest::newRow("player without profession") << "basic"
                                                   << "swing"
                                                   << R"({"kind":"player"})"
                                                   << "common/basic_palm.png";
        // An empty profession is not the same as a missing one: it is looked up as it stands, is
        // not found, and gives the fist. unit() differs here and turns an empty profession into
        // mortal.
        QTest::newRow("empty profession kept") << "basic"
                                               << "swing"
                                               << R"({"kind":"player","profession":""})"
                                               << "common/basic_fist.png";
        QTest::newRow("unlisted profession") << "basic"
                                             << "projectile"
                                             << R"({"kind":"player","profession":"talisman"})"
                                             << "common/basic_fist.png";
        // The profession of a monster is ignored: it uses the monster entry although sword is
        // listed.
        QTest::newRow("monster projectile") << "basic"
                                            << "projectile"
                                            << R"({"kind":"monster","profession":"sword"})"
                                            << "common/basic_claw.png";
        // An empty source has no kind and so is treated as a monster, not as a player without a
        // profession.
        QTest::newRow("source off the map") << "basic"
                                            << "swing"
                                            << "{}"
                                            << "common/basic_claw.png";
    }
    void effect_path()
    {
        QFETCH(QString, id);
        QFETCH(QString, kind);
        QFETCH(QString, source);
        QFETCH(QString, path);
        // The folder is added only to a real path, so that a row expecting nothing compares with
        // an empty string and not with the bare folder.
        const QString expected = path.isEmpty() ? QString() : QString(combat_art::FOLDER) + path;
        QCOMPARE(manifest().effect_path(id, kind, object_of(source.toUtf8().constData())), expected);
    }

    void missing_manifest_gives_every_default()
    {
        const CombatInkManifest empty;
        // With no units listed, the crane species cannot match and the entity ends as boar.
        QCOMPARE(empty.unit(object_of(R"({"name":"白鹤","species":"crane"})")), QString("boar"));
        QCOMPARE(empty.skill_action("sword_strike"), QString("cast"));
        // No skill is listed, so the swing is taken as a basic attack; with no table of
        // professions either, the fist is all that remains.
        QCOMPARE(empty.effect_path("sword_strike", "swing"), QString(combat_art::FOLDER) + "common/basic_fist.png");
        QCOMPARE(empty.layout("fox").cell, QSize(128, 128));
    }

    void packaged_art_resolves_and_loads()
    {
        const QString unit =
            combat_art::unit(object_of(R"({"kind":"player","profession":"sword","appearance":"female"})"));
        QCOMPARE(unit, QString("sword_female"));
        QCOMPARE(combat_art::direction_count("fox"), 8);
        // (1, 0) points right, which the packaged fox sheet does not store but takes from a
        // mirrored row.
        QCOMPARE(combat_art::atlas_row("fox", combat_art::direction_row(QPointF(1, 0), 8)).mirrored, true);
        // An index beyond the last direction gives the same row as index 7, so a bad index does
        // not read past the table.
        QCOMPARE(combat_art::atlas_row("boar", 99).row, combat_art::atlas_row("boar", 7).row);
        const QString path = combat_art::body_path(unit, combat_art::skill_action("sword_strike"));
        QCOMPARE(path, QString("assets/combat_ink/units/sword_female/attack.png"));
        QPixmap sheet;
        // The texture can be null while it is still loading, so it is asked for again as frames
        // pass; the last answer is kept in sheet for the check below.
        QVERIFY(step_frames_until(FrameClock::instance(), [&] {
            sheet = combat_art::texture(path);
            return !sheet.isNull();
        }));
        // The attack sheet holds eight frames side by side, each one cell wide.
        QCOMPARE(sheet.width(), combat_art::cell_size(unit).width() * 8);
        QVERIFY(combat_art::buffs().contains("bleed"));
    }
};

QTEST_MAIN(CombatArtTest)
#include "combat_art_test.moc"
