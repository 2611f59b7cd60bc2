/*
 * Supplies the option lists for a loot rule and keeps the rule's JSON fields consistent with one
 * another. An edit goes through choose(), which writes the field and then repairs the others in a
 * fixed order: kind, salvage ranks, bounds. The lists from actions_for() and ranks_for() follow
 * the same limits, so what is offered and what is repaired must change together. Nothing here
 * holds state; callers own the rule objects.
 */
#include "features/settings/loot_rule.h"

#include "core/json_helpers.h"
#include "data/equipment_slots.h"
#include "data/game_equipment_quality.h"

#include <QStringList>
#include <algorithm>

namespace {

// Together with NUMBER_FIELDS and "enabled" these are the 14 keys that new_rule() writes. wire()
// copies nothing else, so a new rule field has to be listed here or it is dropped.
const QStringList TEXT_FIELDS{"id", "name", "kind", "slot", "realm", "binding", "name_contains", "stat", "action"};
const QStringList NUMBER_FIELDS{"min_rank", "max_rank", "min_affixes", "max_affixes"};

qint64 whole(const QJsonObject& rule, const QString& key)
{
    return json::integer(rule, key);
}

// Lowers the bound the player did not just choose, or raises it, so that low <= high.
void order_bounds(QJsonObject& rule, const QString& low, const QString& high, const QString& chosen)
{
    // For a rule with ranks 1 to 3, choosing min_rank 5 raises max_rank to 5. With ranks 2 to 3,
    // choosing max_rank 1 lowers min_rank to 1.
    if (whole(rule, low) <= whole(rule, high)) {
        return;
    }
    if (chosen == low) {
        rule.insert(high, rule.value(low));
    } else {
        rule.insert(low, rule.value(high));
    }
}

}  // namespace

const loot_rule::Choices loot_rule::KINDS{
    {"any", "全部物品"}, {"equipment", "装备"}, {"material", "材料"}, {"consumable", "消耗品 / 丹药"},
    {"chest", "宝箱"},   {"manual", "秘籍"},
};

// Order matters: actions_for() takes the first two entries for kinds other than equipment, so
// "salvage" must stay behind them.
const loot_rule::Choices loot_rule::ACTIONS{{"keep", "收入背包"}, {"mail", "寄存邮箱"}, {"salvage", "自动分解"}};

const loot_rule::Choices loot_rule::SLOTS = [] {
    Choices choices{{"", "全部部位"}};
    for (const equipment_slots::Slot& slot : equipment_slots::ALL) {
        choices.append({QString::fromLatin1(slot.key), QString::fromUtf8(slot.name)});
    }
    return choices;
}();

const loot_rule::Choices loot_rule::REALMS{
    {"any", "不限"}, {"below", "低于自身境界"}, {"at_most", "不高于自身境界"}, {"above", "高于自身境界"}};

const loot_rule::Choices loot_rule::BINDINGS{{"any", "不限"}, {"bound", "绑定物品"}, {"unbound", "非绑定物品"}};

const loot_rule::Choices loot_rule::STATS{
    {"", "不限词条"},
    {"attack", "物攻"},
    {"spell_power", "法强"},
    {"health", "生命"},
    {"mana", "真元"},
    {"defense", "物防"},
    {"spell_defense", "法防"},
    {"crit_rate", "暴击率"},
    {"crit_damage", "暴击伤害"},
    {"accuracy", "命中"},
    {"evasion", "闪避"},
    {"life_regen", "生命恢复"},
    {"mana_regen", "真元恢复"},
    {"fire_damage", "火伤"},
    {"lightning_damage", "雷伤"},
    {"cooldown", "冷却缩减"},
    {"pvp_reduction", "玩家伤害减免"},
};

QString loot_rule::new_id()
{
    return json::random_hex(ID_BYTES);
}

QJsonObject loot_rule::new_rule(const QString& name)
{
    return {{"id", new_id()},   {"name", name},     {"enabled", true}, {"kind", "equipment"}, {"min_rank", 1},
            {"max_rank", 3},    {"slot", ""},       {"realm", "any"},  {"binding", "any"},    {"name_contains", ""},
            {"min_affixes", 0}, {"max_affixes", 5}, {"stat", ""},      {"action", "keep"}};
}

QJsonObject loot_rule::wire(const QJsonValue& entry)
{
    const QJsonObject rule = entry.toObject();
    QJsonObject out{{"enabled", json::boolean(rule, "enabled", true)}};
    for (const QString& key : TEXT_FIELDS) {
        out.insert(key, json::text(rule, key));
    }
    for (const QString& key : NUMBER_FIELDS) {
        out.insert(key, whole(rule, key));
    }
    return out;
}

