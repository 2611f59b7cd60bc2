/*
 * Reads a world frame and answers two questions for the HUD: whether the own attributes need a
 * fresh look, and which kill lines to print. Both functions depend on their arguments alone and
 * keep no state between frames.
 */
#include "main_game/hud/frame_to_hud_rules.h"

#include "client/world_stream/world_frame.h"
#include "core/json_helpers.h"

bool frame_to_hud_rules::own_attributes_changed(const WorldFrame& frame, const QString& self_id)
{
    if (frame.type == "snapshot" || frame.progression_stats) {
        return true;
    }
    for (const WorldEntity& entered : frame.enter) {
        if (entered.id() == self_id) {
            return true;
        }
    }
    for (const WorldEntityUpdate& update : frame.update) {
        if (update.entity_id == self_id && update.changes.contains("attributes")) {
            return true;
        }
    }
    return false;
}

QStringList frame_to_hud_rules::kill_lines(const WorldFrame& frame, const QString& self_id,
                                           const QHash<QString, WorldEntity>& entities)
{
    QStringList lines;
    // A frame without `events` reads as an empty array and yields no lines. Otherwise the lines
    // follow the order of the events, one for each own kill.
    for (const QJsonValue& value : frame.others.value("events").toArray()) {
        const QJsonObject event = value.toObject();
        const QString target = json::text(event, "target");
        // An event must pass all three tests: a death, caused by the own entity, of a target whose
        // id lacks the field boss prefix. An id such as "fieldboss:7" is skipped.
        if (json::text(event, "kind") != "death" || json::text(event, "source") != self_id ||
            target.startsWith(FIELD_BOSS_PREFIX)) {
            continue;
        }
        const auto known = entities.constFind(target);
        // The name comes from the given entity store, not from the event. A target named "狼" gives
        // "击败了狼"; one already removed from the store gives "击败了目标".
        lines << QString(KILL_LINE).arg(known == entities.constEnd() ? QString(GONE_TARGET) : known->name());
    }
    return lines;
}
