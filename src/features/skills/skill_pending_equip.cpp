/*
 * Lays one pending slot change over the ids that the loadout reports: start() records it,
 * displayed() applies it to a copy and ends it once the loadout agrees, while expiry is left to
 * the caller of clear(), since _until_ms is never compared here.
 */
#include "features/skills/skill_pending_equip.h"

#include "client/state/game_skill_loadout.h"
#include "core/checked_number.h"
#include "core/json_helpers.h"

bool skill_pending_equip::start(const QJsonObject& command, double now_ms)
{
    if (json::text(command, "type") != "equip_skill") return false;
    _active = true;
    _kind = json::text(command, "slot_kind");
    _index = checked_number::to_int(json::integer(command, "slot", -1));
    _id = json::text(command, "ability");
    _until_ms = now_ms + HOLD_MS;
    return true;
}

QStringList skill_pending_equip::displayed(const GameSkillLoadout& model, const QString& kind)
{
    QStringList ids;
    for (int index = 0; index < GameSkillLoadout::SLOT_COUNT; ++index) ids.append(model.slot(kind, index));
    if (!_active || _kind != kind || _index < 0 || _index >= GameSkillLoadout::SLOT_COUNT) return ids;
    if (ids.at(_index) == _id) {
        _active = false;  // the server's record shows it: confirmed
        return ids;
    }
    // As the loadout's own equip does: the skill's former slot takes the target's occupant.
    const qsizetype former = _id.isEmpty() ? -1 : ids.indexOf(_id);
    // Equipping c into slot 0 of a, b, c shows c, b, a. An empty id has no former slot, so the
    // target is just emptied.
    if (former >= 0) ids[former] = ids.at(_index);
    ids[_index] = _id;
    return ids;
}

QJsonValue skill_pending_equip::record() const
{
    if (!_active) return QJsonValue::Null;
    return QJsonObject{{"kind", _kind}, {"index", _index}, {"id", _id}, {"until", _until_ms}};
}
