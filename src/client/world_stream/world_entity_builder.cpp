/*
 * Writes decoded members into a record and keeps its presence bits in step with the values. Typed
 * setters store a value and mark its bit, while raw members, attributes and buffs also append
 * their JSON to the frame's common buffer. Those appended members hold offsets only, so
 * `share_text` has to follow the last append before their JSON can be read.
 */
#include "client/world_stream/world_entity_builder.h"

#include "client/world_stream/world_entity_keys.h"
#include "core/json_helpers.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace keys = world_entity_keys;

// The setters turn a key's bit into an array index by subtracting these limits, so the key table
// and the enums must agree: bit 12 is number 0 and bit 18 is flag 0.
static_assert(keys::TEXTS_END == WorldEntity::TEXT_COUNT);
static_assert(keys::NUMBERS_END == keys::TEXTS_END + WorldEntity::NUMBER_COUNT);
static_assert(keys::FLAGS_END == keys::NUMBERS_END + WorldEntity::FLAG_COUNT);

namespace {

QByteArrayView view(std::string_view text)
{
    return QByteArrayView(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

void WorldEntityBuilder::set_text(WorldEntity& entity, int bit, QString value)
{
    entity._d->texts[bit] = std::move(value);
    entity._d->present |= 1u << bit;
}

void WorldEntityBuilder::set_number(WorldEntity& entity, int bit, double value)
{
    entity._d->numbers[bit - keys::TEXTS_END] = value;
    entity._d->present |= 1u << bit;
}

void WorldEntityBuilder::set_flag(WorldEntity& entity, int bit, bool value)
{
    const quint32 mask = 1u << (bit - keys::NUMBERS_END);
    entity._d->flags = static_cast<quint8>(value ? entity._d->flags | mask : entity._d->flags & ~mask);
    // A false flag is marked present too, so merging it can turn off an earlier true.
    entity._d->present |= 1u << bit;
}

void WorldEntityBuilder::set_position(WorldEntity& entity, double x, double y)
{
    entity._d->x = x;
    entity._d->y = y;
    entity._d->present |= WorldEntity::POSITION_BIT;
}

// Keeps the member twice: its JSON for `value` and `to_json`, and a typed reading for the fast
// accessors. `raw` must be one valid JSON value, since the array's first element is taken without
// a check.
void WorldEntityBuilder::set_raw(WorldEntity& entity, std::string& text, int bit, std::string_view key,
                                 std::string_view raw)
{
    add_member(entity, text, key, raw);
    // Read the way the rest of the client reads server data: through the JSON helpers.
    const QJsonDocument document = QJsonDocument::fromJson("[" + view(raw).toByteArray() + "]");
    const QJsonObject holder{{"value", document.array().first()}};
    if (bit < keys::TEXTS_END) {
        set_text(entity, bit, json::text(holder, "value"));
    } else if (bit < keys::NUMBERS_END) {
        set_number(entity, bit, json::number(holder, "value"));
    } else if (bit < keys::FLAGS_END) {
        set_flag(entity, bit, json::boolean(holder, "value"));
    } else {
        const QJsonObject position = json::object(holder, "value");
        set_position(entity, json::number(position, "x"), json::number(position, "y"));
    }
    // Tells readers to prefer the JSON over the typed reading stored above.
    entity._d->raw |= 1u << bit;
}

void WorldEntityBuilder::set_attributes(WorldEntity& entity, std::string& text, std::string_view raw, double health_max,
                                        double move_speed, double attack_speed)
{
    add_member(entity, text, keys::ATTRIBUTES, raw);
    entity._d->health_max = health_max;
    entity._d->move_speed = move_speed;
    entity._d->attack_speed = attack_speed;
    entity._d->present |= WorldEntity::ATTRIBUTES_BIT;
}

void WorldEntityBuilder::set_buffs(WorldEntity& entity, std::string& text, std::string_view raw, QStringList ids)
{
    add_member(entity, text, keys::BUFFS, raw);
    entity._d->buff_ids = std::move(ids);
    entity._d->present |= WorldEntity::BUFFS_BIT;
}

// Sets no presence bit; an untyped member is found only by its key.
void WorldEntityBuilder::add_member(WorldEntity& entity, std::string& text, std::string_view key, std::string_view raw)
{
    entity._append_member(text, key, raw);
}

// `text` must hold the same bytes the members were appended to, from the frame's start, as their
// offsets count from there. Records without JSON members take no reference and so do not keep the
// frame's buffer alive.
void WorldEntityBuilder::share_text(WorldEntity& entity, const QByteArray& text)
{
    if (!entity._d->members.isEmpty()) {
        entity._d->other = text;
    }
}
