/*
 * Turns the `cultivation` section, the bag and the spirit count into what a breakthrough preview
 * shows: limits, costs, success rate, names and text. The object reads only what its constructor
 * stored, and the methods here change none of it, so a new snapshot needs a new plan. The limit
 * methods feed `trimmed`, which cuts a player's choice down to what is allowed. `costs`,
 * `affordable` and `rate` take a choice as given and do no such cutting, so pass them one that has
 * been through `trimmed`. Counts go through `checked_number` wherever sums or products could grow
 * large.
 */
#include "features/cultivation/realm_plan.h"

#include "core/checked_number.h"
#include "core/json_helpers.h"
#include "core/json_key_order.h"
#include "core/number_format.h"
#include "data/bound_items.h"

#include <QMap>
#include <algorithm>
#include <cmath>

namespace {

// Limits a value to 0..high. A negative high counts as 0, because `std::clamp` is undefined when
// its upper bound lies below its lower one.
qint64 bounded(qint64 value, qint64 high)
{
    return std::clamp<qint64>(value, 0, std::max<qint64>(0, high));
}

const QMap<QString, QString>& major_names()
{
    static const QMap<QString, QString> names{{"2", "筑基"}, {"3", "金丹"}, {"4", "元婴"}, {"5", "合体"},
                                              {"6", "炼虚"}, {"7", "渡劫"}, {"8", "大乘"}, {"9", "人仙"}};
    return names;
}

// Grade names from lowest to highest for the majors that have their own set; `grade_names_for`
// composes names for the others.
const QMap<qint64, QStringList>& named_grades()
{
    static const QMap<qint64, QStringList> grades{
        {2, {"下品道基", "中品道基", "上品道基", "完美道基"}},
        {3, {"凡丹", "灵丹", "宝丹", "无瑕金丹"}},
        {4, {"凡婴", "灵婴", "宝婴", "圣婴"}},
    };
    return grades;
}

// Reads an array of ids in its given order, dropping entries with empty text. A value that is not
// an array gives an empty list.
QStringList text_list(const QJsonValue& value)
{
    QStringList out;
    for (const QJsonValue& entry : value.toArray()) {
        const QString id = json::to_text(entry);
        if (!id.isEmpty()) {
            out << id;
        }
    }
    return out;
}

}  // namespace

// `_next` and `_family` are read from the `section` parameter rather than from `_section`, so they
// do not depend on the order in which the members are declared.
realm_plan::realm_plan(const QJsonObject& section, const QJsonArray& bag, const QJsonObject& state_names, qint64 spirit)
    : _section(section),
      _next(json::object(section, "next")),
      _bag(bag),
      _state_names(state_names),
      _family(text_list(section.value("aid_family"))),
      _spirit(spirit)
{
}

QString realm_plan::amount(qint64 value)
{
    return number_format::grouped(value);
}

bool realm_plan::is_minor(const QJsonObject& next)
{
    return json::text(next, "mode").isEmpty() && json::integer(next, "waves") == 0;
}

// An explicit mode wins; a stage that has waves but no mode counts as thunder. The result is empty
// for a minor stage.
QString realm_plan::trial_mode(const QJsonObject& next)
{
    const QString mode = json::text(next, "mode");
    if (mode.isEmpty() && json::integer(next, "waves") > 0) {
        return QStringLiteral("thunder");
    }
    return mode;
}

// Only a minor stage has a computed chance; any other stage shows 100. For example, base 60,
// condense 1.5 with 3 steps, insight 2, boost 5 with 2 steps and 5 guards at 3 percent capped to 3
// give 60 + 4.5 + 2 + 10 + 9 = 85.5, shown as 85.
qint64 realm_plan::preview_rate(const QJsonObject& next, qint64 insight, qint64 invest, qint64 boost, qint64 guards,
                                qint64 guard_percent, qint64 max_guard)
{
    if (!is_minor(next)) {
        return 100;
    }
    const double sum = static_cast<double>(json::integer(next, "success_percent", 100)) +
                       json::number(next, "condense_percent") * static_cast<double>(invest) +
                       static_cast<double>(insight) +
                       static_cast<double>(json::integer(next, "boost_percent")) * static_cast<double>(boost) +
                       static_cast<double>(guard_percent) * static_cast<double>(std::min(guards, max_guard));
    // Cut toward zero, then capped; there is no floor.
    return std::min<qint64>(100, checked_number::rounded(std::trunc(sum)));
}

