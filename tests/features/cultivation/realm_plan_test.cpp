/*
 * Checks the arithmetic, limits and wording behind a breakthrough without any widget. Small
 * builders make a target, a section and a bag, plan_of joins them into a realm_plan, and the tests
 * compare its limits, costs and pill choice, or the sentences realm_texts writes from it. The
 * guard tests instead decode a world snapshot and count party members near the player. Most cases
 * are table rows whose name states the rule, and several tables compute the result while the row
 * is built, so that one short comparison serves them all.
 */
#include "features/cultivation/realm_plan.h"
#include "client/world_stream/world_frame_state.h"
#include "core/json_helpers.h"
#include "features/cultivation/realm_guards.h"
#include "features/cultivation/realm_texts.h"
#include "support/decoded_frame.h"

#include <QtTest>

using Choice = realm_plan::Choice;
using Cost = realm_plan::Cost;
using Carry = realm_plan::Carry;

namespace {

QJsonObject item(const QString& id, qint64 count, const QString& name = {})
{
    // The name is added only when there is one. Several cases need a stack without a name to see
    // where the plan takes its wording from.
    QJsonObject record{{"id", id}, {"count", count}};
    if (!name.isEmpty()) {
        record.insert("name", name);
    }
    return record;
}

QJsonObject minor_next(const QJsonObject& extra = {})
{
    QJsonObject next{{"id", 5}, {"name", "练气五层"}, {"need", 100}, {"spirit", 50}, {"success_percent", 60}};
    for (auto key = extra.begin(); key != extra.end(); ++key) {
        // Inserting an existing key replaces it, so a case can override a default such as the need
        // as well as add fields.
        next.insert(key.key(), key.value());
    }
    return next;
}

realm_plan plan_of(const QJsonObject& next, const QJsonObject& extra = {}, const QJsonArray& bag = {},
                   qint64 spirit = 1000)
{
    // The value of 135 exceeds the need of 100 in minor_next by 35, the base for the condensing
    // cases. A case that needs another surplus passes its own "value" in extra.
    QJsonObject section{{"name", "练气四层"}, {"value", 135}, {"next", next}};
    for (auto key = extra.begin(); key != extra.end(); ++key) {
        section.insert(key.key(), key.value());
    }
    // The third argument, a table of item names, stays empty here. item_names_in_their_order
    // builds its plan directly to fill it.
    return realm_plan(section, bag, {}, spirit);
}

QJsonObject foundation_next()
{
    // The mode makes this a trial and not a minor step. The need of 995 is not a multiple of ten,
    // and with no items or stones listed, the costs come from the pills alone.
    return {{"id", 13}, {"name", "筑基前期"}, {"need", 995}, {"mode", "foundation"}, {"major", 2}};
}

// A snapshot frame of the world stream: the player at (1000, 1000) and the given others.
WorldFrameState world_with(const QJsonArray& others, bool own_position = true)
{
    QJsonArray enter;
    QJsonObject self{{"id", "p1"}};
    // Without a position the player is still in the store under its id, which is a different case
    // from a missing player.
    if (own_position) {
        self.insert("position", QJsonObject{{"x", 1000}, {"y", 1000}});
    }
    enter.append(self);
    for (const QJsonValue& other : others) {
        enter.append(other);
    }
    WorldFrameState world;
    // The frame goes through the same decoding and apply step as a received one, so the guard
    // tests read entities in the form the stream state keeps them.
    world.apply(decoded_frame({{"type", "snapshot"},
                               {"instance", "i1"},
                               {"sequence", 1},
                               {"tick", 5},
                               {"self", "p1"},
                               {"map", QJsonObject{{"id", "town"}}},
                               {"enter", enter}}));
    return world;
}

QJsonObject at(const QString& id, double x, double y, const QJsonObject& extra = {})
{
    QJsonObject entity{{"id", id}, {"position", QJsonObject{{"x", x}, {"y", y}}}};
    for (auto key = extra.begin(); key != extra.end(); ++key) {
        // The extra fields go in last and can carry things such as health, or replace the
        // position.
        entity.insert(key.key(), key.value());
    }
    return entity;
}

}  // namespace

class RealmPlanTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void statics_data()
    {
        // Both columns are text, so numbers and flags are turned into strings first. A bool passed
        // to QString::number gives "1" or "0".
        QTest::addColumn<QString>("got");
        QTest::addColumn<QString>("expected");
        QTest::newRow("amount 0") << realm_plan::amount(0) << "0";
        QTest::newRow("amount 999") << realm_plan::amount(999) << "999";
        QTest::newRow("amount 1000") << realm_plan::amount(1000) << "1,000";
        QTest::newRow("amount 1000000") << realm_plan::amount(1000000) << "1,000,000";
        QTest::newRow("amount 64-bit") << realm_plan::amount(9000000000000LL) << "9,000,000,000,000";
        QTest::newRow("minor") << QString::number(realm_plan::is_minor({})) << "1";
        QTest::newRow("waves are not minor") << QString::number(realm_plan::is_minor({{"waves", 2}})) << "0";
        QTest::newRow("mode is not minor") << QString::number(realm_plan::is_minor({{"mode", "foundation"}})) << "0";
        // Waves alone are enough to mean thunder, but an explicit mode takes precedence, as the
        // next row shows.
        QTest::newRow("waves mean thunder") << realm_plan::trial_mode({{"waves", 3}}) << "thunder";
        QTest::newRow("mode wins") << realm_plan::trial_mode({{"waves", 3}, {"mode", "foundation"}}) << "foundation";
        QTest::newRow("no trial") << realm_plan::trial_mode({}) << "";
        // The tenth is cut to a whole number: 995 / 10 gives 99.
        QTest::newRow("tenth of 995") << QString::number(realm_plan::invest_amount(995, 1)) << "99";
        // The tenth is cut before it is multiplied, so this is 3 * 99 = 297. Multiplying first
        // would give 298 and make the steps uneven.
        QTest::newRow("three tenths") << QString::number(realm_plan::invest_amount(995, 3)) << "297";
        // In doubles the product lies slightly below 29. The text must neither cut it to 28 nor
        // show the long fraction.
        QTest::newRow("percent 0.29 x 100") << realm_plan::percent_text(0.29 * 100.0) << "29";
        QTest::newRow("percent 3") << realm_plan::percent_text(3) << "3";
        QTest::newRow("percent 2.5") << realm_plan::percent_text(2.5) << "2.5";
        QTest::newRow("grades of 2") << realm_plan::grade_names_for(2).join(",")
                                     << "下品道基,中品道基,上品道基,完美道基";
        QTest::newRow("grades of 5") << realm_plan::grade_names_for(5).join(",") << "合体·下,合体·中,合体·上,合体·极";
        // Here the names are built from the realm part of the stage name, with the closing 前期 left
        // off.
        QTest::newRow("grades by stage") << realm_plan::grade_names_for(12, "散仙前期").join(",")
                                         << "散仙·下,散仙·中,散仙·上,散仙·极";
    }

    void statics()
    {
        QFETCH(QString, got);
        QFETCH(QString, expected);
        QCOMPARE(got, expected);
    }

    void preview_rate_data()
    {
        QTest::addColumn<QJsonObject>("next");
        QTest::addColumn<qint64>("insight");
        QTest::addColumn<qint64>("invest");
        QTest::addColumn<qint64>("boost");
        QTest::addColumn<qint64>("guards");
        QTest::addColumn<qint64>("expected");
        // The base of 60 comes from minor_next. Each tenth adds 3 and each boost portion 5, and
        // the rows below show each guard adding 3.
        const QJsonObject rich = minor_next({{"condense_percent", 3}, {"boost_percent", 5}});
        // 60 + 15 + 10 * 3 + 3 * 5 + 3 * 3 = 129, held at 100.
        QTest::newRow("sum 129 capped") << rich << qint64(15) << qint64(10) << qint64(3) << qint64(3) << qint64(100);
        QTest::newRow("plain base") << rich << qint64(0) << qint64(0) << qint64(0) << qint64(0) << qint64(60);
        // Nine guards count as three: 60 + 3 * 3 = 69.
        QTest::newRow("guards beyond max") << rich << qint64(0) << qint64(0) << qint64(0) << qint64(9) << qint64(69);
        // 60 + 2.5 = 62.5 is cut to 62, not rounded to 63.
        QTest::newRow("cut toward zero") << minor_next({{"condense_percent", 2.5}}) << qint64(0) << qint64(1)
                                         << qint64(0) << qint64(0) << qint64(62);
        // The preview has a ceiling but no floor, so a negative base passes through unchanged.
        QTest::newRow("no floor") << minor_next({{"success_percent", -20}}) << qint64(0) << qint64(0) << qint64(0)
                                  << qint64(0) << qint64(-20);
        // The outcome of a trial is not a matter of chance, so its rate is 100 although the target
        // has no success_percent.
        QTest::newRow("trial is 100") << foundation_next() << qint64(0) << qint64(0) << qint64(0) << qint64(0)
                                      << qint64(100);
    }

    void preview_rate()
    {
        QFETCH(QJsonObject, next);
        QFETCH(qint64, insight);
        QFETCH(qint64, invest);
        QFETCH(qint64, boost);
        QFETCH(qint64, guards);
        QFETCH(qint64, expected);
        QCOMPARE(realm_plan::preview_rate(next, insight, invest, boost, guards), expected);
    }

    void limits_data()
    {
        QTest::addColumn<QJsonObject>("next");
        QTest::addColumn<QJsonObject>("section");
        QTest::addColumn<QJsonArray>("bag");
        QTest::addColumn<qint64>("condense");
        QTest::addColumn<qint64>("boost");
        QTest::addColumn<qint64>("aid");
        const QJsonObject condense{{"condense_percent", 3}};
        // A surplus of 35 holds three whole tenths of 10, and the remaining 5 buys nothing.
        QTest::newRow("135 over 100 gives 3")
            << minor_next(condense) << QJsonObject{} << QJsonArray{} << qint64(3) << qint64(0) << qint64(0);
        // Only what lies above the need can be invested, so meeting it exactly leaves nothing.
        QTest::newRow("value equal to need") << minor_next(condense) << QJsonObject{{"value", 100}} << QJsonArray{}
                                             << qint64(0) << qint64(0) << qint64(0);
        // A tenth of 9 is cut to 0. The limit must be 0 here, not the result of dividing the
        // surplus by that tenth.
        QTest::newRow("need below ten") << minor_next({{"condense_percent", 3}, {"need", 9}}) << QJsonObject{}
                                        << QJsonArray{} << qint64(0) << qint64(0) << qint64(0);
        // The surplus of 99,900 would pay for 9,990 tenths, and max_invest holds it at 4.
        QTest::newRow("max invest") << minor_next(condense) << QJsonObject{{"value", 100000}, {"max_invest", 4}}
                                    << QJsonArray{} << qint64(4) << qint64(0) << qint64(0);
        // The surplus is still 35, but investing would add nothing to the rate, so it isn't
        // offered.
        QTest::newRow("no condense percent")
            << minor_next() << QJsonObject{} << QJsonArray{} << qint64(0) << qint64(0) << qint64(0);
        // Bound and unbound jade count together: 3 + 2 = 5. One is kept back for the stage itself,
        // and the spare 4 make two portions of 2.
        QTest::newRow("boost spare 4 of count 2") << minor_next({{"boost_item", "jade"},
                                                                 {"boost_count", 2},
                                                                 {"boost_percent", 5},
                                                                 {"items", QJsonObject{{"jade", 1}}}})
                                                  << QJsonObject{} << QJsonArray{item("jade", 3), item("jade_bound", 2)}
                                                  << qint64(0) << qint64(2) << qint64(0);
        // The count in "have" takes precedence over the bag. The single jade in the bag could not
        // cover three portions, while the nine in "have" can.
        QTest::newRow("boost held from have") << minor_next({{"boost_item", "jade"}, {"boost_percent", 5}})
                                              << QJsonObject{{"have", QJsonObject{{"jade", 9}}}}
                                              << QJsonArray{item("jade", 1)} << qint64(0) << qint64(3) << qint64(0);
        // Five jade are at hand, but without a boost_percent a portion has no effect and the limit
        // is 0.
        QTest::newRow("boost without percent") << minor_next({{"boost_item", "jade"}}) << QJsonObject{}
                                               << QJsonArray{item("jade", 5)} << qint64(0) << qint64(0) << qint64(0);
        // Plain, bound and superior pills add up, 2 + 1 + 1 = 4, which is still under the aid_max
        // of 5.
        QTest::newRow("aid plain and superior")
            << foundation_next() << QJsonObject{{"aid_item", "pill"}, {"aid_plus_item", "pill_plus"}, {"aid_max", 5}}
            << QJsonArray{item("pill", 2), item("pill_bound", 1), item("pill_plus", 1)} << qint64(0) << qint64(0)
            << qint64(4);
        QTest::newRow("aid capped by aid_max") << foundation_next() << QJsonObject{{"aid_item", "pill"}, {"aid_max", 2}}
                                               << QJsonArray{item("pill", 9)} << qint64(0) << qint64(0) << qint64(2);
        // Again "have" outweighs the bag: one pill and not seven, with an aid_max too high to
        // matter.
        QTest::newRow("aid from have") << foundation_next()
                                       << QJsonObject{{"aid_item", "pill"},
                                                      {"aid_max", 9},
                                                      {"have", QJsonObject{{"pill", 1}}}}
                                       << QJsonArray{item("pill", 7)} << qint64(0) << qint64(0) << qint64(1);
        // Pills in the bag are of no use when the section doesn't say which item is the aid.
        QTest::newRow("no aid item") << foundation_next() << QJsonObject{{"aid_max", 9}} << QJsonArray{item("pill", 7)}
                                     << qint64(0) << qint64(0) << qint64(0);
    }

    void limits()
    {
        QFETCH(QJsonObject, next);
        QFETCH(QJsonObject, section);
        QFETCH(QJsonArray, bag);
        const realm_plan plan = plan_of(next, section, bag);
        // QTEST compares with the column of that name in the current row, so the three expected
        // limits need no QFETCH.
        QTEST(plan.condense_limit(), "condense");
        QTEST(plan.boost_limit(), "boost");
        QTEST(plan.aid_limit(), "aid");
    }

    void trim_keeps_each_kind_in_bounds()
    {
        const realm_plan minor = plan_of(minor_next({{"condense_percent", 3}}));
        // Invest is cut to its limit of 3. Boost falls to 0 because the target names no boost
        // item, and aid because a minor step takes no pills.
        QCOMPARE(minor.trimmed({9, 4, 2}), (Choice{3, 0, 0}));
        // Values below zero are raised to 0, so a bad choice can't turn into a negative cost.
        QCOMPARE(minor.trimmed({-2, 0, 0}), (Choice{0, 0, 0}));
        const realm_plan trial = plan_of(foundation_next(), {{"aid_item", "pill"}, {"aid_max", 3}}, {item("pill", 2)});
        // A trial keeps only the aid, held here by the two pills in the bag and not by the aid_max
        // of 3.
        QCOMPARE(trial.trimmed({5, 2, 7}), (Choice{0, 0, 2}));
    }

    void costs_add_boosts_to_required_items()
    {
        const realm_plan plan = plan_of(minor_next({{"boost_item", "jade"},
                                                    {"boost_count", 2},
                                                    {"boost_percent", 5},
                                                    {"items", QJsonObject{{"jade", 1}, {"herb", 2}}}}),
                                        {}, {item("jade", 5), item("herb", 1)});
        // Jade appears once, with both uses added: 1 for the stage + 2 portions * 2 = 5. The rows
        // come in key order, herb before jade.
        QCOMPARE(plan.costs({0, 2, 0}), (QList<Cost>{{"herb", 2}, {"jade", 5}}));
        QVERIFY(!plan.affordable({0, 2, 0}));  // one herb short
        // Takes the target back out of the first plan's section, so the two plans differ only in
        // the second herb.
        const realm_plan stocked =
            plan_of(json::object(plan.section(), "next"), {}, {item("jade", 5), item("herb", 2)});
        QVERIFY(stocked.affordable({0, 2, 0}));
        // The stones are checked too: 49 held against 50 asked, with nothing chosen and no items
        // needed.
        QVERIFY(!plan_of(minor_next(), {}, {}, 49).affordable({}));
    }

    void superior_and_plain_pills_split_from_the_bag()
    {
        // A foundation trial without a family, 3 pills asked, 1 superior pill in the bag.
        const realm_plan plan = plan_of(foundation_next(),
                                        {{"aid_item", "pill"},
                                         {"aid_name", "洗髓丹"},
                                         {"aid_plus_item", "pill_plus"},
                                         {"aid_plus_name", "极品洗髓丹"},
                                         {"aid_max", 5}},
                                        {item("pill", 4), item("pill_plus_bound", 1)});
        // Superior pills are used first and plain ones fill the rest, 1 + 2 = 3. The superior pill
        // is held as a bound stack, yet its cost is listed under the unbound id.
        QCOMPARE(plan.costs({0, 0, 3}), (QList<Cost>{{"pill_plus", 1}, {"pill", 2}}));
        // A superior pill counts 12 and a plain one 8, so the purity is 12 + 2 * 8 = 28.
        QVERIFY(realm_texts::confirmation(plan, {0, 0, 3}, 0).endsWith("\n携带极品洗髓丹×1、洗髓丹×2，纯度 +28。"));
    }

    void a_family_carries_the_best_pills_first()
    {
        // Exact counts 1 and 5 (bound stacks do not count), purity 12 for A, none for B.
        const realm_plan plan =
            plan_of(foundation_next(),
                    {{"aid_item", "pill"},
                     {"aid_max", 5},
                     {"aid_family", QJsonArray{"pill_a", "pill_b"}},
                     {"aid_purity", QJsonObject{{"pill_a", 12}}}},
                    {item("pill_a", 1, "上品洗髓丹"), item("pill_a_bound", 4), item("pill_b", 5, "中品洗髓丹")});
        // The family list gives the order of use. The single pill_a goes first with its 12, then
        // two pill_b add 2 * 8 = 16, as an entry missing from aid_purity counts 8. Taking the
        // bound stack into account would have filled all three places with pill_a.
        QCOMPARE(plan.aid_carry(3), (QList<Carry>{{"pill_a", 1, 12}, {"pill_b", 2, 8}}));
        QCOMPARE(plan.aid_carry_text(3), QString("携带3颗：上品洗髓丹+12、中品洗髓丹×2+16，纯度+28"));
        // Carrying none gives an empty list, not an entry with a count of 0.
        QVERIFY(plan.aid_carry(0).isEmpty());
        // With a family the cost stays one row under the aid item's id, whatever mix is carried.
        // Without one, the superior and plain pills are listed apart.
        QCOMPARE(plan.costs({0, 0, 3}), (QList<Cost>{{"pill", 3}}));
        QVERIFY(realm_texts::confirmation(plan, {0, 0, 3}, 0)
                    .endsWith("\n携带3颗：上品洗髓丹+12、中品洗髓丹×2+16，纯度+28。"));
    }

    // Names as sent ("丹%3" used to take the purity in its marker) and counts held to 64 bits.
    void hostile_names_and_counts_data()
    {
        QTest::addColumn<QString>("got");
        QTest::addColumn<QString>("expected");
        const QJsonObject family{{"aid_item", "pill"},
                                 {"aid_max", 5},
                                 {"aid_family", QJsonArray{"pill_a", "pill_b"}},
                                 {"aid_purity", QJsonObject{{"pill_a", 12}}}};
        // QString::arg replaces the lowest-numbered markers it finds, including those inside text
        // put in by an earlier call. Names holding "%1" and "%3" therefore reveal a text that is
        // filled in one piece at a time.
        const QJsonArray marked{item("pill_a", 1, "丹%3"), item("pill_b", 5, "%1")};
        QTest::newRow("markers in names")
            << plan_of(foundation_next(), family, marked).aid_carry_text(3) << "携带3颗：丹%3+12、%1×2+16，纯度+28";
        QJsonObject huge = family;
        // 1e300 is far beyond 64 bits and is held at the largest value. Adding the 16 from the
        // other two pills must leave the total there and not wrap to a negative number.
        huge.insert("aid_purity", QJsonObject{{"pill_a", 1e300}});
        QTest::newRow("purity past the range")
            << plan_of(foundation_next(), huge, marked).aid_carry_text(3)
            << "携带3颗：丹%3+9223372036854775807、%1×2+16，纯度+9223372036854775807";
        // The waves fit into 64 bits by themselves, but the notes multiply them by nine, and
        // 1.8e19 is too large.
        const realm_plan thunder = plan_of({{"id", 16}, {"name", "金丹前期"}, {"need", 995}, {"waves", 2e18}});
        // The text is cut at its first full-width comma, so the row compares only the part with
        // the count.
        QTest::newRow("waves past the range")
            << realm_texts::notes(thunder, {}, 0).section(QChar(0xff0c), 0, 0) << "雷劫 · 9223372036854775807轮落雷";
        const realm_plan boosted = plan_of(
            minor_next({{"boost_item", "jade"}, {"boost_count", 1}, {"boost_percent", 1e300}}), {}, {item("jade", 9)});
        // The second line of the rate text holds the parts of the sum. The boost part is held at
        // the largest value although three portions multiply it further.
        QTest::newRow("boost past the range") << realm_texts::rate_text(boosted, {0, 3, 0}, 0).split('\n').value(1)
                                              << "基础 60% · 加成 +9223372036854775807%";
    }
    void hostile_names_and_counts()
    {
        QFETCH(QString, got);
        QFETCH(QString, expected);
        QCOMPARE(got, expected);
    }

    void item_names_in_their_order()
    {
        // "ore" is given two names, one in item_names and one in the table passed as the third
        // argument, so the test can tell which of them wins.
        const realm_plan plan({{"aid_item", "pill"},
                               {"aid_name", "洗髓丹"},
                               {"item_names", QJsonObject{{"herb", "灵草"}, {"ore", "矿"}}}},
                              {item("jade", 1, "玉")}, {{"ore", "玄铁矿"}}, 0);
        // Nothing passed in names this item, so the name is built in.
        QCOMPARE(plan.item_name("realm_essence"), QString("修炼精华"));
        QCOMPARE(plan.item_name("jade"), QString("玉"));
        QCOMPARE(plan.item_name("pill"), QString("洗髓丹"));
        // The table passed to the constructor outranks the section's item_names, which would have
        // given 矿. Only "herb", named nowhere else, gets its name from there.
        QCOMPARE(plan.item_name("ore"), QString("玄铁矿"));
        QCOMPARE(plan.item_name("herb"), QString("灵草"));
        // An id without any name is shown as it is, so a text never has a gap.
        QCOMPARE(plan.item_name("other"), QString("other"));
    }

    void notes_and_confirmations_data()
    {
        QTest::addColumn<QString>("got");
        QTest::addColumn<QString>("expected");
        const realm_plan thunder =
            plan_of({{"id", 16}, {"name", "金丹前期"}, {"need", 995}, {"waves", 3}, {"major", 3}});
        // The loss is rounded, 99.5 to 100, unlike a condensing tenth, which cuts the same need
        // down to 99.
        QTest::newRow("thunder loss of 995 is 100") << realm_texts::confirmation(thunder, {}, 0)
                                                    << "确认突破至金丹前期？\n确认后扣除上述灵石与道具，成功或失败均不"
                                                       "返还。\n渡劫失败、放弃或断线会损失100修为（本次需求的10%），"
                                                       "不掉境界。确认后进入渡劫场景，返回后恢复原挂机设置。";
        // Each wave stands for nine strikes, 3 * 9 = 27. The major of 3 selects the grade names in
        // the second line.
        QTest::newRow("thunder notes")
            << realm_texts::notes(thunder, {}, 0)
            << "雷劫 · 27轮落雷，躲开雷圈、存活至最后一轮即可突破；倒下、放弃或断线判定失败，损失本次需求10%修为。\n"
               "劫后品质按累计雷伤占最大生命：<30% 无瑕金丹 +7% · <80% 宝丹 +4% · <150% 灵丹 +2% · 其余 凡丹 +0%。";
        const realm_plan minor = plan_of(minor_next({{"condense_percent", 3}}));
        // 60 + 2 tenths * 3 + 2 guards * 3 = 72, and the two tenths of a need of 100 make the 20
        // invested. The closing sentence on condensing belongs to the investment.
        QTest::newRow("minor confirmation with guards and condensing")
            << realm_texts::confirmation(minor, {2, 0, 0}, 2)
            << "确认突破至练气五层？\n确认后扣除上述灵石与道具，成功或失败均不返还。\n本次成功率约72%"
               "（含2位队友护法）。"
               "失败不掉境界、不扣修为（凝练投入的修为除外），每次尝试都重新消耗材料。\n凝练投入20修为，成功或失败都会"
               "消耗。";
        QTest::newRow("minor notes") << realm_texts::notes(minor, {}, 0)
                                     << "突破成功率 60%，失败消耗道具、灵石与凝练投入的修为，保留本次所需修为与境界。";
        // Only the id of a superior pill is set, with none in the bag. That is enough for the
        // purity formula to mention its 12 beside the plain 8.
        const realm_plan foundation = plan_of(foundation_next(), {{"aid_plus_item", "pill_plus"}});
        QTest::newRow("foundation notes with a superior pill")
            << realm_texts::notes(foundation, {}, 0)
            << "筑基 · "
               "洗髓伐脉（约40秒，不会失败）：走近青色灵气团吸收（共36团，4秒后消散），避开紫色浊气预警圈（共14波，落下"
               "时在圈内即被侵染，不扣血）。\n"
               "纯度 = 吸收比例×70 + 未侵染比例×30 + 洗髓丹每颗8（极品12），上限100。\n"
               "道基品质：纯度≥92 完美道基 +10% · ≥75 上品道基 +6% · ≥50 中品道基 +3% · 其余下品道基 "
               "+0%。品质永久加成境界成长，放弃或断线按当前纯度结算。";
        // No pill is carried, so the text ends with the trial's rules and has no line on purity
        // brought along.
        QTest::newRow("foundation confirmation without pills")
            << realm_texts::confirmation(foundation, {}, 0)
            << "确认突破至筑基前期？\n确认后扣除上述灵石与道具，成功或失败均不返还。\n进入洗髓伐脉试炼（约40秒）。筑基"
               "不会失败，按纯度凝成道基；放弃或断线按当前纯度结算。";
        // Neither this section nor the next one has a target. The stage alone decides which of the
        // two closing sentences is shown.
        QTest::newRow("stage 0") << realm_texts::notes(realm_plan({}, {}, {}, 0), {}, 0)
                                 << "请先完成传承任务，踏入练气一层。";
        QTest::newRow("top realm") << realm_texts::notes(realm_plan({{"stage", 36}}, {}, {}, 0), {}, 0)
                                   << "已达当前最高境界，人仙后期。";
        // A surplus of 10 pays for exactly one tenth. The choice already uses it, which brings up
        // the closing line about too little cultivation.
        QTest::newRow("condense detail at the limit")
            << realm_texts::condense_detail(plan_of(minor_next({{"condense_percent", 2.5}}), {{"value", 110}}),
                                            {1, 0, 0})
            << "每投入本次需求一成修为，成功率 +2.5%。当前额外投入 10 修为，+2.5%。\n修为不足以继续凝练。";
        QTest::newRow("quality line")
            << realm_texts::quality_line(realm_plan(
                   {{"grade_names", QJsonObject{{"10", "仙品"}, {"3", "宝丹"}, {"2", "上品道基"}}}, {"bonus", 0.29}},
                   {}, {}, 0))
            << "已凝品质：筑基 上品道基 · 金丹 宝丹 · 第10境 仙品\n品质总加成 +29%（永久作用于境界成长）";
    }

    void notes_and_confirmations()
    {
        QFETCH(QString, got);
        QFETCH(QString, expected);
        QCOMPARE(got, expected);
    }

    void guards_are_counted_from_the_stream_state_data()
    {
        QTest::addColumn<QJsonArray>("others");
        QTest::addColumn<QJsonObject>("member");
        QTest::addColumn<qint64>("expected");
        const QJsonObject m2{{"id", "m2"}};
        // The range includes its edge: exactly 300 still counts, and 300.5 two rows below does
        // not.
        QTest::newRow("exactly 300 away") << QJsonArray{at("m2", 1300, 1000)} << m2 << qint64(1);
        // The distance is a straight line: 200 each way is about 283, inside the range, though the
        // two offsets add up to 400.
        QTest::newRow("diagonal within") << QJsonArray{at("m2", 1200, 1200)} << m2 << qint64(1);
        QTest::newRow("farther") << QJsonArray{at("m2", 1300.5, 1000)} << m2 << qint64(0);
        QTest::newRow("offline") << QJsonArray{at("m2", 1000, 1000)} << QJsonObject{{"id", "m2"}, {"online", false}}
                                 << qint64(0);
        // The party record decides here. Although the entity stands on the player's spot, the
        // same_map flag rules it out.
        QTest::newRow("other map") << QJsonArray{at("m2", 1000, 1000)} << QJsonObject{{"id", "m2"}, {"same_map", false}}
                                   << qint64(0);
        // Health of 0 rules a member out, while the rows without any health field show that a
        // missing value counts as alive.
        QTest::newRow("fallen") << QJsonArray{at("m2", 1000, 1000, {{"health_current", 0}})} << m2 << qint64(0);
        QTest::newRow("alive") << QJsonArray{at("m2", 1000, 1000, {{"health_current", 5}})} << m2 << qint64(1);
        QTest::newRow("not in the store") << QJsonArray{} << m2 << qint64(0);
        QTest::newRow("no position") << QJsonArray{QJsonObject{{"id", "m2"}}} << m2 << qint64(0);
        // The player's own record in the party list is at distance 0 and must still not count as a
        // guard.
        QTest::newRow("the player") << QJsonArray{} << QJsonObject{{"id", "p1"}} << qint64(0);
    }

    void guards_are_counted_from_the_stream_state()
    {
        QFETCH(QJsonArray, others);
        QFETCH(QJsonObject, member);
        const WorldFrameState world = world_with(others);
        // The maximum of 3 is out of the way here, as the party has a single member and the answer
        // can only be 0 or 1.
        QTEST(realm_guards::count({member}, world.entities(), world.self_id(), 3), "expected");
    }

    void guards_stop_at_the_maximum_and_need_the_own_position()
    {
        QJsonArray others;
        QJsonArray party;
        for (int i = 0; i < 5; ++i) {
            const QString id = QString("m%1").arg(i);
            // The five members stand 0 to 4 away from the player, well in range, so only the
            // maximum can lower the count.
            others.append(at(id, 1000 + i, 1000));
            party.append(QJsonObject{{"id", id}});
        }
        const WorldFrameState world = world_with(others);
        QCOMPARE(realm_guards::count(party, world.entities(), world.self_id(), 3), qint64(3));
        // A maximum above the party's size adds nothing: the five who are present are the answer.
        QCOMPARE(realm_guards::count(party, world.entities(), world.self_id(), 9), qint64(5));
        const WorldFrameState lost = world_with(others, false);
        // The same five members are in the store, but with no position for the player there is
        // nothing to measure from.
        QCOMPARE(realm_guards::count(party, lost.entities(), lost.self_id(), 3), qint64(0));
        // An empty store with an empty own id, the state before a first snapshot, must give 0 as
        // well.
        QCOMPARE(realm_guards::count(party, {}, QString(), 3), qint64(0));
    }
};

// QTEST_MAIN supplies main for this test alone, so it is built as a program of its own. The moc
// output follows because the class is declared in this source file.
QTEST_MAIN(RealmPlanTest)
#include "realm_plan_test.moc"
