#pragma once

#include <QString>

// The forms of map ids the world view tells apart, always by prefix: sect grounds "sect:<base>",
// sect interiors "sect:<base>:<building kind>", arenas "arena:…", dungeon instances
// "dungeon:<dungeon>:<instance>", trials "tribulation:…"; field and town maps have plain ids.
namespace map_ids {

inline constexpr const char* SECT_PREFIX = "sect:";
inline constexpr const char* ARENA_PREFIX = "arena:";
inline constexpr const char* DUNGEON_PREFIX = "dungeon:";
inline constexpr const char* TRIBULATION_PREFIX = "tribulation:";

bool is_sect(const QString& map_id);
bool is_arena(const QString& map_id);
bool is_tribulation(const QString& map_id);
// True for the dungeon's own plain id and for any of its instances "dungeon:<dungeon>:…".
bool is_dungeon(const QString& map_id, const QString& dungeon_id);
// True for an instance of any dungeon, "dungeon:…".
bool is_dungeon_instance(const QString& map_id);
// Server text may become part of a picture path only when it is a plain lower-case id
// ([a-z0-9_]+): anything else could climb folders or name files the art never meant.
bool is_path_part(const QString& text);

}  // namespace map_ids
