/*
 * Answers the alchemy screens' questions by scanning the stored section and bag anew on each call;
 * nothing is cached and no query changes the data. Lookups that find no record mostly return an
 * empty object, so callers test isEmpty(). The recipe helpers main_entry, aux_options and
 * aux_entry hide the layout of a recipe, and have_of is the one source of held amounts for both
 * craftable and requirements. Sums and products of amounts go through checked_number.
 */
#include "features/cultivation/alchemy_lookup.h"

#include "core/checked_number.h"
#include "core/json_helpers.h"

#include <algorithm>
#include <cmath>

// A section that is not an object becomes an empty one, so the queries still work; _has_section
// keeps the difference between that and a real but empty section. Both initializers read
// `section`, so it is not moved from.
alchemy_lookup::alchemy_lookup(QJsonValue section, QJsonArray bag, qint64 silver)
    : _section(section.toObject()), _has_section(section.isObject()), _bag(std::move(bag)), _silver(silver)
{
}

QList<QJsonObject> alchemy_lookup::recipes() const
{
    QList<QJsonObject> out;
    for (const QJsonValue& entry : json::array(_section, "recipes")) {
        if (entry.isObject()) {
            out.append(entry.toObject());
        }
    }
    return out;
}

QJsonObject alchemy_lookup::recipe(const QString& id) const
{
    // Refused up front, so an empty id cannot match a recipe whose own id is empty.
    if (id.isEmpty()) {
        return {};
    }
    for (const QJsonObject& recipe : recipes()) {
        if (json::text(recipe, "id") == id) {
            return recipe;
        }
    }
    return {};
}

// When several recipes share a main herb, the first in section order wins.
QJsonObject alchemy_lookup::recipe_by_main(const QString& herb_id) const
{
    if (herb_id.isEmpty()) {
        return {};
    }
    for (const QJsonObject& recipe : recipes()) {
        if (json::text(main_entry(recipe), "id") == herb_id) {
            return recipe;
        }
    }
    return {};
}

int alchemy_lookup::aux_slots() const
{
    // Clamped while still 64-bit, so a huge value cannot wrap in the cast to int: 9 gives 4, -1
    // gives 0.
    return static_cast<int>(std::clamp<qint64>(json::integer(_section, "aux_slots", 4), 0, 4));
}

int alchemy_lookup::max_batch() const
{
    return static_cast<int>(std::clamp<qint64>(json::integer(_section, "max_batch", 1), 1, 999));
}

QString alchemy_lookup::product_name(const QJsonObject& recipe)
{
    return json::text(recipe, "product_name", json::text(recipe, "name"));
}

QJsonObject alchemy_lookup::main_entry(const QJsonObject& recipe)
{
    // A non-empty `main` object wins; otherwise the first of `materials` serves as the main herb.
    // The result is empty when there is neither, or when that first element is not an object.
    const QJsonObject main = json::object(recipe, "main");
    if (!main.isEmpty()) {
        return main;
    }
    const QJsonArray materials = json::array(recipe, "materials");
    return materials.isEmpty() ? QJsonObject() : materials.first().toObject();
}

QList<QJsonObject> alchemy_lookup::aux_options(const QJsonObject& recipe)
{
    QList<QJsonObject> out;
    for (const QJsonValue& entry : json::array(recipe, "aux")) {
        const QJsonObject option = entry.toObject();
        // Aux herbs are looked up by id, so an entry without one could never be chosen and is left
        // out.
        if (!json::text(option, "id").isEmpty()) {
            out.append(option);
        }
    }
    return out;
}

QJsonObject alchemy_lookup::aux_entry(const QJsonObject& recipe, const QString& herb_id)
{
    if (herb_id.isEmpty()) {
        return {};
    }
    for (const QJsonObject& option : aux_options(recipe)) {
        if (json::text(option, "id") == herb_id) {
            return option;
        }
    }
    return {};
}

qint64 alchemy_lookup::owned(const QString& id) const
{
    if (id.isEmpty()) {
        return 0;
    }
    qint64 total = 0;
    for (const QJsonValue& entry : _bag) {
        const QJsonObject record = entry.toObject();
        // One test with "or" counts a record once even when both ids match. A record with no
        // `count` adds 1: a stack of 3 and a single item with the same template id total 4.
        if (json::text(record, "id") == id || json::text(record, "template_id") == id) {
            total = checked_number::add(total, json::integer(record, "count", 1));
        }
    }
    return total;
}

