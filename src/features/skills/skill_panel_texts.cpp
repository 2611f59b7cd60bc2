// The skill panel's texts for skill effects and buffs, shared with the buff details and the
// skill detail view.
#include "features/skills/skill_panel.h"

#include "client/state/game_skill_loadout.h"
#include "core/checked_number.h"
#include "core/json_helpers.h"
#include "core/json_key_order.h"

#include <QJsonArray>
#include <algorithm>
#include <cmath>
#include <limits>

// Captions for the keys of a buff's "stats" and "multipliers" objects. A key not listed here still
// shows, as its raw name, through stat_caption().
const QHash<QString, QString> skill_panel::STAT_NAMES{
    {"block_rate", "格挡率"},       {"damage_reduction", "受到伤害减免"},
    {"attack_speed_bonus", "攻速"}, {"crit_rate", "暴击率"},
    {"accuracy", "命中"},           {"effect_resist", "效果抵抗"},
    {"move_speed", "移速"},         {"defense", "防御"},
    {"spell_defense", "法防"},      {"attack", "攻击"},
    {"spell_power", "法攻"},        {"healing_received", "受到治疗"},
};

// Stats whose flat amount already counts percentage points: buff_summary() adds the sign without
// multiplying, so block_rate 5 reads 格挡率+5% while defense 5 reads 防御+5. Multipliers do not consult
// this set.
const QSet<QString> skill_panel::PERCENT_STATS{"block_rate", "damage_reduction", "attack_speed_bonus", "crit_rate"};

namespace {

// Infinity and NaN print as 0, so a bad number in the data never reaches the player as "inf" or
// "nan".
QString rounded(double value)
{
    return QString::asprintf("%.0f", std::isfinite(value) ? value : 0.0);
}

QString one_decimal(double value)
{
    return QString::asprintf("%.1f", std::isfinite(value) ? value : 0.0);
}

// A school other than "physical", or none, reads as 法攻. The caller picks the physical word because
// damage says 物攻 where healing says 攻击.
QString school_name(const QJsonObject& effect, const char* physical)
{
    return json::text(effect, "school") == "physical" ? QString::fromUtf8(physical) : QStringLiteral("法攻");
}

// The pattern has no comma before 持续 because a non-empty buff_summary() ends with its own. A
// summary of 防御+10， and a duration of 5 give 防御+10，持续5秒; an empty summary gives just 持续5秒.
QString buff_line(const QJsonObject& effect)
{
    const QString id = json::text(effect, "buff");
    const QJsonObject buff = GameSkillLoadout::CATALOG().find_buff(id);
    QString line = QStringLiteral("%1：%2持续%3秒")
                       .arg(json::text(buff, "name", id), skill_panel::buff_summary(buff),
                            json::to_text(buff.value("duration"), QStringLiteral("0")));
    const qint64 stacks = json::integer(buff, "max_stacks", 1);
    if (stacks > 1) line += QStringLiteral("，最多%1层").arg(stacks);
    return line;
}

// The scale of the skill's rank applies to power and flat amount in damage, heal, shield and mana
// lines; leech, cleanse, dispel and resource read the unscaled values. An unknown kind gives an
// empty string, which effect_text() relies on.
QString base_line(const QJsonObject& effect, double scale)
{
    const QString kind = json::text(effect, "kind");
    const double coefficient = json::number(effect, "power") * scale * 100.0;
    const double flat = json::number(effect, "flat") * scale;
    if (kind == "damage") {
        // The final % has no digit after it, so arg() leaves it as a percent sign: power 1.2 at
        // scale 1.5 gives 造成物攻180%的伤害.
        QString line = QStringLiteral("造成%1%2%的伤害").arg(school_name(effect, "物攻"), rounded(coefficient));
        const QString consumed = json::text(effect, "consume");
        if (!consumed.isEmpty()) {
            // The bonus for each consumed stack does not grow with rank: per_stack 0.15 reads +15%
            // at any scale.
            line += QStringLiteral("；引爆目标的%1，每层伤害+%2%")
                        .arg(skill_panel::buff_name(consumed), rounded(json::number(effect, "per_stack") * 100.0));
        }
        return line;
    }
    if (kind == "heal") {
        return QStringLiteral("回复 %1 + %2 × %3% 生命")
            .arg(one_decimal(flat), school_name(effect, "攻击"), rounded(coefficient));
    }
    if (kind == "shield") {
        return QStringLiteral("获得护盾 %1 + 较高攻击 × %2%，持续%3秒")
            .arg(one_decimal(flat), rounded(coefficient), json::to_text(effect.value("duration"), QStringLiteral("0")));
    }
    if (kind == "buff") return buff_line(effect);
    const qint64 unscaled_flat = checked_number::whole(json::number(effect, "flat"));
    if (kind == "cleanse") return QStringLiteral("净化%1个可解除的减益").arg(unscaled_flat);
    if (kind == "dispel") return QStringLiteral("驱散%1个可解除的增益（含护盾）").arg(unscaled_flat);
    if (kind == "interrupt") return QStringLiteral("打断目标施法与普攻前摇");
    if (kind == "dash") return QStringLiteral("突进至目标附近，受障碍和定身限制");
    if (kind == "mana") return QStringLiteral("回复 %1 真元").arg(one_decimal(flat));
    if (kind == "leech") {
        return QStringLiteral("把造成伤害的%1%转化为自身生命").arg(rounded(json::number(effect, "power") * 100.0));
    }
    if (kind == "resource") return QStringLiteral("获得%1点职业能量").arg(unscaled_flat);
    return {};
}

// Gives the bonus under a condition, or nothing when the bonus is not above zero; the negated test
// also turns away NaN. A health threshold wins over "against" when both are set: below 0.3 with
// bonus 0.5 reads 目标生命低于30%时效果+50%.
QString condition_clause(const QJsonObject& effect)
{
    const double bonus = json::number(effect, "bonus");
    if (!(bonus > 0.0)) return {};
    const double below = json::number(effect, "below");
    if (below > 0.0)
        return QStringLiteral("；目标生命低于%1%时效果+%2%").arg(rounded(below * 100.0), rounded(bonus * 100.0));
    const QString against = json::text(effect, "against");
    if (!against.isEmpty()) {
        return QStringLiteral("；目标处于%1时效果+%2%").arg(skill_panel::buff_name(against), rounded(bonus * 100.0));
    }
    return {};
}

// The sign is written apart from the digits so that gains, and zero, carry a visible "+".
QString signed_whole(qint64 value)
{
    return (value >= 0 ? QStringLiteral("+") : QStringLiteral("-")) + QString::number(value >= 0 ? value : -value);
}

QString stat_caption(const QString& key)
{
    return skill_panel::STAT_NAMES.value(key, key);
}

// Null for an unknown or absent control, which makes buff_summary() leave that part out.
const char* control_text(const QString& control)
{
    if (control == "stun") return "无法行动";
    if (control == "root") return "无法移动";
    if (control == "silence") return "无法施法";
    if (control == "immune") return "免疫控制";
    return nullptr;
}

}  // namespace

