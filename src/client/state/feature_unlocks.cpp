/*
 * Reads the feature gates listed in a game snapshot. locked and tip look a feature up through
 * entry, and newly_unlocked compares two snapshots with the help of locked.
 */
#include "client/state/feature_unlocks.h"

#include "core/json_helpers.h"

#include <QJsonArray>

QJsonObject feature_unlocks::entry(const QJsonObject& game, const QString& id)
{
    for (const QJsonValue& item : json::array(game, "unlocks")) {
        const QJsonObject candidate = item.toObject();
        if (item.isObject() && json::text(candidate, "id") == id) {
            return candidate;
        }
    }
    return {};
}

bool feature_unlocks::locked(const QJsonObject& game, const QString& id)
{
    // An unlisted feature gives an empty object, whose missing value is no boolean and so counts
    // as open.
    const QJsonValue unlocked = entry(game, id).value("unlocked");
    return unlocked.isBool() && !unlocked.toBool();
}

QString feature_unlocks::tip(const QJsonObject& game, const QString& id)
{
    const QJsonObject found = entry(game, id);
    if (found.isEmpty()) {
        return {};
    }
    return json::text(found, "realm") + "开放" + json::text(found, "name") + " · " + json::text(found, "desc");
}

QStringList feature_unlocks::newly_unlocked(const QJsonObject& before, const QJsonObject& after)
{
    QStringList names;
    if (json::array(before, "unlocks").isEmpty()) {
        return names;
    }
    for (const QJsonValue& item : json::array(after, "unlocks")) {
        const QJsonObject candidate = item.toObject();
        // locked needs an explicit false in before, so a feature that is first listed when already
        // unlocked is not announced.
        if (json::boolean(candidate, "unlocked") && locked(before, json::text(candidate, "id"))) {
            names.append(json::text(candidate, "name"));
        }
    }
    return names;
}
