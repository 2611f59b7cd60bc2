/*
 * Filters the world's entities down to the other players, sorts them and turns each into a JSON
 * record.
 */
#include "features/social/nearby_players.h"

#include <QJsonObject>
#include <QList>
#include <algorithm>

namespace nearby_players {

QJsonArray from(const QHash<QString, WorldEntity>& entities, const QString& self_id)
{
    // Points into `entities`, which stays unchanged during the call, so nothing is copied for
    // sorting.
    QList<const WorldEntity*> players;
    for (const WorldEntity& entity : entities) {
        if (entity.kind() == "player" && !entity.id().isEmpty() && entity.id() != self_id) players << &entity;
    }
    std::sort(players.begin(), players.end(), [](const WorldEntity* a, const WorldEntity* b) {
        // The id settles equal names; a QHash has no fixed order of its own.
        return a->name() != b->name() ? a->name() < b->name() : a->id() < b->id();
    });
    QJsonArray list;
    for (const WorldEntity* player : players) {
        QJsonObject record{{"id", player->id()}, {"name", player->name()}, {"realm", player->realm()}};
        // Empty values leave the key out, so readers must allow for its absence.
        if (!player->profession().isEmpty()) record.insert("profession", player->profession());
        if (!player->appearance().isEmpty()) record.insert("appearance_id", player->appearance());
        list.append(record);
    }
    return list;
}

}  // namespace nearby_players
