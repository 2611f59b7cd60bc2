/*
 * Pairs a set for lookup with a queue for age, changed together; an id seen again keeps its old
 * place.
 */
#include "core/recent_ids.h"

bool RecentIds::remember(const QString& id)
{
    if (id.isEmpty() || _ids.contains(id)) {
        return false;
    }
    _ids.insert(id);
    _order.push_back(id);
    // With a capacity of 2, adding c after a and b drops a.
    while (static_cast<int>(_order.size()) > _capacity) {
        _ids.remove(_order.front());
        _order.pop_front();
    }
    return true;
}

void RecentIds::clear()
{
    _ids.clear();
    _order.clear();
}
