/*
 * Exercises the targeting rules as plain functions over candidate lists, with no view, clock or
 * server. Positions are ground units around an origin at (0, 0), and an empty string stands for no
 * target. The tests cover the order of switching, picking near a point, the default target in its
 * modes, the stick's aim vector and the choice of a central point.
 */
#include "world/targeting/world_targeting_rules.h"

#include <QtTest>

namespace rules = world_targeting_rules;

using Candidates = QList<rules::candidate>;
using Selection = std::optional<rules::candidate>;
// The data table below stores its cells by meta type, so both column types have to be declared.
Q_DECLARE_METATYPE(Candidates)
Q_DECLARE_METATYPE(Selection)

class WorldTargetingRulesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void switch_order_is_by_distance_then_id()
    {
        // m:a and m:b are both 100 away and fall back to id order; m:far at 701 is past the limit
        // of 700 and left out.
        const Candidates candidates{{"m:b", {100, 0}}, {"m:c", {0, 300}}, {"m:a", {0, -100}}, {"m:far", {701, 0}}};
        QCOMPARE(rules::switch_order(candidates, {}, 700), (QStringList{"m:a", "m:b", "m:c"}));
    }

    void next_switch_walks_outward_and_starts_again()
    {
        const QStringList order{"A", "B", "C"};
        QStringList history;
        QString selected;
        QStringList visited;
        // The same history goes into each call and carries the walk. After three presses the order
        // is used up, so the fourth begins again at A.
        for (int press = 0; press < 7; ++press) {
            selected = rules::next_switch(order, history, selected);
            visited << selected;
        }
        QCOMPARE(visited, (QStringList{"A", "B", "C", "A", "B", "C", "A"}));
        // Once the walk is over the current selection is skipped; alone, it is taken again.
        QStringList lone;
        QCOMPARE(rules::next_switch({"A"}, lone, "A"), QString("A"));
    }

    void pick_takes_the_nearest_to_the_point_within_reach_and_slack()
    {
        // A reach of 200 gets 24 units of slack. From the point (300, 0) the candidate at 225 is
        // closer than the one at 224, yet it is out of reach and loses.
        const Candidates candidates{{"first", {100, 0}}, {"twin", {100, 0}}, {"edge", {224, 0}}, {"out", {225, 0}}};
        QCOMPARE(rules::pick(candidates, {}, {100, 0}, 200), QString("first"));  // equal: the one that entered first
        QCOMPARE(rules::pick(candidates, {}, {300, 0}, 200), QString("edge"));
        QCOMPARE(rules::pick(candidates, {}, {}, 0), QString());
        QCOMPARE(rules::pick({{"under", {20, 0}}}, {}, {}, 0), QString("under"));  // no range: 24 units
    }

    void default_target_by_mode_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<Candidates>("candidates");
        QTest::addColumn<Selection>("selected");
        QTest::addColumn<QString>("expected");
        // The tests use a range of 300, which reaches to 324 with the slack: 200 and 310 are
        // inside, 400 is not. Beyond that a wider limit applies, which still takes 600 and 650 but
        // refuses 701.
        const rules::candidate in_reach{"near", {200, 0}};
        const rules::candidate far_one{"far", {650, 0}};
        const Selection selected_close = rules::candidate{"sel", {310, 0}};
        const Selection selected_mid = rules::candidate{"sel", {400, 0}};
        const Selection selected_far = rules::candidate{"sel", {600, 0}};
        const Selection selected_gone = rules::candidate{"sel", {701, 0}};
        QTest::newRow("manual, nothing selected") << "manual" << Candidates{in_reach} << Selection() << "";
        QTest::newRow("manual, selection near") << "manual" << Candidates{in_reach} << selected_far << "sel";
        QTest::newRow("manual, selection too far") << "manual" << Candidates{in_reach} << selected_gone << "";
        QTest::newRow("smart, selection in range") << "smart" << Candidates{in_reach} << selected_close << "sel";
        QTest::newRow("smart, enemy in reach first") << "smart" << Candidates{in_reach} << selected_mid << "near";
        QTest::newRow("smart, selection up to far") << "smart" << Candidates{far_one} << selected_far << "sel";
        QTest::newRow("smart, nearest up to far") << "smart" << Candidates{far_one} << Selection() << "far";
        QTest::newRow("unknown mode is smart") << "other" << Candidates{in_reach} << selected_close << "sel";
        QTest::newRow("nearest, enemy before selection")
            << "nearest" << Candidates{in_reach} << selected_close << "near";
        QTest::newRow("nearest, selection up to far") << "nearest" << Candidates{far_one} << selected_far << "sel";
        QTest::newRow("nearest, nearest up to far") << "nearest" << Candidates{far_one} << Selection() << "far";
    }

    void default_target_by_mode()
    {
        QFETCH(QString, mode);
        QFETCH(Candidates, candidates);
        QFETCH(Selection, selected);
        QFETCH(QString, expected);
        // The selected figure is one of the candidates too, as it would be in the world.
        if (selected) {
            candidates.append(*selected);
        }
        QCOMPARE(rules::default_target(candidates, selected, {}, 300, mode), expected);
    }

    void aim_vector_follows_the_stick_on_the_ground()
    {
        // The screen shows the ground flattened to 0.65 of its height, so heading divides y by
        // that to get the direction on the ground.
        QCOMPARE(rules::heading({0.65, 0.65}), QPointF(0.65, 1.0));
        // The length comes from the stick before that division: 0.5 * 300 = 150, not 0.5 / 0.65 *
        // 300.
        const QPointF down = rules::aim_vector({0, 0.5}, 300);
        QVERIFY(qFuzzyCompare(down.y(), 150.0) && qFuzzyIsNull(down.x()));
        const QPointF full = rules::aim_vector({3, 0}, 300);  // the stick's share is at most 1
        QVERIFY(qFuzzyCompare(full.x(), 300.0));
        // A push this small has no usable direction and gives a zero vector.
        QCOMPARE(rules::aim_vector({0.0005, 0}, 300), QPointF());
    }

    void central_point_skips_the_rim()
    {
        // Points are shares of the view, with the centre at (0.5, 0.5). Both of these lie too far
        // out, so there is no index to return.
        QCOMPARE(rules::central_point({{0.1, 0.5}, {0.5, 0.75}}), std::nullopt);
        QCOMPARE(rules::central_point({{0.7, 0.5}, {0.3, 0.5}, {0.45, 0.45}}), std::optional<qsizetype>(2));
        // Both are 0.1 from the centre; the earlier index wins.
        QCOMPARE(rules::central_point({{0.6, 0.5}, {0.4, 0.5}}), std::optional<qsizetype>(0));
    }
};

QTEST_MAIN(WorldTargetingRulesTest)
#include "world_targeting_rules_test.moc"
