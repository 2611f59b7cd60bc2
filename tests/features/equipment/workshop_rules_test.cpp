/*
 * Calls the workshop_rules functions on small JSON values and compares what they return: equipment
 * lists, bag counts, milestone lines, the chance table, reroll cost, the affix choice and pending
 * candidates. Inputs are written in the test or in its data rows and nothing is kept between
 * calls, so there is no setup and the tests do not depend on their order. The rows hold the edge
 * cases, such as a level at its maximum, odd costs and a price near the integer limit.
 */
#include "features/equipment/workshop_rules.h"

#include <QtTest>

namespace {

QJsonObject record(const QString& id, const QString& slot, bool equipped)
{
    return {{"id", id}, {"slot", slot}, {"equipped", equipped}};
}

// Reduces a list to its ids so that content and order are checked in one compare; an entry without
// an id would show up as an empty string.
QStringList ids(const QJsonArray& list)
{
    QStringList out;
    for (const QJsonValue& entry : list) {
        out.append(entry.toObject().value("id").toString());
    }
    return out;
}

}  // namespace

class WorkshopRulesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void lists_by_slot_order_then_id()
    {
        const QJsonArray items{record("r1", "ring", true),    record("w1", "weapon", true),
                               record("b2", "boots", false),  record("b1", "boots", false),
                               record("cape", "cape", false), QJsonObject{{"id", "dust"}, {"count", 4}},
                               record("w2", "weapon", false)};
        // Slot order decides first: the weapon comes before the ring although the ring was listed
        // first. The dust entry has no slot and belongs to neither list.
        QCOMPARE(ids(workshop_rules::equipment_list(items, true)), (QStringList{"w1", "r1"}));
        // Within one slot the id decides, so b1 comes before b2 against the input order.
        QCOMPARE(ids(workshop_rules::equipment_list(items, false)), (QStringList{"cape", "w2", "b1", "b2"}));
    }

    void bag_count_adds_bound_stacks()
    {
        const QJsonArray items{
            QJsonObject{{"id", "dust"}, {"count", 3}}, QJsonObject{{"id", "dust_bound"}, {"count", 4}},
            QJsonObject{{"id", "dust_boundless"}, {"count", 9}}, QJsonObject{{"id", "xuan_crystal"}, {"count", 2}}};
        // 3 + 4 = 7: only the exact "_bound" form is added. Matching by prefix would also take in
        // dust_boundless and give 16.
        QCOMPARE(workshop_rules::bag_count(items, "dust"), 7);
        QCOMPARE(workshop_rules::bag_count(items, "earth_marrow"), 0);
        // An id without a known name is shown as it is, so a new material still has a label.
        QCOMPARE(workshop_rules::material_name("mystery_ore"), QStringLiteral("mystery_ore"));
        QCOMPARE(workshop_rules::material_name("heaven_stone"), QStringLiteral("天元石"));
    }

    void milestone_text_data()
    {
        QTest::addColumn<qint64>("level");
        QTest::addColumn<qint64>("maximum");
        QTest::addColumn<double>("milestone");
        QTest::addColumn<QString>("text");
        // Before the first milestone only the next goal is shown; between milestones the present
        // effect and the next goal; at the maximum the effect alone.
        QTest::newRow("3 of 10") << qint64(3) << qint64(10) << 1.0 << QStringLiteral("+5 时词条 +5%");
        QTest::newRow("7 of 10") << qint64(7) << qint64(10) << 1.05
                                 << QStringLiteral("词条效果 +5%  ·  +10 时词条 +10%");
        QTest::newRow("10 of 10") << qint64(10) << qint64(10) << 1.10 << QStringLiteral("词条效果 +10%");
        // The maximum lies below +5, so there is no effect yet and no goal within reach: the text
        // stays empty.
        QTest::newRow("4 of 4") << qint64(4) << qint64(4) << 1.0 << QString();
        QTest::newRow("5 of 15") << qint64(5) << qint64(15) << 1.05
                                 << QStringLiteral("词条效果 +5%  ·  +10 时词条 +10%");
    }
    void milestone_text()
    {
        QFETCH(qint64, level);
        QFETCH(qint64, maximum);
        QFETCH(double, milestone);
        QFETCH(QString, text);
        QCOMPARE(workshop_rules::milestone_text(level, maximum, milestone), text);
    }

    void chance_table_has_three_lines_of_five()
    {
        const QString table = workshop_rules::chance_table_text();
        const QStringList lines = table.split('\n');
        QCOMPARE(lines.size(), 3);
        // Five levels share a line, separated by the full-width space U+3000, so the third line
        // starts at +11.
        QCOMPARE(lines.first(), QStringLiteral("+1：100%\u3000+2：95%\u3000+3：90%\u3000+4：80%\u3000+5：70%"));
        QCOMPARE(lines.last(), QStringLiteral("+11：25%\u3000+12：20%\u3000+13：15%\u3000+14：12%\u3000+15：10%"));
    }

    void reroll_cost_data()
    {
        QTest::addColumn<qint64>("quoted");
        QTest::addColumn<qint64>("quote_rolls");
        QTest::addColumn<qint64>("rolls");
        QTest::addColumn<qint64>("cost");
        // The rows fit a price factor of 1 + rolls / 5 in whole numbers, at most 5. The quote is
        // divided by the factor of its own roll count and multiplied by that of the affix: 20
        // quoted at 5 rolls is a base of 10, which is also the price at 0 rolls.
        QTest::newRow("same affix") << qint64(20) << qint64(5) << qint64(5) << qint64(20);
        QTest::newRow("other affix") << qint64(20) << qint64(5) << qint64(0) << qint64(10);
        QTest::newRow("dust other") << qint64(8) << qint64(5) << qint64(0) << qint64(4);
        QTest::newRow("odd other") << qint64(7) << qint64(5) << qint64(0) << qint64(3);
        // Dividing comes first and drops the remainder: 7 / 2 = 3, and 3 × 2 = 6, so even the same
        // affix does not get 7 back.
        QTest::newRow("odd same") << qint64(7) << qint64(5) << qint64(5) << qint64(6);
        QTest::newRow("fresh quote, 7 rolls") << qint64(10) << qint64(0) << qint64(7) << qint64(20);
        // 20 rolls reach the highest factor, 10 × 5 = 50, and 35 rolls cost no more.
        QTest::newRow("20 rolls") << qint64(10) << qint64(0) << qint64(20) << qint64(50);
        QTest::newRow("35 rolls") << qint64(10) << qint64(0) << qint64(35) << qint64(50);
        QTest::newRow("quote at 40") << qint64(50) << qint64(40) << qint64(0) << qint64(10);
        // Five times this quote does not fit in 64 bits; the result has to stay at the largest
        // value instead of wrapping to a negative price.
        QTest::newRow("huge") << std::numeric_limits<qint64>::max() << qint64(0) << qint64(20)
                              << std::numeric_limits<qint64>::max();
    }
    void reroll_cost()
    {
        QFETCH(qint64, quoted);
        QFETCH(qint64, quote_rolls);
        QFETCH(qint64, rolls);
        QFETCH(qint64, cost);
        QCOMPARE(workshop_rules::reroll_cost(quoted, quote_rolls, rolls), cost);
    }

    void chosen_affix_data()
    {
        QTest::addColumn<int>("current");
        QTest::addColumn<QJsonObject>("quote");
        QTest::addColumn<QJsonObject>("progress");
        QTest::addColumn<int>("chosen");
        const QJsonObject eligible{{"eligible", QJsonArray{1, 2}}};
        // -1 means nothing is chosen yet, so the index from the progress is taken if it is
        // eligible. An eligible current choice is kept over it, and if neither is eligible the
        // first eligible one is used.
        QTest::newRow("progress index") << -1 << eligible << QJsonObject{{"index", 2}} << 2;
        QTest::newRow("kept choice") << 1 << eligible << QJsonObject{{"index", 2}} << 1;
        QTest::newRow("first eligible") << 0 << eligible << QJsonObject{{"index", 0}} << 1;
        QTest::newRow("none eligible") << 0 << QJsonObject() << QJsonObject() << -1;
        // A pending result ties the choice to the affix it was rolled for: index 0 is returned
        // although it is not eligible and the current choice is.
        QTest::newRow("pending wins") << 1 << eligible
                                      << QJsonObject{{"index", 0}, {"pending", QJsonObject{{"id", "c1"}}}} << 0;
    }
    void chosen_affix()
    {
        QFETCH(int, current);
        QFETCH(QJsonObject, quote);
        QFETCH(QJsonObject, progress);
        QFETCH(int, chosen);
        QCOMPARE(workshop_rules::chosen_affix(current, quote, progress), chosen);
    }

    void candidates_fall_back_to_the_single_modifier()
    {
        const QJsonObject modifier{{"stat", "attack"}, {"value", 3}};
        // An empty options list counts as no options, so the single modifier becomes a list of one
        // and callers handle just one shape.
        QCOMPARE(workshop_rules::candidates(QJsonObject{
                     {"pending", QJsonObject{{"id", 1}, {"options", QJsonArray()}, {"modifier", modifier}}}}),
                 QJsonArray{modifier});
        QCOMPARE(workshop_rules::candidates(
                     QJsonObject{{"pending", QJsonObject{{"id", 1}, {"options", QJsonArray{modifier, modifier}}}}})
                     .size(),
                 2);
        QVERIFY(workshop_rules::candidates(QJsonObject()).isEmpty());
    }
};

// Starts a QCoreApplication without the GUI, which is enough because no widget is created.
QTEST_GUILESS_MAIN(WorkshopRulesTest)
#include "workshop_rules_test.moc"
