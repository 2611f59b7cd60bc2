/*
 * Checks the functions that compare two equipment records and turn the result into display text,
 * without opening a window. Small JSON builders make minimal records; the tests pass them through
 * totals and changes, then read the entries back with key_of, caption and delta_text. The later
 * tests cover number formatting, affix grades and affix order on hand-written entries. No state is
 * shared between tests, and a table-driven test takes its rows from the function of the same name
 * ending in _data.
 */
#include "features/inventory/item_comparison.h"

#include "core/json_helpers.h"

#include <QtTest>

namespace {

// Leaves "op" out when it is empty instead of storing an empty string, so most records here
// exercise the default operation, which totals reports as "flat".
QJsonObject modifier(const QString& stat, double value, const QString& op = {})
{
    QJsonObject entry{{"stat", stat}, {"value", value}};
    if (!op.isEmpty()) {
        entry.insert("op", op);
    }
    return entry;
}

QJsonObject gear(const QJsonArray& modifiers, const QJsonArray& affixes = {})
{
    return {{"kind", "equipment"}, {"modifiers", modifiers}, {"affixes", affixes}};
}

// Keeps the order of the changes, so comparing the list checks the sorting as well as the
// contents.
QStringList keys_of(const QJsonArray& changes)
{
    QStringList keys;
    for (const QJsonValue& entry : changes) {
        keys.append(item_comparison::key_of(entry.toObject()));
    }
    return keys;
}

// Losses are written with U+2212, not the ASCII hyphen; a text built with "-" would not match.
const QString MINUS = QStringLiteral("\u2212");

}  // namespace

class ItemComparisonTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A total is keyed by stat and operation together. Flat attack is 12 from the modifiers plus 4
    // from the affixes, giving 16, while the increased 3 stays under its own key. The entry with
    // an empty stat is dropped, so its 99 shows up nowhere. Keys come out in the order they are
    // first met, modifiers before affixes.
    void totals_add_base_attributes_and_affixes()
    {
        const QJsonObject item = gear({modifier("attack", 12), modifier("", 99), modifier("attack", 3, "increased")},
                                      {modifier("attack", 4), modifier("crit_rate", 2)});
        const item_comparison::Totals totals = item_comparison::totals(item);
        QCOMPARE(totals.keys, (QStringList{"attack:flat", "attack:increased", "crit_rate:flat"}));
        QCOMPARE(json::number(totals.entries.value("attack:flat"), "value"), 16.0);
        QCOMPARE(json::number(totals.entries.value("attack:increased"), "value"), 3.0);
        // The source affix has no "op"; the total has it filled in.
        QCOMPARE(json::text(totals.entries.value("crit_rate:flat"), "op"), QStringLiteral("flat"));
    }

    // Equal stats still yield an entry with delta 0, shown as a dash, so a caller that wants only
    // the differences has to filter them out.
    void identical_items_change_nothing()
    {
        const QJsonObject item = gear({modifier("attack", 12.3)}, {modifier("crit_rate", 2.2)});
        const QJsonArray changes = item_comparison::changes(item, item);
        QCOMPARE(changes.size(), 2);
        for (const QJsonValue& entry : changes) {
            QCOMPARE(json::number(entry.toObject(), "delta"), 0.0);
            QCOMPARE(item_comparison::delta_text(entry.toObject()), QStringLiteral("\u2014"));
        }
    }

    void changes_order_and_values()
    {
        // Candidate keys first as given, the worn item's own keys after; then the rules' order.
        const QJsonObject candidate = gear({modifier("mystery", 5), modifier("defense", 10), modifier("health", 40),
                                            modifier("health", 2.5, "increased")});
        const QJsonObject worn = gear({modifier("attack", 12), modifier("health", 30)});
        const QJsonArray changes = item_comparison::changes(candidate, worn);
        // Attack comes before defense although only the worn item has it, so the rules' order wins
        // over the order of collection. A stat unknown to the rules goes last.
        QCOMPARE(keys_of(changes),
                 (QStringList{"health:flat", "health:increased", "attack:flat", "defense:flat", "mystery:flat"}));
        // A stat missing on one side counts as 0 there: attack goes from 12 to 0, a delta of -12.
        const QJsonObject only_worn = changes[2].toObject();
        QCOMPARE(json::number(only_worn, "before"), 12.0);
        QCOMPARE(json::number(only_worn, "after"), 0.0);
        QCOMPARE(json::number(only_worn, "delta"), -12.0);
        QCOMPARE(item_comparison::delta_text(only_worn), MINUS + "12");
        QCOMPARE(item_comparison::caption(changes[1].toObject()), QStringLiteral("生命加成"));
        // The change of a percentage is worded in percentage points, so it can't be read as a
        // relative gain.
        QCOMPARE(item_comparison::delta_text(changes[1].toObject()), QStringLiteral("+2.5百分点"));
        QCOMPARE(item_comparison::caption(changes[4].toObject()), QStringLiteral("mystery"));
        QCOMPARE(json::number(changes[0].toObject(), "delta"), 10.0);
    }

    // A stat the client has no caption for goes by the affix's label, never its raw id.
    void an_unnamed_stat_goes_by_its_label()
    {
        // Attack is equal on both sides and known to the rules, so the affix's stat ends up last,
        // which is where the check below looks for it.
        QJsonObject candidate = gear({modifier("attack", 1)});
        candidate.insert("affixes", QJsonArray{QJsonObject{{"stat", "hit"}, {"value", 5}, {"label", "命中"}}});
        const QJsonArray changes = item_comparison::changes(candidate, gear({modifier("attack", 1)}));
        QCOMPARE(item_comparison::caption(changes.last().toObject()), QStringLiteral("命中"));
    }

    // Plain numbers are rounded to one decimal, and the decimal is dropped if it is zero: 12.96
    // becomes 13.0 and prints as "13", while 0.78 prints as "0.8". Percent stats keep the zero, so
    // 2.0 prints as "2.0%".
    void number_text_data()
    {
        QTest::addColumn<QString>("stat");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("near whole above") << "attack" << 1.01 << "1";
        QTest::newRow("near whole below") << "attack" << 12.96 << "13";
        QTest::newRow("tenth") << "attack" << 5.1 << "5.1";
        QTest::newRow("rounded tenth") << "attack" << 0.78 << "0.8";
        QTest::newRow("unknown stat counts as number") << "mystery" << 2.0 << "2";
        QTest::newRow("percent unit") << "crit_rate" << 2.0 << "2.0%";
        QTest::newRow("regen unit") << "life_regen" << 1.5 << "1.5/秒";
    }

    void number_text()
    {
        QFETCH(QString, stat);
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(item_comparison::number_text(stat, value), expected);
    }

    // The unit follows both stat and operation: attack is a plain number when flat but a
    // percentage when increased, and crit_rate is a percentage even without an operation.
    void value_and_delta_texts_data()
    {
        QTest::addColumn<QJsonObject>("change");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("delta");
        QTest::newRow("increased gain")
            << QJsonObject{{"stat", "attack"}, {"op", "increased"}, {"value", 2.5}, {"delta", 2.5}} << "2.5%"
            << "+2.5百分点";
        QTest::newRow("number loss") << QJsonObject{{"stat", "attack"}, {"value", 3}, {"delta", -3}} << "3"
                                     << MINUS + "3";
        QTest::newRow("percent unit gain")
            << QJsonObject{{"stat", "crit_rate"}, {"value", 1.5}, {"delta", 1.5}} << "1.5%"
            << "+1.5百分点";
        // The value is written as seconds per attack with two decimals, but the delta as attacks
        // per second, so the two texts carry different units.
        QTest::newRow("rate unit writes its own")
            << QJsonObject{{"stat", "attack_speed"}, {"value", 1}, {"delta", 0.25}} << "1.00秒/次"
            << "+0.25次/秒";
        // Sums of doubles can leave tiny remainders; 1e-12 has to count as no change rather than
        // show up as a gain of zero.
        QTest::newRow("floating noise is none")
            << QJsonObject{{"stat", "attack"}, {"value", 1}, {"delta", 1e-12}} << "1"
            << "\u2014";
    }

    void value_and_delta_texts()
    {
        QFETCH(QJsonObject, change);
        QFETCH(QString, value);
        QFETCH(QString, delta);
        // The number is passed apart from the entry, which supplies the stat and operation that
        // decide the unit.
        QCOMPARE(item_comparison::value_text(change, json::number(change, "value")), value);
        QCOMPARE(item_comparison::delta_text(change), delta);
    }

    void score_text()
    {
        QCOMPARE(item_comparison::score_text(88.04), QStringLiteral("88"));
        QCOMPARE(item_comparison::score_text(88.5), QStringLiteral("88.5"));
    }

    // The "greater" flag overrides the numeric grade in tag, colour and caption. Grade 7 keeps its
    // number as "T7" but takes the same colour as an affix with no grade, whose tag is empty and
    // whose caption starts with a bullet.
    void grades_data()
    {
        QTest::addColumn<QJsonObject>("affix");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<QString>("caption");
        QTest::newRow("greater over its grade") << QJsonObject{{"stat", "attack"}, {"grade", 2}, {"greater", true}}
                                                << "极" << QColor(0xc0561f) << "极 物攻";
        QTest::newRow("grade outside the table")
            << QJsonObject{{"stat", "attack"}, {"grade", 7}} << "T7" << QColor(0x8464aa) << "T7 物攻";
        QTest::newRow("no grade") << QJsonObject{{"stat", "attack"}} << "" << QColor(0x8464aa) << "• 物攻";
        QTest::newRow("labelled grade 1") << QJsonObject{{"stat", "attack"}, {"grade", 1}, {"label", "锋锐"}} << "T1"
                                          << QColor(0x8a4fc4) << "T1 锋锐·物攻";
        QTest::newRow("labelled, on a stat the client cannot name: no raw id")
            << QJsonObject{{"stat", "hit"}, {"grade", 1}, {"label", "命中"}} << "T1" << QColor(0x8a4fc4) << "T1 命中";
        QTest::newRow("grade 5") << QJsonObject{{"stat", "health"}, {"grade", 5}, {"op", "increased"}} << "T5"
                                 << QColor(0x8b8b89) << "T5 生命加成";
    }

    void grades()
    {
        QFETCH(QJsonObject, affix);
        QFETCH(QString, tag);
        QFETCH(QColor, colour);
        QFETCH(QString, caption);
        QCOMPARE(item_comparison::grade_tag(affix), tag);
        QCOMPARE(item_comparison::grade_color(affix), colour);
        QCOMPARE(item_comparison::affix_caption(affix), caption);
    }

    // Scores sort from high to low. 3 and 3.0000000000001 count as equal, so "a" stays ahead of
    // "c"; an exact comparison would swap them. The affix without a score goes last.
    void affixes_sort_by_score_keeping_ties()
    {
        const QJsonArray sorted = item_comparison::sorted_affixes(
            {QJsonObject{{"label", "a"}, {"score", 3}}, QJsonObject{{"label", "b"}, {"score", 5}},
             QJsonObject{{"label", "c"}, {"score", 3.0000000000001}}, QJsonObject{{"label", "d"}}});
        QStringList order;
        for (const QJsonValue& affix : sorted) {
            order.append(json::text(affix.toObject(), "label"));
        }
        QCOMPARE(order, (QStringList{"b", "a", "c", "d"}));
    }
};

// Starts only a QCoreApplication. QColor works without a GUI application, but a test that creates
// a widget could not run here.
QTEST_GUILESS_MAIN(ItemComparisonTest)
#include "item_comparison_test.moc"
