/*
 * Adds up the stat bonuses of equipment records, works out what swapping one piece for another
 * would change, and turns values, differences and affix grades into text and colour. totals()
 * merges a record's modifiers and affixes by stat and op, changes() pairs two such results and
 * sorts them, and the text functions read the entries it produces. Nothing is kept between calls;
 * units, labels and display order come from the shared attribute rules.
 */
#include "features/inventory/item_comparison.h"

#include "core/json_helpers.h"
#include "core/number_format.h"
#include "data/game_attribute_rules.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Sorts a stat without a definition behind the defined ones, as long as definition indexes stay
// below this number.
constexpr int UNKNOWN_POSITION = 999;
// Sums of doubles rarely cancel exactly: 0.1 + 0.2 - 0.3 leaves about 5.6e-17, which has to count
// as no change.
constexpr double ZERO_TOLERANCE = 1e-9;
const QString INCREASED = QStringLiteral("increased");

const GameAttributeRules& rules()
{
    return GameAttributeRules::shared();
}

// Folds entries into the running totals. Two flat entries of 5 and 7 on one stat become a single
// 12, while an increased entry on that stat stays apart because its key differs.
void add_entries(item_comparison::Totals& totals, const QJsonArray& entries)
{
    for (const QJsonValue& value : entries) {
        const QJsonObject entry = value.toObject();
        const QString stat = json::text(entry, "stat");
        if (stat.isEmpty()) {
            continue;
        }
        const QString key = item_comparison::key_of(entry);
        auto found = totals.entries.find(key);
        if (found == totals.entries.end()) {
            totals.keys.append(key);
            // A new total starts at 0.0, so the addition below serves first and repeated entries
            // alike.
            found = totals.entries.insert(
                key, QJsonObject{{"stat", stat}, {"op", json::text(entry, "op", "flat")}, {"value", 0.0}});
        }
        // The first non-empty label stays; later entries with the same key do not replace it.
        if (!found->contains("label") && !json::text(entry, "label").isEmpty()) {
            found->insert("label", json::text(entry, "label"));
        }
        found->insert("value", json::number(*found, "value") + json::number(entry, "value"));
    }
}

QHash<QString, int> definition_positions()
{
    QHash<QString, int> positions;
    const QJsonArray& definitions = rules().definitions();
    for (int index = 0; index < definitions.size(); ++index) {
        const QString id = json::text(definitions[index].toObject(), "id");
        // With a repeated id the first place in the list decides the order.
        if (!positions.contains(id)) {
            positions.insert(id, index);
        }
    }
    return positions;
}

}  // namespace

const QList<QColor> item_comparison::GRADE_COLORS{QColor(0xc0561f), QColor(0x8a4fc4), QColor(0x2f7fc8),
                                                  QColor(0x8a7a1e), QColor(0x6f716e), QColor(0x8b8b89)};
const QColor item_comparison::LEGACY_COLOR(0x8464aa);

QString item_comparison::key_of(const QJsonObject& modifier)
{
    return json::text(modifier, "stat") + ':' + json::text(modifier, "op", "flat");
}

item_comparison::Totals item_comparison::totals(const QJsonObject& item)
{
    Totals totals;
    add_entries(totals, json::array(item, "modifiers"));
    add_entries(totals, json::array(item, "affixes"));
    return totals;
}

QJsonArray item_comparison::changes(const QJsonObject& candidate, const QJsonObject& worn)
{
    const Totals after = totals(candidate);
    const Totals before = totals(worn);
    QStringList keys = after.keys;
    // Stats found only on the worn piece are added, so a bonus lost in the swap is listed too.
    for (const QString& key : before.keys) {
        if (!after.entries.contains(key)) {
            keys.append(key);
        }
    }
    const QHash<QString, int> positions = definition_positions();
    std::vector<std::pair<int, QString>> order;
    order.reserve(keys.size());
    for (const QString& key : std::as_const(keys)) {
        // The position belongs to the stat, the part of the key before the first colon, so both
        // ops of one stat share it.
        order.emplace_back(positions.value(key.section(':', 0, 0), UNKNOWN_POSITION), key);
    }
    // Pairs compare by position first and key text second, which puts "x:flat" ahead of
    // "x:increased".
    std::sort(order.begin(), order.end());

    QJsonArray entries;
    for (const auto& [position, key] : order) {
        Q_UNUSED(position);
        // The candidate's total supplies stat, op and label; the worn one steps in only when the
        // candidate lacks the key.
        QJsonObject entry = after.entries.value(key, before.entries.value(key));
        // A key missing on one side is read from an empty object. With 12 worn and 20 on the
        // candidate, the entry gets before 12, after 20 and delta 8.
        const double was = json::number(before.entries.value(key), "value");
        const double now = json::number(after.entries.value(key), "value");
        entry.insert("before", was);
        entry.insert("after", now);
        entry.insert("delta", now - was);
        entries.append(entry);
    }
    return entries;
}