qint64 alchemy_lookup::have_of(const QJsonObject& entry) const
{
    // Tests for the key, not its value, so a `have` of 0 stands and is not replaced by the bag
    // total.
    return entry.contains("have") ? json::integer(entry, "have") : owned(json::text(entry, "id"));
}

QJsonObject alchemy_lookup::inventory_entry(const QString& id) const
{
    for (const QJsonValue& entry : _bag) {
        const QJsonObject record = entry.toObject();
        // Matches the record's own id only, unlike owned(), so an item held just under its
        // template id is counted there but not found here.
        if (!id.isEmpty() && json::text(record, "id") == id) {
            return record;
        }
    }
    return {};
}

// Tries the bag, then the herbs of the recipes, and falls back to the id itself, so a non-empty id
// always yields some text.
QString alchemy_lookup::name_of(const QString& id) const
{
    const QString held = json::text(inventory_entry(id), "name");
    if (!held.isEmpty()) {
        return held;
    }
    for (const QJsonObject& recipe : recipes()) {
        QList<QJsonObject> entries{main_entry(recipe)};
        entries.append(aux_options(recipe));
        for (const QJsonObject& entry : entries) {
            if (json::text(entry, "id") == id && !json::text(entry, "name").isEmpty()) {
                return json::text(entry, "name");
            }
        }
    }
    return id;
}

QJsonObject alchemy_lookup::picture_record(const QString& id) const
{
    const QJsonObject held = inventory_entry(id);
    if (!held.isEmpty()) {
        return held;
    }
    return {{"id", id}, {"name", name_of(id)}, {"kind", "material"}, {"category", 2}};
}

// Checks the lock, the main herb and the silver, but not the aux herbs. With a main count of 3, a
// coin cost of 50 and a batch of 4 it takes 12 herbs and 200 silver.
bool alchemy_lookup::craftable(const QJsonObject& recipe, qint64 batch) const
{
    if (recipe.isEmpty() || json::boolean(recipe, "locked")) {
        return false;
    }
    const QJsonObject main = main_entry(recipe);
    if (main.isEmpty() || have_of(main) < checked_number::mul(json::integer(main, "count"), batch)) {
        return false;
    }
    return _silver >= checked_number::mul(json::integer(recipe, "coin"), batch);
}

QList<alchemy_lookup::Requirement> alchemy_lookup::requirements(const QJsonObject& recipe, const QStringList& materials,
                                                                qint64 batch) const
{
    const QJsonObject main = main_entry(recipe);
    if (main.isEmpty()) {
        return {};
    }
    QList<Requirement> rows;
    const auto add = [&](const QJsonObject& entry, const QString& role) {
        const QString id = json::text(entry, "id");
        const qint64 need = checked_number::mul(json::integer(entry, "count"), batch);
        // Repeated herbs merge into the row they first made, which keeps its role and `have`; only
        // the need grows. An aux herb of count 1 placed twice in a batch of 3 gives one row with
        // need 6.
        for (Requirement& row : rows) {
            if (row.id == id) {
                row.need = checked_number::add(row.need, need);
                return;
            }
        }
        const QString name = json::text(entry, "name");
        rows.append({id, name.isEmpty() ? name_of(id) : name, need, have_of(entry), role});
    };
    add(main, QStringLiteral("主药"));
    for (const QString& id : materials) {
        const QJsonObject option = aux_entry(recipe, id);
        // Empty positions and herbs the recipe does not list as aux make no row.
        if (!option.isEmpty()) {
            add(option, QStringLiteral("辅药"));
        }
    }
    return rows;
}

// Its four bonuses are 0, so furnace_bonus gives the "no bonus" text for it.
const QJsonObject alchemy_lookup::DEFAULT_FURNACE{{"id", "furnace_qingtong"},
                                                  {"name", "青铜丹炉"},
                                                  {"owned", true},
                                                  {"equipped", true},
                                                  {"zone", 0},
                                                  {"start", 0},
                                                  {"gain", 0},
                                                  {"extra", 0},
                                                  {"quality", 1}};

