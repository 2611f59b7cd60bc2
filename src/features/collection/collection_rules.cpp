/*
 * Turns the JSON of achievements and titles into display order, filter answers and finished
 * caption texts. The functions keep no state between calls and work from their arguments alone.
 * claimable() is the shared test: _group() sorts by it, shown() filters by it and claimable_ids()
 * collects by it, so a change there moves all three together. titles_copy() builds the id-to-name
 * map through achievement_names(), in the form source_line() takes as its second argument.
 */
#include "features/collection/collection_rules.h"

#include "core/checked_number.h"
#include "core/json_helpers.h"
#include "core/keyed_sort.h"
#include "data/server_caption.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

const QString collection_rules::ALL = QStringLiteral("全部");
// The first string repeats ALL. shown() compares against ALL, so if the two texts drifted apart
// this caption would be matched as an ordinary category.
const QStringList collection_rules::CATEGORIES{"全部", "修行", "历练", "神兵", "百宝", "日常"};

namespace {

const QString SEPARATOR = QStringLiteral(" · ");

}  // namespace

int collection_rules::_group(const QJsonObject& entry)
{
    // Claimable is tested first, so what reaches the next line is either claimed (2) or still
    // unfinished (1).
    if (claimable(entry)) {
        return 0;
    }
    return json::boolean(entry, "claimed") ? 2 : 1;
}

QJsonArray collection_rules::ordered(const QJsonArray& entries)
{
    // Values that are not objects are dropped here, so the result can be shorter than the input.
    QList<QJsonObject> list;
    for (const QJsonValue& value : entries) {
        if (value.isObject()) {
            list.append(value.toObject());
        }
    }
    // The pair compares the group first and the id text only within a group. Ids compare as text,
    // so "10" comes before "9".
    const QList<QJsonObject> order = sorted_by_key(
        list, [](const QJsonObject& entry) { return std::pair(_group(entry), json::to_text(entry.value("id"))); },
        std::less<>());
    QJsonArray out;
    for (const QJsonObject& entry : order) {
        out.append(entry);
    }
    return out;
}

bool collection_rules::claimable(const QJsonObject& entry)
{
    return json::boolean(entry, "completed") && !json::boolean(entry, "claimed");
}

bool collection_rules::shown(const QJsonObject& entry, const QString& category, bool claimable_only)
{
    // The category must match exactly; ALL skips this test but not the switch below.
    if (category != ALL && category != json::text(entry, "category")) {
        return false;
    }
    return !claimable_only || claimable(entry);
}

QJsonArray collection_rules::claimable_ids(const QJsonArray& entries)
{
    QJsonArray ids;
    for (const QJsonValue& value : entries) {
        // A value that is not an object turns into an empty one, which has no completed flag and
        // is passed over.
        if (claimable(value.toObject())) {
            ids.append(json::to_text(value.toObject().value("id")));
        }
    }
    return ids;
}

QJsonObject collection_rules::titles_copy(const QJsonObject& section)
{
    if (section.isEmpty()) {
        return {};
    }
    // The entries themselves are left out; only the ids that can be claimed and the names survive
    // from them. The claimable number is the section's own field, not the length of claimable_ids.
    return {{"titles", json::array(section, "titles")},
            {"equipped_title", json::text(section, "equipped_title")},
            {"claimable", json::integer(section, "claimable")},
            {"claimable_ids", claimable_ids(json::array(section, "entries"))},
            {"achievement_names", achievement_names(json::array(section, "entries"))}};
}

QString collection_rules::achievements_summary(const QJsonObject& section)
{
    // The total is counted from the entries, while the completed, points and claimable figures are
    // read from the section.
    return QStringLiteral("成就 %1 / %2  ·  点数 %3  ·  可领 %4")
        .arg(QString::number(json::integer(section, "completed")),
             QString::number(json::array(section, "entries").size()), QString::number(json::integer(section, "points")),
             QString::number(json::integer(section, "claimable")));
}

QString collection_rules::claim_all_caption(qint64 claimable)
{
    return claimable > 0 ? QStringLiteral("一键领取全部（%1）").arg(claimable) : QStringLiteral("暂无可领取奖励");
}

QString collection_rules::action_caption(const QJsonObject& entry)
{
    // Claimed is asked before completed, since an entry can carry both flags and must then read as
    // already claimed.
    if (json::boolean(entry, "claimed")) {
        return QStringLiteral("已领取");
    }
    return json::boolean(entry, "completed") ? QStringLiteral("领取") : QStringLiteral("未达成");
}

