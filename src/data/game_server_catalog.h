#pragma once

#include "data/game_server_info.h"

#include <QJsonArray>
#include <QList>
#include <optional>

// The ordered server list; also usable as a preset list of a screen.
class GameServerCatalog {
public:
    QList<GameServerInfo> servers;

    // Entries without an id are skipped by both lookups.
    std::optional<GameServerInfo> find_server(const QString& server_id) const;
    std::optional<GameServerInfo> first_available() const;

    // The server list as the API answers it: entries that are not objects or have no id are
    // skipped; a missing name shows as "服务器"; only "available" counts as available.
    static GameServerCatalog from_server_list(const QJsonArray& entries);
};
