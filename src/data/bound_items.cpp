/*
 * Strips the bound suffix from ids and sums bag stacks by id.
 */
#include "data/bound_items.h"

#include "core/checked_number.h"
#include "core/json_helpers.h"

#include <QJsonObject>

namespace bound_items {

const QString SUFFIX = QStringLiteral("_bound");

QString unbound(const QString& id)
{
    // Removes one suffix at most.
    return id.endsWith(SUFFIX) ? id.chopped(SUFFIX.size()) : id;
}

qint64 bag_count(const QJsonArray& stacks, const QString& id, Copies copies)
{
    const QString bound = id + SUFFIX;
    qint64 total = 0;
    for (const QJsonValue& entry : stacks) {
        const QJsonObject record = entry.toObject();
        const QString record_id = json::text(record, "id");
        // Stacks of 3 "ore" and 2 "ore_bound" give 5 for "ore" with bound copies and 3 without;
        // asking for "ore_bound" gives 2 either way.
        if (record_id == id || (copies == Copies::with_bound && record_id == bound)) {
            total = checked_number::add(total, json::integer(record, "count"));
        }
    }
    return total;
}

}  // namespace bound_items
