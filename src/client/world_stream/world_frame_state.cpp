/*
 * Applies snapshot and delta frames to the stored world. apply() first lets a snapshot reset the
 * baseline, then checks the sequence, and only for an accepted frame takes over the states and
 * merges the entities. While _awaiting_baseline is set, deltas are ignored, so a gap is reported
 * once and then lasts until a snapshot is accepted.
 */
#include "client/world_stream/world_frame_state.h"

namespace {

// Own states stay until a frame carries them again.
void keep_or_replace(QJsonObject& state, const std::optional<QJsonObject>& carried)
{
    // A carried object replaces the old one whole, with no merging of members; an empty one
    // therefore empties the state.
    if (carried) {
        state = *carried;
    }
}

}  // namespace

void WorldFrameState::reset_connection()
{
    _awaiting_baseline = true;
    _instance.clear();
    _sequence = 0;
}

WorldFrameState::Outcome WorldFrameState::apply(const WorldFrame& frame)
{
    const bool snapshot = frame.type == QLatin1StringView("snapshot");
    if (snapshot) {
        if (!_reset_baseline(frame)) {
            return Outcome::ignored;
        }
    } else if (_awaiting_baseline || frame.instance != _instance) {
        return Outcome::ignored;
    }
    // Tested before the gap, so a repeated or late delta is merely ignored. A snapshot has just
    // set _sequence to 0, so it fails here only with a sequence of 0 or less.
    if (frame.sequence <= _sequence) {
        return snapshot ? Outcome::baseline_lost : Outcome::ignored;
    }
    // At sequence 5, a delta with base 5 and sequence 6 is accepted; base 6 with sequence 7 is a
    // gap, and the store stays as it was at 5.
    if (!snapshot && frame.base != _sequence) {
        _awaiting_baseline = true;
        return Outcome::gap;
    }
    _awaiting_baseline = false;
    _sequence = frame.sequence;
    _server_tick = frame.tick;
    _take_states(frame);
    _merge_entities(frame);
    return Outcome::accepted;
}

bool WorldFrameState::_reset_baseline(const WorldFrame& snapshot)
{
    // Checked before anything is changed: a snapshot refused here leaves the current world and its
    // sequence intact.
    if (!snapshot.map || !snapshot.enter_is_list) {
        return false;
    }
    _instance = snapshot.instance;
    _sequence = 0;
    _map_data = *snapshot.map;
    _maps = snapshot.maps;
    _self_id = snapshot.self;
    _retired = std::exchange(_entities, {});
    _progression_stats = {};
    _skill_runtime = {};
    _revival = {};
    _threat = {};
    _skill_progress = {};
    // The store is empty now: only an accepted frame may end the wait for a baseline,
    // or a delta could build on the emptied store.
    _awaiting_baseline = true;
    return true;
}

void WorldFrameState::_take_states(const WorldFrame& frame)
{
    keep_or_replace(_progression_stats, frame.progression_stats);
    keep_or_replace(_revival, frame.revival);
    keep_or_replace(_threat, frame.threat);
    keep_or_replace(_skill_runtime, frame.skill_runtime);
    keep_or_replace(_skill_progress, frame.skills);
    // Feature states describe the frame they came with: absent means over.
    _trial = frame.trial.value_or(QJsonObject());
    _alchemy = frame.alchemy.value_or(QJsonObject());
    _dungeon = frame.dungeon.value_or(QJsonObject());
    _arena = frame.arena.value_or(QJsonObject());
}

// The order matters: an update can change an entity that entered in the same frame, and an id that
// is also in `leave` ends up absent. Entering again replaces the whole record, while updates for
// unknown ids are dropped.
void WorldFrameState::_merge_entities(const WorldFrame& frame)
{
    _entities.reserve(_entities.size() + static_cast<qsizetype>(frame.enter.size()));
    for (const WorldEntity& entity : frame.enter) {
        if (!entity.id().isEmpty()) {
            _entities.insert(entity.id(), entity);
        }
    }
    for (const WorldEntityUpdate& update : frame.update) {
        const auto stored = _entities.find(update.entity_id);
        if (stored != _entities.end()) {
            stored->merge(update.changes);
        }
    }
    for (const QString& id : frame.leave) {
        _entities.remove(id);
    }
}
