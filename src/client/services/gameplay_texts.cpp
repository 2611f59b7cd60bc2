/*
 * Builds the Chinese lines shown to the player after an action, from the records of a reply. The
 * functions keep no state, so the caller has to supply the earlier capacities and the full line
 * totals. Where capacity_text and workshop_outcome have nothing to report they answer an empty
 * string.
 */
#include "client/services/gameplay_texts.h"

#include "core/checked_number.h"
#include "core/json_helpers.h"
#include "data/bound_items.h"

#include <QJsonArray>

QString gameplay_texts::automation_saved(const QJsonObject& automation)
{
    // Checked before the switch and the rules, so a version 0 record is reported as using the old
    // pickup setting whatever else it holds.
    if (json::integer(automation, "loot_rules_version") == 0) {
        return "战斗设置已保存；掉落沿用原拾取设置";
    }
    if (!json::boolean(automation, "loot_rules_enabled")) {
        return "设置已保存；掉落规则总开关关闭，当前不会执行自定义规则";
    }
    int enabled = 0;
    for (const QJsonValue& rule : json::array(automation, "loot_rules")) {
        // The default of true counts a rule without a flag of its own as enabled.
        if (rule.isObject() && json::boolean(rule.toObject(), "enabled", true)) {
            ++enabled;
        }
    }
    if (enabled == 0) {
        return "设置已保存；没有启用的掉落规则，仍按默认方式拾取";
    }
    return QString("设置已保存，%1条掉落规则已启用；在线新掉落与离线挂机同样生效").arg(enabled);
}

QString gameplay_texts::capacity_text(const QJsonObject& completed, const QJsonObject& data, qint64 bag_before,
                                      qint64 warehouse_before)
{
    const QString id = json::text(completed, "id");
    const QString base = bound_items::unbound(id);
    if (json::text(completed, "kind") != "use" || (base != "bag_expansion" && base != "warehouse_expansion")) {
        return {};
    }
    const bool warehouse = id.startsWith("warehouse_expansion");
    const QString name = warehouse ? "仓库" : "背包";
    const qint64 now = json::integer(data, warehouse ? "warehouse_capacity" : "capacity");
    // From 50 slots to 60 the gain is 10 and the growth is named; from 60 to 60 it is 0, and only
    // the current size is given.
    const qint64 gain = checked_number::sub(now, warehouse ? warehouse_before : bag_before);
    if (gain > 0) {
        return QString("%1扩容成功，增加%2格，当前%3格").arg(name, QString::number(gain), QString::number(now));
    }
    if (now > 0) {
        return QString("%1扩容已完成，当前%2格").arg(name, QString::number(now));
    }
    return {};
}

QString gameplay_texts::workshop_outcome(const QJsonObject& workshop)
{
    if (json::text(workshop, "kind") != "upgrade") {
        return {};
    }
    const qint64 level = json::integer(workshop, "level");
    if (json::boolean(workshop, "success")) {
        return QString("%1强化至 +%2").arg(json::text(workshop, "name", "装备"), QString::number(level));
    }
    return QString("强化未成功，保留 +%1；消耗 %2 银两、%3 灵砂")
        .arg(QString::number(level), QString::number(json::integer(workshop, "coins")),
             QString::number(json::integer(workshop, "dust")));
}

QString gameplay_texts::reward_toast(const QStringList& lines, qsizetype total, int max_lines)
{
    QStringList shown = lines.mid(0, max_lines);
    // With 8 in total and max_lines 5 the note says 3, so lines must hold at least max_lines
    // entries whenever total is larger.
    if (total > max_lines) {
        shown.append(QString("另有%1项，详见系统消息").arg(total - max_lines));
    }
    return shown.join('\n');
}

QString gameplay_texts::reward_system_line(const QString& prefix, const QStringList& lines, qsizetype total)
{
    QStringList shown = lines;
    // Counted against the lines given, without a limit of its own: 3 lines of 10 give a note of 7.
    if (total > lines.size()) {
        shown.append(QString("另有%1项").arg(total - lines.size()));
    }
    return prefix + shown.join("、");
}
