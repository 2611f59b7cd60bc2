/*
 * Carries out the list operations on the rules being edited and converts them from and to the
 * record's values. An operation with an invalid index leaves the draft alone, and those that
 * reorder or resize the list also set _open, because it is a position and not a rule id.
 */
#include "features/settings/loot_rule_draft.h"

#include "core/code_points.h"
#include "core/json_helpers.h"
#include "features/settings/loot_rule.h"

#include <algorithm>

void loot_rule_draft::set_rule(int index, const QJsonObject& rule)
{
    if (_valid(index)) {
        _rules.replace(index, rule);
    }
}

int loot_rule_draft::enabled_count() const
{
    return static_cast<int>(std::count_if(_rules.begin(), _rules.end(),
                                          [](const QJsonValue& rule) { return loot_rule::enabled(rule.toObject()); }));
}

bool loot_rule_draft::add()
{
    if (full()) {
        return false;
    }
    // Checked before the append, after which the list is no longer empty.
    if (_rules.isEmpty()) {
        _master = true;
    }
    // Numbered by size, so names can repeat: removing the first of three rules and adding one
    // gives a second "规则 3". The ids tell them apart.
    _rules.append(loot_rule::new_rule(QStringLiteral("规则 %1").arg(size() + 1)));
    _open = size() - 1;
    return true;
}

bool loot_rule_draft::copy(int index)
{
    if (full() || !_valid(index)) {
        return false;
    }
    QJsonObject copied = rule(index);
    copied.insert("id", loot_rule::new_id());
    copied.insert("name",
                  code_points::left(json::text(copied, "name"), loot_rule::COPY_NAME_PREFIX) + QStringLiteral(" 副本"));
    // Placed right behind the original, with its form opened.
    _rules.insert(index + 1, copied);
    _open = index + 1;
    return true;
}

bool loot_rule_draft::move(int index, int step)
{
    const int target = index + step;
    if (!_valid(index) || !_valid(target)) {
        return false;
    }
    const QJsonValue moved = _rules.takeAt(index);
    // The target stays correct after the removal: moving A in A, B, C by 1 leaves B, C, and
    // inserting at 1 gives B, A, C.
    _rules.insert(target, moved);
    _open = target;
    return true;
}

bool loot_rule_draft::remove(int index)
{
    if (!_valid(index)) {
        return false;
    }
    _rules.removeAt(index);
    _open = NO_FORM;
    return true;
}

bool loot_rule_draft::clear()
{
    _rules = {};
    _open = NO_FORM;
    return true;
}

bool loot_rule_draft::toggle_form(int index)
{
    if (!_valid(index)) {
        return false;
    }
    _open = _open == index ? NO_FORM : index;
    return true;
}

void loot_rule_draft::load(const QJsonObject& values)
{
    const QJsonValue rules = values.value("loot_rules");
    _rules = rules.isArray() ? rules.toArray() : QJsonArray();
    _master = json::boolean(values, "loot_rules_enabled");
    const qint64 salvage_rank = json::integer(values, "salvage_rank");
    // Replaces the list with one salvage rule. A salvage_rank of 2 becomes ranks 1 to 2, and 5 is
    // capped to 1 to 3. serialize() writes version 1 and rank 0, so a saved record does not enter
    // this branch again.
    if (json::integer(values, "loot_rules_version") == 0 && salvage_rank > 0) {
        QJsonObject migrated = loot_rule::new_rule(QStringLiteral("原自动分解规则"));
        migrated.insert("kind", "equipment");
        migrated.insert("min_rank", 1);
        migrated.insert("max_rank", std::min<qint64>(loot_rule::MAX_SALVAGE_RANK, salvage_rank));
        migrated.insert("action", "salvage");
        migrated.insert("realm", json::boolean(values, "salvage_below_realm") ? "below" : "any");
        _rules = QJsonArray{migrated};
        _master = true;
    }
}

QJsonObject loot_rule_draft::serialize() const
{
    return {{"loot_rules_version", 1},
            {"loot_rules_enabled", _master},
            {"loot_rules", _rules},
            {"salvage_rank", 0},
            {"salvage_below_realm", false}};
}
