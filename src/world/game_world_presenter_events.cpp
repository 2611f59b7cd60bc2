// World events: handed to the combat feedback at once, presented at once for the own actor
// and held back for remote actors by how far their playback runs behind.
#include "world/game_world_presenter.h"

#include "client/world_stream/game_world_stream.h"
#include "core/json_helpers.h"
#include "world/actors/game_world_actor.h"
#include "world/effects/combat_feedback.h"
#include "world/effects/world_effect_layer.h"

#include <algorithm>
#include <cmath>

// Gives a unit vector in scene coordinates. With an actor missing, or both on the same spot, it
// falls back to pointing right, so callers can use the result without a check.
QPointF GameWorldPresenter::_direction(GameWorldActor* source, GameWorldActor* target) const
{
    if (!source || !target) {
        return {1, 0};
    }
    const QPointF delta = target->pos() - source->pos();
    const double length = std::hypot(delta.x(), delta.y());
    // An offset of (3, 4) has length 5 and gives (0.6, 0.8); the threshold keeps a near-zero
    // length out of the division.
    return length > 1e-9 ? delta / length : QPointF(1, 0);
}

double GameWorldPresenter::_event_delay(GameWorldActor* source, GameWorldActor* target) const
{
    // The source's lag sets the delay; the target's counts only when the source has no actor here.
    GameWorldActor* anchor = source ? source : target;
    if (!anchor || anchor == own_actor()) {
        return 0.0;
    }
    // A lag of 0.5 s is cut to 0.35 s, and a negative one becomes 0.
    return std::clamp(anchor->playback_lag(), 0.0, MAX_EVENT_DELAY);
}

void GameWorldPresenter::_handle_event(const QJsonObject& event)
{
    GameWorldActor* source = _actor(json::text(event, "source"));
    GameWorldActor* target = _actor(json::text(event, "target"));
    _feedback->on_event(event, stream->self_id(), _direction(source, target));
    const double delay = _event_delay(source, target);
    // At clock 12.0 a delay of 0.1 falls due at 12.1, while one of 0.02 or less is presented at
    // once.
    if (delay > MIN_EVENT_DELAY) {
        _deferred.push_back({_presentation_clock + delay, event});
    } else {
        _present_event(event);
    }
}

void GameWorldPresenter::_flush_deferred()
{
    std::vector<QJsonObject> due;
    std::vector<Deferred> waiting;
    for (Deferred& entry : _deferred) {
        (entry.due <= _presentation_clock ? due.push_back(std::move(entry.event))
                                          : waiting.push_back(std::move(entry)));
    }
    // The waiting list is put back before anything is presented, so presenting never runs while
    // the queue is being walked. Events due in the same flush go out in arrival order, not by due
    // time.
    _deferred = std::move(waiting);
    for (const QJsonObject& event : due) {
        _present_event(event);
    }
}

void GameWorldPresenter::_present_event(const QJsonObject& event)
{
    _numbers->add_event(event, _actors);
    _skills->add_event(event, _actors);
    // Looked up again: an actor may have left while the event waited.
    GameWorldActor* source = _actor(json::text(event, "source"));
    GameWorldActor* target = _actor(json::text(event, "target"));
    const QPointF direction = _direction(source, target);
    const QString kind = json::text(event, "kind");
    if (kind == "cast" && source) {
        source->play_cast(json::text(event, "ability"), direction);
    } else if (kind == "swing" && source) {
        source->play_attack(direction);
    } else if (kind == "hit" && target) {
        target->play_hit(direction, json::boolean(event, "critical"));
    } else if (kind == "respawn" && target) {
        target->play_respawn();
    } else if (kind == "breakthrough" && source) {
        source->add_breakthrough_aura();
    }
}