qint64 realm_plan::invest_amount(qint64 need, qint64 invest)
{
    // The division comes first, so each step is a whole tenth rounded down: a need of 1005 with 3
    // steps costs 300, not 301. `condense_limit` uses the same tenth, and the two must stay in
    // step.
    return checked_number::mul(need / 10, invest);
}

QString realm_plan::major_name(const QString& major)
{
    return major_names().value(major);
}

QStringList realm_plan::grade_names_for(qint64 major, const QString& stage_name)
{
    if (named_grades().contains(major)) {
        return named_grades().value(major);
    }
    QString prefix = major_name(QString::number(major));
    if (prefix.isEmpty()) {
        prefix = stage_name;
        // Drops the two-character early-stage suffix so that the grade is attached to the bare
        // realm name.
        if (prefix.endsWith(QStringLiteral("前期"))) {
            prefix.chop(2);
        }
    }
    return {prefix + "·下", prefix + "·中", prefix + "·上", prefix + "·极"};
}

// Values within a tiny tolerance of a whole number print without decimals, so 3.0 gives "3" and
// 12.5 gives "12.5". The tolerance grows with the value, to absorb floating-point error in larger
// numbers.
QString realm_plan::percent_text(double value)
{
    const double whole = std::round(value);
    if (std::abs(value - whole) < std::max(0.00001, 0.00001 * std::abs(value))) {
        return QString::number(checked_number::rounded(whole));
    }
    return QString::asprintf("%.1f", value);
}

qint64 realm_plan::_integer(const QString& key, qint64 fallback) const
{
    return json::integer(_section, key, fallback);
}

qint64 realm_plan::_next_integer(const QString& key, qint64 fallback) const
{
    return json::integer(_next, key, fallback);
}

qint64 realm_plan::value() const
{
    return _integer("value", 0);
}
qint64 realm_plan::need() const
{
    return _next_integer("need");
}
qint64 realm_plan::target() const
{
    return _next_integer("id");
}
qint64 realm_plan::insight() const
{
    return _integer("insight", 0);
}
qint64 realm_plan::guard_percent() const
{
    return _integer("guard_percent", 3);
}
qint64 realm_plan::max_guard() const
{
    return _integer("max_guard", 3);
}
qint64 realm_plan::max_invest() const
{
    return _integer("max_invest", 10);
}
qint64 realm_plan::max_boost() const
{
    return _integer("max_boost", 3);
}
qint64 realm_plan::aid_max() const
{
    return _integer("aid_max", 0);
}
QString realm_plan::boost_item() const
{
    return json::text(_next, "boost_item");
}
QString realm_plan::aid_item() const
{
    return json::text(_section, "aid_item");
}
QString realm_plan::aid_plus_item() const
{
    return json::text(_section, "aid_plus_item");
}

qint64 realm_plan::_bag_sum(const QString& id, bool with_bound) const
{
    return bound_items::bag_count(_bag, id,
                                  with_bound ? bound_items::Copies::with_bound : bound_items::Copies::plain_only);
}

qint64 realm_plan::bag_count(const QString& id) const
{
    return _bag_sum(id, true);
}
qint64 realm_plan::exact_count(const QString& id) const
{
    return _bag_sum(id, false);
}

// An entry in `have` wins over the bag even when it is 0; the bag, bound copies included, is
// counted only when `have` does not list the id.
qint64 realm_plan::held_count(const QString& id) const
{
    const QJsonValue have = _section.value("have");
    if (have.isObject() && have.toObject().contains(id)) {
        return json::integer(have.toObject(), id);
    }
    return bag_count(id);
}

