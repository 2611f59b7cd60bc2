/*
 * Reads and merges entity records that hold some members typed and the rest as slices of a JSON
 * text buffer. Bits in `present` tell which typed members exist, and bits in `raw` tell which of
 * those must be read from their JSON instead. `to_json` and `value` join both forms for readers,
 * while `merge` copies typed values in place and rebuilds the text only when JSON members change.
 * Writing through `_d` first detaches a shared record, so other copies keep their values.
 */
#include "client/world_stream/world_entity.h"

#include "client/world_stream/world_entity_keys.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <algorithm>
#include <bit>
#include <cstring>
#include <type_traits>

// Stores move their records when they grow.
static_assert(std::is_nothrow_move_constructible_v<WorldEntity>);

namespace {

// One member's JSON text as a value (undefined when it does not parse).
QJsonValue parse_value(QByteArrayView json)
{
    // QJsonDocument takes an array or object at the top level, so a bare value such as 12 is
    // parsed as [12] and taken out again.
    QByteArray wrapped;
    wrapped.reserve(json.size() + 2);
    wrapped.append('[').append(json).append(']');
    const QJsonDocument document = QJsonDocument::fromJson(wrapped);
    return document.isArray() && !document.array().isEmpty() ? document.array().first()
                                                             : QJsonValue(QJsonValue::Undefined);
}

}  // namespace

WorldEntity::WorldEntity() : _d(new Data) {}

QByteArrayView WorldEntity::_key(const Member& member) const
{
    return QByteArrayView(_d->other).sliced(member.key_at, member.key_size);
}

QByteArrayView WorldEntity::_value(const Member& member) const
{
    return QByteArrayView(_d->other).sliced(member.value_at, member.value_size);
}

// The pointer leads into `members` and holds only until that list changes.
const WorldEntity::Member* WorldEntity::_find(QByteArrayView key) const
{
    for (const Member& member : _d->members) {
        if (_key(member) == key) {
            return &member;
        }
    }
    return nullptr;
}

// The offsets count from the start of `text`, which may already hold other records' members.
// `_key` and `_value` work only once `other` holds that same text.
void WorldEntity::_append_member(std::string& text, std::string_view key, std::string_view value)
{
    Member member;
    member.key_at = static_cast<int>(text.size());
    member.key_size = static_cast<int>(key.size());
    text.append(key);
    member.value_at = static_cast<int>(text.size());
    member.value_size = static_cast<int>(value.size());
    text.append(value);
    _d->members.append(member);
}

QJsonValue WorldEntity::_typed_value(int bit) const
{
    const Data& data = *_d;
    if (bit < static_cast<int>(NUMBER_BITS_AT)) {
        return data.texts[bit];
    }
    if (bit < static_cast<int>(FLAG_BITS_AT)) {
        return data.numbers[bit - NUMBER_BITS_AT];
    }
    // Position is bit 21, after the flags at 18 to 20, so it is tested before the flag shift,
    // which would take it for a fourth flag.
    if (quint32(1) << bit == POSITION_BIT) {
        return QJsonObject{{"x", data.x}, {"y", data.y}};
    }
    return bool(data.flags & (1u << (bit - FLAG_BITS_AT)));
}

QJsonObject WorldEntity::to_json() const
{
    QJsonObject object;
    for (const Member& member : _d->members) {
        object.insert(QString::fromUtf8(_key(member)), parse_value(_value(member)));
    }
    // Raw members were already inserted above from their exact JSON; including them here would
    // overwrite that with the typed reading. Each round clears the lowest set bit.
    for (quint32 bits = _d->present & TYPED_BITS & ~_d->raw; bits != 0; bits &= bits - 1) {
        const int bit = std::countr_zero(bits);
        object.insert(QLatin1StringView(world_entity_keys::TYPED[bit]), _typed_value(bit));
    }
    return object;
}

