/*
 * Turns an item's record and the game snapshot into the ordered buttons of its card, and works out
 * how much of a stack one request may take. The list starts in actions(), which settles the
 * warehouse case, adds the share and lock buttons, and then hands the list to the gear branch or
 * the branch for other items. The use button has its own builder, reached once in_use_list()
 * accepts the item, and that builder asks max_action_quantity() whether an expansion item can
 * still be used. The functions keep no state between calls, so a changed record, lock or snapshot
 * shows up only when the plan is asked for again.
 */
#include "features/inventory/item_action_plan.h"

#include "core/json_helpers.h"
#include "data/bound_items.h"
#include "features/inventory/cultivation_pill_rules.h"
#include "features/inventory/expansion_rules.h"
#include "features/inventory/item_tables.h"

#include <algorithm>

namespace {

// Shared by the use, transform and profession buttons, so a locked item gives the same reason on
// each of them.
const QString LOCKED_USE = QStringLiteral("已锁定，解锁后才能使用");

bool locked(const item_action_plan::Context& context)
{
    return json::boolean(context.record, "locked");
}

QString kind_of(const item_action_plan::Context& context)
{
    return json::text(context.record, "kind");
}

// A record without a count stands for a single piece, so the limits below work on 1 for it.
qint64 count_of(const item_action_plan::Context& context)
{
    return json::integer(context.record, "count", 1);
}

// Fills the five fields that most buttons need. The object name and guide tag stay empty, and the
// callers that want them set them on the returned action before appending it.
item_action_plan::Action make(const QString& caption, item_action_plan::Command command, const QString& kind = {},
                              bool enabled = true, const QString& hover = {})
{
    item_action_plan::Action action;
    action.caption = caption;
    action.command = command;
    action.kind = kind;
    action.enabled = enabled;
    action.hover = hover;
    return action;
}

}  // namespace

// Matched against the whole item id with no unbinding, which is why the bound form of
// skill_insight has an entry of its own.
const QStringList item_action_plan::USE_LIST_IDS{"coin_pouch", "dust_pouch", "skill_insight", "skill_insight_bound"};
const QStringList item_action_plan::RECYCLED_IDS{"herb", "ore", "jade"};

// Looks the kind up by exact match in a short table built on the first call; the closing return
// catches a kind that is not in the table.
QString item_action_plan::verb(const QString& kind)
{
    static const QList<std::pair<QString, QString>> VERBS{
        {"use", "使用"}, {"open", "打开"}, {"store", "存入"}, {"withdraw", "取出"}, {"recycle", "回收"}};
    for (const auto& [name, caption] : VERBS) {
        if (name == kind) {
            return caption;
        }
    }
    return QStringLiteral("操作");
}

// Compares unbound ids, so a bound furnace item matches the snapshot's entry for its plain form. A
// snapshot without an alchemy object counts as not owned, which leaves the use button enabled.
bool item_action_plan::furnace_owned(const Context& context)
{
    const QJsonValue alchemy = context.game.value("alchemy");
    if (!alchemy.isObject()) {
        return false;
    }
    const QString template_id = bound_items::unbound(json::text(context.record, "template_id"));
    // The record's template id wins; the card's item id stands in when the record has none.
    const QString base = template_id.isEmpty() ? bound_items::unbound(context.item_id) : template_id;
    for (const QJsonValue& entry : json::array(alchemy.toObject(), "furnaces")) {
        const QJsonObject furnace = entry.toObject();
        // An entry has to match the id and carry the owned flag, since a furnace may be listed
        // without being owned.
        if (json::text(furnace, "id") == base && json::boolean(furnace, "owned")) {
            return true;
        }
    }
    return false;
}

// Accepts an item by its id, by the pill and expansion rules, or by its kind. Kinds with a button
// of their own, such as treasure_map or chest, are not tested here; _add_other() handles them
// separately.
bool item_action_plan::in_use_list(const Context& context)
{
    const QString kind = kind_of(context);
    return USE_LIST_IDS.contains(context.item_id) ||
           !cultivation_pill_rules::cultivation_pill_base(context.record).isEmpty() ||
           expansion_rules::is_expansion(context.item_id) || kind == "elixir" || kind == "furnace";
}