// Looks through the bag first, then the section's aid names, then the two name tables, and finally
// falls back to the id itself.
QString realm_plan::item_name(const QString& id) const
{
    if (id == "realm_essence") {
        return QStringLiteral("修炼精华");
    }
    for (const QJsonValue& entry : _bag) {
        const QJsonObject record = entry.toObject();
        // A record without a name leaves the name to the lists below.
        if (json::text(record, "id") == id && !json::text(record, "name").isEmpty()) {
            return json::text(record, "name");
        }
    }
    const QString aid_name = json::text(_section, "aid_name");
    if (id == aid_item() && !aid_name.isEmpty()) {
        return aid_name;
    }
    const QString plus_name = json::text(_section, "aid_plus_name");
    if (id == aid_plus_item() && !plus_name.isEmpty()) {
        return plus_name;
    }
    for (const QJsonObject& names : {_state_names, json::object(_section, "item_names")}) {
        if (names.contains(id)) {
            return json::to_text(names.value(id));
        }
    }
    return id;
}

// Only progress beyond `need` can be condensed, one tenth of `need` per step: with need 1000 and
// value 1250 the limit is 2. A need below 10 makes the tenth 0, and the early return then prevents
// a division by zero.
qint64 realm_plan::condense_limit() const
{
    const qint64 tenth = need() / 10;
    if (json::number(_next, "condense_percent") <= 0 || tenth == 0 || value() < need()) {
        return 0;
    }
    return std::min(max_invest(), checked_number::sub(value(), need()) / tenth);
}

qint64 realm_plan::boost_limit() const
{
    if (boost_item().isEmpty() || _next_integer("boost_percent") <= 0) {
        return 0;
    }
    // The stage may itself require the boost item, so that amount is set aside first. Holding 7
    // with 2 required and 2 per boost leaves 5, which allows 2 boosts. A shortfall goes negative
    // and is bounded to 0.
    const qint64 required = json::integer(json::object(_next, "items"), boost_item());
    const qint64 spare = checked_number::sub(held_count(boost_item()), required);
    return bounded(spare / std::max<qint64>(1, _next_integer("boost_count", 1)), max_boost());
}

qint64 realm_plan::aid_limit() const
{
    if (aid_item().isEmpty()) {
        return 0;
    }
    const QJsonValue have = _section.value("have");
    qint64 held = 0;
    // A listed count is used as it stands, without adding superior pills; these are added only
    // when counting from the bag.
    if (have.isObject() && have.toObject().contains(aid_item())) {
        held = json::integer(have.toObject(), aid_item());
    } else {
        held = bag_count(aid_item());
        if (!aid_plus_item().isEmpty()) {
            held = checked_number::add(held, bag_count(aid_plus_item()));
        }
    }
    return bounded(held, aid_max());
}

// Minor stages use condensing and boosts, the others use aid pills, so the fields of the other
// kind are zeroed. This keeps a choice made for one stage from leaking into the costs of the next.
realm_plan::Choice realm_plan::trimmed(Choice choice) const
{
    if (minor()) {
        choice.aid = 0;
        choice.invest = bounded(choice.invest, condense_limit());
        choice.boost = bounded(choice.boost, boost_limit());
    } else {
        choice.invest = 0;
        choice.boost = 0;
        choice.aid = bounded(choice.aid, aid_limit());
    }
    return choice;
}

// Superior pills are used up first: 5 wanted with 2 superior in the bag gives 2 superior and 3
// plain.
QPair<qint64, qint64> realm_plan::split(qint64 aid) const
{
    const qint64 superior = aid_plus_item().isEmpty() ? 0 : std::min(aid, bag_count(aid_plus_item()));
    return {superior, checked_number::sub(aid, superior)};
}

