/*
 * Holds the player's state on the client and announces changes by signals. It is filled from the
 * character snapshot at construction, then from game snapshots, world attribute records and chat,
 * sect and party messages. Game snapshots supply the attributes only until a world record with
 * permanent attributes has arrived; after that the world records do. Cooldowns and offers run on
 * the monotonic clock, while chat entries are stamped with the wall time.
 */
#include "client/state/game_player_state.h"

#include "core/checked_number.h"
#include "core/code_points.h"
#include "core/json_helpers.h"
#include "core/monotonic_clock.h"
#include "data/game_attribute_rules.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <cmath>

// The channels a player may write to; "system" is not among them, so append_chat refuses it.
const QStringList GamePlayerState::CHAT_CHANNELS{"all", "world", "party", "sect"};

namespace {

const QStringList ENTRY_OPTIONAL_FIELDS{"id", "item", "link", "sender_id", "title", "admin", "kind", "category"};
// "all" comes first because it holds the entries of every channel but "system". The single
// channels follow, as an entry pushed out of "all" by the cap may still be in its own list.
const QStringList CHAT_LOOKUP_ORDER{"all", "world", "party", "sect", "system"};

// Appends and drops the oldest entries beyond the cap.
QJsonArray capped_append(QJsonArray list, const QJsonValue& value)
{
    list.append(value);
    while (list.size() > GamePlayerState::MAX_MESSAGES) {
        list.removeFirst();
    }
    return list;
}

void capped_append(QStringList& list, const QString& value)
{
    list.append(value);
    while (list.size() > GamePlayerState::MAX_MESSAGES) {
        list.removeFirst();
    }
}

int seconds_left(double until_ms, double now_ms)
{
    // Rounded up, so 4200 ms left shows 5 and 200 ms still shows 1: zero appears only when the
    // time is reached. A moment already past also gives 0.
    return std::max(0, checked_number::whole<int>(std::ceil((until_ms - now_ms) / 1000.0)));
}

}  // namespace

GamePlayerState::GamePlayerState(const QJsonObject& character_snapshot) : _skills(std::make_unique<GameSkillLoadout>())
{
    character_name = json::text(character_snapshot, "name");
    appearance_id = json::text(character_snapshot, "appearance_id");
    character_id = json::text(character_snapshot, "id");
    cultivation = json::object(character_snapshot, "cultivation");
    currencies = json::object(character_snapshot, "currencies");
    inventory = json::object(character_snapshot, "inventory");
    equipment = json::object(character_snapshot, "equipment");
    power = json::integer(character_snapshot, "power");
    realm = json::text(character_snapshot, "realm", QStringLiteral("凡人"));
    // Goes through the setter for its filtering; nothing can be connected during construction, so
    // the signal reaches no one.
    set_attributes(json::object(character_snapshot, "attributes"));
    _skills->set_snapshot(json::object(character_snapshot, "skills"));
}

GamePlayerState::~GamePlayerState() = default;

double GamePlayerState::_now_ms()
{
    return MonotonicClock::instance().now_ms();
}

// ---- game snapshot --------------------------------------------------------------------

void GamePlayerState::set_sync_status(const QString& failure, const QString& market)
{
    if (failure == sync_failure && market == market_failure) {
        return;
    }
    sync_failure = failure;
    market_failure = market;
    Q_EMIT sync_status_changed();
}

