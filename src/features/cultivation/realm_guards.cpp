/*
 * Counts nearby party members by joining the party records to the world entities through their
 * ids. The player's own position is settled first, then each member passes the record checks
 * before the entity look-up, the health test and the distance.
 */
#include "features/cultivation/realm_guards.h"

#include "core/json_helpers.h"

#include <QPointF>
#include <algorithm>
#include <cmath>

namespace {

bool position_of(const WorldEntity& entity, QPointF& out)
{
    if (!entity.has_position()) {
        return false;
    }
    out = QPointF(entity.x(), entity.y());
    return true;
}

// A record without health counts as alive.
bool alive(const WorldEntity& entity)
{
    return !entity.contains(QStringLiteral("health_current")) || entity.health_current() > 0;
}

}  // namespace

qint64 realm_guards::count(const QJsonArray& party, const QHash<QString, WorldEntity>& entities, const QString& self_id,
                           qint64 max_guard)
{
    QPointF own;
    const auto self = entities.constFind(self_id);
    // The order matters: the iterator is dereferenced only after the end check.
    if (self_id.isEmpty() || self == entities.constEnd() || !position_of(*self, own)) {
        return 0;
    }
    qint64 guards = 0;
    for (const QJsonValue& entry : party) {
        const QJsonObject member = entry.toObject();
        const QString id = json::to_text(member.value("id"));
        if (id.isEmpty() || id == self_id || !json::boolean(member, "online", true) ||
            !json::boolean(member, "same_map", true)) {
            continue;
        }
        const auto found = entities.constFind(id);
        QPointF at;
        if (found == entities.constEnd() || !position_of(*found, at) || !alive(*found)) {
            continue;
        }
        // Straight-line distance with the limit included: offsets of 180 and 240 give exactly 300
        // and count.
        if (std::hypot(at.x() - own.x(), at.y() - own.y()) <= RANGE) {
            ++guards;
        }
    }
    // The ceiling applies after counting, so five members in range with a max_guard of 3 give 3.
    return std::min(guards, max_guard);
}