// The use rules run from the most specific to the general cap, and the first that applies returns.
// Kinds other than "use" go straight to the cap at the end.
qint64 item_action_plan::max_action_quantity(const QString& kind, const Context& context)
{
    const qint64 count = count_of(context);
    if (kind == "use") {
        if (expansion_rules::is_expansion(context.item_id)) {
            // Returned as the expansion rules give it, so it can be 0 or less; _use_action()
            // relies on that to disable the button.
            return expansion_rules::max_use(context.item_id, count, context.game);
        }
        if (!cultivation_pill_rules::cultivation_pill_base(context.record).isEmpty()) {
            // With 5 pills in the stack and 3 left for today the answer is 3, and with none left
            // it is 0. When the snapshot yields no allowance, the code falls through to the checks
            // below.
            if (const std::optional<qint64> allowance = cultivation_pill_rules::daily_allowance(context.game)) {
                return std::min(count, *allowance);
            }
        }
        const QString item_kind = kind_of(context);
        if (item_kind == "elixir" || item_kind == "furnace") {
            // One elixir or furnace per request however large the stack; a count of 0 still gives
            // 0.
            return std::min<qint64>(1, count);
        }
    }
    // A stack of 1500 gives 999, and a stack of 20 gives 20.
    return std::min(MOST_PER_REQUEST, count);
}

// Reads the item's kind as well as the request's kind: a stack of 8 elixirs is used singly, but
// storing the same 8 does not count as single.
bool item_action_plan::sends_single(const QString& kind, const Context& context)
{
    const QString item_kind = kind_of(context);
    return count_of(context) <= 1 || (kind == "use" && (item_kind == "elixir" || item_kind == "furnace"));
}

// The order of the appends is the order of the buttons on the card.
QList<item_action_plan::Action> item_action_plan::actions(const Context& context)
{
    QList<Action> actions;
    // A stored item offers nothing but withdrawal, so the early return keeps lock, use and gear
    // buttons off its card.
    if (context.in_warehouse) {
        actions.append(make(QStringLiteral("取出"), WITHDRAW, "withdraw"));
        return actions;
    }
    actions.append(make(QStringLiteral("展示"), SHARE, "share_item"));
    const bool is_locked = locked(context);
    // Both states share the LOCK command, and the kind tells which request the press leads to. The
    // button shows the opposite of the present state: a locked item offers to unlock.
    Action lock = is_locked ? make(QStringLiteral("解锁"), LOCK, "item_unlock", true,
                                   QStringLiteral("解除锁定后可出售、分解、使用"))
                            : make(QStringLiteral("锁定"), LOCK, "item_lock", true,
                                   QStringLiteral("锁定后不能出售、分解、回收或使用，防止误操作"));
    lock.object_name = QStringLiteral("LockButton");
    actions.append(lock);
    if (kind_of(context) == "equipment") {
        _add_gear(actions, context);
    } else {
        _add_other(actions, context);
    }
    return actions;
}

// Appends equip or unequip, store, enhance and salvage, in that order. Worn gear can be neither
// stored nor salvaged, while a lock alone blocks only salvaging here.
void item_action_plan::_add_gear(QList<Action>& actions, const Context& context)
{
    const bool worn = json::boolean(context.record, "equipped");
    const bool weapon = json::text(context.record, "slot") == "weapon";
    Action equip = worn ? make(QStringLiteral("卸下"), EQUIP, "unequip") : make(QStringLiteral("装备"), EQUIP, "equip");
    // The two guide tags exclude each other: an unworn weapon carries "equip" here, and a worn one
    // carries "upgrade" on the enhance button below.
    if (!worn && weapon) {
        equip.guide_tag = QStringLiteral("equip");
    }
    actions.append(equip);
    actions.append(make(QStringLiteral("入库"), STORE, "store", !worn,
                        worn ? QStringLiteral("已穿戴装备需先卸下") : QStringLiteral("存入角色仓库")));
    Action enhance = make(QStringLiteral("强化"), ENHANCE, {}, true, QStringLiteral("前往强化页面，查看材料与成功率"));
    if (worn && weapon) {
        enhance.guide_tag = QStringLiteral("upgrade");
    }
    actions.append(enhance);
    const bool is_locked = locked(context);
    // The lock text comes first when the item is locked; otherwise the hover tells what salvaging
    // yields.
    actions.append(make(
        QStringLiteral("分解"), SALVAGE, "salvage", !worn && !is_locked,
        is_locked ? QStringLiteral("已锁定，解锁后才能分解")
                  : QStringLiteral("获得%1；再次确认后分解，不可恢复").arg(item_tables::salvage_text(context.record))));
}

