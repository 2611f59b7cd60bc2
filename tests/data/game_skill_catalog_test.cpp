/*
 * Checks the shared skill catalog's data for consistency and the catalog's lookup rules. The data
 * tests walk professions, skills and buffs and follow their references: required skills, starter
 * skills, buff ids and attribute names. The lookup tests cover unknown and empty ids, duplicates,
 * returned copies and a broken file, partly with small catalogs built in place. Icons are worked
 * out when a record is looked up, so the icon tests change the resource root or the static lookup
 * function while they run and must not leave a change behind for later tests.
 */
#include "data/game_skill_catalog.h"
#include "data/game_attribute_rules.h"
#include "support/resource_root_override.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The order counts: professions() must list exactly these ids in this sequence. The list also
// supplies the rows for profession_tree().
const QStringList PROFESSION_IDS{"tiangang", "sword", "talisman", "lingzhu"};

// Skill ids that the icon tables, the skill visuals and the screens name.
QStringList named_skill_ids()
{
    QStringList ids{"flight"};
    // Each entry is one string of ids separated by single spaces. Neighbouring literals join, so a
    // continued line needs a space before its closing quote; without it "sword_edge" and
    // "sword_heart" would fuse into one unknown id.
    const QStringList prefixed{
        "tg_sweep tg_guard tg_charge tg_break tg_quake tg_bulwark tg_roar tg_execute tg_iron tg_fury tg_thorns tg_will",
        "sword_strike sword_dash sword_ward sword_wave sword_flurry sword_storm sword_focus sword_rend sword_edge "
        "sword_heart sword_echo sword_steady",
        "tf_bolt tf_fire tf_barrier tf_frost tf_thunder tf_seal tf_bind tf_purge tf_attune tf_charge tf_flame tf_mind",
        "lz_thorn lz_heal lz_regen lz_mist lz_bloom lz_venom lz_cleanse lz_shell lz_mercy lz_toxic lz_vital lz_return",
        "pub_wind pub_heal pub_cleanse pub_shield pub_fire pub_chill pub_bleed pub_break pub_thunder pub_mana "
        "pub_vigor pub_precision pub_haste pub_insight pub_armor pub_critical pub_siphon pub_mercy pub_resolve "
        "pub_flow",
        "mob_deer mob_boar mob_fox mob_wolf mob_golem mob_scorpion mob_jade_lizard mob_mire_toad mob_snow_ape "
        "mob_frost_crane mob_puppet mob_spirit_bat mob_thunder_hawk mob_cloud_python",
        "mist_bite mist_slam mist_cleave mist_bomb mist_ring mist_roar mist_core_pulse mist_ward",
        "field_stomp field_cleave field_bomb field_ring field_roar boss_melee",
        "gf_chiyan gf_chiyan_m gf_xuanbing gf_xuanbing_m gf_zilei gf_zilei_m gf_qingmu gf_qingmu_m gf_houtu "
        "gf_houtu_m gf_gengjin gf_gengjin_m",
        "art_zhenyue_skill art_feijian_skill art_huoya_skill art_qinglian_skill"};
    for (const QString& line : prefixed) {
        // split() keeps empty parts, so two spaces in a row would add an empty id to the list.
        ids += line.split(' ');
    }
    return ids;
}

// The check runs one way: each id here must resolve, but a buff in the catalog that is absent from
// this list passes.
const QStringList NAMED_BUFF_IDS{
    "bleed",       "burn",     "poison",  "regen",  "guard",         "haste",          "slow",
    "armor_break", "weakness", "stun",    "root",   "silence",       "clarity",        "focus",
    "heal_cut",    "mark",     "enrage",  "shield", "elixir_attack", "elixir_defense", "elixir_cultivation",
    "gf_burn",     "gf_regen", "gf_earth"};

// These four sets are closed vocabularies. A new effect kind, shape, trigger or control in the
// catalog data fails the record tests until it is added here as well.
const QSet<QString> EFFECT_KINDS{"damage",    "heal", "shield", "buff",  "cleanse", "dispel",
                                 "interrupt", "dash", "mana",   "leech", "resource"};
