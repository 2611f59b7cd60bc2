/*
 * Holds the fixed tables of action kinds and finds a kind by name. The tables are function-local
 * statics, built on the first call and kept until the program ends, so the returned references
 * stay valid and a position in a list can serve as a chip index.
 */
#include "features/admin/gm_action_kind.h"

namespace {

const QList<int> MONEY_QUICK = {100, 1000, 10000, 100000, 1000000};
const QList<int> ITEM_QUICK = {1, 5, 10, 50, 100};

}  // namespace

const QList<gm_action_kind>& gm_action_kind::grants()
{
    static const QList<gm_action_kind> kinds = {
        {"coin", "银两", MONEY_LIMIT, MONEY_QUICK, "发放", false},
        {"spirit", "灵石", MONEY_LIMIT, MONEY_QUICK, "发放", false},
        {"cultivation", "修为", MONEY_LIMIT, MONEY_QUICK, "发放", false},
        {"skill_points", "技能点", ITEM_LIMIT, {1, 3, 5, 10, 50}, "发放", false},
        {"item", "道具", ITEM_LIMIT, ITEM_QUICK, "发放", false},
    };
    return kinds;
}

const QList<gm_action_kind>& gm_action_kind::deductions()
{
    static const QList<gm_action_kind> kinds = {
        {"deduct_coin", "银两", MONEY_LIMIT, MONEY_QUICK, "执行", true},
        {"deduct_spirit", "灵石", MONEY_LIMIT, MONEY_QUICK, "执行", true},
        {"deduct_item", "道具", DEDUCT_ITEM_LIMIT, {1, 5, 10, 100, 999}, "执行", true},
    };
    return kinds;
}

const gm_action_kind& gm_action_kind::mail()
{
    static const gm_action_kind kind{"mail", QString(), ITEM_LIMIT, ITEM_QUICK, "发送", false};
    return kind;
}

const gm_action_kind& gm_action_kind::broadcast()
{
    // Limit 0 marks a kind without an amount.
    static const gm_action_kind kind{"broadcast", QString(), 0, {}, "发布", true};
    return kind;
}

// Returns a copy, since an unknown name yields a temporary empty record; callers recognise it by
// its empty kind. Mail and broadcast stand in neither list and are compared separately.
gm_action_kind gm_action_kind::find(const QString& kind)
{
    for (const auto* list : {&grants(), &deductions()}) {
        for (const gm_action_kind& entry : *list) {
            if (entry.kind == kind) {
                return entry;
            }
        }
    }
    if (kind == mail().kind) {
        return mail();
    }
    if (kind == broadcast().kind) {
        return broadcast();
    }
    return {};
}

// The division drops the rest: 1000 stays "1000", 1000000 becomes "100万" and 15000 would read
// "1万".
QString gm_action_kind::quick_caption(int amount)
{
    return amount >= 10000 ? QString::number(amount / 10000) + "万" : QString::number(amount);
}