// Builds the list from independent checks rather than an else chain, so one item can collect
// several buttons. The store button is added without a condition, after the item's own actions and
// before recycling.
void item_action_plan::_add_other(QList<Action>& actions, const Context& context)
{
    const QString kind = kind_of(context);
    const bool is_locked = locked(context);
    if (kind == "treasure_map") {
        Action seek =
            make(QStringLiteral("寻宝"), TREASURE, {}, true, QStringLiteral("标出藏宝点并回到地图；前往后点“挖宝”"));
        seek.object_name = QStringLiteral("TreasureButton");
        actions.append(seek);
    }
    if (kind == "transform") {
        // Has its own command but still carries the "use" kind, so code that goes by the kind
        // treats it as a use.
        Action transform =
            make(QStringLiteral("使用"), TRANSFORM, "use", !is_locked,
                 is_locked ? LOCKED_USE : QStringLiteral("选择男 / 女形象后服下，职业、境界、技能与装备不变"));
        transform.object_name = QStringLiteral("TransformButton");
        actions.append(transform);
    }
    if (kind == "profession_change") {
        Action change = make(QStringLiteral("转职"), PROFESSION, {}, !is_locked,
                             is_locked ? LOCKED_USE : QStringLiteral("选择要改修的职业；需脱离战斗，在地图中使用"));
        change.object_name = QStringLiteral("ProfessionButton");
        actions.append(change);
    }
    if (in_use_list(context)) {
        actions.append(_use_action(context));
    }
    if (kind == "chest") {
        Action open = make(QStringLiteral("打开"), OPEN, "open", !is_locked,
                           is_locked ? QStringLiteral("已锁定，解锁后才能打开") : QString());
        // Among the chests, this id alone gets the guide tag.
        if (context.item_id == "novice_weapon") {
            open.guide_tag = QStringLiteral("open_weapon");
        }
        actions.append(open);
    }
    actions.append(make(QStringLiteral("入库"), STORE, "store"));
    if (RECYCLED_IDS.contains(context.item_id)) {
        actions.append(make(QStringLiteral("回收"), RECYCLE, "recycle", !is_locked,
                            is_locked ? QStringLiteral("已锁定，解锁后才能回收") : QString()));
    }
}

// Expects an item that in_use_list() accepted. One that matches none of the branches, such as
// coin_pouch, keeps the plain enabled button without a hover text.
item_action_plan::Action item_action_plan::_use_action(const Context& context)
{
    const QString kind = kind_of(context);
    Action use = make(QStringLiteral("使用"), USE, "use");
    if (kind == "elixir") {
        use.hover = QStringLiteral("服用一颗，增益立即生效；同类增益以新服用的为准");
    } else if (kind == "furnace") {
        const bool owned = furnace_owned(context);
        use.caption = owned ? QStringLiteral("已拥有") : QStringLiteral("使用");
        use.enabled = !owned;
        use.hover = owned ? QStringLiteral("已收入我的丹炉，可在炼丹页右下丹炉卡切换")
                          : QStringLiteral("使用后永久收入我的丹炉，在炼丹页右下丹炉卡切换");
    } else if (expansion_rules::is_expansion(context.item_id)) {
        // Asks the same function that limits the request, so the button and the quantity cannot
        // disagree about whether a use is left.
        use.enabled = max_action_quantity("use", context) > 0;
        use.caption = use.enabled ? QStringLiteral("使用") : QStringLiteral("已达上限");
        use.hover = expansion_rules::capacity_text(context.item_id, context.game);
    } else if (!cultivation_pill_rules::cultivation_pill_base(context.record).isEmpty()) {
        const QString block = cultivation_pill_rules::realm_block(context.record, context.cultivation);
        const std::optional<qint64> allowance = cultivation_pill_rules::daily_allowance(context.game);
        // A missing allowance is not a spent one: the button is closed for the day only when the
        // value is known and equals 0.
        const bool spent = allowance.has_value() && *allowance == 0;
        use.enabled = block.isEmpty() && !spent;
        // The realm block outranks the daily limit, in the caption and in the hover. With no block
        // and 3 left, the button reads "使用" and the hover ends in "今日还可服用3颗".
        use.caption = !block.isEmpty() ? QStringLiteral("境界不符")
                      : spent          ? QStringLiteral("今日已服满")
                                       : QStringLiteral("使用");
        use.hover = !block.isEmpty() ? block : cultivation_pill_rules::peiyuan_gain_text(context.record);
        if (block.isEmpty() && allowance.has_value()) {
            use.hover += QStringLiteral("，今日还可服用%1颗").arg(*allowance);
        }
    }
    // Runs last so that a lock overrides whatever the branches decided. The caption is left alone:
    // a locked furnace that is already owned still reads "已拥有", with the lock text as its hover.
    if (locked(context)) {
        use.enabled = false;
        use.hover = LOCKED_USE;
    }
    return use;
}
