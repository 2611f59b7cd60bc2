#pragma once

#include "client/world_stream/world_entity.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// The members of one update record: the entity it names and what changes.
struct WorldEntityUpdate {
    QString entity_id;
    WorldEntity changes;
};

// One world-stream message, decoded: the keys the stream itself handles are typed, the
// entities are typed records, the feature states are small objects present only when the
// message carried them as objects, and every other key travels on untouched in `others`.
struct WorldFrame {
    QString type;
    QString instance;     // as text, also when the server sends a number
    qint64 sequence = 0;  // 0 when missing
    qint64 base = -1;     // -1 when missing
    qint64 tick = 0;
    qint64 ack = 0;
    QString self;
    std::optional<QJsonObject> map;  // only when `map` is an object
    QJsonArray maps;                 // empty when missing
    bool enter_is_list = false;
    std::vector<WorldEntity> enter;  // the objects of `enter`, in order
    std::vector<WorldEntityUpdate> update;
    QStringList leave;
    std::optional<QJsonObject> progression_stats;
    std::optional<QJsonObject> skills;
    std::optional<QJsonObject> skill_runtime;
    std::optional<QJsonObject> revival;
    std::optional<QJsonObject> threat;
    std::optional<QJsonObject> trial;
    std::optional<QJsonObject> alchemy;
    std::optional<QJsonObject> dungeon;
    std::optional<QJsonObject> arena;
    // Every other key: `events`, `telegraphs`, movement keys, `social`, `message`, ...
    QJsonObject others;
};
