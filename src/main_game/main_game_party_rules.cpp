/*
 * Works out the party page's texts, commands and player lists from its arguments alone, keeping no
 * state between calls. The caption functions look only at the counts and flags they are given;
 * whether the own role may act is settled in travel_command. The two list functions leave the own
 * character out by comparing ids as text and return new arrays, so their input stays unchanged.
 */
#include "main_game/main_game_party_rules.h"

#include "client/world_stream/world_entity.h"
#include "core/json_helpers.h"

#include <algorithm>

namespace main_game_party_rules {

QString status_text(int members, bool recruiting)
{
    if (members <= 0) {
        return ALONE;
    }
    // Three members while recruiting give "3 / 5 · 招募中". Passing the values in one arg call fills
    // the places in a single pass.
    return QStringLiteral("%1 / %2 · %3")
        .arg(QString::number(members), QString::number(PARTY_SIZE), recruiting ? "招募中" : "同行");
}

QString tab_caption(int members)
{
    return members > 0 ? QStringLiteral("队伍(%1)").arg(members) : QString(TAB);
}

QString follow_caption(bool following)
{
    return following ? STOP : FOLLOW;
}

QString follow_hover(bool following, const QString& waiting)
{
    if (!following) {
        return FOLLOW_HOVER;
    }
    // The waiting reason matters only while following; an empty one means there is nothing to wait
    // for, and the plain stop hint is used.
    return waiting.isEmpty() ? QString(STOP_HOVER) : QStringLiteral("跟随等待中：%1；点击停止跟随").arg(waiting);
}

std::optional<QJsonObject> travel_command(const QString& action, bool in_party, bool leader, bool following)
{
    if (!in_party) {
        return std::nullopt;
    }
    if (action == "party_follow" && !leader) {
        // The command carries the wanted state, not the current one: following true sends enabled
        // false, which stops it. A leader asking to follow, a member asking to summon and an
        // unknown action all fall through to no command.
        return QJsonObject{{"type", "party_follow"}, {"enabled", !following}};
    }
    if (action == "party_summon" && leader) {
        return QJsonObject{{"type", "party_summon"}};
    }
    return std::nullopt;
}

QJsonArray others(const QJsonArray& members, const QString& character_id)
{
    QJsonArray kept;
    for (const QJsonValue& member : members) {
        if (json::to_text(member.toObject().value("id")) != character_id) {
            kept.append(member);
        }
    }
    return kept;
}

QJsonArray nearby_players(const QHash<QString, WorldEntity>& entities, const QString& self_id,
                          const QString& character_id)
{
    QList<QJsonObject> players;
    for (auto entity = entities.cbegin(); entity != entities.cend(); ++entity) {
        // An entity without an id of its own goes by its key in the store, so the comparison and
        // the record below still have one.
        const QString id = entity->id().isEmpty() ? entity.key() : entity->id();
        if (entity->kind() != "player" || id == self_id || id == character_id) {
            continue;
        }
        const QString name = json::to_text(entity->value("name"));
        const QString realm = json::to_text(entity->value("realm"));
        // Defaults are filled in before sorting, so unnamed players are ordered under the default
        // name.
        QJsonObject player{{"id", id},
                           {"name", name.isEmpty() ? QString(DEFAULT_NAME) : name},
                           {"realm", realm.isEmpty() ? QString(DEFAULT_REALM) : realm}};
        // The team dialog's invitation list draws the profession's portrait when it is known.
        if (!entity->profession().isEmpty()) player.insert("profession", entity->profession());
        // Left out when empty, so a reader can take the key's presence as "known".
        if (!entity->appearance().isEmpty()) player.insert("appearance_id", entity->appearance());
        players.append(player);
    }
    // Code points, not UTF-16 units: a name outside the basic plane sorts by its character.
    // Players of one name keep the order of their ids, whatever order the store hands out.
    std::sort(players.begin(), players.end(), [](const QJsonObject& a, const QJsonObject& b) {
        // In UTF-16 U+1F600 begins with 0xD83D and would sort before U+FF21; as code points it
        // comes after. Lists compare element by element, so a name that is the start of another
        // comes first.
        const QList<uint> left = a.value("name").toString().toUcs4();
        const QList<uint> right = b.value("name").toString().toUcs4();
        return left != right ? left < right : a.value("id").toString().toUcs4() < b.value("id").toString().toUcs4();
    });
    QJsonArray sorted;
    for (const QJsonObject& player : players) {
        sorted.append(player);
    }
    return sorted;
}

}  // namespace main_game_party_rules
