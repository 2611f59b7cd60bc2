#pragma once

#include "client/world_stream/world_entity.h"

#include <QHash>
#include <QJsonArray>
#include <QString>

// Party members close enough to guard a minor breakthrough, counted from the world stream's
// entity store. A preview only: the server counts guards itself when the attempt starts.
class realm_guards {
public:
    static constexpr double RANGE = 300.0;

    realm_guards() = delete;

    // Members other than the player, online and on the same map (both true when missing),
    // present in the store with a position, alive (a missing health counts as alive) and
    // at most RANGE map units from the player; at most max_guard. 0 while the player's own
    // entity or its position is unknown. One look-up per member.
    static qint64 count(const QJsonArray& party, const QHash<QString, WorldEntity>& entities, const QString& self_id,
                        qint64 max_guard);
};
