#pragma once

#include "client/world_stream/world_entity.h"

#include <string>
#include <string_view>

// Fills a WorldEntity member by member, as a decoder reads a record. Bits are those of
// world_entity_keys; `raw` is a member's JSON text, already checked by the decoder. The
// untyped members of all records of a frame are written to one `text` buffer, which each
// record takes with `share_text` once the frame is read.
class WorldEntityBuilder {
public:
    static void set_text(WorldEntity& entity, int bit, QString value);
    static void set_number(WorldEntity& entity, int bit, double value);
    static void set_flag(WorldEntity& entity, int bit, bool value);
    static void set_position(WorldEntity& entity, double x, double y);
    // A typed member in another shape than its usual one: kept as sent, read with defaults.
    static void set_raw(WorldEntity& entity, std::string& text, int bit, std::string_view key, std::string_view raw);
    static void set_attributes(WorldEntity& entity, std::string& text, std::string_view raw, double health_max,
                               double move_speed, double attack_speed);
    static void set_buffs(WorldEntity& entity, std::string& text, std::string_view raw, QStringList ids);
    static void add_member(WorldEntity& entity, std::string& text, std::string_view key, std::string_view raw);
    static void share_text(WorldEntity& entity, const QByteArray& text);
};
