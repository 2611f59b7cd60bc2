/*
 * Keeps the furnace selection consistent as herbs and recipes are chosen. brew_recipe and
 * select_recipe go through _choose, which ties the main herb to the recipe, and then fill or
 * filter the aux herbs against it. Card indexes and aux positions differ by one: target 0 is the
 * main card, target p + 1 is aux[p], and -1 means no card is targeted. resolve and adopt bring the
 * same state in line with refreshed data or a running brew.
 */
#include "features/cultivation/alchemy_selection.h"

#include "core/json_helpers.h"

#include <algorithm>

const QStringList alchemy_selection::SLOT_NAMES{"主药", "左上辅药", "右上辅药", "右辅药", "左下辅药"};

namespace {

const QString NEED_MAIN = QStringLiteral("请先放入主药，主药决定所炼丹药");

}  // namespace

QString alchemy_selection::aux_slot(int index) const
{
    return index >= 0 && index < AUX_POSITIONS ? aux[static_cast<size_t>(index)] : QString();
}

QStringList alchemy_selection::materials(const alchemy_lookup& data) const
{
    QStringList out;
    for (int position = 0; position < data.aux_slots(); ++position) {
        if (!aux[static_cast<size_t>(position)].isEmpty()) {
            out.append(aux[static_cast<size_t>(position)]);
        }
    }
    return out;
}

int alchemy_selection::first_empty(const alchemy_lookup& data) const
{
    for (int position = 0; position < data.aux_slots(); ++position) {
        if (aux[static_cast<size_t>(position)].isEmpty()) {
            return position;
        }
    }
    return -1;
}

void alchemy_selection::apply_target_rule(const alchemy_lookup& data)
{
    const int position = first_empty(data);
    target = position < 0 ? -1 : position + 1;
}

void alchemy_selection::_choose(const QJsonObject& recipe)
{
    const QString id = json::text(recipe, "id");
    // Choosing the same recipe again keeps the batch; a different one starts over at 1.
    if (id != selected) {
        batch = 1;
    }
    selected = id;
    main = json::text(alchemy_lookup::main_entry(recipe), "id");
}

alchemy_selection::Outcome alchemy_selection::brew_recipe(const alchemy_lookup& data, const QString& id)
{
    const QJsonObject recipe = data.recipe(id);
    if (recipe.isEmpty() || json::boolean(recipe, "locked")) {
        return {};
    }
    _choose(recipe);
    const QList<QJsonObject> options = alchemy_lookup::aux_options(recipe);
    for (int position = 0; position < AUX_POSITIONS; ++position) {
        // Positions past the options or the usable slots are emptied: with three options and two
        // usable slots, aux[0] and aux[1] are filled, aux[2] and aux[3] are cleared, and the
        // target becomes -1.
        const bool fill = position < options.size() && position < data.aux_slots();
        aux[static_cast<size_t>(position)] = fill ? json::text(options[position], "id") : QString();
    }
    apply_target_rule(data);
    return {true, {}};
}

void alchemy_selection::select_recipe(const alchemy_lookup& data, const QString& id)
{
    const QJsonObject recipe = data.recipe(id);
    if (recipe.isEmpty()) {
        return;
    }
    _choose(recipe);
    // Herbs the new recipe also accepts stay where they are, so a change of main herb loses just
    // those that no longer fit.
    for (QString& herb : aux) {
        if (!herb.isEmpty() && alchemy_lookup::aux_entry(recipe, herb).isEmpty()) {
            herb.clear();
        }
    }
    apply_target_rule(data);
}

alchemy_selection::Outcome alchemy_selection::place_main(const alchemy_lookup& data, const QString& id)
{
    const QJsonObject recipe = data.recipe_by_main(id);
    if (recipe.isEmpty()) {
        return {false, QStringLiteral("%1不能作为主药").arg(data.name_of(id))};
    }
    select_recipe(data, json::text(recipe, "id"));
    return {true, {}};
}

