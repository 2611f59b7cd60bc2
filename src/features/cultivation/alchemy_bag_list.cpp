/*
 * Works out the cells of the alchemy bag for one input: recipes when the filter is 0, herbs
 * otherwise. All the work happens in the constructor, which fills cells through _recipes() or
 * _herbs(), picks a line of text if none remain, and then condenses the result into signature. The
 * signature has to come last because it reads the finished cells.
 */
#include "features/cultivation/alchemy_bag_list.h"

#include "core/json_helpers.h"

const QStringList alchemy_bag_list::FILTERS{"丹方", "灵草"};

namespace {

bool matches(const QString& text, const QString& keyword)
{
    // An empty keyword matches everything, so callers need no separate case for no search.
    return keyword.isEmpty() || text.contains(keyword, Qt::CaseInsensitive);
}

}  // namespace

alchemy_bag_list::alchemy_bag_list(const Input& input)
{
    // Trimmed, so a search of only spaces filters nothing and gets the empty text meant for no
    // search.
    const QString keyword = input.search.trimmed();
    if (input.filter == 0) {
        _recipes(input, keyword);
        if (cells.isEmpty()) {
            empty_text = keyword.isEmpty() ? QStringLiteral("暂无丹方") : QStringLiteral("没有匹配的丹方");
        }
    } else {
        _herbs(input, keyword);
        if (cells.isEmpty()) {
            const int target = input.selection.target;
            // The target is checked against the slot range before it indexes SLOT_NAMES; outside
            // the range the furnace as a whole is named.
            const QString place = target >= 0 && target < alchemy_selection::SLOT_COUNT
                                      ? alchemy_selection::SLOT_NAMES[target]
                                      : QStringLiteral("丹炉");
            // A keyword takes precedence over the placeable switch when both could have emptied
            // the list.
            empty_text = !keyword.isEmpty()     ? QStringLiteral("没有匹配的药材")
                         : input.placeable_only ? QStringLiteral("药囊里没有能放进%1的药材").arg(place)
                                                : QStringLiteral("暂无丹方材料，可在野外历练或坊市获得灵草");
        }
    }
    // The inputs come first, then one array per cell, so a change in order, count or brightness
    // changes the signature. A record without a count enters as 1.
    signature = {input.filter,         input.placeable_only,  input.search,       input.selection.target,
                 input.selection.main, input.selection.batch, input.book.silver()};
    for (const Cell& cell : cells) {
        signature.append(QJsonArray{cell.recipe, json::text(cell.record, "id"), json::integer(cell.record, "count", 1),
                                    json::integer(cell.record, "rank"), json::text(cell.record, "name"), cell.bright,
                                    cell.lock});
    }
}

void alchemy_bag_list::_recipes(const Input& input, const QString& keyword)
{
    for (const QJsonObject& recipe : input.book.recipes()) {
        const QString name = json::text(recipe, "name");
        const QString product = json::text(recipe, "product_name");
        const QString main = json::text(alchemy_lookup::main_entry(recipe), "name");
        // A recipe stays if its own name, its product or its main herb matches, so searching for a
        // herb also finds the recipes built on it.
        if (!matches(name, keyword) && !matches(product, keyword) && !matches(main, keyword)) {
            continue;
        }
        Cell cell;
        cell.recipe = json::text(recipe, "id");
        const bool locked = json::boolean(recipe, "locked");
        // Brightness depends on the chosen batch as well as the recipe, and a recipe without an id
        // is never bright.
        cell.bright = !cell.recipe.isEmpty() && input.book.craftable(recipe, input.selection.batch);
        cell.lock = locked ? QStringLiteral("需%1").arg(json::text(recipe, "level_name")) : QString();
        const QString product_id = json::text(recipe, "product");
        // The inventory entry of the product is preferred; made_product() stands in when the book
        // returns an empty one.
        QJsonObject record = input.book.inventory_entry(product_id);
        if (record.isEmpty()) {
            record = alchemy_lookup::made_product(recipe);
        }
        // The cell shows the product's record under the recipe's name, and the product's name is
        // used only if the recipe has none.
        record.insert("name", name.isEmpty() ? product : name);
        record.insert("recipe", cell.recipe);
        cell.record = record;
        const QString state = cell.bright ? QStringLiteral("可炼制")
                              : locked    ? QStringLiteral("未解锁")
                                          : QStringLiteral("主药或银两不足");
        cell.tooltip = QStringLiteral("%1 → %2（%3，点击查看丹方）").arg(json::text(record, "name"), product, state);
        cells.append(cell);
    }
}

QJsonObject alchemy_bag_list::_herb_record(const alchemy_lookup& book, const QString& id) const
{
    QJsonObject record;
    for (const QJsonValue& entry : book.bag()) {
        const QJsonObject held = entry.toObject();
        // Either the entry's own id or its template id may match, and the first hit in the bag
        // supplies the record.
        if (json::text(held, "id") == id || json::text(held, "template_id") == id) {
            record = held;
            break;
        }
    }
    if (record.isEmpty()) {
        // A herb with no bag entry still needs a record to draw, so a minimal one is made with the
        // name from the book.
        record = {{"id", id}, {"name", book.name_of(id)}, {"kind", "material"}, {"category", 2}, {"rank", 1}};
    }
    // Replaces the count of the single entry found above with the book's figure for this id.
    record.insert("count", book.owned(id));
    return record;
}

void alchemy_bag_list::_herbs(const Input& input, const QString& keyword)
{
    QStringList ids;
    for (const QJsonObject& recipe : input.book.recipes()) {
        // The main herb goes ahead of the auxiliary options, and an id is kept only at its first
        // appearance. Recipes using a, b and then b, c give a, b, c.
        QStringList used{json::text(alchemy_lookup::main_entry(recipe), "id")};
        for (const QJsonObject& option : alchemy_lookup::aux_options(recipe)) {
            used << json::text(option, "id");
        }
        for (const QString& id : used) {
            if (!id.isEmpty() && !ids.contains(id)) {
                ids << id;
            }
        }
    }
    QList<Cell> held;
    QList<Cell> missing;
    for (const QString& id : ids) {
        Cell cell;
        cell.record = _herb_record(input.book, id);
        const qint64 count = json::integer(cell.record, "count");
        // The count is tested first, so placeable() is asked only about herbs that are held.
        if (input.placeable_only && (count <= 0 || !input.selection.placeable(input.book, id))) {
            continue;
        }
        if (!matches(json::text(cell.record, "name"), keyword)) {
            continue;
        }
        cell.bright = count > 0;
        (cell.bright ? held : missing).append(cell);
    }
    // Held herbs go before missing ones, each part in recipe order: from a, b, c with b missing
    // the cells run a, c, b.
    cells = held + missing;
}
