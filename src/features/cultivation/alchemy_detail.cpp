/*
 * Fills the item and detail rows of the inherited item view from the alchemy data, then adds the
 * buttons that fit the mode. Both start and sync go through _prepare(), which reads a new lookup
 * from the state and fills either the recipe or the herb side. The members _recipe, _main_recipe
 * and _aux_entry carry what was found over to the captions and buttons, so those must be built
 * after _prepare(). A press runs the host's callback and then asks for the dialog to close.
 */
#include "features/cultivation/alchemy_detail.h"

#include "client/state/game_player_state.h"
#include "core/json_helpers.h"
#include "features/cultivation/alchemy_lookup.h"
#include "features/cultivation/realm_panel.h"

#include <QPushButton>

namespace {

QString name_or_id(const QJsonObject& entry)
{
    return json::text(entry, "name", json::text(entry, "id"));
}

}  // namespace

alchemy_detail::alchemy_detail(QWidget* parent) : item_detail_view(parent)
{
    setObjectName("AlchemyDetail");
}

alchemy_lookup alchemy_detail::_lookup() const
{
    // Without a state the book is default-made, and the view works on that.
    if (!state) {
        return {};
    }
    return alchemy_lookup(state->game.value("alchemy"), json::array(state->inventory, "items"),
                          json::integer(state->currencies, "coin"));
}

void alchemy_detail::_start()
{
    // Runs ahead of the inherited start, so that item and detail_rows are already filled when it
    // begins.
    _prepare();
    item_detail_view::_start();
}

void alchemy_detail::_sync()
{
    // With no state the card keeps what it last prepared.
    if (!state) {
        return;
    }
    _prepare();
    _render();
}

void alchemy_detail::_prepare()
{
    // Rows are only ever appended below, so without this reset each sync would add them all again.
    detail_rows = {};
    const alchemy_lookup book = _lookup();
    if (mode == MODE_MATERIAL) {
        _prepare_herb(book);
    } else {
        _prepare_recipe(book);
    }
}

void alchemy_detail::_add_row(const QString& label, const QString& value)
{
    detail_rows.append(QJsonObject{{"label", label}, {"value", value}});
}

void alchemy_detail::_prepare_recipe(const alchemy_lookup& book)
{
    _recipe = book.recipe(recipe_id);
    if (_recipe.isEmpty()) {
        // An unknown recipe id clears the item too, so nothing of an earlier recipe stays in it;
        // _build_actions then hides the button column.
        item = {};
        return;
    }
    const QString product = json::text(_recipe, "product");
    const QJsonObject held = book.inventory_entry(product);
    // The recipe's own effect text comes first, then the description of the held pill, then a
    // fixed line saying there is none.
    QString effect = json::text(_recipe, "effect").trimmed();
    if (effect.isEmpty()) {
        effect = json::text(held, "description").trimmed();
    }
    // The rank is passed on only when the held entry has one; nullopt marks it as unknown instead
    // of making up a 0.
    item = alchemy_lookup::made_product(
        _recipe, {.rank = held.contains("rank") ? std::optional(json::integer(held, "rank")) : std::nullopt,
                  .count = book.owned(product),
                  .description = effect.isEmpty() ? QStringLiteral("暂无说明") : effect});
    for (const QJsonValue& entry : json::array(_recipe, "quality_effects")) {
        const QString text = entry.toString().trimmed();
        if (text.isEmpty()) {
            continue;
        }
        // Only an ASCII space parts a quality name from its effect; a full-width one belongs to the text.
        const qsizetype cut = text.indexOf(QChar(u' '));
        if (cut < 0) {
            _add_row(QStringLiteral("效果"), text);
        } else {
            // An entry such as "上品 药效加倍" becomes the label 上品 with the value 药效加倍; later spaces
            // stay in the value. An entry with no space is shown whole under 效果.
            _add_row(text.left(cut), text.mid(cut + 1).trimmed());
        }
    }
    const QJsonObject main = alchemy_lookup::main_entry(_recipe);
    if (!main.isEmpty()) {
        _add_row(QStringLiteral("主药"), QStringLiteral("%1 ×%2（持有 %3）")
                                             .arg(name_or_id(main), QString::number(json::integer(main, "count")),
                                                  realm_panel::amount(book.have_of(main))));
    }
    const QList<QJsonObject> options = alchemy_lookup::aux_options(_recipe);
    for (const QJsonObject& option : options) {
        // One row for each herb the recipe accepts as aux, with the amount a single slot takes
        // beside the amount held.
        _add_row(QStringLiteral("辅药·%1").arg(name_or_id(option)),
                 QStringLiteral("×%1/格（持有 %2）")
                     .arg(QString::number(json::integer(option, "count")), realm_panel::amount(book.have_of(option))));
    }
    if (options.isEmpty()) {
        _add_row(QStringLiteral("辅药"), QStringLiteral("此丹方没有辅药"));
    }
    _add_row(QStringLiteral("银两"),
             QStringLiteral("每炉 %1").arg(realm_panel::amount(json::integer(_recipe, "coin"))));
}

