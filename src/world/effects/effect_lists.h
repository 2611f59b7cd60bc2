#pragma once

#include <algorithm>
#include <vector>

// The fixed-capacity lists of the effect layers, whose entries say whether they are
// `important` (the own player's).
namespace effect_lists {

// Below capacity there is room. A full list refuses an unimportant entry; for an important one
// it gives up its oldest unimportant entry, or its oldest when all are important, after
// `release` has taken back what that entry held.
template <typename Entry, typename Release>
bool make_room(std::vector<Entry>& list, int capacity, bool important, Release release)
{
    if (int(list.size()) < capacity) {
        return true;
    }
    if (!important) {
        return false;
    }
    auto victim = std::find_if(list.begin(), list.end(), [](const Entry& entry) { return !entry.important; });
    if (victim == list.end()) {
        victim = list.begin();
    }
    release(*victim);
    list.erase(victim);
    return true;
}

template <typename Entry>
bool make_room(std::vector<Entry>& list, int capacity, bool important)
{
    return make_room(list, capacity, important, [](Entry&) {});
}

}  // namespace effect_lists
