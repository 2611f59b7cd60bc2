#pragma once

#include "client/world_stream/world_entity.h"

#include <QJsonObject>

// A world entity made from a JSON record, read exactly as the world stream reads one: for
// the bodies the world view draws of its own (the appearance atlas) and for tests.
class WorldEntityRecord {
public:
    // An empty entity for a record the stream would refuse.
    static WorldEntity from_json(const QJsonObject& record);
    // An update record carrying only the members of changes.
    static WorldEntity update_from_json(const QJsonObject& changes);

    WorldEntityRecord() = delete;
};
