#pragma once

#include <QSet>
#include <QString>
#include <deque>

// Ids already handled, in arrival order and bounded: the oldest is forgotten first.
class RecentIds {
public:
    explicit RecentIds(int capacity) : _capacity(capacity) {}

    // True when the id is new (and now remembered); false when empty or already held.
    bool remember(const QString& id);
    bool contains(const QString& id) const { return _ids.contains(id); }
    int size() const { return static_cast<int>(_order.size()); }
    void clear();

private:
    int _capacity;
    QSet<QString> _ids;
    std::deque<QString> _order;
};