// The refusals come before the first change, so false leaves the state as it was. It stands for an
// incomplete, an older or an unchanged snapshot alike.
bool GamePlayerState::apply_game_snapshot(const GameSnapshot& value, const QJsonObject& hashes)
{
    if (!value.contains("revision") || !value.contains("coins") || !value.contains("capacity") ||
        !value.value("items").isArray()) {
        return false;
    }
    // With no snapshot held the revision counts as -1, which lets the first one in. A held 12
    // refuses 11 but lets another 12 through to the comparison below, since content may differ at
    // the same revision.
    const qint64 held_revision = game.contains("revision") ? checked_number::whole_of(game.value("revision"), -1) : -1;
    if (checked_number::whole_of(value.value("revision"), -1) < held_revision) {
        return false;
    }
    // Equal hashes stand for equal content and spare the full comparison, which is made only when
    // the snapshot came without hashes.
    if (hashes.isEmpty() ? value == game : hashes == game_hashes) {
        return false;
    }

    // This and the merge compare against the held hashes and sections, so both must run before
    // game_hashes is replaced.
    const bool bag_changed = _bag_changed(value, hashes);
    game = _merged_sections(value, hashes);
    game_hashes = hashes;

    cultivation = game.object("cultivation");
    if (cultivation.contains("name")) {
        realm = json::text(cultivation, "name", realm);
    }
    currencies.insert("coin", checked_number::whole_of(game.value("coins")));
    // A snapshot without spirit keeps the amount already held; 0 is filled in only when no amount
    // was known.
    if (game.contains("spirit")) {
        currencies.insert("spirit", checked_number::whole_of(game.value("spirit")));
    } else if (!currencies.contains("spirit")) {
        currencies.insert("spirit", 0);
    }
    // The rebuilt inventory has just these two keys, so anything else the character snapshot put
    // there is gone after the first change.
    if (bag_changed) {
        inventory = {{"capacity", checked_number::whole_of(game.value("capacity"))}, {"items", game.array("items")}};
    }
    if (game.value("equipment").isObject()) {
        equipment = game.object("equipment");
    }
    // Once world records supply the attributes, a game snapshot must not overwrite them with its
    // own.
    if (!_world_attributes_ready && game.value("attributes").isObject()) {
        set_attributes(game.object("attributes"));
    }
    const QString appearance = game.value("appearance").toString();
    // Any value but these two is ignored and the held appearance stays. The signal goes out after
    // the other fields are set, so a handler already sees the new state.
    if ((appearance == "male" || appearance == "female") && appearance != appearance_id) {
        appearance_id = appearance;
        Q_EMIT appearance_changed();
    }
    Q_EMIT game_changed();
    return true;
}

GameSnapshot GamePlayerState::_merged_sections(const GameSnapshot& value, const QJsonObject& hashes) const
{
    // Sections are immutable and shared, so "keeping" is keeping the held pointer and a
    // changed section needs no copy of its own.
    GameSnapshot merged;
    // Only the names in the new snapshot are walked, so a held section that it does not list is
    // dropped.
    for (const QString& name : value.names()) {
        const FrozenSection held = game.section(name);
        const FrozenSection incoming = value.section(name);
        // A section with a new hash is kept only if the held hash is there and equal; one that had
        // no hash before counts as changed. Without a new hash the contents themselves are
        // compared.
        const bool same =
            held && (hashes.contains(name) ? game_hashes.contains(name) && game_hashes.value(name) == hashes.value(name)
                                           : *held == *incoming);
        merged.set_section(name, same ? held : incoming);
    }
    return merged;
}

bool GamePlayerState::_bag_changed(const GameSnapshot& value, const QJsonObject& hashes) const
{
    // Hashes decide only when both sides have one for the items. Otherwise the list is compared
    // with inventory, not with game, because inventory may still be the one from the character
    // snapshot.
    const bool items_changed = hashes.contains("items") && game_hashes.contains("items")
                                   ? hashes.value("items") != game_hashes.value("items")
                                   : json::array(inventory, "items") != value.array("items");
    return items_changed || json::integer(inventory, "capacity") != checked_number::whole_of(value.value("capacity"));
}

// ---- attributes -------------------------------------------------------------------------

void GamePlayerState::set_attributes(const QJsonObject& snapshot)
{
    // The result replaces the whole set: an id that is missing, negative, not finite or not a
    // number is left out and does not keep its earlier value. A caller with a partial record has
    // to merge first, as apply_world_attributes does.
    QJsonObject cleaned;
    for (const QJsonValue& definition : GameAttributeRules::shared().definitions()) {
        const QString id = json::text(definition.toObject(), "id");
        const QJsonValue raw = snapshot.value(id);
        if (raw.isDouble() && std::isfinite(raw.toDouble()) && raw.toDouble() >= 0.0) {
            cleaned.insert(id, raw.toDouble());
        }
    }
    if (cleaned == _attributes) {
        return;
    }
    _attributes = cleaned;
    Q_EMIT attributes_changed();
}