// slot is an aux position counted from 0, not a card index; a negative one leaves the choice to
// target. A given slot overwrites the herb already there, and the same herb may fill several
// positions.
alchemy_selection::Outcome alchemy_selection::place_aux(const alchemy_lookup& data, const QString& id, int slot)
{
    if (main.isEmpty()) {
        return {false, NEED_MAIN};
    }
    const QJsonObject recipe = data.recipe(selected);
    if (alchemy_lookup::aux_entry(recipe, id).isEmpty()) {
        const QString product = alchemy_lookup::product_name(recipe);
        return {false, QStringLiteral("%1不是%2的辅药").arg(data.name_of(id), product.isEmpty() ? "此丹方" : product)};
    }
    int position = slot;
    if (position < 0) {
        const int wanted = target - 1;
        // A target of 3 means aux[2]; when that is taken, or the target is the main card or none,
        // the herb goes to the first gap.
        const bool target_free = wanted >= 0 && wanted < data.aux_slots() && aux_slot(wanted).isEmpty();
        position = target_free ? wanted : first_empty(data);
    }
    if (position < 0 || position >= data.aux_slots()) {
        return {false, QStringLiteral("辅药位已满，点辅药卡可取下")};
    }
    aux[static_cast<size_t>(position)] = id;
    apply_target_rule(data);
    return {true, {}};
}

// Aux herbs stay when the main herb is taken off; the next select_recipe drops those that don't
// fit. The emptied card becomes the target, so the next herb can go back there.
void alchemy_selection::remove_slot(int index)
{
    if (index == 0) {
        main.clear();
        selected.clear();
    } else if (index >= 1 && index < SLOT_COUNT) {
        aux[static_cast<size_t>(index - 1)].clear();
    } else {
        return;
    }
    target = index;
}

QString alchemy_selection::target_slot(int index)
{
    if (index < 0 || index >= SLOT_COUNT) {
        return {};
    }
    // Without a main herb there is no recipe to check an aux herb against, so the target is sent
    // to the main card.
    if (index >= 1 && main.isEmpty()) {
        target = 0;
        return NEED_MAIN;
    }
    target = index;
    return {};
}

bool alchemy_selection::placeable(const alchemy_lookup& data, const QString& id) const
{
    const bool as_main = data.is_main_herb(id);
    const bool as_aux = !main.isEmpty() && !alchemy_lookup::aux_entry(data.recipe(selected), id).isEmpty();
    if (target == 0) {
        return as_main;
    }
    if (target > 0) {
        return as_aux;
    }
    return as_main || as_aux;
}

void alchemy_selection::resolve(const alchemy_lookup& data)
{
    // Without a data section nothing is touched, so the main herb isn't cleared just because
    // recipes can't be looked up.
    if (!data.has_section() || !data.recipe(selected).isEmpty() || main.isEmpty()) {
        return;
    }
    const QJsonObject recipe = data.recipe_by_main(main);
    if (recipe.isEmpty()) {
        main.clear();
        return;
    }
    selected = json::text(recipe, "id");
}

void alchemy_selection::adopt(const alchemy_lookup& data, const QJsonObject& status)
{
    const QJsonObject recipe = data.recipe(json::text(status, "recipe"));
    if (recipe.isEmpty()) {
        return;
    }
    selected = json::text(recipe, "id");
    main = json::text(alchemy_lookup::main_entry(recipe), "id");
    // A status without a batch keeps the current one, and a value below 1 is raised to 1.
    batch = std::max<qint64>(1, json::integer(status, "batch", batch));
    const QJsonValue listed = status.value("aux");
    if (!listed.isArray()) {
        return;
    }
    const QJsonArray list = listed.toArray();
    for (int position = 0; position < AUX_POSITIONS; ++position) {
        const QJsonValue entry = position < list.size() ? list[position] : QJsonValue();
        // An entry may be an object with an id or the bare id; anything else empties the position.
        aux[static_cast<size_t>(position)] = entry.isObject()   ? json::text(entry.toObject(), "id")
                                             : entry.isString() ? entry.toString()
                                                                : QString();
    }
}
