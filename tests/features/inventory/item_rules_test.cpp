/*
 * Checks three sets of item rules: the text for what salvaging yields, how many bag or warehouse
 * expansions can still be used, and which cultivation pills suit a stage. The tests pass small
 * records or game sections to free functions and compare the results, with no window and no state
 * shared between them. Rules that depend on the player read a snapshot built by game_with.
 */
#include "features/inventory/cultivation_pill_rules.h"
#include "features/inventory/expansion_rules.h"
#include "features/inventory/item_tables.h"

#include <QtTest>
#include <limits>

namespace {

// The keys passed in become the snapshot's sections. Sections left out stay absent, which is how
// the tests reach the default values.
GameSnapshot game_with(const QJsonObject& sections)
{
    return GameSnapshot::from_json(sections);
}

}  // namespace

class ItemRulesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The salvage_items map wins over salvage_dust when both exist, so the 9 dust is ignored
    // there. Pieces with a count of 0 or an id outside the table are skipped. If nothing is left,
    // the text falls back to zero dust, so it is never empty in these cases.
    void salvage_text_data()
    {
        QTest::addColumn<QJsonObject>("record");
        QTest::addColumn<QString>("expected");
        QTest::newRow("materials in table order")
            << QJsonObject{{"salvage_items", QJsonObject{{"earth_marrow", 1}, {"dust", 3}}}} << "灵砂×3、地髓×1";
        QTest::newRow("materials win over dust")
            << QJsonObject{{"salvage_items", QJsonObject{{"heaven_stone", 2}}}, {"salvage_dust", 9}} << "天元石×2";
        QTest::newRow("dust alone") << QJsonObject{{"salvage_dust", 8}} << "灵砂×8";
        QTest::newRow("nothing") << QJsonObject{} << "灵砂×0";
        QTest::newRow("zero and unknown pieces skipped")
            << QJsonObject{{"salvage_items", QJsonObject{{"dust", 0}, {"gold", 5}}}} << "灵砂×0";
    }

    void salvage_text()
    {
        QFETCH(QJsonObject, record);
        QFETCH(QString, expected);
        QCOMPARE(item_tables::salvage_text(record), expected);
    }

    void tables_hold_names_once()
    {
        QCOMPARE(item_tables::material_name("xuan_crystal"), QStringLiteral("玄晶"));
        QCOMPARE(item_tables::school_caption("lingzhu"), QStringLiteral("灵祝"));
        // A school without a caption gives an empty string and not its raw id.
        QVERIFY(item_tables::school_caption("mortal").isEmpty());
        QCOMPARE(item_tables::MATERIAL_NAMES.size(), 4);
        QCOMPARE(item_tables::PROFESSIONS.size(), 4);
    }

    // One expansion adds 10 slots, and a partly wasted one still counts: at 495 of 500 one more
    // can be used, and at 120 there are 380 / 10 = 38. The usable number is the smaller of that
    // and the count held, so holding 5 allows 5.
    void expansion_limits_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QJsonObject>("sections");
        QTest::addColumn<qint64>("count");
        QTest::addColumn<qint64>("remaining");
        QTest::addColumn<qint64>("max_use");
        QTest::addColumn<QString>("caption");
        QTest::newRow("bag near the limit") << "bag_expansion" << QJsonObject{{"capacity", 495}} << qint64(3)
                                            << qint64(1) << qint64(1) << "背包 495 / 500 格";
        QTest::newRow("bag at the limit") << "bag_expansion_bound" << QJsonObject{{"capacity", 500}} << qint64(3)
                                          << qint64(0) << qint64(0) << "背包 500 / 500 格";
        QTest::newRow("warehouse absent counts 100") << "warehouse_expansion" << QJsonObject{} << qint64(200)
                                                     << qint64(90) << qint64(90) << "仓库 100 / 1000 格";
        // Capacity above the limit gives 0 and not a negative number, while the caption shows the
        // real figure.
        QTest::newRow("beyond the limit") << "bag_expansion" << QJsonObject{{"capacity", 620}} << qint64(2) << qint64(0)
                                          << qint64(0) << "背包 620 / 500 格";
        QTest::newRow("count below remaining") << "bag_expansion" << QJsonObject{{"capacity", 120}} << qint64(5)
                                               << qint64(38) << qint64(5) << "背包 120 / 500 格";
        // A hugely negative capacity is treated like an empty bag, 500 / 10 = 50, instead of
        // giving an enormous count. Only the caption repeats the raw value.
        QTest::newRow("absurd capacity saturates")
            << "bag_expansion" << QJsonObject{{"capacity", -9.0e18}} << std::numeric_limits<qint64>::max() << qint64(50)
            << qint64(50) << "背包 -9000000000000000000 / 500 格";
        // Items that are not expansions have no capacity to fill; they get a flat limit of 999 and
        // an empty caption.
        QTest::newRow("another item") << "pill-hp-1" << QJsonObject{{"capacity", 500}} << qint64(2000) << qint64(999)
                                      << qint64(999) << "";
    }

    void expansion_limits()
    {
        QFETCH(QString, id);
        QFETCH(QJsonObject, sections);
        QFETCH(qint64, count);
        QFETCH(qint64, remaining);
        QFETCH(qint64, max_use);
        QFETCH(QString, caption);
        const GameSnapshot game = game_with(sections);
        QCOMPARE(expansion_rules::remaining(id, game), remaining);
        QCOMPARE(expansion_rules::max_use(id, count, game), max_use);
        QCOMPARE(expansion_rules::capacity_text(id, game), caption);
    }

    void expansion_ids()
    {
        QCOMPARE(expansion_rules::base_id("warehouse_expansion_bound"), QStringLiteral("warehouse_expansion"));
        // The "_bound" ending is removed only from expansion ids, so other bound items keep their
        // full id.
        QCOMPARE(expansion_rules::base_id("jade_bound"), QStringLiteral("jade_bound"));
        QVERIFY(expansion_rules::is_expansion("bag_expansion_bound"));
        // Just one ending is removed; what remains here still ends in "_bound" and matches no
        // expansion.
        QVERIFY(!expansion_rules::is_expansion("bag_expansion_bound_bound"));
    }

    // The ending of the id sets the tier: "_xia" is 0, no ending is 1, "_shang" is 2 and "_ji" is
    // 3, with "_bound" taken off first. In these rows the share is the tier plus 2 percent, so
    // tier 3 gives 5%. An unknown ending is no pill at all: empty base, tier -1, no text.
    void pill_families_data()
    {
        QTest::addColumn<QJsonObject>("record");
        QTest::addColumn<QString>("base");
        QTest::addColumn<int>("tier");
        QTest::addColumn<QString>("gain");
        QTest::newRow("bound top tier") << QJsonObject{{"id", "pill_ningyuan_shang_bound"}} << "pill_ningyuan" << 2
                                        << "筑基期服用，获得修为：下一境界所需修为的4%（至少80000）";
        QTest::newRow("plain family id") << QJsonObject{{"id", "pill_peiyuan"}} << "pill_peiyuan" << 1
                                         << "筑基以下服用，获得修为：下一境界所需修为的3%（至少300）";
        // The family comes from template_id, as the id names none. The tier 3 matches the "_ji"
        // ending of the id; the template alone would give tier 1.
        QTest::newRow("by template id") << QJsonObject{{"id", "stack-9_ji"}, {"template_id", "pill_peiyuan_bound"}}
                                        << "pill_peiyuan" << 3
                                        << "筑基以下服用，获得修为：下一境界所需修为的5%（至少500）";
        QTest::newRow("lowest tier") << QJsonObject{{"id", "pill_peiyuan_xia"}} << "pill_peiyuan" << 0
                                     << "筑基以下服用，获得修为：下一境界所需修为的2%（至少200）";
        QTest::newRow("no pill") << QJsonObject{{"id", "pill-hp-1"}} << "" << -1 << "";
        QTest::newRow("unknown ending") << QJsonObject{{"id", "pill_peiyuan_huge"}} << "" << -1 << "";
    }

    void pill_families()
    {
        QFETCH(QJsonObject, record);
        QFETCH(QString, base);
        QFETCH(int, tier);
        QFETCH(QString, gain);
        QCOMPARE(cultivation_pill_rules::cultivation_pill_base(record), base);
        QCOMPARE(cultivation_pill_rules::peiyuan_tier(record), tier);
        QCOMPARE(cultivation_pill_rules::peiyuan_gain_text(record), gain);
    }

    // The two pills meet without overlap: stage 12 still takes the first one, and stage 13 takes
    // only the second. At stage 16 both are refused, and the second pill gives a different reason
    // than it does below stage 13.
    void realm_window_data()
    {
        QTest::addColumn<int>("stage");
        QTest::addColumn<bool>("peiyuan_usable");
        QTest::addColumn<QString>("ningyuan_block");
        QTest::newRow("stage 12") << 12 << true << "凝元丹需筑基后才能服用，筑基以下请服用培元丹";
        QTest::newRow("stage 13") << 13 << false << "";
        QTest::newRow("stage 16") << 16 << false << "凝元丹仅筑基期可服用，已结成金丹，服用无效";
    }

    void realm_window()
    {
        QFETCH(int, stage);
        QFETCH(bool, peiyuan_usable);
        QFETCH(QString, ningyuan_block);
        const QJsonObject cultivation{{"stage", stage}};
        const QString peiyuan = cultivation_pill_rules::realm_block({{"id", "pill_peiyuan"}}, cultivation);
        QCOMPARE(peiyuan.isEmpty(), peiyuan_usable);
        if (!peiyuan_usable) {
            QCOMPARE(peiyuan, QStringLiteral("培元丹仅筑基以下可服用，筑基后请服用凝元丹"));
        }
        QCOMPARE(cultivation_pill_rules::realm_block({{"id", "pill_ningyuan"}}, cultivation), ningyuan_block);
        // Without a stage nothing blocks.
        QVERIFY(cultivation_pill_rules::realm_block({{"id", "pill_ningyuan"}}, {}).isEmpty());
    }

    // A negative remainder is raised to 0. A missing field, or a section that is not an object,
    // gives no value at all, so "unknown" stays distinct from "none left today".
    void daily_allowance()
    {
        QCOMPARE(cultivation_pill_rules::daily_allowance(game_with({{"alchemy", QJsonObject{{"peiyuan_left", 2}}}})),
                 std::optional<qint64>(2));
        QCOMPARE(cultivation_pill_rules::daily_allowance(game_with({{"alchemy", QJsonObject{{"peiyuan_left", -4}}}})),
                 std::optional<qint64>(0));
        QCOMPARE(cultivation_pill_rules::daily_allowance(game_with({{"alchemy", QJsonObject{{"level", 1}}}})),
                 std::nullopt);
        QCOMPARE(cultivation_pill_rules::daily_allowance(game_with({{"alchemy", QJsonArray{}}})), std::nullopt);
    }
};

// No widgets are created here, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(ItemRulesTest)
#include "item_rules_test.moc"