const QSet<QString> SHAPES{"single", "circle", "cone", "line"};
const QSet<QString> TRIGGERS{"hit", "crit", "block", "low_health"};
// The empty string is a member because a buff without a "control" field reads as empty.
const QSet<QString> CONTROLS{"", "stun", "root", "silence", "immune"};

// A missing "stats" object arrives here empty and passes. QVERIFY2 returns from this helper only,
// so the calling test carries on after a failure, though the failure is still recorded.
void verify_stats_known(const QJsonObject& stats, const QString& owner)
{
    for (auto entry = stats.begin(); entry != stats.end(); ++entry) {
        QVERIFY2(!GameAttributeRules::shared().definition(entry.key()).isEmpty(),
                 qPrintable(owner + " names unknown attribute " + entry.key()));
        // JSON has a single number type, so isDouble() accepts whole numbers too and rejects
        // numbers written as strings.
        QVERIFY2(entry.value().isDouble(), qPrintable(owner + " " + entry.key()));
    }
}

// The parent folders are made first because opening a QFile does not create them. The file is
// closed when the function returns, so its bytes are on disk before the catalog looks for them.
void write_file(const QString& path, const QByteArray& bytes)
{
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

}  // namespace

class GameSkillCatalogTest : public QObject {
    Q_OBJECT

private:
    const GameSkillCatalog& catalog() { return GameSkillCatalog::shared(); }

private Q_SLOTS:
    void professions_in_chooser_order()
    {
        QVERIFY(!catalog().version().isEmpty());
        QStringList ids;
        for (const QJsonValue& entry : catalog().professions()) {
            const QJsonObject profession = entry.toObject();
            // The id is appended before the stats check, which takes ids.last() as the owner's
            // name in its messages.
            ids.append(profession.value("id").toString());
            QVERIFY(!profession.value("resource").toString().isEmpty());
            QVERIFY(profession.value("description").toString().endsWith("。"));
            verify_stats_known(profession.value("stats").toObject(), ids.last());
        }
        QCOMPARE(ids, PROFESSION_IDS);
        QCOMPARE(catalog().profession_name("tiangang"), QString("天罡"));
        QCOMPARE(catalog().profession_name("sword"), QString("剑修"));
        QCOMPARE(catalog().profession_name("talisman"), QString("符师"));
        QCOMPARE(catalog().profession_name("lingzhu"), QString("灵祝"));
        // An unknown or empty profession gives an empty name, not the id itself.
        QCOMPARE(catalog().profession_name("mortal"), QString());
        QCOMPARE(catalog().profession_name(""), QString());
    }

    // Runs once for each profession. A tree has twelve skills, eight of them active, each in a
    // cell of its own, and its requirements and starter skills stay inside the same tree.
    void profession_tree()
    {
        QFETCH(QString, profession);
        const QJsonArray skills = catalog().profession_skills(profession);
        QCOMPARE(skills.size(), 12);
        int active = 0;
        QSet<QString> cells;
        QSet<QString> own;
        // The ids are gathered in a pass of their own, so that a skill may require one that is
        // listed after it.
        for (const QJsonValue& entry : skills) {
            own.insert(entry.toObject().value("id").toString());
        }
        for (const QJsonValue& entry : skills) {
            const QJsonObject skill = entry.toObject();
            const QString id = skill.value("id").toString();
            // Listed records come without "icon"; find_skill() is what adds that key.
            QVERIFY2(!skill.contains("icon"), qPrintable(id));
            active += skill.value("kind").toString() == "active" ? 1 : 0;
            // A missing column reads as 2.5, the middle of the range 0 to 5, so columns may be
            // fractions. Two skills in row 3 without a column would both get the cell "3:2.5" and
            // fail as a collision.
            const double column = skill.value("column").toDouble(2.5);
            QVERIFY2(column >= 0 && column <= 5, qPrintable(id));
            const QString cell = QString::number(skill.value("row").toInt()) + ":" + QString::number(column);
            QVERIFY2(!cells.contains(cell), qPrintable(id + " shares a tree cell"));
            cells.insert(cell);
            for (const QJsonValue& required : skill.value("requires").toArray()) {
                QVERIFY2(own.contains(required.toString()), qPrintable(id + " requires " + required.toString()));
            }
        }
        QCOMPARE(active, 8);
        // The lambda is called on the spot so that the result can be const. A profession that is
        // not found gives an empty array, which the next check rejects.
        const QJsonArray starter = [&] {
            for (const QJsonValue& entry : catalog().professions()) {
                if (entry.toObject().value("id").toString() == profession) {
                    return entry.toObject().value("starter").toArray();
                }
            }
            return QJsonArray();
        }();
        // Without this check an empty starter list would pass, because the loop below would have
        // nothing to test.
        QVERIFY(!starter.isEmpty());
        for (const QJsonValue& id : starter) {
            QVERIFY2(own.contains(id.toString()), qPrintable(id.toString()));
        }
    }