QString collection_rules::progress_line(const QJsonObject& entry)
{
    // Both figures are rounded down, so progress of 9.9 towards 10 reads "9 / 10" and does not
    // look finished early.
    return QStringLiteral("%1 / %2  ·  成就点 +%3")
        .arg(QString::number(checked_number::whole(std::floor(json::number(entry, "current")))),
             QString::number(checked_number::whole(std::floor(json::number(entry, "target")))),
             QString::number(json::integer(entry, "points")));
}

QString collection_rules::reward_line(const QJsonObject& entry)
{
    QStringList parts;
    for (const QJsonValue& value : json::array(entry, "rewards")) {
        const QJsonObject reward = value.toObject();
        // Both texts go into one arg() call, which fills the places in a single pass; a "%2"
        // inside a reward name stays as it is instead of being replaced.
        parts.append(
            QStringLiteral("%1 ×%2").arg(json::text(reward, "name"), QString::number(json::integer(reward, "count"))));
    }
    return QStringLiteral("奖励  ") + parts.join(SEPARATOR);
}

QColor collection_rules::quality_color(const QString& quality)
{
    // The values are plain RGB, and QColor built from a QRgb ignores the alpha byte, so the
    // colours are opaque. A quality not in the table gives white.
    static const QHash<QString, QRgb> COLORS{{"普通", 0xd5d5d0}, {"稀有", 0xbb9ae0}, {"珍稀", 0xdec184}};
    return QColor(COLORS.value(quality, 0xffffff));
}

QString collection_rules::title_caption(const QJsonObject& title)
{
    QString standing = QStringLiteral("未获得");
    // Equipped wins over owned, so a worn title shows as worn even when both flags are set.
    if (json::boolean(title, "equipped")) {
        standing = QStringLiteral("佩戴中");
    } else if (json::boolean(title, "owned")) {
        standing = QStringLiteral("已获得");
    }
    return QStringLiteral("%1  ·  %2  ·  %3").arg(json::text(title, "name"), json::text(title, "quality"), standing);
}

QString collection_rules::hundredths(double value)
{
    // Infinity and NaN have no decimal digits to trim, so they are shown as zero.
    if (!std::isfinite(value)) {
        return QStringLiteral("0");
    }
    // Two decimals are always written first, so the loop meets the point before any whole digit:
    // 100 becomes "100.00", then "100.", then "100", keeping its own zeros.
    QString text = QString::number(std::round(value * 100.0) / 100.0, 'f', 2);
    while (text.endsWith('0')) {
        text.chop(1);
    }
    if (text.endsWith('.')) {
        text.chop(1);
    }
    // A small negative such as -0.001 rounds to negative zero, which could leave "-0" after
    // trimming.
    return text == QStringLiteral("-0") ? QStringLiteral("0") : text;
}

QString collection_rules::bonus_line(const QJsonArray& modifiers)
{
    if (modifiers.isEmpty()) {
        return QStringLiteral("无属性加成 · 外观称号");
    }
    QStringList parts;
    for (const QJsonValue& value : modifiers) {
        const QJsonObject modifier = value.toObject();
        const QString stat = json::text(modifier, "stat");
        // These two stats get a percent sign but no scaling: a value of 5 reads "+5%", and 0.05
        // would read "+0.05%".
        const bool percent = stat == QLatin1String("crit_rate") || stat == QLatin1String("boss_damage");
        parts.append(QStringLiteral("%1 +%2%3")
                         .arg(json::text(modifier, "label"), hundredths(json::number(modifier, "value")),
                              percent ? QStringLiteral("%") : QString()));
    }
    return QStringLiteral("佩戴加成  ") + parts.join(SEPARATOR);
}

QString collection_rules::source_line(const QJsonObject& title, const QJsonObject& achievement_names)
{
    // The granting achievement by name; a source the server sent as an id ("achievement") is
    // no name.
    QString source = json::text(achievement_names, json::text(title, "achievement_id"));
    if (source.isEmpty()) {
        source = server_caption::shown(json::text(title, "source"));
    }
    const QString origin =
        source.isEmpty() ? QStringLiteral("来源：成就奖励") : QStringLiteral("来源：领取成就「%1」").arg(source);
    return origin + QStringLiteral("\n同一时间仅当前佩戴称号的属性生效。");
}

QJsonObject collection_rules::achievement_names(const QJsonArray& entries)
{
    QJsonObject names;
    for (const QJsonValue& value : entries) {
        const QJsonObject entry = value.toObject();
        const QString name = json::text(entry, "name");
        // Nameless entries stay out of the map, so source_line() finds nothing for them and falls
        // back to the title's own source. A repeated id keeps the last name.
        if (!name.isEmpty()) {
            names.insert(json::to_text(entry.value("id")), name);
        }
    }
    return names;
}
