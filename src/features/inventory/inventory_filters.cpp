/*
 * Defines the bag's filter choices and decides which item records pass them. Each key except
 * "realm" has a fixed table of rows; the realm rows are made from the stages found in the records.
 * Row 0 of a list means no restriction, and the other rows are combined, so a record must satisfy
 * every chosen one. passes asks meets for each key, and meets hands the chosen row to the matching
 * helper. The selection must carry the realm stages its row was chosen from.
 */
#include "features/inventory/inventory_filters.h"

#include "core/checked_number.h"
#include "core/json_helpers.h"
#include "data/equipment_slots.h"
#include "data/game_equipment_quality.h"

#include <algorithm>
#include <set>

// This order also sets the panel's layout. A new key needs a branch in table and in meets: without
// a table it has no rows and filters nothing.
const QStringList inventory_filters::KEYS{"slot", "quality", "realm", "upgrade", "profession", "feature", "score"};
const QString inventory_filters::ALL_REALMS = QStringLiteral("全部境界");

// Built from equipment_slots::ALL, so a slot added there gets its filter row here, after the
// leading row for all slots.
const QList<inventory_filters::Row> inventory_filters::SLOT_FILTERS = [] {
    QList<Row> rows{{"全部部位", {}}};
    for (const equipment_slots::Slot& slot : equipment_slots::ALL) {
        rows.append({QString::fromUtf8(slot.name), QString::fromLatin1(slot.key)});
    }
    return rows;
}();

// The numbers are the lowest and highest rank, both included. Single grades have equal ends, while
// the last two rows overlap them: rank 4 matches rows 4, 6 and 7.
const QList<inventory_filters::Row> inventory_filters::QUALITY_FILTERS{
    {"全部品质", {}},   {"凡品", {}, 1, 1}, {"黄品", {}, 2, 2},       {"玄品", {}, 3, 3},
    {"地品", {}, 4, 4}, {"天品", {}, 5, 5}, {"玄品及以上", {}, 3, 5}, {"地品及以上", {}, 4, 5},
};

// The ranges leave no gap from 0 to 15; a higher upgrade matches only the row for all.
const QList<inventory_filters::Row> inventory_filters::UPGRADE_FILTERS{
    {"全部强化", {}}, {"未强化", {}, 0, 0}, {"+1～+5", {}, 1, 5}, {"+6～+10", {}, 6, 10}, {"+11～+15", {}, 11, 15},
};

const QList<inventory_filters::Row> inventory_filters::PROFESSION_FILTERS{
    {"全部职业", {}},
    {"本职业可用", "own"},
    {"其他职业专属", "other"},
};

const QList<inventory_filters::Row> inventory_filters::FEATURE_FILTERS{
    {"全部特性", {}},      {"比身上更好", "recommended"}, {"带特效", "effect"}, {"套装", "set"},
    {"具名装备", "named"}, {"可交易", "tradable"},        {"已绑定", "bound"},
};

// Only the "min" rows use their number; "up" and "down" are judged by the sign of the record's
// gain.
const QList<inventory_filters::Row> inventory_filters::SCORE_FILTERS{
    {"全部评分", {}},         {"评分≥20", "min", 20},   {"评分≥50", "min", 50},     {"评分≥100", "min", 100},
    {"评分≥200", "min", 200}, {"评分≥400", "min", 400}, {"高于同部位已穿戴", "up"}, {"低于同部位已穿戴", "down"},
};

namespace {

bool equipment(const QJsonObject& record)
{
    return json::text(record, "kind") == "equipment";
}

bool within(qint64 value, const inventory_filters::Row& row)
{
    return value >= row.low && value <= row.high;
}

bool feature_holds(const QString& feature, const QJsonObject& record)
{
    if (feature == "recommended") {
        return json::boolean(record, "recommended");
    }
    if (feature == "effect" || feature == "set") {
        // The feature's name doubles as the record's field name; any value that gives a non-empty
        // text counts.
        return !json::to_text(record.value(feature)).isEmpty();
    }
    if (feature == "named") {
        return json::boolean(record, "named");
    }
    const bool bound = json::boolean(record, "bound");
    // Only "bound" and "tradable" get here, and they are exact opposites.
    return feature == "bound" ? bound : !bound;
}

bool score_holds(const inventory_filters::Row& row, const QJsonObject& record)
{
    if (!equipment(record)) {
        return false;
    }
    if (row.value == "up") {
        // A gain of exactly 0 matches neither "up" nor "down".
        return json::number(record, "gain") > 0.0;
    }
    if (row.value == "down") {
        return json::number(record, "gain") < 0.0;
    }
    return json::number(record, "score") >= static_cast<double>(row.low);
}

bool profession_holds(const QString& mode, const QJsonObject& record, const QString& own)
{
    const QString profession = json::text(record, "profession");
    if (mode == "own") {
        // Equipment without a profession counts as usable by everyone.
        return equipment(record) && (profession.isEmpty() || profession == own);
    }
    // This mode does not ask for equipment: any record tied to another profession matches, and one
    // without a profession does not.
    return !profession.isEmpty() && profession != own;
}

}  // namespace

