/*
 * Folds snapshots and deltas into one stored picture of the world. A snapshot empties the store
 * and starts a new instance; a delta counts only if its instance matches and its base equals the
 * stored sequence. States are taken over first, then entities are merged. After a connection reset
 * or a gap, deltas are ignored until a snapshot is accepted.
 */
#include "client/world_frame_state.h"

#include "core/json_helpers.h"

namespace {

// Own states stay until a frame carries them again.
void keep_or_replace(QJsonObject& state, const QJsonObject& frame, const QString& key)
{
    // A missing key and a null both fail the object test and keep the old state, while an empty
    // object replaces it.
    const QJsonValue value = frame.value(key);
    if (value.isObject()) {
        state = value.toObject();
    }
}

}  // namespace

void WorldFrameState::reset_connection()
{
    _awaiting_baseline = true;
    _instance.clear();
    _sequence = 0;
}

WorldFrameState::Outcome WorldFrameState::apply(const QJsonObject& frame)
{
    const bool snapshot = frame.value("type").toString() == "snapshot";
    if (snapshot) {
        if (!_reset_baseline(frame)) {
            return Outcome::ignored;
        }
    } else if (_awaiting_baseline || json::text(frame, "instance") != _instance) {
        return Outcome::ignored;
    }
    const qint64 sequence = json::integer(frame, "sequence", 0);
    // A snapshot has just set the stored sequence to 0, so it fails here only with a sequence of 0
    // or less. For deltas this drops duplicates and late arrivals.
    if (sequence <= _sequence) {
        return snapshot ? Outcome::baseline_lost : Outcome::ignored;
    }
    // With 7 stored, a delta with sequence 9 and base 8 is a gap, while base 7 is accepted.
    if (!snapshot && json::integer(frame, "base", -1) != _sequence) {
        _awaiting_baseline = true;
        return Outcome::gap;
    }
    _awaiting_baseline = false;
    _sequence = sequence;
    _server_tick = json::integer(frame, "tick", 0);
    _take_states(frame);
    _merge_entities(frame);
    return Outcome::accepted;
}

bool WorldFrameState::_reset_baseline(const QJsonObject& snapshot)
{
    // Checked before the first write, so a snapshot refused here leaves the old store intact.
    if (!snapshot.value("map").isObject() || !snapshot.value("enter").isArray()) {
        return false;
    }
    _instance = json::text(snapshot, "instance");
    _sequence = 0;
    _map_data = snapshot.value("map").toObject();
    _maps = json::array(snapshot, "maps");
    _self_id = json::text(snapshot, "self");
    _entities.clear();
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

void WorldFrameState::_take_states(const QJsonObject& frame)
{
    keep_or_replace(_progression_stats, frame, "progression_stats");
    keep_or_replace(_revival, frame, "revival");
    keep_or_replace(_threat, frame, "threat");
    keep_or_replace(_skill_runtime, frame, "skill_runtime");
    keep_or_replace(_skill_progress, frame, "skills");
    // Feature states describe the frame they came with: absent means over.
    _trial = json::object(frame, "trial");
    _alchemy = json::object(frame, "alchemy");
    _dungeon = json::object(frame, "dungeon");
    _arena = json::object(frame, "arena");
}

void WorldFrameState::_merge_entities(const QJsonObject& frame)
{
    for (const QJsonValue& value : json::array(frame, "enter")) {
        const QJsonObject entity = value.toObject();
        const QString id = json::text(entity, "id");
        if (!id.isEmpty()) {
            _entities.insert(id, entity);
        }
    }
    for (const QJsonValue& value : json::array(frame, "update")) {
        const QJsonObject update = value.toObject();
        const auto stored = _entities.find(json::text(update, "entity_id"));
        // An update for an unknown id is skipped, since it would create an entity with only some
        // of its fields.
        if (stored == _entities.end()) {
            continue;
        }
        // The merge is shallow: a named key is replaced whole, nested objects included, and other
        // keys stay.
        for (auto key = update.begin(); key != update.end(); ++key) {
            stored->insert(key.key(), key.value());
        }
    }
    for (const QJsonValue& id : json::array(frame, "leave")) {
        _entities.remove(json::to_text(id));
    }
}
