#include "world/map/map_ids.h"

#include <QRegularExpression>

namespace map_ids {

bool is_sect(const QString& map_id)
{
    return map_id.startsWith(SECT_PREFIX);
}

bool is_arena(const QString& map_id)
{
    return map_id.startsWith(ARENA_PREFIX);
}

bool is_tribulation(const QString& map_id)
{
    return map_id.startsWith(TRIBULATION_PREFIX);
}

// The dungeon's own id, an instance of it ("dungeon:<id>:<instance>") or the dungeon with no
// instance number ("dungeon:<id>", as some servers name a run).
bool is_dungeon(const QString& map_id, const QString& dungeon_id)
{
    return map_id == dungeon_id || map_id == DUNGEON_PREFIX + dungeon_id ||
           map_id.startsWith(DUNGEON_PREFIX + dungeon_id + ':');
}

bool is_dungeon_instance(const QString& map_id)
{
    return map_id.startsWith(DUNGEON_PREFIX);
}

bool is_path_part(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("^[a-z0-9_]+$"));
    return pattern.match(text).hasMatch();
}

}  // namespace map_ids