const QList<inventory_filters::Row>& inventory_filters::table(const QString& key)
{
    // Static because the function returns a reference, which must outlive the call.
    static const QList<Row> none;
    if (key == "slot") {
        return SLOT_FILTERS;
    }
    if (key == "quality") {
        return QUALITY_FILTERS;
    }
    if (key == "upgrade") {
        return UPGRADE_FILTERS;
    }
    if (key == "profession") {
        return PROFESSION_FILTERS;
    }
    if (key == "feature") {
        return FEATURE_FILTERS;
    }
    if (key == "score") {
        return SCORE_FILTERS;
    }
    return none;
}

QList<qint64> inventory_filters::realm_values(const QJsonArray& records)
{
    // The set sorts the stages and drops repeats: 13, 0, 13 becomes 0, 13.
    std::set<qint64> stages;
    for (const QJsonValue& entry : records) {
        const QJsonObject record = entry.toObject();
        // Equipment without the field is included too, read just as meets reads it, so the stage
        // offered for it also matches it.
        if (record.contains("required_realm") || equipment(record)) {
            stages.insert(json::integer(record, "required_realm"));
        }
    }
    return QList<qint64>(stages.begin(), stages.end());
}

QStringList inventory_filters::realm_captions(const QList<qint64>& stages)
{
    QStringList out{ALL_REALMS};
    for (const qint64 stage : stages) {
        out.append(GameEquipmentQuality::realm_name(checked_number::to_int(stage)) + QStringLiteral("可穿"));
    }
    return out;
}

QStringList inventory_filters::captions(const QString& key, const QList<qint64>& stages)
{
    if (key == "realm") {
        return realm_captions(stages);
    }
    QStringList out;
    for (const Row& row : table(key)) {
        out.append(row.caption);
    }
    return out;
}

int inventory_filters::active_count(const Selection& selection)
{
    int count = 0;
    for (const QString& key : KEYS) {
        // A key missing from the selection reads as 0 and so counts as not set.
        if (selection.rows.value(key) > 0) {
            ++count;
        }
    }
    return count;
}

bool inventory_filters::passes(const QJsonObject& record, const Selection& selection)
{
    for (const QString& key : KEYS) {
        if (!meets(key, selection.rows.value(key), record, selection)) {
            return false;
        }
    }
    return true;
}

bool inventory_filters::meets(const QString& key, int row, const QJsonObject& record, const Selection& selection)
{
    if (row <= 0) {
        return true;
    }
    if (key == "realm") {
        // The size test must come first, as at() requires a valid index. A row past the stages
        // matches nothing, unlike the fixed tables below, where such a row filters nothing.
        return row <= selection.realms.size() && equipment(record) &&
               json::integer(record, "required_realm") == selection.realms.at(row - 1);
    }
    const QList<Row>& rows = table(key);
    if (row >= rows.size()) {
        return true;
    }
    const Row& chosen = rows.at(row);
    if (key == "slot") {
        return json::text(record, "slot") == chosen.value;
    }
    if (key == "quality") {
        // Rank is compared for records of every kind; the upgrade filter below admits equipment
        // alone, so that other items do not turn up as not upgraded.
        return within(json::integer(record, "rank"), chosen);
    }
    if (key == "upgrade") {
        return equipment(record) && within(json::integer(record, "upgrade"), chosen);
    }
    if (key == "profession") {
        return profession_holds(chosen.value, record, selection.profession);
    }
    if (key == "feature") {
        return feature_holds(chosen.value, record);
    }
    // Score is the one key with a table not handled above.
    return score_holds(chosen, record);
}