// The condition clause starts with ；, so it is added only after a real line; an unknown kind stays
// empty and callers can test for that.
QString skill_panel::effect_text(const QJsonObject& effect, double rank_scale)
{
    const QString line = base_line(effect, rank_scale);
    return line.isEmpty() ? line : line + condition_clause(effect);
}

QString skill_panel::buff_name(const QString& buff_id)
{
    return json::text(GameSkillLoadout::CATALOG().find_buff(buff_id), "name", buff_id);
}

// Collects the parts in a fixed order: stats, multipliers, periodic effects, control. The trailing
// ， is there for buff_line(), which continues with the duration; without parts there is no comma
// either.
QString skill_panel::buff_summary(const QJsonObject& buff)
{
    QStringList parts;
    const QJsonObject stats = buff.value("stats").toObject();
    for (const QString& key : json_key_order::keys(stats)) {
        const QString unit = PERCENT_STATS.contains(key) ? QStringLiteral("%") : QString();
        parts.append(stat_caption(key) + signed_whole(checked_number::whole(stats.value(key).toDouble())) + unit);
    }
    const QJsonObject multipliers = buff.value("multipliers").toObject();
    for (const QString& key : json_key_order::keys(multipliers)) {
        // Multipliers are fractions, so 0.2 reads +20% and -0.3 reads -30%. The product is rounded
        // because 0.29 * 100.0 comes out slightly below 29.
        const double percent = multipliers.value(key).toDouble() * 100.0;
        parts.append(stat_caption(key) + signed_whole(checked_number::rounded(percent)) + "%");
    }
    for (const QJsonValue& entry : buff.value("periodic").toArray()) {
        const QJsonObject pulse = entry.toObject();
        // A pulse of any kind but "damage" reads as 回复. A physical damage pulse with power 0.5
        // gives 每秒造成物攻 50%.
        parts.append(QStringLiteral("每秒%1%2 %3%")
                         .arg(json::text(pulse, "kind") == "damage" ? QStringLiteral("造成") : QStringLiteral("回复"),
                              school_name(pulse, "物攻"), rounded(json::number(pulse, "power") * 100.0)));
    }
    if (const char* control = control_text(json::text(buff, "control"))) parts.append(QString::fromUtf8(control));
    return parts.isEmpty() ? QString() : parts.join(QStringLiteral("、")) + QStringLiteral("，");
}