    void profession_tree_data()
    {
        QTest::addColumn<QString>("profession");
        for (const QString& id : PROFESSION_IDS) {
            QTest::newRow(qPrintable(id)) << id;
        }
    }

    void every_named_skill_and_buff_resolves()
    {
        for (const QString& id : named_skill_ids()) {
            // Comparing the returned id, and not just testing for a non-empty record, also catches
            // a lookup that answers with the wrong record.
            QVERIFY2(catalog().find_skill(id).value("id").toString() == id, qPrintable("missing skill " + id));
        }
        for (const QString& id : NAMED_BUFF_IDS) {
            QVERIFY2(catalog().find_buff(id).value("id").toString() == id, qPrintable("missing buff " + id));
        }
        QCOMPARE(catalog().find_skill("flight").value("name").toString(), QString("御剑飞行"));
        QCOMPARE(catalog().find_skill("gf_chiyan_m").value("name").toString(), QString("炎心"));
        QCOMPARE(catalog().find_buff("gf_earth").value("name").toString(), QString("厚土"));
        QCOMPARE(catalog().find_buff("elixir_attack").value("name").toString(), QString("大力丹·攻击"));
    }

    void skill_records_are_consistent()
    {
        QSet<QString> ids;
        for (const QJsonValue& entry : catalog().skills()) {
            const QJsonObject skill = entry.toObject();
            const QString id = skill.value("id").toString();
            // Lookup by id returns the first match, so a second record with the same id could not
            // be reached through find_skill().
            QVERIFY2(!ids.contains(id), qPrintable("duplicate skill " + id));
            ids.insert(id);
            QVERIFY2(!skill.value("name").toString().isEmpty(), qPrintable(id));
            // size() counts UTF-16 units, so the glyph must be a single character of the basic
            // plane. A rarer character stored as a surrogate pair has size 2 and fails.
            QVERIFY2(skill.value("glyph").toString().size() == 1, qPrintable(id));
            const QString kind = skill.value("kind").toString();
            QVERIFY2(kind == "active" || kind == "passive", qPrintable(id));
            // A skill without a shape counts as "single".
            QVERIFY2(SHAPES.contains(skill.value("shape").toString("single")), qPrintable(id));
            // toInt() gives 0 for a missing field, so this also requires the field to be present.
            // The same holds for "max_stacks" on buffs.
            QVERIFY2(skill.value("max_level").toInt() >= 1, qPrintable(id));
            // The field is optional, but once present it must hold a known trigger; an empty
            // string fails.
            if (skill.contains("trigger")) {
                QVERIFY2(TRIGGERS.contains(skill.value("trigger").toString()), qPrintable(id));
            }
            verify_stats_known(skill.value("stats").toObject(), id);
            for (const QJsonValue& effect_value : skill.value("effects").toArray()) {
                const QJsonObject effect = effect_value.toObject();
                QVERIFY2(EFFECT_KINDS.contains(effect.value("kind").toString()), qPrintable(id));
                // An effect may carry none of these keys. Each one that is present must name an
                // existing buff, which an empty string does not.
                for (const char* key : {"buff", "consume", "against"}) {
                    if (effect.contains(key)) {
                        const QString buff = effect.value(key).toString();
                        QVERIFY2(!catalog().find_buff(buff).isEmpty(), qPrintable(id + " names buff " + buff));
                    }
                }
            }
        }
    }