// Merges repeated ids into one entry, because `affordable` checks entries one by one. With 4 held,
// separate costs of 2 and 3 for the same item would both pass, while the merged 5 fails.
void realm_plan::_add_cost(QList<Cost>& costs, const QString& id, qint64 count)
{
    for (Cost& cost : costs) {
        if (cost.id == id) {
            cost.count = checked_number::add(cost.count, count);
            return;
        }
    }
    costs.append({id, count});
}

QList<realm_plan::Cost> realm_plan::costs(const Choice& choice) const
{
    QList<Cost> out;
    const QJsonObject items = json::object(_next, "items");
    for (const QString& id : json_key_order::keys(items)) {
        _add_cost(out, id, checked_number::whole_of(items.value(id)));
    }
    if (choice.boost > 0 && !boost_item().isEmpty()) {
        _add_cost(out, boost_item(), checked_number::mul(_next_integer("boost_count", 1), choice.boost));
    }
    // With a pill family the whole aid count is charged to the aid item, without the superior and
    // plain split used below.
    if (has_family()) {
        if (choice.aid > 0 && !aid_item().isEmpty()) {
            _add_cost(out, aid_item(), choice.aid);
        }
        return out;
    }
    const auto [superior, plain] = split(choice.aid);
    if (superior > 0 && !aid_plus_item().isEmpty()) {
        _add_cost(out, aid_plus_item(), superior);
    }
    if (plain > 0 && !aid_item().isEmpty()) {
        _add_cost(out, aid_item(), plain);
    }
    return out;
}

// Takes pills in family order until the count is reached, counting plain copies only. With 5
// wanted and 2, 0 and 4 held, it takes 2 from the first and 3 from the third. The entries add up
// to less than the count when too few are held.
QList<realm_plan::Carry> realm_plan::aid_carry(qint64 count) const
{
    QList<Carry> out;
    if (count <= 0 || !has_family()) {
        return out;
    }
    const QJsonObject purity = json::object(_section, "aid_purity");
    qint64 left = count;
    for (const QString& id : _family) {
        const qint64 taken = std::min(left, exact_count(id));
        if (taken <= 0) {
            continue;
        }
        out.append({id, taken, json::integer(purity, id, DEFAULT_PURITY)});
        left -= taken;
        if (left <= 0) {
            break;
        }
    }
    return out;
}

QString realm_plan::aid_carry_text(qint64 count) const
{
    const QList<Carry> carried = aid_carry(count);
    if (carried.isEmpty()) {
        return {};
    }
    QStringList parts;
    qint64 total = 0;
    for (const Carry& carry : carried) {
        QString part = item_name(carry.id);
        if (carry.taken > 1) {
            part += QStringLiteral("×%1").arg(carry.taken);
        }
        // Purity adds up per pill: 2 pills of 10 and 1 of 30 show +20 and +30, with a total of 50.
        const qint64 gained = checked_number::mul(carry.taken, carry.purity);
        part += QStringLiteral("+%1").arg(gained);
        total = checked_number::add(total, gained);
        parts << part;
    }
    return QStringLiteral("携带%1颗：%2，纯度+%3")
        .arg(QString::number(count), parts.join("、"), QString::number(total));
}

// Checks spirit and items only; whether progress has reached `need` is not tested here.
bool realm_plan::affordable(const Choice& choice) const
{
    if (_spirit < _next_integer("spirit")) {
        return false;
    }
    QList<Cost> required = costs(choice);
    if (required.isEmpty()) {
        const QJsonObject items = json::object(_next, "items");
        for (auto entry = items.begin(); entry != items.end(); ++entry) {
            required.append({entry.key(), checked_number::whole_of(entry.value())});
        }
    }
    return std::all_of(required.begin(), required.end(),
                       [this](const Cost& cost) { return held_count(cost.id) >= cost.count; });
}

qint64 realm_plan::rate(const Choice& choice, qint64 guards) const
{
    return preview_rate(_next, insight(), choice.invest, choice.boost, guards, guard_percent(), max_guard());
}
