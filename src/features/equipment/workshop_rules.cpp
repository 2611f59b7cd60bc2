/*
 * Static helpers that turn bag records, price quotes and reroll progress into sorted lists,
 * display texts and previewed costs, keeping no state between calls. Material costs go through
 * material_entries, whose entries feed both cost_line and any_short. The reroll price goes through
 * chosen_affix, then roll_count for that affix, then reroll_cost, so the affix must be settled
 * before its price is worked out.
 */
#include "features/equipment/workshop_rules.h"

#include "core/checked_number.h"
#include "core/json_helpers.h"
#include "core/json_key_order.h"
#include "data/bound_items.h"
#include "data/equipment_slots.h"
#include "features/inventory/item_tables.h"

#include <algorithm>
#include <vector>

const QStringList workshop_rules::SLOT_ORDER = equipment_slots::keys();
const QList<int> workshop_rules::CHANCE_TABLE{100, 95, 90, 80, 70, 60, 50, 40, 35, 30, 25, 20, 15, 12, 10};

namespace {

constexpr int TABLE_ENTRIES_PER_LINE = 5;

}  // namespace

QJsonArray workshop_rules::equipment_list(const QJsonArray& items, bool equipped)
{
    struct Listed {
        int slot_position;
        QString id;
        QJsonObject record;
    };
    std::vector<Listed> listed;
    for (const QJsonValue& entry : items) {
        const QJsonObject record = entry.toObject();
        const QString slot = json::text(record, "slot");
        if (!slot.isEmpty() && json::boolean(record, "equipped") == equipped) {
            // indexOf gives -1 for a slot outside SLOT_ORDER, which sorts such a piece ahead of
            // position 0 instead of dropping it.
            listed.push_back({static_cast<int>(SLOT_ORDER.indexOf(slot)), json::text(record, "id"), record});
        }
    }
    std::stable_sort(listed.begin(), listed.end(), [](const Listed& a, const Listed& b) {
        return a.slot_position != b.slot_position ? a.slot_position < b.slot_position : a.id < b.id;
    });
    QJsonArray out;
    for (const Listed& entry : listed) {
        out.append(entry.record);
    }
    return out;
}

qint64 workshop_rules::bag_count(const QJsonArray& items, const QString& id)
{
    return bound_items::bag_count(items, id);
}

QString workshop_rules::material_name(const QString& id)
{
    const QString name = item_tables::material_name(id);
    return name.isEmpty() ? id : name;
}

QList<workshop_rules::CostEntry> workshop_rules::material_entries(const QJsonArray& items, const QJsonObject& materials)
{
    QList<CostEntry> entries;
    for (const QString& id : json_key_order::keys(materials)) {
        entries.append({material_name(id), bag_count(items, id), checked_number::whole_of(materials.value(id))});
    }
    return entries;
}

QString workshop_rules::cost_line(const QList<CostEntry>& entries)
{
    QStringList parts;
    for (const CostEntry& entry : entries) {
        // One substitution, so a material id holding "%2" stays as it is.
        parts.append(
            QStringLiteral("%1 %2 / %3").arg(entry.name, QString::number(entry.held), QString::number(entry.needed)));
    }
    return parts.join(QStringLiteral("    "));
}

bool workshop_rules::any_short(const QList<CostEntry>& entries)
{
    return std::any_of(entries.begin(), entries.end(),
                       [](const CostEntry& entry) { return entry.needed > 0 && entry.short_of(); });
}

QString workshop_rules::chance_table_text()
{
    QStringList lines;
    QStringList line;
    for (int index = 0; index < CHANCE_TABLE.size(); ++index) {
        line.append(
            QStringLiteral("+%1：%2%").arg(QString::number(index + 1), QString::number(CHANCE_TABLE.at(index))));
        // A line is emitted only once it holds five entries, so 15 chances make three lines; the
        // table's length must stay a multiple of five for its last entries to appear.
        if (line.size() == TABLE_ENTRIES_PER_LINE) {
            lines.append(line.join(QChar(0x3000)));
            line.clear();
        }
    }
    return lines.join('\n');
}