bool item_comparison::_increased(const QJsonObject& entry)
{
    return json::text(entry, "op", "flat") == INCREASED;
}

QString item_comparison::_unit(const QString& stat)
{
    return json::text(rules().definition(stat), "unit", "number");
}

QString item_comparison::caption(const QJsonObject& entry)
{
    const QString stat = json::text(entry, "stat");
    // A stat the client cannot name goes by the entry's own label before its raw id.
    const QString label = rules().label(stat, json::text(entry, "label"));
    // The suffix tells an increased bonus from a flat bonus on the same stat.
    return _increased(entry) ? label + QStringLiteral("加成") : label;
}

QString item_comparison::number_text(const QString& stat, double value)
{
    if (_unit(stat) == "number") {
        return number_format::whole_or_tenth(value);
    }
    return rules().format_value(stat, value);
}

QString item_comparison::value_text(const QJsonObject& entry, double value)
{
    // An increased bonus is a percentage whatever unit the stat itself has, so the op is checked
    // before the unit.
    if (_increased(entry)) {
        return number_format::percent(value);
    }
    return number_text(json::text(entry, "stat"), value);
}

bool item_comparison::is_zero(double delta)
{
    return std::abs(delta) < ZERO_TOLERANCE;
}

QString item_comparison::delta_text(const QJsonObject& change)
{
    const double delta = json::number(change, "delta");
    // Checked first, so floating-point noise is not printed as a signed zero.
    if (is_zero(delta)) {
        return number_format::NO_CHANGE;
    }
    const QString stat = json::text(change, "stat");
    const double magnitude = std::abs(delta);
    const QString unit = _unit(stat);
    // Differences between percentages are given in percentage points. A delta of -2.5 is formatted
    // as 2.5百分点, with the signed delta passed along for the sign.
    if (_increased(change) || unit == "percent") {
        return number_format::signed_text(delta, QString::asprintf("%.1f百分点", magnitude));
    }
    if (unit == "number") {
        return number_format::signed_text(delta, number_format::whole_or_tenth(magnitude));
    }
    return rules().format_delta(stat, delta);
}

QString item_comparison::score_text(double value)
{
    return number_format::whole_or_tenth(value);
}

QString item_comparison::grade_tag(const QJsonObject& affix)
{
    // The greater mark wins over any grade number; otherwise grade 3 gives T3, and a grade of zero
    // or less gives an empty tag.
    if (json::boolean(affix, "greater")) {
        return QStringLiteral("极");
    }
    const qint64 grade = json::integer(affix, "grade");
    return grade > 0 ? QStringLiteral("T%1").arg(grade) : QString();
}

QColor item_comparison::grade_color(const QJsonObject& affix)
{
    if (json::boolean(affix, "greater")) {
        return GRADE_COLORS.first();
    }
    const qint64 grade = json::integer(affix, "grade");
    // The table has six colours, so grades 1 to 5 index it directly; zero, negative and larger
    // grades take the fallback colour.
    return grade > 0 && grade < GRADE_COLORS.size() ? GRADE_COLORS[static_cast<int>(grade)] : LEGACY_COLOR;
}

QString item_comparison::affix_caption(const QJsonObject& affix)
{
    const QString tag = grade_tag(affix);
    QString text = tag.isEmpty() ? QStringLiteral("• ") : tag + ' ';
    const QString label = json::text(affix, "label");
    const QString stat_caption = caption(affix);
    // On a stat the client cannot name, the caption is the label itself: shown once, as is a
    // label that only repeats the stat's name.
    const bool named = !rules().definition(json::text(affix, "stat")).isEmpty();
    if (!label.isEmpty() && named && label != stat_caption) {
        text += label + QStringLiteral("·");
    }
    return text + stat_caption;
}

QJsonArray item_comparison::sorted_affixes(const QJsonArray& affixes)
{
    std::vector<QJsonObject> list;
    list.reserve(affixes.size());
    for (const QJsonValue& affix : affixes) {
        list.push_back(affix.toObject());
    }
    std::stable_sort(list.begin(), list.end(), [](const QJsonObject& left, const QJsonObject& right) {
        const double a = json::number(left, "score");
        const double b = json::number(right, "score");
        // Scores closer than the zero tolerance count as ties, which the stable sort leaves in
        // their incoming order.
        return a > b && !is_zero(a - b);
    });
    QJsonArray sorted;
    for (const QJsonObject& affix : list) {
        sorted.append(affix);
    }
    return sorted;
}