void GamePlayerState::apply_world_attributes(const QJsonObject& snapshot, qint64 rating,
                                             const std::optional<QJsonObject>& progression)
{
    // Taken before anything changes, because the test after set_attributes needs the old values to
    // tell whether that call has already signalled.
    const QJsonObject held_attributes = _attributes;
    const qint64 held_power = power;
    power = progression ? json::integer(*progression, "power", rating) : rating;
    // A world record may carry only some attributes (health and speed, say): those it leaves
    // out keep the values the game snapshot or an earlier record gave.
    QJsonObject merged = held_attributes;
    for (auto it = snapshot.begin(); it != snapshot.end(); ++it) {
        merged.insert(it.key(), it.value());
    }
    set_attributes(merged);
    // set_attributes stays silent when only the power moved, so that case is announced here;
    // testing both avoids a second signal for one record.
    if (_attributes == held_attributes && power != held_power) {
        Q_EMIT attributes_changed();
    }

    // The change feedback follows the progression when there is one, and the record itself
    // otherwise. The displayed attributes above come from the snapshot in both cases.
    const QJsonObject permanent = progression ? json::object(*progression, "attributes") : snapshot;
    const qint64 permanent_power = progression ? json::integer(*progression, "power", 0) : rating;
    // Leaves the baseline alone, so the next record with permanent attributes is compared with the
    // last one that had them.
    if (permanent.isEmpty()) {
        return;
    }
    QJsonObject changes;
    // The first record only sets the baseline; without this test every attribute in it would be
    // announced as a gain from zero. Later a value going from 100 to 112 is reported as 12, and
    // one missing from the baseline counts from 0.
    if (_has_feedback_baseline) {
        for (auto it = permanent.begin(); it != permanent.end(); ++it) {
            const double change = it.value().toDouble() - _feedback_attributes.value(it.key()).toDouble(0.0);
            // The tolerance keeps tiny floating-point differences from being announced as changes.
            if (std::abs(change) >= 0.00001) {
                changes.insert(it.key(), change);
            }
        }
        if (permanent_power != _feedback_power) {
            changes.insert("power", checked_number::sub(permanent_power, _feedback_power));
        }
    }
    // Stored before the signal, so a handler that applies another record is compared with the new
    // values and not with the old ones again.
    _feedback_attributes = permanent;
    _feedback_power = permanent_power;
    _has_feedback_baseline = true;
    _world_attributes_ready = true;
    if (!changes.isEmpty()) {
        Q_EMIT attribute_delta_received(changes);
    }
}

// ---- carried items, combat controls -------------------------------------------------------

bool GamePlayerState::set_carried_items(const QJsonObject& data)
{
    QJsonObject counts;
    const QJsonObject incoming = json::object(data, "counts");
    for (auto it = incoming.begin(); it != incoming.end(); ++it) {
        const qint64 count = checked_number::whole_of(it.value());
        // Dropping zero and negative counts makes an item listed with 0 equal to one not listed,
        // so the two do not count as a change.
        if (count > 0) {
            counts.insert(it.key(), count);
        }
    }
    const bool pending = json::boolean(data, "pending");
    if (counts == carried_items && pending == carried_pending) {
        return false;
    }
    carried_items = counts;
    carried_pending = pending;
    // Raised once for each real change and before the signal, so handlers already read the new
    // number.
    ++carried_revision;
    Q_EMIT carried_items_changed();
    return true;
}

qint64 GamePlayerState::carried_count(const QString& id) const
{
    return json::integer(carried_items, id);
}

void GamePlayerState::set_auto_battle(bool enabled)
{
    // A handler that sets the same value again ends here, so the signal cannot loop back on
    // itself.
    if (enabled == auto_battle) {
        return;
    }
    auto_battle = enabled;
    Q_EMIT auto_battle_changed(enabled);
}

void GamePlayerState::set_combat_mode(CombatMode mode)
{
    if (mode == combat_mode) {
        return;
    }
    combat_mode = mode;
    Q_EMIT combat_mode_changed(mode);
}

// ---- chat ---------------------------------------------------------------------------------