QList<QJsonObject> alchemy_lookup::furnaces() const
{
    QList<QJsonObject> out;
    for (const QJsonValue& entry : json::array(_section, "furnaces")) {
        if (entry.isObject()) {
            out.append(entry.toObject());
        }
    }
    return out;
}

// The section's chosen id comes first, then the first furnace flagged as equipped, then
// DEFAULT_FURNACE, so the result is never empty unless a listed record matched.
QJsonObject alchemy_lookup::current_furnace() const
{
    const QList<QJsonObject> list = furnaces();
    const QString chosen = json::text(_section, "furnace");
    for (const QJsonObject& furnace : list) {
        if (!chosen.isEmpty() && json::text(furnace, "id") == chosen) {
            return furnace;
        }
    }
    for (const QJsonObject& furnace : list) {
        if (json::boolean(furnace, "equipped")) {
            return furnace;
        }
    }
    return DEFAULT_FURNACE;
}

QString alchemy_lookup::furnace_bonus(const QJsonObject& furnace)
{
    QStringList parts;
    const double zone = json::number(furnace, "zone");
    if (zone > 0) {
        parts << QStringLiteral("合格区+%1").arg(checked_number::rounded(zone));
    }
    if (json::integer(furnace, "start") > 0) {
        parts << QStringLiteral("起始进度+%1%").arg(json::integer(furnace, "start"));
    }
    const double gain = json::number(furnace, "gain");
    if (gain > 0) {
        // `gain` is a fraction, so 0.15 shows as 15%; `start` and `extra` are shown as they stand.
        // Only %1 is replaced, the % after it is literal.
        parts << QStringLiteral("进度增速+%1%").arg(checked_number::rounded(gain * 100.0));
    }
    if (json::integer(furnace, "extra") > 0) {
        parts << QStringLiteral("多出丹药+%1%").arg(json::integer(furnace, "extra"));
    }
    return parts.isEmpty() ? QStringLiteral("无额外加成") : parts.join(QStringLiteral("、"));
}

QString alchemy_lookup::furnace_line() const
{
    const QJsonObject current = current_furnace();
    // The two-argument arg() fills both places in one pass, so a percent sign in the name or bonus
    // text is not taken for a placeholder.
    return QStringLiteral("当前丹炉：%1（%2）")
        .arg(json::text(current, "name", QStringLiteral("青铜丹炉")), furnace_bonus(current));
}

QJsonObject alchemy_lookup::product_record(const QJsonObject& recipe) const
{
    const QString product = json::text(recipe, "product");
    const QJsonObject held = inventory_entry(product);
    if (!held.isEmpty()) {
        return held;
    }
    QString description = json::text(recipe, "effect").trimmed();
    if (description.isEmpty()) {
        const QString main = json::text(main_entry(recipe), "name");
        description = QStringLiteral("由%1炼制。").arg(main.isEmpty() ? QStringLiteral("主药") : main);
    }
    // With no rank given, made_product derives it from the recipe's level. The count of 0 is still
    // written to the record.
    return made_product(recipe, {.rank = std::nullopt, .count = 0, .description = description});
}

QJsonObject alchemy_lookup::made_product(const QJsonObject& recipe, const ProductParts& parts)
{
    QJsonObject record{{"id", json::text(recipe, "product")},
                       {"name", product_name(recipe)},
                       {"kind", "consumable"},
                       {"category", 3},
                       {"rank", parts.rank.value_or(checked_number::add(json::integer(recipe, "level", 1), 1))}};
    // Tests whether a count was given, not whether it is non-zero.
    if (parts.count) {
        record.insert("count", *parts.count);
    }
    if (parts.description) {
        record.insert("description", *parts.description);
    }
    return record;
}

QString alchemy_lookup::effect_of(const QString& product) const
{
    if (product.isEmpty()) {
        return {};
    }
    for (const QJsonObject& recipe : recipes()) {
        // A recipe can name its output in `product` or among several in `products`. The first
        // match decides, even if its effect text is empty.
        if (json::text(recipe, "product") == product || json::array(recipe, "products").contains(QJsonValue(product))) {
            return json::text(recipe, "effect").trimmed();
        }
    }
    return {};
}