void alchemy_detail::_prepare_herb(const alchemy_lookup& book)
{
    // Unlike a recipe, a herb is not looked up here: item must already hold its record.
    if (item.isEmpty()) {
        return;
    }
    const QString id = json::text(item, "id");
    // Without a state the item keeps the count it came with.
    if (state) {
        item.insert("count", book.owned(id));
    }
    item.remove("source");
    item.remove("drop_reason");
    _main_recipe = book.recipe_by_main(id);
    // Looked up in the panel's current recipe, whereas the main herb's recipe is searched for by
    // herb id, so one herb can get both rows and both buttons.
    _aux_entry = alchemy_lookup::aux_entry(book.recipe(current_recipe_id), id);
    if (!_main_recipe.isEmpty()) {
        _add_row(QStringLiteral("主药"),
                 QStringLiteral("炼制%1（每炉 %2 份）")
                     .arg(alchemy_lookup::product_name(_main_recipe),
                          QString::number(json::integer(alchemy_lookup::main_entry(_main_recipe), "count"))));
    }
    if (!_aux_entry.isEmpty()) {
        _add_row(QStringLiteral("辅药"), QStringLiteral("%1每格 %2 份")
                                             .arg(alchemy_lookup::product_name(book.recipe(current_recipe_id)),
                                                  QString::number(json::integer(_aux_entry, "count"))));
    }
    const bool material = json::integer(item, "category") == 2 || json::text(item, "kind") == "material";
    // The row saying the herb is not needed appears only for materials; other items without a use
    // get no row.
    if (_main_recipe.isEmpty() && _aux_entry.isEmpty() && material) {
        _add_row(QStringLiteral("当前丹方用不到此物"), QString());
    }
}

QString alchemy_detail::_slot_name(const QJsonObject& record) const
{
    return mode == MODE_RECIPE ? QStringLiteral("丹药") : item_detail_view::_slot_name(record);
}

QString alchemy_detail::_count_caption(const QJsonObject& record) const
{
    if (mode != MODE_RECIPE) {
        return item_detail_view::_count_caption(record);
    }
    // A recipe card shows its unlock level in place of the count, and nothing once it is unlocked.
    return json::boolean(_recipe, "locked") ? QStringLiteral("需%1解锁").arg(json::text(_recipe, "level_name"))
                                            : QString();
}

QJsonArray alchemy_detail::_actions_state() const
{
    // Mirrors the data _build_actions reads for each mode. Holdings are left out, since no button
    // depends on them.
    if (mode == MODE_RECIPE) {
        return {mode, recipe_id, !_recipe.isEmpty(), json::boolean(_recipe, "locked"),
                json::text(_recipe, "level_name")};
    }
    return {mode, json::text(item, "id"), !_main_recipe.isEmpty(), !_aux_entry.isEmpty()};
}

void alchemy_detail::_build_actions()
{
    QWidget* column = actions_column();
    if (mode == MODE_RECIPE) {
        column->setVisible(!_recipe.isEmpty());
        if (_recipe.isEmpty()) {
            return;
        }
        const bool locked = json::boolean(_recipe, "locked");
        const QString level = json::text(_recipe, "level_name");
        QPushButton* brew = _button(column, locked ? QStringLiteral("需%1").arg(level) : QStringLiteral("炼制"),
                                    [this] { _call(brew_action, recipe_id); });
        brew->setObjectName("BrewRecipe");
        // Also disabled while the host has set no brew_action. The herb buttons have no such check
        // and rely on _call to ignore an unset callback.
        brew->setEnabled(!locked && brew_action != nullptr);
        brew->setToolTip(locked ? QStringLiteral("未解锁：丹师等级达到%1后可炼制").arg(level)
                                : QStringLiteral("放好主药与各味辅药（每味一格）"));
        return;
    }
    column->setVisible(!_main_recipe.isEmpty() || !_aux_entry.isEmpty());
    // The lambdas copy this id, so a press places the herb the buttons were built for; the brew
    // button instead reads recipe_id when pressed.
    const QString id = json::text(item, "id");
    if (!_main_recipe.isEmpty()) {
        _button(column, QStringLiteral("放入主药"), [this, id] { _call(main_action, id); })->setObjectName("PlaceMain");
    }
    if (!_aux_entry.isEmpty()) {
        _button(column, QStringLiteral("放入辅药"), [this, id] { _call(aux_action, id); })->setObjectName("PlaceAux");
    }
}

void alchemy_detail::_call(const std::function<void(const QString&)>& action, const QString& id)
{
    // With no id or no callback the press does nothing and the dialog stays open.
    if (id.isEmpty() || !action) {
        return;
    }
    // Locked recipes never get here: their button is disabled.
    action(id);
    // Asked for only after the callback has returned, so the furnace is arranged before the dialog
    // goes.
    Q_EMIT dialog_close_requested();
}
