#pragma once

#include <QList>
#include <algorithm>
#include <utility>
#include <vector>

// A stable sort that reads each item's key once, not at every comparison: lists from the
// server can hold thousands of records whose keys are looked up by name.
template <typename Item, typename KeyOf, typename Before>
QList<Item> sorted_by_key(const QList<Item>& items, KeyOf key_of, Before before)
{
    using Key = decltype(key_of(items.front()));
    std::vector<std::pair<Key, qsizetype>> keyed;
    keyed.reserve(size_t(items.size()));
    for (qsizetype index = 0; index < items.size(); ++index) {
        keyed.emplace_back(key_of(items.at(index)), index);
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [&before](const auto& a, const auto& b) { return before(a.first, b.first); });
    QList<Item> order;
    order.reserve(items.size());
    for (const auto& [key, index] : keyed) {
        order.append(items.at(index));
    }
    return order;
}
