/*
 * Checks the icon tables, which give each "category:id" key a picture path and a display name. The
 * first tests go through the whole key list for counts, the path rule and its exceptions, and
 * agreement with the skill catalog. The later ones ask for single keys, known and unknown, and
 * then follow a path to a real file by pointing the resource root at a temporary directory. A path
 * in the tables and a picture on disk are separate matters here: a key can have the first without
 * the second.
 */
#include "data/game_icon_paths.h"
#include "core/resource_fs.h"
#include "data/game_skill_catalog.h"
#include "support/resource_root_override.h"
#include "support/test_pictures.h"

#include <QJsonArray>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Each base is combined with each of the four suffixes, so 12 x 4 = 48 item keys share 12
// pictures. A new graded item needs its base here, or the rule check expects a picture of its own
// for each grade.
const QStringList GRADED_BASES{
    "qi_pill",      "pill_peiyuan", "pill_xisui",   "breakthrough_pill_1", "breakthrough_pill_2", "pill_huichun",
    "pill_huiling", "pill_dali",    "pill_jingang", "pill_wudao",          "pill_dujie",          "pill_ningyuan"};
const QStringList GRADE_SUFFIXES{"_xia", "_zhong", "_shang", "_ji"};
const QStringList GONGFA{"gf_chiyan", "gf_xuanbing", "gf_zilei", "gf_qingmu", "gf_houtu", "gf_gengjin"};

// Gives the path a key has when it shares no picture: "buffs:burn" becomes
// "assets/icons/buffs/burn.png". The key must contain a colon, since parts.at(1) needs a second
// part.
QString rule_path(const QString& key)
{
    const QStringList parts = key.split(':');
    return QStringLiteral("assets/icons/%1/%2.png").arg(parts.at(0), parts.at(1));
}

}  // namespace

class GameIconPathsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void tables_hold_every_key_once_by_category()
    {
        const QStringList& keys = GameIconPaths::keys();
        QCOMPARE(keys.size(), 438);
        // A set drops duplicates, so an equal size shows that no key is listed twice.
        QCOMPARE(QSet<QString>(keys.begin(), keys.end()).size(), 438);
        // Together with the lookups in the loop, the equal sizes show that both tables hold
        // exactly the listed keys: a missing key would give an empty value, and an extra one would
        // raise the count.
        QCOMPARE(GameIconPaths::paths().size(), 438);
        QCOMPARE(GameIconPaths::names().size(), 438);
        QMap<QString, int> per_category;
        for (const QString& key : keys) {
            per_category[key.section(':', 0, 0)] += 1;
            QVERIFY2(!GameIconPaths::names().value(key).isEmpty(), qPrintable(key));
            QVERIFY2(GameIconPaths::paths().value(key).endsWith(".png"), qPrintable(key));
        }
        // The three counts add up to the total, 307 + 107 + 24 = 438. Adding an icon means
        // changing the total and the count of its category.
        QCOMPARE(per_category.value("items"), 307);
        QCOMPARE(per_category.value("skills"), 107);
        QCOMPARE(per_category.value("buffs"), 24);
        QCOMPARE(per_category.size(), 3);
        // The first and last key pin the order of the list, which the counts cannot see.
        QCOMPARE(keys.first(), QString("items:novice_weapon"));
        QCOMPARE(keys.last(), QString("buffs:gf_earth"));
    }

    // Collects the exceptions first, then compares each key with its exception or, where it has
    // none, with the path built from the key itself.
    void pictures_follow_the_rule_except_shared_ones()
    {
        QMap<QString, QString> shared;
        for (const QString& base : GRADED_BASES) {
            for (const QString& suffix : GRADE_SUFFIXES) {
                // For example, "items:qi_pill_xia" expects "assets/icons/items/qi_pill.png": the
                // grade is left out of the file name.
                shared.insert("items:" + base + suffix, "assets/icons/items/" + base + ".png");
            }
        }
        for (const QString& gongfa : GONGFA) {
            shared.insert("skills:" + gongfa + "_m", "assets/icons/skills/" + gongfa + ".png");
        }
        shared.insert("buffs:gf_burn", "assets/icons/buffs/burn.png");
        shared.insert("buffs:gf_regen", "assets/icons/buffs/regen.png");
        shared.insert("buffs:gf_earth", "assets/icons/buffs/guard.png");
        // 48 graded items + 6 skills + 3 buffs = 57. Inserting an existing key replaces it, so the
        // sum also shows that no two exceptions collide.
        QCOMPARE(shared.size(), 57);
        for (const QString& key : GameIconPaths::keys()) {
            QCOMPARE(GameIconPaths::paths().value(key), shared.value(key, rule_path(key)));
        }
    }

    // The row values must be streamed in the order of the columns, and names() fetches them by
    // these column names.
    void names_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("name");
        QTest::newRow("plain item") << "items"
                                    << "jade"
                                    << "灵玉";
        QTest::newRow("graded form") << "items"
                                     << "qi_pill_xia"
                                     << "下品聚气散";
        QTest::newRow("top grade") << "items"
                                   << "breakthrough_pill_1_ji"
                                   << "极品筑基丹";
        QTest::newRow("last breakthrough pill") << "items"
                                                << "breakthrough_pill_8"
                                                << "九转升仙丹";
        QTest::newRow("equipment") << "items"
                                   << "eq0_weapon"
                                   << "素衣·青锋剑";
        QTest::newRow("profession weapon") << "items"
                                           << "eq15b_weapon_lz"
                                           << "乾元·乾元灵枝";
        QTest::newRow("rare map") << "items"
                                  << "treasure_map_rare"
                                  << "古修士藏宝图";
        QTest::newRow("furnace") << "items"
                                 << "furnace_taiyi"
                                 << "太乙玄火炉";
        QTest::newRow("artifact") << "items"
                                  << "art_qinglian_treasure"
                                  << "青莲宝灯";
        QTest::newRow("flight") << "skills"
                                << "flight"
                                << "御剑飞行";
        QTest::newRow("mastery") << "skills"
                                 << "gf_chiyan_m"
                                 << "炎心";
        QTest::newRow("elixir buff") << "buffs"
                                     << "elixir_attack"
                                     << "大力丹·攻击";
        QTest::newRow("shared picture buff") << "buffs"
                                             << "gf_earth"
                                             << "厚土";
    }

    void names()
    {
        QFETCH(QString, category);
        QFETCH(QString, id);
        QFETCH(QString, name);
        QCOMPARE(GameIconPaths::name(category, id), name);
    }

    void skill_and_buff_names_agree_with_the_catalog()
    {
        const GameSkillCatalog& catalog = GameSkillCatalog::shared();
        for (const QString& key : GameIconPaths::keys()) {
            const QString category = key.section(':', 0, 0);
            // Takes everything after the first colon as the id.
            const QString id = key.section(':', 1);
            if (category == "items") {
                continue;
            }
            const QJsonObject record = category == "skills" ? catalog.find_skill(id) : catalog.find_buff(id);
            // An absent record has to fail here with its key, before its missing name is compared
            // as an empty string.
            QVERIFY2(!record.isEmpty(), qPrintable(key));
            QCOMPARE(GameIconPaths::names().value(key), record.value("name").toString());
        }
    }

    void unknown_keys_have_nothing_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("id");
        QTest::newRow("unknown id") << "items"
                                    << "no_such_item";
        // "jade" is a known item, so this row shows that the category takes part in the lookup and
        // not the id alone.
        QTest::newRow("wrong category") << "buffs"
                                        << "jade";
        QTest::newRow("catalog skill without art") << "skills"
                                                   << "field_stomp";
        QTest::newRow("empty id") << "skills"
                                  << "";
        QTest::newRow("unknown category") << "maps"
                                          << "jade";
    }

    void unknown_keys_have_nothing()
    {
        QFETCH(QString, category);
        QFETCH(QString, id);
        QCOMPARE(GameIconPaths::path(category, id), QString());
        QCOMPARE(GameIconPaths::name(category, id), QString());
        // The third argument is the text to return when the key has no name.
        QCOMPARE(GameIconPaths::name(category, id, "物品"), QString("物品"));
        QCOMPARE(GameIconPaths::existing_path(category, id), QString());
    }

    void picture_found_once_its_file_exists()
    {
        QTemporaryDir root;
        // Declared after the directory, so it is destroyed first and the override ends before the
        // directory is removed.
        ResourceRootOverride override_root(root.path());
        // The root is still empty, so the known path leads to no file. The same key is asked again
        // after the picture is written, which means a miss must not be remembered.
        QCOMPARE(GameIconPaths::existing_path("items", "qi_pill_shang"), QString());
        QVERIFY(TestPictures::write_png(root.path(), "assets/icons/items/qi_pill.png", Qt::red));
        QCOMPARE(GameIconPaths::existing_path("items", "qi_pill_shang"), QString("assets/icons/items/qi_pill.png"));
        // The ungraded key leads to the same file as its graded form.
        QCOMPARE(GameIconPaths::existing_path("items", "qi_pill"), QString("assets/icons/items/qi_pill.png"));
    }

    void skill_catalog_takes_icons_from_the_tables()
    {
        QTemporaryDir root;
        QVERIFY(TestPictures::write_png(root.path(), "assets/icons/buffs/guard.png", Qt::yellow));
        QVERIFY(TestPictures::write_png(root.path(), "assets/icons/skills/gf_houtu.png", Qt::yellow));
        // A picture at the plain path of a key the tables do not hold is not art of that key.
        QVERIFY(TestPictures::write_png(root.path(), "assets/icons/skills/field_stomp.png", Qt::yellow));
        ResourceRootOverride override_root(root.path());
        const GameSkillCatalog& catalog = GameSkillCatalog::shared();
        // Two buffs show one picture: "guard" by the plain rule and "gf_earth" as an exception.
        QCOMPARE(catalog.find_buff("gf_earth").value("icon").toString(), QString("assets/icons/buffs/guard.png"));
        QCOMPARE(catalog.find_buff("guard").value("icon").toString(), QString("assets/icons/buffs/guard.png"));
        QCOMPARE(catalog.find_skill("gf_houtu_m").value("icon").toString(),
                 QString("assets/icons/skills/gf_houtu.png"));
        QCOMPARE(catalog.find_skill("field_stomp").value("icon").toString(), QString());
        // No burn.png was written under this root, so the icon stays empty instead of naming a
        // file that is not there.
        QCOMPARE(catalog.find_buff("burn").value("icon").toString(), QString());
    }
};

// Runs the tests under QCoreApplication, so no display is needed. The .moc include below is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(GameIconPathsTest)
#include "game_icon_paths_test.moc"
