#pragma once

#include <QJsonArray>
#include <QString>

// A bound copy of an item (one that cannot be traded) carries the item's id with "_bound" after
// it; for most rules the two are the same item.
namespace bound_items {

extern const QString SUFFIX;

// The id without the suffix when it has one, else the id.
QString unbound(const QString& id);

enum class Copies { plain_only, with_bound };
// The sum of the "count" of the bag stacks (records with "id" and "count") holding the item,
// stopping at the ends of the 64-bit range.
qint64 bag_count(const QJsonArray& stacks, const QString& id, Copies copies = Copies::with_bound);

}  // namespace bound_items