// Keeps the number and order of entries. One that is not an object still yields a rule, because
// toObject() turns it into an empty object.
QJsonArray loot_rule::wire_list(const QJsonValue& rules)
{
    QJsonArray out;
    for (const QJsonValue& entry : rules.toArray()) {
        out.append(wire(entry));
    }
    return out;
}

bool loot_rule::enabled(const QJsonObject& rule)
{
    return json::boolean(rule, "enabled", true);
}

loot_rule::Choices loot_rule::actions_for(const QString& kind)
{
    return kind == "equipment" ? ACTIONS : ACTIONS.mid(0, 2);
}

loot_rule::Choices loot_rule::ranks_for(const QString& action)
{
    const int top = action == "salvage" ? MAX_SALVAGE_RANK : MAX_RANK;
    Choices out;
    for (int rank = 1; rank <= top; ++rank) {
        out.append({rank, rank_name(rank)});
    }
    return out;
}

loot_rule::Choices loot_rule::affix_counts()
{
    Choices out;
    for (int count = 0; count <= MAX_AFFIXES; ++count) {
        out.append({count, QStringLiteral("%1 条").arg(count)});
    }
    return out;
}

void loot_rule::choose(QJsonObject& rule, const QString& field, const QJsonValue& value)
{
    rule.insert(field, value);
    // Runs before the salvage cap, so choosing salvage on a material rule with ranks 1 to 5 ends
    // as "keep" with its ranks untouched. The fields reset here get their widest value, leaving no
    // equipment condition behind; binding, name_contains and ranks are kept.
    if (json::text(rule, "kind") != "equipment") {
        if (json::text(rule, "action") == "salvage") {
            rule.insert("action", "keep");
        }
        rule.insert("slot", "");
        rule.insert("realm", "any");
        rule.insert("min_affixes", 0);
        rule.insert("max_affixes", MAX_AFFIXES);
        rule.insert("stat", "");
    }
    if (json::text(rule, "action") == "salvage") {
        // Capping both ends keeps them ordered: 2 to 5 becomes 2 to 3, and 4 to 5 becomes 3 to 3.
        for (const QString& key : {QStringLiteral("min_rank"), QStringLiteral("max_rank")}) {
            rule.insert(key, std::min<qint64>(whole(rule, key), MAX_SALVAGE_RANK));
        }
    }
    order_bounds(rule, "min_rank", "max_rank", field);
    order_bounds(rule, "min_affixes", "max_affixes", field);
}

bool loot_rule::reshapes_form(const QString& field)
{
    // The bounds belong here because choosing one can move its partner, and the form then has to
    // show both.
    static const QStringList FIELDS{"kind", "action", "min_rank", "max_rank", "min_affixes", "max_affixes"};
    return FIELDS.contains(field);
}

QString loot_rule::rank_name(qint64 rank)
{
    // Tested on the 64-bit value before the cast to int, so a huge rank cannot wrap into a valid
    // index.
    if (rank < GameEquipmentQuality::MIN_RANK || rank > GameEquipmentQuality::MAX_RANK) {
        return QStringLiteral("品质%1").arg(rank);
    }
    return GameEquipmentQuality::NAMES.at(static_cast<int>(rank - 1));
}

QString loot_rule::title(const QJsonObject& rule, int position)
{
    const QString name = rule.contains("name") ? json::text(rule, "name") : QStringLiteral("规则");
    // Both strings go into one arg() call, which substitutes in a single pass: a "%1" typed into a
    // rule name stays as it is.
    return QStringLiteral("%1. %2").arg(QString::number(position), name);
}

QString loot_rule::summary(const QJsonObject& rule)
{
    return QStringLiteral("%1 · %2～%3 → %4")
        .arg(_caption(KINDS, json::text(rule, "kind"), QStringLiteral("全部")), rank_name(whole(rule, "min_rank")),
             rank_name(whole(rule, "max_rank")), _caption(ACTIONS, json::text(rule, "action"), QStringLiteral("拾取")));
}

// Works only for lists with string values, since toString() on a numeric QJsonValue gives an empty
// string.
QString loot_rule::_caption(const Choices& choices, const QString& value, const QString& fallback)
{
    for (const Choice& choice : choices) {
        if (choice.value.toString() == value) {
            return choice.caption;
        }
    }
    return fallback;
}