bool GamePlayerState::append_chat(const QString& channel, const QString& message)
{
    // Set in advance for the two refusals that follow; the later ones replace it. It also remains
    // after a success, so it means something only when the answer was false.
    chat_error = QStringLiteral("请输入消息");
    if (!CHAT_CHANNELS.contains(channel)) {
        return false;
    }
    // Trimmed before it is cut, so leading blanks do not use up the length limit.
    const QString cleaned = code_points::left(message.trimmed(), MAX_CHAT_CHARACTERS);
    if (cleaned.isEmpty()) {
        return false;
    }
    if (channel == "sect" && !in_sect()) {
        chat_error = QStringLiteral("请先加入宗门");
        return false;
    }
    const int cooldown = chat_cooldown_seconds(channel);
    if (cooldown > 0) {
        chat_error = QStringLiteral("世界频道冷却中，请等待%1秒").arg(cooldown);
        return false;
    }
    // "all" is sent as "world", so the two share one cooldown. It starts here without waiting for
    // the server, which refuses a second message sent before the first comes back.
    if (channel == "all" || channel == "world") {
        _world_chat_ready_msec = _now_ms() + WORLD_CHAT_COOLDOWN_MS;
    }
    // The message is not added to the chat lists here; they are filled when receive_chat gets it.
    Q_EMIT social_requested(
        {{"type", "chat"}, {"channel", channel == "all" ? QStringLiteral("world") : channel}, {"message", cleaned}});
    return true;
}

int GamePlayerState::chat_cooldown_seconds(const QString& channel) const
{
    if (channel != "all" && channel != "world") {
        return 0;
    }
    return seconds_left(_world_chat_ready_msec, _now_ms());
}

void GamePlayerState::receive_chat(const QJsonObject& data)
{
    const QString channel = json::text(data, "channel", "world");
    // "all" is refused along with unknown names, because _record_chat_entry fills that list
    // itself.
    if (channel != "world" && channel != "party" && channel != "sect" && channel != "system") {
        return;
    }
    // The player's own message restarts the cooldown when it arrives. An empty character_id is
    // ruled out first, since it would match a message that names no sender.
    if (channel == "world" && !character_id.isEmpty() && json::text(data, "sender_id") == character_id) {
        _world_chat_ready_msec = _now_ms() + WORLD_CHAT_COOLDOWN_MS;
    }
    const QString name = json::text(data, "name");
    const QString message = json::text(data, "message");
    _record_chat_entry(channel, name, message, data);
    if (channel == "system") {
        capped_append(_system_messages, message);
        Q_EMIT system_messages_changed();
    }
    _chat_messages.insert(
        channel, capped_append(_chat_messages.value(channel).toArray(), QStringLiteral("%1：%2").arg(name, message)));
    Q_EMIT chat_changed(channel);
}

void GamePlayerState::_record_chat_entry(const QString& channel, const QString& name, const QString& message,
                                         const QJsonObject& data)
{
    QJsonObject entry{{"channel", channel},
                      {"name", name},
                      {"message", message},
                      {"time", MonotonicClock::instance().wall_time().toLocalTime().toString("HH:mm")}};
    for (const QString& field : ENTRY_OPTIONAL_FIELDS) {
        const QJsonValue value = data.value(field);
        if (!value.isUndefined() && !value.isNull()) {
            entry.insert(field, value);
        }
    }
    // The channel list and "all" are capped separately, so a busy world channel can push party
    // entries out of "all" but not out of the party's own list.
    _chat_entries.insert(channel, capped_append(_chat_entries.value(channel).toArray(), entry));
    if (channel != "system") {
        _chat_entries.insert("all", capped_append(_chat_entries.value("all").toArray(), entry));
    }
}

QStringList GamePlayerState::get_chat_messages(const QString& channel) const
{
    QStringList lines;
    if (channel == "all") {
        for (const QJsonValue& value : _chat_entries.value("all").toArray()) {
            const QJsonObject entry = value.toObject();
            const QString name = json::text(entry, "name");
            const QString message = json::text(entry, "message");
            // "all" is built from the entries, so a message without a name can be shown without
            // the colon; the other channels return lines that were formatted on arrival.
            lines << (name.isEmpty() ? message : QStringLiteral("%1：%2").arg(name, message));
        }
        return lines;
    }
    for (const QJsonValue& line : _chat_messages.value(channel).toArray()) {
        lines << line.toString();
    }
    return lines;
}

QJsonObject GamePlayerState::chat_entry(const QString& id) const
{
    for (const QString& channel : CHAT_LOOKUP_ORDER) {
        for (const QJsonValue& value : _chat_entries.value(channel).toArray()) {
            if (json::text(value.toObject(), "id") == id) {
                return value.toObject();
            }
        }
    }
    return {};
}