    void buff_records_are_consistent()
    {
        for (const QJsonValue& entry : catalog().buffs()) {
            const QJsonObject buff = entry.toObject();
            const QString id = buff.value("id").toString();
            QVERIFY2(!buff.value("name").toString().isEmpty(), qPrintable(id));
            QVERIFY2(buff.value("max_stacks").toInt() >= 1, qPrintable(id));
            QVERIFY2(CONTROLS.contains(buff.value("control").toString()), qPrintable(id));
            verify_stats_known(buff.value("stats").toObject(), id);
            // Multipliers use the same attribute names as stats and must be numbers as well.
            verify_stats_known(buff.value("multipliers").toObject(), id);
        }
    }

    void gongfa_and_artifact_families()
    {
        int gongfa = 0;
        int artifacts = 0;
        for (const QJsonValue& entry : catalog().skills()) {
            const QJsonObject skill = entry.toObject();
            const QString id = skill.value("id").toString();
            if (skill.value("gongfa").toBool()) {
                ++gongfa;
                QVERIFY2(skill.value("profession").toString().isEmpty(), qPrintable(id));
                // The suffix alone tells the two forms apart: "gf_chiyan" must be active and
                // "gf_chiyan_m" passive.
                const bool mastery = id.endsWith("_m");
                QCOMPARE(skill.value("kind").toString(), QString(mastery ? "passive" : "active"));
                if (!mastery) {
                    QCOMPARE(skill.value("max_level").toInt(), 4);
                    // Each active skill of this family needs its counterpart, found by adding the
                    // suffix to its id. The reverse is not tested here.
                    QVERIFY2(!catalog().find_skill(id + "_m").isEmpty(), qPrintable(id));
                }
            }
            if (!skill.value("artifact").toString().isEmpty()) {
                ++artifacts;
                QCOMPARE(skill.value("branch").toString(), QString("法宝"));
                // The artifact id and the skill id are tied by name: "art_zhenyue_skill" must
                // carry the artifact "art_zhenyue".
                QCOMPARE(skill.value("artifact").toString() + "_skill", id);
            }
        }
        // The ids named at the top hold six such pairs, which makes 12, and four artifact skills.
        QCOMPARE(gongfa, 12);
        QCOMPARE(artifacts, 4);
    }

    void find_skill_of_unknown_or_empty_id_is_empty()
    {
        QVERIFY(catalog().find_skill("no_such_skill").isEmpty());
        QVERIFY(catalog().find_skill("").isEmpty());
        QVERIFY(catalog().find_buff("no_such_buff").isEmpty());
        QVERIFY(catalog().profession_skills("no_such_profession").isEmpty());
    }

    void record_without_id_never_answers_the_empty_id()
    {
        // A missing id reads as an empty string. If the catalog indexed the record under that key,
        // find_skill("") would return it.
        const GameSkillCatalog local(QJsonObject{{"skills", QJsonArray{QJsonObject{{"name", "nameless"}}}}});
        QVERIFY(local.find_skill("").isEmpty());
    }

    void profession_skills_of_empty_id_is_empty()
    {
        // Public skills have an empty profession, so a plain comparison with "" would match them.
        // The test means something only if at least one such skill exists, which is checked first.
        bool has_public = false;
        for (const QJsonValue& entry : catalog().skills()) {
            has_public = has_public || entry.toObject().value("profession").toString().isEmpty();
        }
        QVERIFY(has_public);
        QVERIFY(catalog().profession_skills("").isEmpty());
    }

    void returned_records_are_copies()
    {
        // Callers may edit what they get. The changes to the record and to the list must not show
        // up in the next lookup, as later tests read the same shared catalog.
        QJsonObject skill = catalog().find_skill("sword_strike");
        skill["name"] = "changed";
        skill.remove("effects");
        QJsonArray listed = catalog().profession_skills("sword");
        listed[0] = QJsonObject{{"id", "changed"}};
        QCOMPARE(catalog().find_skill("sword_strike").value("name").toString(), QString("御剑术"));
        QVERIFY(catalog().find_skill("sword_strike").contains("effects"));
        QCOMPARE(catalog().profession_skills("sword").first().toObject().value("id").toString(),
                 QString("sword_strike"));
    }

