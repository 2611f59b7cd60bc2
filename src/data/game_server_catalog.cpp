/*
 * Turns a JSON array into the server list and answers lookups on it by a linear walk in list
 * order. from_server_list fills `servers`; find_server and first_available return a copy of the
 * first match, or nullopt when nothing fits.
 */
#include "data/game_server_catalog.h"

#include "core/json_helpers.h"

std::optional<GameServerInfo> GameServerCatalog::find_server(const QString& server_id) const
{
    for (const GameServerInfo& server : servers) {
        // An entry with an empty id matches nothing, even when the caller asks for an empty id.
        if (!server.server_id.isEmpty() && server.server_id == server_id) {
            return server;
        }
    }
    return std::nullopt;
}

std::optional<GameServerInfo> GameServerCatalog::first_available() const
{
    for (const GameServerInfo& server : servers) {
        if (server.is_selectable()) {
            return server;
        }
    }
    return std::nullopt;
}

GameServerCatalog GameServerCatalog::from_server_list(const QJsonArray& entries)
{
    GameServerCatalog catalog;
    for (const QJsonValue& entry : entries) {
        const QJsonObject object = entry.toObject();
        GameServerInfo server;
        server.server_id = json::text(object, "id");
        // toObject() yields an empty object for a non-object entry, so the id could be read before
        // this check.
        if (!entry.isObject() || server.server_id.isEmpty()) {
            continue;
        }
        server.display_name = json::text(object, "name", QString::fromUtf8("服务器"));
        server.recommended = json::boolean(object, "recommended");
        // A missing or unknown status reads as MAINTENANCE, so that server stays in the list but
        // first_available passes over it.
        server.status = object.value("status") == QJsonValue("available") ? GameServerInfo::Status::AVAILABLE
                                                                          : GameServerInfo::Status::MAINTENANCE;
        catalog.servers << server;
    }
    return catalog;
}