void GamePlayerState::append_system(const QString& message)
{
    if (message.isEmpty()) {
        return;
    }
    _record_chat_entry("system", QString(), message, {});
    capped_append(_system_messages, message);
    Q_EMIT system_messages_changed();
    Q_EMIT chat_changed("system");
}

// ---- sect ---------------------------------------------------------------------------------

void GamePlayerState::set_sect_brief(const QJsonObject& value)
{
    // A record without an id means no sect and is stored as an empty object. _sect_brief_known
    // tells that answer apart from never having been told.
    const QJsonObject brief = json::text(value, "id").isEmpty() ? QJsonObject() : value;
    if (_sect_brief_known && brief == _sect_brief) {
        return;
    }
    _sect_brief = brief;
    _sect_brief_known = true;
    // Notes the snapshot's sect section as it stood when the brief came. current_sect prefers the
    // brief only while that section is unchanged, so a later snapshot with other sect data takes
    // over.
    _sect_brief_game = game.value("sect");
    Q_EMIT sect_changed();
}

QJsonObject GamePlayerState::current_sect() const
{
    if (_sect_brief_known && game.value("sect") == _sect_brief_game) {
        return _sect_brief;
    }
    const QJsonObject section = game.object("sect");
    return json::text(section, "id").isEmpty() ? QJsonObject() : section;
}

// ---- party --------------------------------------------------------------------------------

void GamePlayerState::set_party_members(const QJsonArray& members, std::optional<bool> recruiting)
{
    // Compared before the flag is overwritten. Passing no value leaves the flag alone, unless the
    // list is empty.
    const bool recruiting_changed = recruiting && *recruiting != party_recruiting;
    if (recruiting) {
        party_recruiting = *recruiting;
    }
    // An empty list means the party is gone, and everything tied to it goes too. With members
    // present the player is in a party, so a waiting invitation no longer applies.
    if (members.isEmpty()) {
        party_recruiting = false;
        party_following = false;
        party_follow_leader.clear();
        party_follow_waiting.clear();
        party_summon = {};
    } else {
        party_invitation = {};
    }

    // The former members by id, from which _normalized_member fills in a profession or appearance
    // that the new record leaves out.
    QHash<QString, QJsonObject> previous;
    for (const QJsonValue& member : _party_members) {
        previous.insert(json::text(member.toObject(), "id"), member.toObject());
    }
    QJsonArray normalized;
    QSet<QString> seen;
    for (const QJsonValue& value : members) {
        const QJsonObject incoming = value.toObject();
        const QString id = json::text(incoming, "id").trimmed();
        // Of two records with the same id the first one counts.
        if (id.isEmpty() || seen.contains(id)) {
            continue;
        }
        seen.insert(id);
        normalized.append(_normalized_member(incoming, previous.value(id)));
        // The player's own record also carries the follow state; when it says the following has
        // ended, the leader and waiting texts must not remain.
        if (id == character_id && incoming.contains("following")) {
            party_following = json::boolean(incoming, "following");
            if (!party_following) {
                party_follow_leader.clear();
                party_follow_waiting.clear();
            }
        }
    }
    // Both lists are in normalized form here, so a record that differs only in blanks around the
    // name or in unused keys causes no signal.
    if (normalized == _party_members && !recruiting_changed) {
        return;
    }
    _party_members = normalized;
    Q_EMIT party_changed();
}

