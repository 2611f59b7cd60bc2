/*
 * Turns category ids and standings into the captions and lines of the leaderboards. The groups are
 * one fixed table that group_of searches, and own_line formats through value_text, so the own
 * standing and the rows show numbers alike.
 */
#include "features/leaderboards/leaderboard_texts.h"

#include "core/json_helpers.h"

const QList<leaderboard_texts::Group>& leaderboard_texts::groups()
{
    // Built at the first call and kept, so the references returned here and by group_of stay
    // valid. The first entry is also the fallback group.
    static const QList<Group> GROUPS{{"战力", {"power"}}, {"境界", {"realm"}},       {"财富", {"silver", "spirit"}},
                                     {"竞技", {"arena"}}, {"装备", {"enhancement"}}, {"镇妖塔", {"tower"}}};
    return GROUPS;
}

const leaderboard_texts::Group& leaderboard_texts::group_of(const QString& category)
{
    for (const Group& group : groups()) {
        if (group.categories.contains(category)) {
            return group;
        }
    }
    return groups().first();
}

QString leaderboard_texts::value_text(const QString& category, const QJsonObject& standing)
{
    if (category == QLatin1String("realm") || category == QLatin1String("arena")) {
        return json::text(standing, "display", QStringLiteral("—"));
    }
    const qint64 value = json::integer(standing, "value");
    struct Step {
        qint64 from;
        const char* unit;
    };
    // Largest step first, because the first match returns: 250000000 gives 2.50亿, where 万 first
    // would give 25000.00万. Rounding does not move a value up a step, so 99999999 reads 10000.00万.
    // Below 10000, negatives included, the plain number is shown.
    static constexpr Step STEPS[]{{1000000000000LL, "万亿"}, {100000000LL, "亿"}, {10000LL, "万"}};
    for (const Step& step : STEPS) {
        if (value >= step.from) {
            return QString::number(double(value) / double(step.from), 'f', 2) + QString::fromUtf8(step.unit);
        }
    }
    return QString::number(value);
}

QString leaderboard_texts::status_line(const QString& category, qint64 total)
{
    const QString word =
        category == QLatin1String("arena") ? QStringLiteral("守擂者（含人机）") : QStringLiteral("修士");
    return QStringLiteral("本服 · %1 位%2 · 约30秒更新").arg(QString::number(total), word);
}

QString leaderboard_texts::own_line(const QString& category, const QJsonValue& self, const QString& unit)
{
    // A null or absent standing is not an object and means no place yet.
    if (!self.isObject()) {
        return QStringLiteral("我 · 暂未上榜");
    }
    const QJsonObject standing = self.toObject();
    // All three texts go in with one arg call, so a "%1" inside a value or unit is not substituted
    // again.
    return QStringLiteral("我 · 第 %1 名\u3000%2 %3")
        .arg(QString::number(json::integer(standing, "rank")), value_text(category, standing), unit);
}

QJsonObject leaderboard_texts::definition(const QJsonArray& categories, const QString& id)
{
    for (const QJsonValue& value : categories) {
        if (json::text(value.toObject(), "id") == id) {
            return value.toObject();
        }
    }
    return {};
}
