/*
 * Turns server records and action outcomes into display strings, without state or widgets. Log and
 * history lines share one shape, a time, a target, an arrow and a summary, and both name the
 * target through _target.
 */
#include "features/admin/gm_texts.h"

#include "core/code_points.h"
#include "core/json_helpers.h"

namespace {

const QString IDEOGRAPHIC_SPACE = QStringLiteral("\u3000");

}  // namespace

// Each line passes its values to one arg call, which replaces all markers in a single pass, so a
// name containing "%1" is not expanded again.
QStringList gm_texts::overview_lines(const QJsonObject& overview)
{
    const auto number = [&](const char* key) { return QString::number(json::integer(overview, key)); };
    return {
        QString("%1 · %2 · 修为 %3")
            .arg(json::text(overview, "name"), json::text(overview, "realm"), number("cultivation")),
        QString("银两 %1 · 灵石 %2 · 背包 %3/%4 · 装备 %5 件 · 邮件 %6 封")
            .arg(number("coins"), number("spirit"), number("bag_used"), number("bag_capacity"), number("gear_count"),
                 number("mail_count")),
        QString("额外技能点 %1 · 击败 %2").arg(number("skill_point_grants"), number("kills")),
    };
}

QString gm_texts::_target(const QString& kind, const QString& target)
{
    return kind == "broadcast" ? QStringLiteral("全服") : target;
}

QString gm_texts::log_line(const QTime& time, const QString& kind, const QString& target, const QString& summary,
                           bool ok, const QString& message)
{
    const QString outcome = ok ? QStringLiteral("成功") : "失败：" + message;
    return time.toString("HH:mm") + IDEOGRAPHIC_SPACE + _target(kind, target) + " → " + summary + IDEOGRAPHIC_SPACE +
           outcome;
}

QString gm_texts::history_line(const QJsonObject& row)
{
    const QString kind = json::text(row, "kind");
    // For a time shaped yyyy-MM-ddTHH:mm:ss, the first 16 characters end after the minutes, so the
    // seconds are dropped.
    const QString time = code_points::left(json::text(row, "time").replace('T', ' '), HISTORY_TIME_LENGTH);
    // The kind stands in for a missing summary here, and for an empty one below.
    const QString summary = json::text(row, "summary", kind);
    const QString reason = json::text(row, "reason");
    QString line = time + IDEOGRAPHIC_SPACE + _target(kind, json::text(row, "target")) + " → " +
                   (summary.isEmpty() ? kind : summary);
    if (!reason.isEmpty()) {
        line += QString("（%1）").arg(reason);
    }
    return line;
}

bool gm_texts::history_row_warns(const QJsonObject& row)
{
    return json::text(row, "kind").startsWith("deduct_");
}

QString gm_texts::candidate_caption(const QJsonObject& player)
{
    return QString("%1 · %2").arg(json::text(player, "name"), json::text(player, "realm"));
}