    void icon_holds_no_picture_without_art()
    {
        const QJsonObject skill = catalog().find_skill("tg_sweep");
        // The key is present even without a picture, with an empty string as its value.
        QVERIFY(skill.contains("icon"));
        QCOMPARE(skill.value("icon").toString(), QString());
    }

    void icon_found_in_the_resource_root()
    {
        QTemporaryDir root;
        // The content is not a real image; the lookup answers from the file's presence at the path
        // built from category and id.
        write_file(root.filePath("assets/icons/skills/tg_sweep.png"), "png");
        write_file(root.filePath("assets/icons/buffs/burn.png"), "png");
        // Declared after the temporary folder, so it is destroyed first, while the folder still
        // exists. The icon paths below are relative to this root.
        ResourceRootOverride override_root(root.path());
        QCOMPARE(catalog().find_skill("tg_sweep").value("icon").toString(),
                 QString("assets/icons/skills/tg_sweep.png"));
        QCOMPARE(catalog().find_buff("burn").value("icon").toString(), QString("assets/icons/buffs/burn.png"));
        QCOMPARE(catalog().find_skill("tg_guard").value("icon").toString(), QString());
    }

    void icon_lookup_can_be_replaced()
    {
        // The function gets the category and the id and returns a path, or an empty string for no
        // picture. It can give one buff the picture of another, as here with gf_earth and
        // guard.png.
        GameSkillCatalog::set_icon_lookup([](const QString& category, const QString& id) {
            return category == "buffs" && id == "gf_earth" ? QStringLiteral("assets/icons/buffs/guard.png") : QString();
        });
        // The result is kept and the lookup reset before anything is compared. A failing QCOMPARE
        // leaves the function at once, and the replacement would then stay active for the tests
        // that follow.
        const QString earth = catalog().find_buff("gf_earth").value("icon").toString();
        GameSkillCatalog::set_icon_lookup({});
        QCOMPARE(earth, QString("assets/icons/buffs/guard.png"));
        QCOMPARE(catalog().find_buff("gf_earth").value("icon").toString(), QString());
    }

    void first_record_wins()
    {
        const QJsonObject document{{"skills", QJsonArray{QJsonObject{{"id", "a"}, {"name", "first"}}, "junk",
                                                         QJsonObject{{"id", "a"}, {"name", "second"}}}},
                                   {"professions", QJsonArray{QJsonObject{{"id", "p"}, {"name", "one"}},
                                                              QJsonObject{{"id", "p"}, {"name", "two"}}}}};
        const GameSkillCatalog local(document);
        // Of three elements only "junk" is dropped. The second "a" stays in the list, but lookup
        // by id answers with the first, and professions follow the same rule.
        QCOMPARE(local.skills().size(), 2);
        QCOMPARE(local.find_skill("a").value("name").toString(), QString("first"));
        QCOMPARE(local.profession_name("p"), QString("one"));
    }

    void broken_file_reports_and_stays_empty()
    {
        QTemporaryDir root;
        // The array is opened but closed by a brace, so parsing fails as a whole and nothing is
        // kept from the file.
        write_file(root.filePath(GameSkillCatalog::PATH), "{\"skills\": [}");
        ResourceRootOverride override_root(root.path());
        // This must come before load(), because it announces a message still to come. The test
        // also fails if the message never appears, so the report itself is checked.
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("skill_catalog.json is not valid JSON"));
        const GameSkillCatalog broken = GameSkillCatalog::load(GameSkillCatalog::PATH);
        QVERIFY(broken.skills().isEmpty());
        QVERIFY(broken.professions().isEmpty());
        QVERIFY(broken.buffs().isEmpty());
        QVERIFY(broken.version().isEmpty());
        QVERIFY(broken.find_skill("sword_strike").isEmpty());
    }
};

// Starts a QCoreApplication only, so code reached from these tests must not need windows or
// pixmaps.
QTEST_GUILESS_MAIN(GameSkillCatalogTest)
#include "game_skill_catalog_test.moc"
