/*
 * Works out how far expansion items can still raise the bag or warehouse capacity. Ids pass
 * through base_id, so bound and unbound forms find the same row of ITEMS, and that row names the
 * snapshot field and the limit. remaining turns the gap to the limit into uses, and max_use
 * narrows that to one request.
 */
#include "features/inventory/expansion_rules.h"

#include "core/checked_number.h"
#include "core/json_helpers.h"
#include "data/bound_items.h"

#include <algorithm>

namespace {

constexpr qint64 MOST_PER_REQUEST = 999;

}  // namespace

const QList<expansion_rules::Item> expansion_rules::ITEMS{
    {QStringLiteral("bag_expansion"), QStringLiteral("背包"), QStringLiteral("capacity"), 500},
    {QStringLiteral("warehouse_expansion"), QStringLiteral("仓库"), QStringLiteral("warehouse_capacity"), 1000},
};

const expansion_rules::Item* expansion_rules::_find(const QString& id)
{
    for (const Item& item : ITEMS) {
        if (item.id == id) {
            return &item;
        }
    }
    return nullptr;
}

QString expansion_rules::base_id(const QString& id)
{
    // Only a stripped id found in ITEMS is returned; a bound id of another item comes back with
    // its suffix intact.
    if (id.endsWith(bound_items::SUFFIX)) {
        const QString stripped = bound_items::unbound(id);
        if (_find(stripped) != nullptr) {
            return stripped;
        }
    }
    return id;
}

bool expansion_rules::is_expansion(const QString& id)
{
    return _find(base_id(id)) != nullptr;
}

qint64 expansion_rules::_capacity(const Item& item, const GameSnapshot& game)
{
    return checked_number::whole_of(game.value(item.field), DEFAULT_CAPACITY);
}

qint64 expansion_rules::remaining(const QString& id, const GameSnapshot& game)
{
    const Item* item = _find(base_id(id));
    if (item == nullptr) {
        return NOT_AN_EXPANSION;
    }
    const qint64 capacity = _capacity(*item, game);
    // Testing this first keeps the gap below positive, and a capacity already past the limit
    // allows no use.
    if (capacity >= item->limit) {
        return 0;
    }
    // Rounded up: a last use that would pass the limit still fills it. A capacity below zero
    // counts as none, so the subtraction cannot overflow.
    const qint64 gap = item->limit - std::max<qint64>(capacity, 0);
    // At 495 of 500 the gap is 5 and (5 + 9) / 10 gives 1 use; at 480 the gap is 20 and 29 / 10
    // gives 2.
    return checked_number::add(gap, SLOTS_PER_USE - 1) / SLOTS_PER_USE;
}

qint64 expansion_rules::max_use(const QString& id, qint64 count, const GameSnapshot& game)
{
    // With count 50 and a bag at 470 of 500 the answer is 3. For an item that is no expansion,
    // remaining gives 999 and the count decides up to that cap.
    return std::min({MOST_PER_REQUEST, count, remaining(id, game)});
}

QString expansion_rules::capacity_text(const QString& id, const GameSnapshot& game)
{
    const Item* item = _find(base_id(id));
    if (item == nullptr) {
        return {};
    }
    return QStringLiteral("%1 %2 / %3 格")
        .arg(item->name, QString::number(_capacity(*item, game)), QString::number(item->limit));
}