QString workshop_rules::milestone_text(qint64 level, qint64 maximum, double milestone)
{
    QString text;
    if (milestone > 1.0) {
        // A factor of 1.15 reads as +15%; rounding absorbs the floating-point error of the
        // subtraction.
        text = QStringLiteral("词条效果 +%1%").arg(checked_number::rounded((milestone - 1.0) * 100.0));
    }
    // The next milestone lies strictly above the level: 7 gives 10, and so does 5, while a
    // negative level counts as 0 and gives 5.
    const qint64 next = checked_number::mul(std::max<qint64>(level, 0) / MILESTONE_LEVELS + 1, MILESTONE_LEVELS);
    if (next <= maximum) {
        const QString upcoming = QStringLiteral("+%1 时词条 +%1%").arg(next);
        text = text.isEmpty() ? upcoming : text + QStringLiteral("  ·  ") + upcoming;
    }
    return text;
}

qint64 workshop_rules::reroll_factor(qint64 rolls)
{
    // 0 to 4 rolls give 1, 5 to 9 give 2, 20 or more stay at 5. The result is never below 1, so
    // reroll_cost can divide by it.
    return std::clamp<qint64>(1 + std::max<qint64>(rolls, 0) / ROLLS_PER_STEP, 1, MAX_REROLL_FACTOR);
}

qint64 workshop_rules::reroll_cost(qint64 quoted, qint64 quote_rolls, qint64 roll_count)
{
    // A quote of 300 made at 7 rolls has factor 2, so the base is 150; an affix with 12 rolls then
    // previews 450.
    return checked_number::mul(quoted / reroll_factor(quote_rolls), reroll_factor(roll_count));
}

bool workshop_rules::lists_index(const QJsonArray& indexes, int index)
{
    return std::any_of(indexes.begin(), indexes.end(),
                       [index](const QJsonValue& entry) { return checked_number::whole_of(entry, -1) == index; });
}

int workshop_rules::chosen_affix(int current, const QJsonObject& quote, const QJsonObject& progress)
{
    const int last = checked_number::to_int(json::integer(progress, "index", -1));
    // A waiting result ties the choice to the affix rolled last, whatever is selected now.
    // Otherwise, with 0 and 2 eligible and current 1, a last index of 2 gives 2 and a last index
    // of 1 falls back to the first entry, 0.
    if (has_pending(progress)) {
        return last;
    }
    const QJsonArray eligible = json::array(quote, "eligible");
    if (lists_index(eligible, current)) {
        return current;
    }
    if (lists_index(eligible, last)) {
        return last;
    }
    return eligible.isEmpty() ? -1 : checked_number::to_int(checked_number::whole_of(eligible.first(), -1));
}

qint64 workshop_rules::roll_count(int chosen, const QJsonObject& progress)
{
    // The counter covers just the affix stored in the progress: with index 2 and 7 rolls, affix 2
    // gets 7 and affix 0 gets 0.
    return json::integer(progress, "index", -1) == chosen ? json::integer(progress, "rolls") : 0;
}

bool workshop_rules::has_pending(const QJsonObject& progress)
{
    return !json::object(progress, "pending").isEmpty();
}

QJsonArray workshop_rules::candidates(const QJsonObject& progress)
{
    const QJsonObject pending = json::object(progress, "pending");
    const QJsonArray options = json::array(pending, "options");
    if (!options.isEmpty()) {
        return options;
    }
    const QJsonObject single = json::object(pending, "modifier");
    return single.isEmpty() ? QJsonArray() : QJsonArray{single};
}

QColor workshop_rules::toward_white(const QColor& color, double share)
{
    // Share 0 keeps a channel and 1 makes it 255; 100 at 0.5 gives 177.5, rounded to 178. Keep the
    // share within 0 to 1, since QColor accepts only channels from 0 to 255.
    const auto mix = [share](int channel) { return qRound(channel + (255 - channel) * share); };
    return QColor(mix(color.red()), mix(color.green()), mix(color.blue()));
}
