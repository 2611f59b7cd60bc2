/*
 * Checks the rules that decide which buttons an item offers and how many items one action may
 * take. A Context bundles the record with its place, the game snapshot and the cultivation data;
 * actions() turns it into an ordered list of buttons, while max_action_quantity and sends_single
 * answer for one kind of action. The table tests build a Context per row and compare captions,
 * enabled state, hover texts and limits. Nothing here needs a window, as the plan is plain data.
 */
#include "features/inventory/item_action_plan.h"

#include "core/json_helpers.h"

#include <QtTest>

namespace {

using Context = item_action_plan::Context;

// The id is read from the record itself, so the two cannot disagree. The values are listed in the
// order of Context's members and must follow it if that order changes. The sections argument fills
// the snapshot, while the player's stage travels separately in cultivation.
Context context_for(const QJsonObject& record, const QJsonObject& sections = {}, const QJsonObject& cultivation = {},
                    bool in_warehouse = false)
{
    return {record, json::text(record, "id"), in_warehouse, GameSnapshot::from_json(sections), cultivation};
}

// "caption" for an enabled button, "caption (off)" for a disabled one.
QStringList matrix(const Context& context)
{
    QStringList out;
    // The list keeps the order of the plan, so button_matrix checks the order of the buttons as
    // well as their presence.
    for (const item_action_plan::Action& action : item_action_plan::actions(context)) {
        out.append(action.enabled ? action.caption : action.caption + " (off)");
    }
    return out;
}

// An unknown caption gives a default Action whose texts are empty. hover_texts therefore compares
// the caption first, so a missing button shows up as such and not as a wrong hover text.
item_action_plan::Action action_named(const Context& context, const QString& caption)
{
    for (const item_action_plan::Action& action : item_action_plan::actions(context)) {
        if (action.caption == caption) {
            return action;
        }
    }
    return {};
}

// Has no equipped, locked or count field, so the tests also cover how missing fields are read. The
// dust value of 8 reappears in the salvage hover text.
const QJsonObject GEAR{{"id", "eq-2"}, {"kind", "equipment"}, {"slot", "weapon"}, {"salvage_dust", 8}};

// Works on a copy, so the shared GEAR stays unchanged from row to row.
QJsonObject with(QJsonObject record, const QJsonObject& changes)
{
    for (auto change = changes.begin(); change != changes.end(); ++change) {
        record.insert(change.key(), change.value());
    }
    return record;
}

}  // namespace

// Lets a Context be stored as a column of test data and fetched again. The macro has to stand at
// global scope, outside the unnamed namespace, and before the first addColumn that uses the type.
Q_DECLARE_METATYPE(item_action_plan::Context)

class ItemActionPlanTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void button_matrix_data()
    {
        QTest::addColumn<Context>("context");
        QTest::addColumn<QStringList>("buttons");
        // In the warehouse the one thing to do is take the item out, even for gear that has six
        // buttons in the bag.
        QTest::newRow("warehouse") << context_for(GEAR, {}, {}, true) << QStringList{"取出"};
        QTest::newRow("unworn gear") << context_for(GEAR)
                                     << QStringList{"展示", "锁定", "装备", "入库", "强化", "分解"};
        // A worn piece must first be taken off before it can be stored or salvaged. Both buttons
        // stay visible but disabled; enhancing remains possible.
        QTest::newRow("worn gear") << context_for(with(GEAR, {{"equipped", true}}))
                                   << QStringList{"展示", "锁定", "卸下", "入库 (off)", "强化", "分解 (off)"};
        // The lock blocks salvage alone here; wearing, storing and enhancing stay open.
        QTest::newRow("locked unworn gear") << context_for(with(GEAR, {{"locked", true}}))
                                            << QStringList{"展示", "解锁", "装备", "入库", "强化", "分解 (off)"};
        QTest::newRow("locked chest") << context_for({{"id", "chest-1"}, {"kind", "chest"}, {"locked", true}})
                                      << QStringList{"展示", "解锁", "打开 (off)", "入库"};
        QTest::newRow("material") << context_for({{"id", "mat-iron"}, {"kind", "material"}})
                                  << QStringList{"展示", "锁定", "入库"};
        // Same kind as the iron above, yet with a recycle button: the id decides, not the kind.
        QTest::newRow("recycled jade") << context_for({{"id", "jade"}, {"kind", "material"}})
                                       << QStringList{"展示", "锁定", "入库", "回收"};
        QTest::newRow("treasure map") << context_for({{"id", "treasure_map"}, {"kind", "treasure_map"}})
                                      << QStringList{"展示", "锁定", "寻宝", "入库"};
        QTest::newRow("transform pill") << context_for({{"id", "pill_bianxing"}, {"kind", "transform"}})
                                        << QStringList{"展示", "锁定", "使用", "入库"};
        QTest::newRow("locked profession pill")
            << context_for({{"id", "pill_zhuanzhi"}, {"kind", "profession_change"}, {"locked", true}})
            << QStringList{"展示", "解锁", "转职 (off)", "入库"};
        QTest::newRow("pouch") << context_for({{"id", "coin_pouch"}, {"kind", "consumable"}})
                               << QStringList{"展示", "锁定", "使用", "入库"};
        // The item's id ends in _bound while the owned furnace is listed without it, and the two
        // must still be recognised as the same furnace.
        QTest::newRow("owned furnace")
            << context_for(
                   {{"id", "furnace_zitong_bound"}, {"kind", "furnace"}},
                   {{"alchemy",
                     QJsonObject{{"furnaces", QJsonArray{QJsonObject{{"id", "furnace_zitong"}, {"owned", true}}}}}}})
            << QStringList{"展示", "锁定", "已拥有 (off)", "入库"};
        // At a capacity of 500 no further expansion is possible, however many are in the stack.
        QTest::newRow("full bag expansion") << context_for({{"id", "bag_expansion"}, {"count", 3}}, {{"capacity", 500}})
                                            << QStringList{"展示", "锁定", "已达上限 (off)", "入库"};
        // This pill is meant for stages below 13, so stage 13 is already too high. The record has
        // no kind; the id alone identifies the pill.
        QTest::newRow("pill above its realm") << context_for({{"id", "pill_peiyuan"}}, {}, {{"stage", 13}})
                                              << QStringList{"展示", "锁定", "境界不符 (off)", "入库"};
        // Here the stage is right, but the daily allowance is 0. The peiyuan_left counter applies
        // to this pill as well, despite its name.
        QTest::newRow("pill allowance spent")
            << context_for({{"id", "pill_ningyuan"}}, {{"alchemy", QJsonObject{{"peiyuan_left", 0}}}}, {{"stage", 13}})
            << QStringList{"展示", "锁定", "今日已服满 (off)", "入库"};
        QTest::newRow("locked elixir") << context_for({{"id", "elixir-1"}, {"kind", "elixir"}, {"locked", true}})
                                       << QStringList{"展示", "解锁", "使用 (off)", "入库"};
    }

    void button_matrix()
    {
        QFETCH(Context, context);
        QFETCH(QStringList, buttons);
        QCOMPARE(matrix(context), buttons);
    }

    void hover_texts_data()
    {
        QTest::addColumn<Context>("context");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("hover");
        QTest::newRow("lock") << context_for(GEAR) << "锁定"
                              << "锁定后不能出售、分解、回收或使用，防止误操作";
        QTest::newRow("unlock") << context_for(with(GEAR, {{"locked", true}})) << "解锁"
                                << "解除锁定后可出售、分解、使用";
        QTest::newRow("store gear") << context_for(GEAR) << "入库"
                                    << "存入角色仓库";
        QTest::newRow("store worn gear") << context_for(with(GEAR, {{"equipped", true}})) << "入库"
                                         << "已穿戴装备需先卸下";
        // A worn piece has its salvage button disabled, but the text still names the yield. A
        // locked piece, in the next row, gets the reason in its place.
        QTest::newRow("salvage names the yield") << context_for(with(GEAR, {{"equipped", true}})) << "分解"
                                                 << "获得灵砂×8；再次确认后分解，不可恢复";
        QTest::newRow("salvage locked") << context_for(with(GEAR, {{"locked", true}})) << "分解"
                                        << "已锁定，解锁后才能分解";
        QTest::newRow("enhance") << context_for(GEAR) << "强化"
                                 << "前往强化页面，查看材料与成功率";
        QTest::newRow("treasure") << context_for({{"id", "treasure_map"}, {"kind", "treasure_map"}}) << "寻宝"
                                  << "标出藏宝点并回到地图；前往后点“挖宝”";
        QTest::newRow("transform") << context_for({{"id", "t"}, {"kind", "transform"}}) << "使用"
                                   << "选择男 / 女形象后服下，职业、境界、技能与装备不变";
        QTest::newRow("profession") << context_for({{"id", "p"}, {"kind", "profession_change"}}) << "转职"
                                    << "选择要改修的职业；需脱离战斗，在地图中使用";
        QTest::newRow("locked chest") << context_for({{"id", "c"}, {"kind", "chest"}, {"locked", true}}) << "打开"
                                      << "已锁定，解锁后才能打开";
        QTest::newRow("locked recycle") << context_for({{"id", "herb"}, {"locked", true}}) << "回收"
                                        << "已锁定，解锁后才能回收";
        QTest::newRow("elixir") << context_for({{"id", "e"}, {"kind", "elixir"}}) << "使用"
                                << "服用一颗，增益立即生效；同类增益以新服用的为准";
        // Without an alchemy section no furnace counts as owned, so the button keeps its normal
        // caption.
        QTest::newRow("furnace not owned") << context_for({{"id", "furnace_taiyi"}, {"kind", "furnace"}}) << "使用"
                                           << "使用后永久收入我的丹炉，在炼丹页右下丹炉卡切换";
        QTest::newRow("full bag") << context_for({{"id", "bag_expansion"}}, {{"capacity", 500}}) << "已达上限"
                                  << "背包 500 / 500 格";
        // Stage 12 is the last one for which this pill still works. The remaining allowance of 2
        // is added at the end of the text.
        QTest::newRow("pill with allowance")
            << context_for({{"id", "pill_peiyuan"}}, {{"alchemy", QJsonObject{{"peiyuan_left", 2}}}}, {{"stage", 12}})
            << "使用"
            << "筑基以下服用，获得修为：下一境界所需修为的3%（至少300），今日还可服用2颗";
        // With no allowance in the snapshot, the sentence about today's remainder is left out; an
        // absent value is not treated as 0.
        QTest::newRow("pill without allowance")
            << context_for({{"id", "pill_ningyuan_xia"}}, {}, {{"stage", 14}}) << "使用"
            << "筑基期服用，获得修为：下一境界所需修为的2%（至少40000）";
        // The opposite case to the first pill: this one starts at stage 13, so 12 is too low, and
        // the text points to the pill that fits.
        QTest::newRow("pill below its realm")
            << context_for({{"id", "pill_ningyuan"}}, {}, {{"stage", 12}}) << "境界不符"
            << "凝元丹需筑基后才能服用，筑基以下请服用培元丹";
        // Two reasons apply at once. The caption comes from the realm and the hover text from the
        // lock, so neither hides the other completely.
        QTest::newRow("locked pill keeps its caption")
            << context_for({{"id", "pill_ningyuan"}, {"locked", true}}, {}, {{"stage", 12}}) << "境界不符"
            << "已锁定，解锁后才能使用";
    }

    void hover_texts()
    {
        QFETCH(Context, context);
        QFETCH(QString, caption);
        QFETCH(QString, hover);
        const item_action_plan::Action action = action_named(context, caption);
        QCOMPARE(action.caption, caption);
        QCOMPARE(action.hover, hover);
    }

    void names_and_guide_tags()
    {
        const Context unworn = context_for(GEAR);
        QCOMPARE(action_named(unworn, "锁定").object_name, QStringLiteral("LockButton"));
        // The guide tags depend on the item: equip appears on this unworn weapon but not on a
        // ring, and upgrade appears once the weapon is worn.
        QCOMPARE(action_named(unworn, "装备").guide_tag, QStringLiteral("equip"));
        QVERIFY(action_named(unworn, "强化").guide_tag.isEmpty());
        const Context worn = context_for(with(GEAR, {{"equipped", true}}));
        QCOMPARE(action_named(worn, "强化").guide_tag, QStringLiteral("upgrade"));
        QVERIFY(action_named(context_for(with(GEAR, {{"slot", "ring"}})), "装备").guide_tag.isEmpty());
        // This tag is tied to the id of one particular chest.
        QCOMPARE(action_named(context_for({{"id", "novice_weapon"}, {"kind", "chest"}}), "打开").guide_tag,
                 QStringLiteral("open_weapon"));
        QCOMPARE(action_named(context_for({{"id", "m"}, {"kind", "treasure_map"}}), "寻宝").object_name,
                 QStringLiteral("TreasureButton"));
        QCOMPARE(action_named(context_for({{"id", "t"}, {"kind", "transform"}}), "使用").object_name,
                 QStringLiteral("TransformButton"));
        QCOMPARE(action_named(context_for({{"id", "p"}, {"kind", "profession_change"}}), "转职").object_name,
                 QStringLiteral("ProfessionButton"));
    }

    void quantity_limits_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<Context>("context");
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<bool>("single");
        QTest::newRow("one of a kind") << "store" << context_for({{"id", "x"}, {"count", 1}}) << qint64(1) << true;
        // A record without a count is treated as a single item.
        QTest::newRow("absent count") << "open" << context_for({{"id", "x"}}) << qint64(1) << true;
        QTest::newRow("stack of 7") << "use" << context_for({{"id", "coin_pouch"}, {"count", 7}}) << qint64(7) << false;
        // One action takes at most 999, so a stack of 1500 needs more than one.
        QTest::newRow("stack of 1500") << "recycle" << context_for({{"id", "herb"}, {"count", 1500}}) << qint64(999)
                                       << false;
        // Using elixirs is held to one whatever the stack holds, while storing the same stack, two
        // rows below, may take all five.
        QTest::newRow("elixirs go one at a time")
            << "use" << context_for({{"id", "e"}, {"kind", "elixir"}, {"count", 5}}) << qint64(1) << true;
        QTest::newRow("furnaces go one at a time")
            << "use" << context_for({{"id", "f"}, {"kind", "furnace"}, {"count", 5}}) << qint64(1) << true;
        QTest::newRow("storing elixirs asks")
            << "store" << context_for({{"id", "e"}, {"kind", "elixir"}, {"count", 5}}) << qint64(5) << false;
        // Only 5 cells are left below 500, so one of the three items may be used. The action still
        // does not count as single, which shows that a limit of 1 alone does not decide it.
        QTest::newRow("bag expansion near the limit")
            << "use" << context_for({{"id", "bag_expansion"}, {"count", 3}}, {{"capacity", 495}}) << qint64(1) << false;
        // The limit drops to 0 and not to 1, so callers must be ready for an action that allows
        // nothing.
        QTest::newRow("bag expansion at the limit")
            << "use" << context_for({{"id", "bag_expansion"}, {"count", 3}}, {{"capacity", 500}}) << qint64(0) << false;
        // The smaller of stack and allowance applies: min(5, 2) is 2.
        QTest::newRow("pill allowance below the stack")
            << "use"
            << context_for({{"id", "pill_peiyuan"}, {"count", 5}}, {{"alchemy", QJsonObject{{"peiyuan_left", 2}}}})
            << qint64(2) << false;
        // Without an allowance in the snapshot the stack size is the only bound.
        QTest::newRow("pill without allowance")
            << "use" << context_for({{"id", "pill_peiyuan"}, {"count", 5}}) << qint64(5) << false;
        QTest::newRow("withdraw from the warehouse")
            << "withdraw" << context_for({{"id", "x"}, {"count", 40}}, {}, {}, true) << qint64(40) << false;
    }

    void quantity_limits()
    {
        QFETCH(QString, kind);
        QFETCH(Context, context);
        QFETCH(qint64, limit);
        QFETCH(bool, single);
        QCOMPARE(item_action_plan::max_action_quantity(kind, context), limit);
        // Asked separately from the limit, because the two can differ, as the bag expansion rows
        // show.
        QCOMPARE(item_action_plan::sends_single(kind, context), single);
    }

    void verbs()
    {
        QCOMPARE(item_action_plan::verb("use"), QStringLiteral("使用"));
        QCOMPARE(item_action_plan::verb("store"), QStringLiteral("存入"));
        QCOMPARE(item_action_plan::verb("withdraw"), QStringLiteral("取出"));
        // Salvage gets the general word for an operation and not a verb of its own.
        QCOMPARE(item_action_plan::verb("salvage"), QStringLiteral("操作"));
    }
};

// Runs with a QCoreApplication, so a test that creates widgets cannot be added here without
// changing this macro.
QTEST_GUILESS_MAIN(ItemActionPlanTest)
#include "item_action_plan_test.moc"
