#pragma once

#include "client/world_entity.h"

#include <QHash>
#include <QJsonArray>
#include <QString>

// The players the team dialog may invite: every other player the world view holds on the
// current map, as {id, name, realm, profession, appearance_id}, ordered by name then id so the
// list does not reshuffle between refreshes.
namespace nearby_players {

QJsonArray from(const QHash<QString, WorldEntity>& entities, const QString& self_id);

}  // namespace nearby_players
