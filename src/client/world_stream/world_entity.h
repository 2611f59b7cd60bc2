#pragma once

#include "core/checked_number.h"

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QSharedData>
#include <QSharedDataPointer>
#include <QString>
#include <QStringList>
#include <QVarLengthArray>
#include <array>
#include <string>
#include <string_view>

class WorldEntityBuilder;

// One entity of the world stream (a player, a monster, an NPC, ...) as the entity store
// keeps it. What the world view reads every frame is typed; every other member is kept as
// compact JSON text and becomes a QJsonValue only when asked for, so a frame with hundreds
// of entities costs no JSON object per entity. Copies share one record until one of them
// changes. An update record has the same shape and carries only the members it changes.
class WorldEntity {
public:
    WorldEntity();
    enum class Text : quint8 {
        id,
        kind,
        name,
        realm,
        title,
        tier,
        appearance,
        species,
        profession,
        state,
        casting_skill,
        target_id,
    };
    enum class Number : quint8 { facing, health_current, shield, pk_value, attack_ready_tick, protected_until };
    enum class Flag : quint8 { boss, flying, pvp };
    static constexpr int TEXT_COUNT = 12;
    static constexpr int NUMBER_COUNT = 6;
    static constexpr int FLAG_COUNT = 3;
    // Maximum health, move speed and attack speed when `attributes` does not tell them.
    static constexpr double DEFAULT_HEALTH_MAX = 1.0;
    static constexpr double DEFAULT_MOVE_SPEED = 160.0;
    static constexpr double DEFAULT_ATTACK_SPEED = 1.0;

    // Typed members; each has its default when the record lacks it or sent another type.
    const QString& id() const { return text(Text::id); }
    const QString& kind() const { return text(Text::kind); }
    const QString& name() const { return text(Text::name); }
    const QString& state() const { return text(Text::state); }
    const QString& target_id() const { return text(Text::target_id); }
    const QString& realm() const { return text(Text::realm); }
    const QString& title() const { return text(Text::title); }
    const QString& tier() const { return text(Text::tier); }
    const QString& appearance() const { return text(Text::appearance); }
    const QString& species() const { return text(Text::species); }
    const QString& profession() const { return text(Text::profession); }
    const QString& casting_skill() const { return text(Text::casting_skill); }
    double x() const { return _d->x; }
    double y() const { return _d->y; }
    bool has_position() const { return _d->present & POSITION_BIT; }
    double facing() const { return number(Number::facing); }
    double health_current() const { return number(Number::health_current); }
    double shield() const { return number(Number::shield); }
    double pk_value() const { return number(Number::pk_value); }
    // Server ticks, held within the range of a whole number.
    qint64 attack_ready_tick() const { return tick(Number::attack_ready_tick); }
    qint64 protected_until() const { return tick(Number::protected_until); }
    // From `attributes`: {`health`, `move_speed`, `attack_speed`}.
    double health_max() const { return _d->health_max; }
    double move_speed() const { return _d->move_speed; }
    double attack_speed() const { return _d->attack_speed; }
    // The `id` of each record in `buffs`, as text.
    const QStringList& buff_ids() const { return _d->buff_ids; }
    bool has_buff(const QString& id) const { return _d->buff_ids.contains(id); }
    bool boss() const { return flag(Flag::boss); }
    bool flying() const { return flag(Flag::flying); }
    bool pvp() const { return flag(Flag::pvp); }

    // Whether the record carries the member, in any shape: an update carries only the members
    // it changes. Asked of every actor in every frame, so it reads a bit, not the member.
    bool has(Text member) const { return _d->present & (1u << index(member)); }
    bool has(Number member) const { return _d->present & (1u << (NUMBER_BITS_AT + index(member))); }
    bool has(Flag member) const { return _d->present & (1u << (FLAG_BITS_AT + index(member))); }
    bool has_buffs() const { return _d->present & BUFFS_BIT; }

    const QString& text(Text member) const { return _d->texts[index(member)]; }
    double number(Number member) const { return _d->numbers[index(member)]; }
    bool flag(Flag member) const { return _d->flags & (1u << index(member)); }

    // The record as the server sent it (an update merged in keeps its members), built on each
    // call: for the few readers that need members beyond the typed ones.
    QJsonObject to_json() const;
    // One member, as QJsonObject::value would give it (undefined when the record lacks it).
    QJsonValue value(const QString& key) const;
    bool contains(const QString& key) const { return !value(key).isUndefined(); }
    bool is_empty() const { return _d->present == 0 && _d->members.isEmpty(); }

    // The update's members overwrite the members of the same name, one level deep. Typed
    // members are copied in place: a position-only update allocates nothing.
    void merge(const WorldEntity& update);

private:
    friend class WorldEntityBuilder;

    // Where one member lies in `other`: its key (as written, without quotes) and its value.
    struct Member {
        int key_at = 0;
        int key_size = 0;
        int value_at = 0;
        int value_size = 0;
    };

    static constexpr quint32 NUMBER_BITS_AT = TEXT_COUNT;
    static constexpr quint32 FLAG_BITS_AT = NUMBER_BITS_AT + NUMBER_COUNT;
    static constexpr quint32 POSITION_BIT = 1u << (FLAG_BITS_AT + FLAG_COUNT);
    static constexpr quint32 ATTRIBUTES_BIT = POSITION_BIT << 1;
    static constexpr quint32 BUFFS_BIT = POSITION_BIT << 2;
    // The typed members (attributes and buffs are also kept as JSON, always).
    static constexpr quint32 TYPED_BITS = (POSITION_BIT - 1) | POSITION_BIT;

    template <typename E>
    static constexpr int index(E member)
    {
        return static_cast<int>(member);
    }
    qint64 tick(Number member) const { return checked_number::whole(number(member)); }

    QByteArrayView _key(const Member& member) const;
    QByteArrayView _value(const Member& member) const;
    const Member* _find(QByteArrayView key) const;
    QJsonValue _typed_value(int bit) const;
    struct Data;
    void _copy_typed(const Data& changes, quint32 typed);
    void _merge_members(const WorldEntity& update, quint32 leaving_raw);
    // Appends a member to `text`, the buffer that becomes `other` once the whole frame is
    // read (the builder's only way in).
    void _append_member(std::string& text, std::string_view key, std::string_view value);

    // The record itself, shared between copies (the frame that brought it, the store) until
    // one of them changes it: handing records from the decoder to the store copies nothing.
    struct Data : QSharedData {
        std::array<QString, TEXT_COUNT> texts;
        std::array<double, NUMBER_COUNT> numbers{};
        quint8 flags = 0;
        double x = 0.0;
        double y = 0.0;
        double health_max = DEFAULT_HEALTH_MAX;
        double move_speed = DEFAULT_MOVE_SPEED;
        double attack_speed = DEFAULT_ATTACK_SPEED;
        QStringList buff_ids;
        // Which members the record carries.
        quint32 present = 0;
        // Typed members the server sent in another shape: their JSON is in `other`, exactly.
        quint32 raw = 0;
        // The JSON text of the untyped members, each pointed to by `members`. Records decoded
        // from one frame share one buffer, spared an allocation each; a merge gives the record
        // its own buffer, so the frame's text lives only as long as untouched records use it.
        QByteArray other;
        QVarLengthArray<Member, 4> members;
    };

    QSharedDataPointer<Data> _d;
};
