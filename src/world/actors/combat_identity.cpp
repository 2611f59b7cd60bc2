/*
 * Picks the colours of a unit's name and health bar from its record. name_color() sends players to
 * player_name_color() and gives elites their own colour; the rest go by realm gap once
 * viewer_stage is set, and before that by whether they fight. Stages are positions in
 * GameEquipmentQuality::REALMS, so the order of that list decides every gap.
 */
#include "world/actors/combat_identity.h"

#include "client/world_stream/world_entity.h"
#include "data/game_equipment_quality.h"

#include <QHash>

namespace {

// A target still held by a dead or returning unit does not count as a fight.
bool engaged(const WorldEntity& entity)
{
    return !entity.target_id().isEmpty() && entity.state() != "dead" && entity.state() != "return";
}

const QHash<QString, int>& realm_index()
{
    static const QHash<QString, int> index = [] {
        QHash<QString, int> stages;
        for (int stage = 0; stage < GameEquipmentQuality::REALMS.size(); ++stage) {
            stages.insert(GameEquipmentQuality::REALMS.at(stage), stage);
        }
        return stages;
    }();
    return index;
}

}  // namespace

int combat_identity::stage_of(const QString& realm)
{
    return realm_index().value(realm, -1);
}

int combat_identity::major_of(int stage)
{
    if (stage <= 0) {
        return 0;
    }
    if (stage <= 12) {
        return 1;
    }
    // Integer division groups the stages by three: 13 to 15 give 2, 16 to 18 give 3, and 36 gives
    // 9.
    return 2 + (stage - 13) / 3;
}

QColor combat_identity::realm_color(int monster_stage, int player_stage)
{
    if (monster_stage < 0 || player_stage < 0) {
        return QColor(EVEN_NAME);
    }
    const int gap = monster_stage - player_stage;
    // A higher major realm is deadly even one stage up: 13 against 12 is major 2 against 1, while
    // 12 against 10 is merely tough.
    if (major_of(monster_stage) > major_of(player_stage) || gap >= 3) {
        return QColor(DEADLY_NAME);
    }
    if (gap >= 1) {
        return QColor(TOUGH_NAME);
    }
    if (gap <= -3) {
        return QColor(WEAK_NAME);
    }
    return QColor(EVEN_NAME);
}

QColor combat_identity::name_color(const WorldEntity& entity, bool own)
{
    if (entity.kind() == "player") {
        return player_name_color(entity, own);
    }
    if (entity.tier() == "elite" && !entity.boss()) {
        return QColor(ELITE_NAME);
    }
    // Once the viewer's stage is known the realm gap says more than whether the unit fights.
    if (viewer_stage >= 0) {
        return realm_color(stage_of(entity.realm()), viewer_stage);
    }
    return QColor(engaged(entity) ? HOSTILE_NAME : MONSTER_NAME);
}

QColor combat_identity::player_name_color(const WorldEntity& player, bool own)
{
    if (player.pk_value() > 0) {
        return QColor(HOSTILE_NAME);
    }
    return QColor(own ? SELF_NAME : PLAYER_NAME);
}

QColor combat_identity::health_color(const WorldEntity& entity, bool party_member)
{
    if (entity.kind() == "player") {
        return QColor(party_member ? PARTY_HEALTH : PLAYER_HEALTH);
    }
    return QColor(MONSTER_HEALTH);
}
