#pragma once

#include "client/world_stream/world_entity.h"
#include "client/world_stream/world_frame.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <utility>

// The world as the accepted snapshot and delta frames of one map instance describe it:
// the entity store, the map and the own and per-feature states. It sequences the frames:
// a delta must build on the last accepted frame of the same instance, else it is a gap.
class WorldFrameState {
public:
    enum class Outcome {
        ignored,
        // A snapshot reset the baseline but could not be accepted: the store is empty.
        baseline_lost,
        // A delta that does not build on the last accepted frame: a new snapshot is needed.
        gap,
        accepted,
    };

    // A new connection: nothing counts until the next snapshot.
    void reset_connection();
    // A snapshot or delta frame; other types are the caller's.
    Outcome apply(const WorldFrame& frame);

    const QHash<QString, WorldEntity>& entities() const { return _entities; }
    // The store a snapshot replaced, for the caller to free away from the main thread
    // (thousands of records); left alone, it is freed by the next snapshot.
    QHash<QString, WorldEntity> take_retired() { return std::exchange(_retired, {}); }
    const QJsonObject& map_data() const { return _map_data; }
    const QJsonArray& maps() const { return _maps; }
    const QString& self_id() const { return _self_id; }
    const QString& instance() const { return _instance; }
    qint64 server_tick() const { return _server_tick; }
    bool awaiting_baseline() const { return _awaiting_baseline; }
    const QJsonObject& progression_stats() const { return _progression_stats; }
    const QJsonObject& skill_progress() const { return _skill_progress; }
    const QJsonObject& skill_runtime() const { return _skill_runtime; }
    const QJsonObject& revival() const { return _revival; }
    const QJsonObject& threat() const { return _threat; }
    const QJsonObject& trial() const { return _trial; }
    const QJsonObject& alchemy() const { return _alchemy; }
    const QJsonObject& dungeon() const { return _dungeon; }
    const QJsonObject& arena() const { return _arena; }

private:
    bool _reset_baseline(const WorldFrame& snapshot);
    void _take_states(const WorldFrame& frame);
    void _merge_entities(const WorldFrame& frame);

    QHash<QString, WorldEntity> _entities;
    QHash<QString, WorldEntity> _retired;
    QJsonObject _map_data;
    QJsonArray _maps;
    QString _self_id;
    QString _instance;
    qint64 _sequence = 0;
    qint64 _server_tick = 0;
    bool _awaiting_baseline = true;
    QJsonObject _progression_stats;
    QJsonObject _skill_progress;
    QJsonObject _skill_runtime;
    QJsonObject _revival;
    QJsonObject _threat;
    QJsonObject _trial;
    QJsonObject _alchemy;
    QJsonObject _dungeon;
    QJsonObject _arena;
};
