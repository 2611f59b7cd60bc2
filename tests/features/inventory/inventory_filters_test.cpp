/*
 * Checks how inventory records are matched against the filter rows a player can pick. The helpers
 * build a gear or stack record with some fields overridden, and row_of turns a caption into the
 * row number that a Selection stores under its key. The table test tries one filter at a time; the
 * two tests after it cover rows made from the records' own realms and two filters set together.
 * JSON records and a Selection go in, and a bool, a count or a list comes out.
 */
#include "features/inventory/inventory_filters.h"

#include <QtTest>

namespace {

// Values in extra replace the defaults, because insert overwrites a key that is already there: an
// extra rank of 5 gives rank 5, not 3. Fields such as upgrade, profession or bound stay absent
// unless given, which several rows below depend on.
QJsonObject gear(const QJsonObject& extra = {})
{
    QJsonObject record{{"id", "g"}, {"kind", "equipment"}, {"slot", "weapon"}, {"rank", 3}};
    for (auto field = extra.begin(); field != extra.end(); ++field) {
        record.insert(field.key(), field.value());
    }
    return record;
}

QJsonObject stack(const QJsonObject& extra = {})
{
    QJsonObject record{{"id", "s"}, {"kind", "material"}, {"rank", 2}};
    for (auto field = extra.begin(); field != extra.end(); ++field) {
        record.insert(field.key(), field.value());
    }
    return record;
}

// indexOf gives -1 for a caption that is not offered, so a misspelt caption comes back as a
// negative row and not as an error.
int row_of(const QString& key, const QString& caption, const QList<qint64>& realms = {})
{
    return static_cast<int>(inventory_filters::captions(key, realms).indexOf(caption));
}

}  // namespace

class InventoryFiltersTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void conditions_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QJsonObject>("record");
        QTest::addColumn<bool>("passes");

        QTest::newRow("slot equal") << "slot"
                                    << "武器" << gear() << true;
        QTest::newRow("slot other") << "slot"
                                    << "戒指" << gear() << false;
        QTest::newRow("quality of a stack") << "quality"
                                            << "黄品" << stack() << true;
        // QJsonValue() is null and insert stores it, so the key exists but holds no number. Such a
        // record must not slip into the lowest quality.
        QTest::newRow("quality without rank") << "quality"
                                              << "凡品" << stack({{"rank", QJsonValue()}}) << false;
        QTest::newRow("quality range") << "quality"
                                       << "玄品及以上" << gear({{"rank", 5}}) << true;
        QTest::newRow("quality below range") << "quality"
                                             << "地品及以上" << gear() << false;
        QTest::newRow("upgrade none") << "upgrade"
                                      << "未强化" << gear() << true;
        // The band includes its upper end, so 10 still passes.
        QTest::newRow("upgrade band") << "upgrade"
                                      << "+6～+10" << gear({{"upgrade", 10}}) << true;
        // The stack lacks an upgrade field just as plain gear does, yet it fails: this filter
        // speaks of equipment.
        QTest::newRow("upgrade of a stack") << "upgrade"
                                            << "未强化" << stack() << false;
        QTest::newRow("own profession gear") << "profession"
                                             << "本职业可用" << gear({{"profession", "sword"}}) << true;
        // Gear that names no profession suits everyone, while the stack in the next row names none
        // either and is refused.
        QTest::newRow("gear for any") << "profession"
                                      << "本职业可用" << gear() << true;
        QTest::newRow("own stack is not gear") << "profession"
                                               << "本职业可用" << stack() << false;
        // A skill book is not equipment, but its profession still counts for this filter.
        QTest::newRow("other school's book")
            << "profession"
            << "其他职业专属" << stack({{"kind", "skill_book"}, {"profession", "talisman"}}) << true;
        QTest::newRow("own is not other") << "profession"
                                          << "其他职业专属" << gear({{"profession", "sword"}}) << false;
        QTest::newRow("recommended") << "feature"
                                     << "比身上更好" << gear({{"recommended", true}}) << true;
        QTest::newRow("effect") << "feature"
                                << "带特效" << gear({{"effect", "burn"}}) << true;
        QTest::newRow("no set") << "feature"
                                << "套装" << gear() << false;
        QTest::newRow("named") << "feature"
                               << "具名装备" << gear({{"named", true}}) << true;
        // Tradable follows from bound not being set; no field of its own is needed.
        QTest::newRow("tradable stack") << "feature"
                                        << "可交易" << stack() << true;
        QTest::newRow("bound is not tradable") << "feature"
                                               << "可交易" << stack({{"bound", true}}) << false;
        QTest::newRow("bound") << "feature"
                               << "已绑定" << stack({{"bound", true}}) << true;
        QTest::newRow("score at least") << "score"
                                        << "评分≥100" << gear({{"score", 100}}) << true;
        // The bound is inclusive at 100, and 99.5 must not be rounded up to reach it.
        QTest::newRow("score below") << "score"
                                     << "评分≥100" << gear({{"score", 99.5}}) << false;
        QTest::newRow("score of a stack") << "score"
                                          << "评分≥20" << stack({{"score", 500}}) << false;
        QTest::newRow("better than worn") << "score"
                                          << "高于同部位已穿戴" << gear({{"gain", 3}}) << true;
        QTest::newRow("worse than worn") << "score"
                                         << "低于同部位已穿戴" << gear({{"gain", 3}}) << false;
        // Without a gain there is nothing to compare, so the piece counts as neither better nor
        // worse.
        QTest::newRow("no gain is not worse") << "score"
                                              << "低于同部位已穿戴" << gear() << false;
    }

    void conditions()
    {
        QFETCH(QString, key);
        QFETCH(QString, caption);
        QFETCH(QJsonObject, record);
        QFETCH(bool, passes);
        inventory_filters::Selection selection;
        selection.profession = "sword";
        selection.rows.insert(key, row_of(key, caption));
        // Stops a row whose caption was not found (-1) or sits in row 0. Without this, a row
        // expecting false could pass for the wrong reason.
        QVERIFY(selection.rows.value(key) > 0);
        QCOMPARE(inventory_filters::passes(record, selection), passes);
        QCOMPARE(inventory_filters::active_count(selection), 1);
    }

    void realm_rows_follow_the_records()
    {
        // Realm 13 occurs twice and two records have no realm. The result is sorted, holds 13 once
        // and reads the missing field as 0, hence 0, 5, 13.
        const QJsonArray records{gear({{"required_realm", 13}}), gear(), stack({{"required_realm", 5}}), stack(),
                                 gear({{"required_realm", 13}})};
        const QList<qint64> stages = inventory_filters::realm_values(records);
        QCOMPARE(stages, (QList<qint64>{0, 5, 13}));
        QCOMPARE(inventory_filters::realm_captions(stages),
                 (QStringList{"全部境界", "凡人可穿", "练气五层可穿", "筑基前期可穿"}));

        inventory_filters::Selection selection;
        selection.realms = stages;
        // Row 0 is the caption for all realms, so row 3 stands for stages[2], which is 13.
        selection.rows.insert("realm", 3);
        QVERIFY(inventory_filters::passes(gear({{"required_realm", 13}}), selection));
        // The realm filter keeps only equipment, whatever the record's field says.
        QVERIFY(!inventory_filters::passes(stack({{"required_realm", 13}}), selection));
    }

    // Filters are joined by "and": plain gear has the right slot but rank 3, so it fails until its
    // rank is raised to 5.
    void conditions_combine()
    {
        inventory_filters::Selection selection;
        selection.rows.insert("slot", row_of("slot", "武器"));
        selection.rows.insert("quality", row_of("quality", "天品"));
        QCOMPARE(inventory_filters::active_count(selection), 2);
        QVERIFY(!inventory_filters::passes(gear(), selection));
        QVERIFY(inventory_filters::passes(gear({{"rank", 5}}), selection));
    }
};

QTEST_MAIN(InventoryFiltersTest)
#include "inventory_filters_test.moc"
