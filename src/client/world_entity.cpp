/*
 * Keeps an entity as typed fields plus one buffer of JSON text, and turns either back into JSON on
 * request. _present tells which members exist and _raw which typed ones are held as text instead,
 * so reads consult both before they choose a source. merge lays an update over the entity: typed
 * values first, then the masks, then the text, which is rebuilt when it has to change.
 */
#include "client/world_entity.h"

#include "client/world_entity_keys.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <algorithm>
#include <bit>

namespace {

// One member's JSON text as a value (undefined when it does not parse).
QJsonValue parse_value(QByteArrayView json)
{
    // The brackets let a bare value be parsed as a document: 5 becomes [5], and its first element
    // is the result.
    QByteArray wrapped;
    wrapped.reserve(json.size() + 2);
    wrapped.append('[').append(json).append(']');
    const QJsonDocument document = QJsonDocument::fromJson(wrapped);
    return document.isArray() && !document.array().isEmpty() ? document.array().first() : QJsonValue(QJsonValue::Undefined);
}

}  // namespace

QByteArrayView WorldEntity::_key(const Member& member) const
{
    return QByteArrayView(_other).sliced(member.key_at, member.key_size);
}

QByteArrayView WorldEntity::_value(const Member& member) const
{
    return QByteArrayView(_other).sliced(member.value_at, member.value_size);
}

// Searches in order and returns a pointer into _members, which goes stale as soon as that list
// changes.
const WorldEntity::Member* WorldEntity::_find(QByteArrayView key) const
{
    for (const Member& member : _members) {
        if (_key(member) == key) {
            return &member;
        }
    }
    return nullptr;
}

void WorldEntity::_append_member(QByteArrayView key, QByteArrayView value)
{
    Member member;
    // Offsets are stored instead of pointers because the buffer may move as it grows. With 10
    // bytes present, a 3-byte key starts at 10 and its value at 13.
    member.key_at = static_cast<int>(_other.size());
    member.key_size = static_cast<int>(key.size());
    _other.append(key);
    member.value_at = static_cast<int>(_other.size());
    member.value_size = static_cast<int>(value.size());
    _other.append(value);
    _members.append(member);
}

QJsonValue WorldEntity::_typed_value(int bit) const
{
    if (bit < static_cast<int>(NUMBER_BITS_AT)) {
        return _texts[bit];
    }
    if (bit < static_cast<int>(FLAG_BITS_AT)) {
        return _numbers[bit - NUMBER_BITS_AT];
    }
    // The position's bit follows the flags, so without this test it would be read as one more
    // flag.
    if (quint32(1) << bit == POSITION_BIT) {
        return QJsonObject{{"x", _x}, {"y", _y}};
    }
    return bool(_flags & (1u << (bit - FLAG_BITS_AT)));
}

QJsonObject WorldEntity::to_json() const
{
    QJsonObject object;
    for (const Member& member : _members) {
        object.insert(QString::fromUtf8(_key(member)), parse_value(_value(member)));
    }
    // Members held as text are left to the loop above. Each round clears the lowest set bit, so
    // 0b1010 becomes 0b1000 and then 0.
    for (quint32 bits = _present & TYPED_BITS & ~_raw; bits != 0; bits &= bits - 1) {
        const int bit = std::countr_zero(bits);
        object.insert(QLatin1StringView(world_entity_keys::TYPED[bit]), _typed_value(bit));
    }
    return object;
}

QJsonValue WorldEntity::value(const QString& key) const
{
    const QByteArray utf8 = key.toUtf8();
    const int bit = world_entity_keys::typed_index(std::string_view(utf8.constData(), utf8.size()));
    // A typed key that is absent or held as text falls through to the search below.
    if (bit >= 0 && (_present & ~_raw & (1u << bit))) {
        return _typed_value(bit);
    }
    const Member* member = _find(utf8);
    return member ? parse_value(_value(*member)) : QJsonValue(QJsonValue::Undefined);
}

void WorldEntity::merge(const WorldEntity& update)
{
    const quint32 typed = update._present & TYPED_BITS;
    // Our members kept as JSON that the update now sends in their usual shape.
    const quint32 leaving_raw = _raw & typed & ~update._raw;
    _copy_typed(update);
    // The update decides the form of the typed members it sends; the others keep theirs. With _raw
    // 0b011, typed 0b010 and update._raw 0, the result is 0b001 and leaving_raw is 0b010, which is
    // why that was worked out from the old bits first.
    _raw = (_raw & ~typed) | update._raw;
    if (!update._members.isEmpty() || leaving_raw != 0) {
        _merge_members(update, leaving_raw);
    }
    // The three values are replaced as a group, not merged one by one.
    if (update._present & ATTRIBUTES_BIT) {
        _health_max = update._health_max;
        _move_speed = update._move_speed;
        _attack_speed = update._attack_speed;
    }
    if (update._present & BUFFS_BIT) {
        _buff_ids = update._buff_ids;
    }
    _present |= update._present;
}

void WorldEntity::_copy_typed(const WorldEntity& update)
{
    for (quint32 bits = update._present & TYPED_BITS; bits != 0; bits &= bits - 1) {
        const int bit = std::countr_zero(bits);
        if (bit < static_cast<int>(NUMBER_BITS_AT)) {
            _texts[bit] = update._texts[bit];
        } else if (bit < static_cast<int>(FLAG_BITS_AT)) {
            _numbers[bit - NUMBER_BITS_AT] = update._numbers[bit - NUMBER_BITS_AT];
        } else if (quint32(1) << bit == POSITION_BIT) {
            _x = update._x;
            _y = update._y;
        } else {
            const quint32 mask = 1u << (bit - FLAG_BITS_AT);
            // Changes the one flag that was sent and leaves its neighbours in the byte alone.
            _flags = static_cast<quint8>((_flags & ~mask) | (update._flags & mask));
        }
    }
}

void WorldEntity::_merge_members(const WorldEntity& update, quint32 leaving_raw)
{
    // The old text has to outlive the rebuild, since the old offsets are valid only against it
    // while _other fills up anew.
    const QByteArray old_other = std::move(_other);
    const QVarLengthArray<Member, 4> old_members = std::move(_members);
    _other = QByteArray();
    _other.reserve(old_other.size() + update._other.size());
    _members.clear();
    for (const Member& member : old_members) {
        const QByteArrayView key = QByteArrayView(old_other).sliced(member.key_at, member.key_size);
        const int bit = world_entity_keys::typed_index(std::string_view(key.data(), key.size()));
        const bool leaves = bit >= 0 && (leaving_raw & (1u << bit));
        // An old text member survives unless the update replaces it, either with text under the
        // same key or with a typed value.
        if (!leaves && !update._find(key)) {
            _append_member(key, QByteArrayView(old_other).sliced(member.value_at, member.value_size));
        }
    }
    for (const Member& member : update._members) {
        _append_member(update._key(member), update._value(member));
    }
}

qint64 WorldEntity::saturated_tick(double value)
{
    // Converting a double beyond the range of qint64 is undefined; NaN counts as 0.
    constexpr double LIMIT = 9.2e18;
    // Only NaN differs from itself. LIMIT lies just under 2^63, so 1e300 becomes
    // 9200000000000000000.
    if (!(value == value)) {
        return 0;
    }
    return static_cast<qint64>(std::clamp(value, -LIMIT, LIMIT));
}
