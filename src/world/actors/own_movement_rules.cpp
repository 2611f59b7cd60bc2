/*
 * Decides whether the own character may move and passes input and server frames on to the
 * prediction. Steering and dodging go through the same refusal check, built from the entity and
 * the state of alchemy, arena and map. Server frames go to one of two reconcile calls, depending
 * on whether they acknowledge a tick.
 */
#include "world/actors/own_movement_rules.h"

#include "client/world_stream/game_world_stream.h"
#include "core/json_helpers.h"
#include "data/arena_phase.h"
#include "world/actors/own_movement_prediction.h"

namespace {

QJsonObject own_entity(const GameWorldStream& stream)
{
    return stream.entities().value(stream.self_id()).to_json();
}

bool held(const QJsonObject& entity)
{
    for (const QJsonValue& buff : json::array(entity, "buffs")) {
        const QString id = json::to_text(buff.toObject().value("id"));
        if (id == "stun" || id == "root") {
            return true;
        }
    }
    return false;
}

bool refused(const GameWorldStream& stream)
{
    return OwnMovementRules::movement_refused(own_entity(stream), OwnMovementRules::movement_ignored(&stream));
}

}  // namespace

bool OwnMovementRules::movement_ignored(const GameWorldStream* stream)
{
    return stream && movement_ignored(stream->alchemy(), stream->arena(), stream->map_data());
}

bool OwnMovementRules::movement_ignored(const QJsonObject& alchemy, const QJsonObject& arena, const QJsonObject& map)
{
    const QJsonValue result = alchemy.value("result");
    // Alchemy data without a result blocks movement; an empty record does not.
    if (!alchemy.isEmpty() && (result.isNull() || result.isUndefined())) {
        return true;
    }
    const QString arena_id = json::to_text(arena.value("id"));
    // The arena counts only while the current map is that arena. The test for an empty id keeps
    // two missing ids from matching.
    return !arena_id.isEmpty() && arena_id == json::to_text(map.value("id")) &&
           arena_phase::of(arena) != QLatin1String(arena_phase::FIGHTING);
}

bool OwnMovementRules::movement_refused(const QJsonObject& own_entity, bool ignored)
{
    // An entity that reports no health has none: it stands still like a dead one.
    const bool dead = json::number(own_entity, "health_current") <= 0;
    return dead || json::text(own_entity, "state") == "controlled" || ignored || held(own_entity);
}

void OwnMovementRules::predict_own(const GameWorldStream* stream, OwnMovementPrediction* own, QPointF direction,
                                   const std::function<void()>& cancel_pending_walk)
{
    if (!stream || !own) {
        return;
    }
    // A pending walk is cancelled by any steering input, even one refused below, but not by a
    // released control.
    if (!direction.isNull() && cancel_pending_walk) {
        cancel_pending_walk();
    }
    // Refusal is passed on as a zero direction, not skipped, so a character already walking sends
    // a stop. A refused dodge is simply dropped.
    own->predict(refused(*stream) ? QPointF() : direction);
}

void OwnMovementRules::predict_dodge(const GameWorldStream* stream, OwnMovementPrediction* own, QPointF direction)
{
    if (stream && own && !refused(*stream)) {
        own->predict_dodge(direction);
    }
}

void OwnMovementRules::reconcile(const GameWorldStream& stream, OwnMovementPrediction& own, const QJsonObject& frame)
{
    const QJsonValue position = own_entity(stream).value("position");
    if (!position.isObject()) {
        return;
    }
    // The position comes from the stream's entity but tick and sequence from the frame, so both
    // must describe the same server state.
    const QPointF server(json::number(position.toObject(), "x"), json::number(position.toObject(), "y"));
    const qint64 move_tick = json::integer(frame, "move_tick");
    if (move_tick > 0) {
        own.reconcile_move(move_tick, json::integer(frame, "move_seq"), server);
    } else {
        own.reconcile_legacy(server);
    }
}
