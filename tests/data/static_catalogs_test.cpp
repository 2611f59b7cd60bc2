/*
 * Pins the fixed tables for equipment quality, realm names and potions, and the functions that
 * read them. Table-driven tests take their rows from the function of the same name with _data
 * added, which Qt Test calls first. Two ordered id lists serve as the default potion order and,
 * joined, as the order of the whole catalog. A changed id, text or order in those tables has to be
 * carried over into the expectations here.
 */
#include "data/game_equipment_quality.h"
#include "data/potion_catalog.h"

#include <QJsonArray>
#include <QtTest>

namespace {

// Order matters in both lists: the plain potion, the pill without a grade, then its four grades
// from _xia, the lowest, to _ji, the top.
const QStringList HP{"potion_hp_1",        "pill_huichun",       "pill_huichun_xia",
                     "pill_huichun_zhong", "pill_huichun_shang", "pill_huichun_ji"};
const QStringList MP{"potion_mp_1",        "pill_huiling",       "pill_huiling_xia",
                     "pill_huiling_zhong", "pill_huiling_shang", "pill_huiling_ji"};

}  // namespace

class StaticCatalogsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void quality_by_rank_data()
    {
        QTest::addColumn<int>("rank");
        QTest::addColumn<QString>("color");
        // Ranks run from 1 to 5 and anything outside is pulled to the nearer end: 0 and -3 take
        // the colour of rank 1, while 6 and 9 take that of rank 5.
        QTest::newRow("0 clamps to 凡") << 0 << "#d9d9d9";
        QTest::newRow("-3 clamps to 凡") << -3 << "#d9d9d9";
        QTest::newRow("1 凡") << 1 << "#d9d9d9";
        QTest::newRow("2 黄") << 2 << "#e8cf4a";
        QTest::newRow("3 玄") << 3 << "#5ba9f2";
        QTest::newRow("4 地") << 4 << "#b77be8";
        QTest::newRow("5 天") << 5 << "#ff6a3d";
        QTest::newRow("6 clamps to 天") << 6 << "#ff6a3d";
        QTest::newRow("9 clamps to 天") << 9 << "#ff6a3d";
    }

    void quality_by_rank()
    {
        QFETCH(int, rank);
        QFETCH(QString, color);
        const QColor found = GameEquipmentQuality::color_for(rank);
        QCOMPARE(found.name(), color);
        // name() gives only #rrggbb, so the opacity needs a check of its own.
        QCOMPARE(found.alpha(), 255);
    }

    void quality_names()
    {
        // The names stand in rank order, one place off: rank 3 is 玄 at index 2. Both lists need
        // five entries to cover the clamped ranks.
        QCOMPARE(GameEquipmentQuality::NAMES, QStringList({"凡", "黄", "玄", "地", "天"}));
        QCOMPARE(GameEquipmentQuality::COLORS.size(), 5);
    }

    // "地品" from one server and "地" from another both read 地品, never 地品品.
    void grade_names_data()
    {
        QTest::addColumn<QJsonObject>("record");
        QTest::addColumn<QString>("name");
        QTest::newRow("bare name") << QJsonObject{{"quality", "黄"}} << "黄品";
        QTest::newRow("name with grade") << QJsonObject{{"quality", "地品"}, {"rank", 4}} << "地品";
        // The suffix 品 is added only to the five known names; other words are kept unchanged.
        QTest::newRow("a word of its own") << QJsonObject{{"quality", "稀有"}} << "稀有";
        // A number in "quality" is read as a rank: 3 gives 玄, and with the suffix 玄品.
        QTest::newRow("rank as a number") << QJsonObject{{"quality", 3}} << "玄品";
        QTest::newRow("no quality") << QJsonObject{{"rank", 5}} << "天品";
        // With neither field the record gets the lowest grade.
        QTest::newRow("nothing") << QJsonObject{} << "凡品";
    }
    void grade_names()
    {
        QFETCH(QJsonObject, record);
        QFETCH(QString, name);
        QCOMPARE(GameEquipmentQuality::grade_name(record), name);
    }

    // Stage 0 is the mortal, 1 to 12 are the layers of the first realm, and from 13 on each realm
    // takes three stages. For stage 17, 17 - 13 = 4; 4 / 3 = 1 selects the second of these realms,
    // 金丹, and the remainder 1 its middle stage, 中期.
    void realm_names_data()
    {
        QTest::addColumn<int>("stage");
        QTest::addColumn<QString>("name");
        // Stages outside 0 to 36 have no table entry and show the number after a generic word,
        // both below the range and at 37.
        QTest::newRow("-1") << -1 << "境界-1";
        QTest::newRow("0") << 0 << "凡人";
        QTest::newRow("1") << 1 << "练气一层";
        QTest::newRow("10") << 10 << "练气十层";
        QTest::newRow("11") << 11 << "练气十一层";
        QTest::newRow("12") << 12 << "练气十二层";
        QTest::newRow("13") << 13 << "筑基前期";
        QTest::newRow("15") << 15 << "筑基后期";
        QTest::newRow("17") << 17 << "金丹中期";
        QTest::newRow("19") << 19 << "元婴前期";
        QTest::newRow("24") << 24 << "合体后期";
        QTest::newRow("26") << 26 << "炼虚中期";
        QTest::newRow("28") << 28 << "渡劫前期";
        QTest::newRow("33") << 33 << "大乘后期";
        QTest::newRow("34") << 34 << "人仙前期";
        QTest::newRow("36") << 36 << "人仙后期";
        QTest::newRow("37") << 37 << "境界37";
    }

    void realm_names()
    {
        QFETCH(int, stage);
        QFETCH(QString, name);
        QCOMPARE(GameEquipmentQuality::realm_name(stage), name);
    }

    void realm_table_has_every_stage()
    {
        // One mortal stage, twelve layers and eight realms of three stages: 1 + 12 + 24 = 37, so
        // the last index is 36.
        QCOMPARE(GameEquipmentQuality::REALMS.size(), 37);
        QCOMPARE(GameEquipmentQuality::REALMS.at(36), QString("人仙后期"));
    }

    void potion_orders()
    {
        QCOMPARE(potion_catalog::GROUPS, QStringList({"hp", "mp"}));
        QCOMPARE(potion_catalog::GROUP_NAMES.value("hp"), QString("回血药"));
        QCOMPARE(potion_catalog::GROUP_NAMES.value("mp"), QString("回蓝药"));
        QCOMPARE(potion_catalog::order("hp"), HP);
        QCOMPARE(potion_catalog::order("mp"), MP);
        // An unknown or empty group gives an empty list.
        QVERIFY(potion_catalog::order("sp").isEmpty());
        QVERIFY(potion_catalog::order("").isEmpty());
        // The whole catalog is the hp order followed by the mp order.
        QCOMPARE(potion_catalog::all_ids(), HP + MP);
        QCOMPARE(potion_catalog::DEFAULT_HP_BELOW, 50);
        QCOMPARE(potion_catalog::DEFAULT_MP_BELOW, 30);
    }

    // A grade suffix is split off only when the rest is a pill that comes in grades. An id that
    // does not qualify is returned unchanged as base and name, with an empty group.
    void potion_lookup_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("name");
        QTest::newRow("ungraded base") << "potion_mp_1"
                                       << "potion_mp_1"
                                       << "mp"
                                       << "清心露";
        QTest::newRow("graded base") << "pill_huichun"
                                     << "pill_huichun"
                                     << "hp"
                                     << "回春丹";
        // The suffix turns into a prefix of the name: _xia gives 下品 in front of 回春丹.
        QTest::newRow("lowest grade") << "pill_huichun_xia"
                                      << "pill_huichun"
                                      << "hp"
                                      << "下品回春丹";
        QTest::newRow("upper grade") << "pill_huichun_shang"
                                     << "pill_huichun"
                                     << "hp"
                                     << "上品回春丹";
        QTest::newRow("top grade") << "pill_huiling_ji"
                                   << "pill_huiling"
                                   << "mp"
                                   << "极品回灵丹";
        // The part before the suffix is in the catalog, but that potion has no grades, so the
        // whole id counts as unknown.
        QTest::newRow("ungraded base with suffix") << "potion_hp_1_xia"
                                                   << "potion_hp_1_xia"
                                                   << ""
                                                   << "potion_hp_1_xia";
        // Only one suffix is considered: removing _ji leaves "pill_huiling_xia", which is itself a
        // graded form and not a base.
        QTest::newRow("two suffixes") << "pill_huiling_xia_ji"
                                      << "pill_huiling_xia_ji"
                                      << ""
                                      << "pill_huiling_xia_ji";
        QTest::newRow("unknown suffix") << "pill_huiling_best"
                                        << "pill_huiling_best"
                                        << ""
                                        << "pill_huiling_best";
        QTest::newRow("outside the catalog") << "qi_pill_xia"
                                             << "qi_pill_xia"
                                             << ""
                                             << "qi_pill_xia";
        QTest::newRow("empty") << ""
                               << ""
                               << ""
                               << "";
    }

    void potion_lookup()
    {
        QFETCH(QString, id);
        QFETCH(QString, base);
        QFETCH(QString, group);
        QFETCH(QString, name);
        QCOMPARE(potion_catalog::base_of(id), base);
        QCOMPARE(potion_catalog::group_of(id), group);
        QCOMPARE(potion_catalog::display_name(id), name);
    }

    void group_total_data()
    {
        QTest::addColumn<QJsonObject>("counts");
        QTest::addColumn<QString>("group");
        QTest::addColumn<qint64>("total");
        const QJsonObject carried{{"pill_huichun", 3}, {"pill_huichun_ji", -2}, {"potion_mp_1", 5}};
        // The -2 is left out, not subtracted, so the total is 3 and not 1. The qint64 is spelled
        // out because a plain 3 would be an int and not match the column's type.
        QTest::newRow("hp skips negatives and mp") << carried << "hp" << qint64(3);
        QTest::newRow("mp") << carried << "mp" << qint64(5);
        QTest::newRow("other group counts nothing") << carried << "sp" << qint64(0);
        QTest::newRow("ids outside the catalog")
            << QJsonObject{{"qi_pill", 9}, {"potion_hp_1", 2}} << "hp" << qint64(2);
        // JSON counts may have fractions; 2.7 counts as 2.
        QTest::newRow("fractions cut to whole") << QJsonObject{{"potion_hp_1", 2.7}} << "hp" << qint64(2);
        // Each count fits a qint64, whose maximum is about 9.22e18, but their sum of 1.8e19 does
        // not, so the total stops at the maximum.
        QTest::newRow("saturates instead of overflowing")
            << QJsonObject{{"potion_hp_1", 9.0e18}, {"pill_huichun", 9.0e18}} << "hp"
            << std::numeric_limits<qint64>::max();
    }

    void group_total()
    {
        QFETCH(QJsonObject, counts);
        QFETCH(QString, group);
        QFETCH(qint64, total);
        QCOMPARE(potion_catalog::group_total(counts, group), total);
    }

    // Chosen ids move to the front of their own group and the rest follow in default order, so
    // each group keeps its six ids whatever the input holds.
    void priority_data()
    {
        QTest::addColumn<QJsonValue>("priority");
        QTest::addColumn<QStringList>("hp");
        QTest::addColumn<QStringList>("mp");
        // "qi_pill" is unknown and the second "pill_huiling_ji" a repeat, so both are skipped.
        // "potion_hp_1" already leads the hp order, which therefore stays as it was.
        QTest::newRow("chosen first, repeats and strangers skipped")
            << QJsonValue(QJsonArray{"pill_huiling_ji", "qi_pill", "pill_huiling_ji", "potion_hp_1"}) << HP
            << QStringList{"pill_huiling_ji",  "potion_mp_1",        "pill_huiling",
                           "pill_huiling_xia", "pill_huiling_zhong", "pill_huiling_shang"};
        // A single string is not taken as a list of one, even when it is a valid id; the default
        // order applies.
        QTest::newRow("not a list") << QJsonValue("pill_huichun_ji") << HP << MP;
        QTest::newRow("empty list") << QJsonValue(QJsonArray()) << HP << MP;
        // The number 7 is skipped without ending the list, so the id after it still counts.
        QTest::newRow("hp reordered") << QJsonValue(QJsonArray{"pill_huichun_ji", 7, "pill_huichun_xia"})
                                      << QStringList{"pill_huichun_ji", "pill_huichun_xia",   "potion_hp_1",
                                                     "pill_huichun",    "pill_huichun_zhong", "pill_huichun_shang"}
                                      << MP;
    }

    void priority()
    {
        QFETCH(QJsonValue, priority);
        QFETCH(QStringList, hp);
        QFETCH(QStringList, mp);
        const QMap<QString, QStringList> groups = potion_catalog::priority_groups(priority);
        // QMap sorts its keys, so this holds in whatever order the groups were filled.
        QCOMPARE(groups.keys(), QStringList({"hp", "mp"}));
        QCOMPARE(groups.value("hp"), hp);
        QCOMPARE(groups.value("mp"), mp);
        // The flat form puts the hp ids before the mp ids, so the way the two groups were mixed in
        // the input is lost.
        QCOMPARE(potion_catalog::priority_wire(priority), hp + mp);
    }
};

// QColor is a plain value type and works without a GUI application.
QTEST_GUILESS_MAIN(StaticCatalogsTest)
#include "static_catalogs_test.moc"