QJsonObject GamePlayerState::_normalized_member(const QJsonObject& incoming, const QJsonObject& previous) const
{
    const QString name = json::text(incoming, "name").trimmed();
    // Raised to 0 first, because std::clamp needs an upper bound no lower than its lower one. With
    // a maximum of 100, 120 hp becomes 100; with a maximum of -5 both become 0.
    const qint64 max_hp = std::max<qint64>(0, json::integer(incoming, "max_hp"));
    QString appearance = json::text(incoming, "appearance");
    if (appearance.isEmpty()) {
        // The order is "appearance", then "appearance_id", then what was held for this member.
        appearance = json::text(incoming, "appearance_id", json::text(previous, "appearance"));
    }
    // Only the keys named here survive; a new member field has to be added to be kept. A record
    // that omits the flags describes a member who is online, on the same map and not leading.
    QJsonObject member{{"id", json::text(incoming, "id").trimmed()},
                       {"name", name.isEmpty() ? QStringLiteral("队伍成员") : name},
                       {"realm", json::text(incoming, "realm")},
                       {"profession", json::text(incoming, "profession", json::text(previous, "profession"))},
                       {"appearance", appearance},
                       {"hp", std::clamp<qint64>(json::integer(incoming, "hp"), 0, max_hp)},
                       {"max_hp", max_hp},
                       {"online", json::boolean(incoming, "online", true)},
                       {"afk", json::boolean(incoming, "afk", false)},
                       {"background", json::boolean(incoming, "background", false)},
                       {"same_map", json::boolean(incoming, "same_map", true)},
                       {"leader", json::boolean(incoming, "leader", false)},
                       {"following", json::boolean(incoming, "following", false)}};
    // A portrait is a picture's resource path; the member cards fall back on the avatar.
    if (const QString portrait = json::text(incoming, "portrait"); !portrait.isEmpty()) {
        member.insert("portrait", portrait);
    }
    return member;
}

bool GamePlayerState::is_party_leader() const
{
    for (const QJsonValue& member : _party_members) {
        if (json::text(member.toObject(), "id") == character_id) {
            return json::boolean(member.toObject(), "leader");
        }
    }
    return false;
}

void GamePlayerState::set_party_directory(const QJsonArray& teams)
{
    party_directory = teams;
    Q_EMIT party_directory_changed();
}

QJsonObject GamePlayerState::_with_expiry(const QJsonObject& value) const
{
    // A record without "seconds" gets the full MAX_OFFER_SECONDS; a negative value becomes 0 and a
    // larger one is cut to the limit.
    const qint64 seconds = std::clamp<qint64>(json::integer(value, "seconds", MAX_OFFER_SECONDS), 0, MAX_OFFER_SECONDS);
    QJsonObject stamped = value;
    // A moment on this client's monotonic clock, so a differing server clock does not matter: 30
    // seconds received at 5000 ms gives 35000.
    stamped.insert("expires_msec", _now_ms() + static_cast<double>(seconds) * 1000.0);
    return stamped;
}

int GamePlayerState::_seconds_until(const QJsonObject& value) const
{
    // A cleared record has no stamp and therefore counts as expired.
    return value.contains("expires_msec") ? seconds_left(value.value("expires_msec").toDouble(), _now_ms()) : 0;
}

void GamePlayerState::set_party_invitation(const QJsonObject& invite)
{
    // An empty record clears the invitation; stamping it would count down a phantom offer.
    party_invitation = invite.isEmpty() ? QJsonObject() : _with_expiry(invite);
    Q_EMIT party_directory_changed();
}

void GamePlayerState::set_party_follow(const QJsonObject& value)
{
    party_following = json::boolean(value, "enabled");
    party_follow_leader = json::text(value, "leader");
    // The waiting text applies only while following, so switching it off clears it even if the
    // record still carries one.
    party_follow_waiting = party_following ? json::text(value, "waiting") : QString();
    Q_EMIT party_changed();
}

void GamePlayerState::set_party_summon(const QJsonObject& value)
{
    party_summon = value.isEmpty() ? QJsonObject() : _with_expiry(value);
    Q_EMIT party_directory_changed();
}

bool GamePlayerState::update_party_member(const QString& member_id, const QJsonObject& changes)
{
    // Edited as a copy, because set_party_members compares the new list with the held one and
    // would see no change if that were altered directly.
    QJsonArray members = _party_members;
    for (int i = 0; i < members.size(); ++i) {
        QJsonObject member = members.at(i).toObject();
        if (json::text(member, "id") != member_id) {
            continue;
        }
        for (auto it = changes.begin(); it != changes.end(); ++it) {
            member.insert(it.key(), it.value());
        }
        // Written back after the merge, so an "id" among the changes cannot turn this member into
        // another.
        member.insert("id", member_id);
        members.replace(i, member);
        // Passing the whole list on gives a partial update the same clamping, follow handling and
        // signal as a full one. The true that follows means the member was found, not that
        // anything changed.
        set_party_members(members);
        return true;
    }
    return false;
}