QJsonValue WorldEntity::value(const QString& key) const
{
    const QByteArray utf8 = key.toUtf8();
    const int bit = world_entity_keys::typed_index(std::string_view(utf8.constData(), utf8.size()));
    // A raw typed member falls through to its JSON text, so the caller sees the shape that was
    // sent.
    if (bit >= 0 && (_d->present & ~_d->raw & (1u << bit))) {
        return _typed_value(bit);
    }
    const Member* member = _find(utf8);
    return member ? parse_value(_value(*member)) : QJsonValue(QJsonValue::Undefined);
}

void WorldEntity::merge(const WorldEntity& update)
{
    const Data& changes = *update._d;
    Data& data = *_d;
    const quint32 typed = changes.present & TYPED_BITS;
    // Our members kept as JSON that the update now sends in their usual shape.
    const quint32 leaving_raw = data.raw & typed & ~changes.raw;
    _copy_typed(changes, typed);
    data.raw = (data.raw & ~typed) | changes.raw;
    // An update with typed members only, such as a position, skips the text rebuild unless an old
    // raw member has to go.
    if (!changes.members.isEmpty() || leaving_raw != 0) {
        _merge_members(update, leaving_raw);
    }
    // The three values come from one `attributes` member and are replaced together, as its JSON
    // text is.
    if (changes.present & ATTRIBUTES_BIT) {
        data.health_max = changes.health_max;
        data.move_speed = changes.move_speed;
        data.attack_speed = changes.attack_speed;
    }
    if (changes.present & BUFFS_BIT) {
        data.buff_ids = changes.buff_ids;
    }
    // Bits are only added: a member missing from an update stays as it was.
    data.present |= changes.present;
}

void WorldEntity::_copy_typed(const Data& changes, quint32 typed)
{
    Data& data = *_d;
    for (quint32 bits = typed; bits != 0; bits &= bits - 1) {
        const int bit = std::countr_zero(bits);
        if (bit < static_cast<int>(NUMBER_BITS_AT)) {
            data.texts[bit] = changes.texts[bit];
        } else if (bit < static_cast<int>(FLAG_BITS_AT)) {
            data.numbers[bit - NUMBER_BITS_AT] = changes.numbers[bit - NUMBER_BITS_AT];
        } else if (quint32(1) << bit == POSITION_BIT) {
            data.x = changes.x;
            data.y = changes.y;
        } else {
            const quint32 mask = 1u << (bit - FLAG_BITS_AT);
            // Only the flag named by the mask changes; a false in the update clears ours.
            data.flags = static_cast<quint8>((data.flags & ~mask) | (changes.flags & mask));
        }
    }
}

void WorldEntity::_merge_members(const WorldEntity& update, quint32 leaving_raw)
{
    // The merged text is written aside and copied back into our buffer, which keeps its
    // capacity: merging members of about the same size as before allocates nothing.
    thread_local QByteArray merged;
    thread_local QVarLengthArray<Member, 4> merged_members;
    merged.truncate(0);  // keeps the capacity, where clear() would free it
    merged_members.clear();
    const auto append = [](QByteArrayView key, QByteArrayView value) {
        Member member{static_cast<int>(merged.size()), static_cast<int>(key.size()), 0, static_cast<int>(value.size())};
        merged.append(key);
        member.value_at = static_cast<int>(merged.size());
        merged.append(value);
        merged_members.append(member);
    };
    Data& data = *_d;
    // Keeps our members that the update does not replace, then adds the update's. Members a and b
    // merged with b and c give a, the new b, and c. The views read `data.other`, so it must stay
    // untouched until both loops are done.
    for (const Member& member : data.members) {
        const QByteArrayView key = _key(member);
        const int bit = world_entity_keys::typed_index(std::string_view(key.data(), key.size()));
        const bool leaves = bit >= 0 && (leaving_raw & (1u << bit));
        if (!leaves && !update._find(key)) {
            append(key, _value(member));
        }
    }
    for (const Member& member : update._d->members) {
        append(update._key(member), update._value(member));
    }
    // Writing here detaches `other` from the frame's shared buffer, so records still using that
    // buffer keep their text. The new offsets in `merged_members` fit only this text.
    data.other.resize(merged.size());
    if (!merged.isEmpty()) {
        std::memcpy(data.other.data(), merged.constData(), static_cast<std::size_t>(merged.size()));
    }
    data.members = merged_members;
}
