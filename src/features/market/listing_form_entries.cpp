// The listing form's data: its entries, what may be listed, the grid and the editor.
#include "core/checked_number.h"
#include "core/json_helpers.h"
#include "data/game_menu_catalog.h"
#include "features/inventory/item_card_style.h"
#include "features/market/listing_form.h"
#include "features/market/listing_reset_confirm.h"
#include "features/market/market_style.h"
#include "ui/kit/game_menu_item_slot.h"
#include "ui/kit/quantity_steps.h"
#include "ui/text/game_outlined_label.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSpinBox>
#include <algorithm>

namespace {

// Turns the catalog's bag, own listings and rules into one list of entries, shows a filtered page
// of them as slots, and keeps the editor in step with the chosen id. refresh() is the way in for
// new data: it rebuilds the entries, settles the selection, then draws the grid and the editor
// from them. The filter, the marks, the editor and the submit path ask refusal() whether an entry
// may go on sale, so they agree. Leaving the form is by signal only, with enhanced equipment
// taking a detour through the reset dialog.
const char* const MARK = "corner_mark";

// Counts as pending only when the nested object holds at least one key.
bool reforge_pending(const QJsonObject& entry)
{
    return !json::object(json::object(entry, "reforge"), "pending").isEmpty();
}

}  // namespace

// Equipment at +0 is not enhanced and takes the plain listing route without the dialog.
bool listing_form::is_enhanced(const QJsonObject& entry)
{
    return json::text(entry, "kind") == "equipment" && json::integer(entry, "upgrade") > 0;
}

// The first matching reason wins, so the order of the checks decides what the seller reads: an
// item both worn and bound reports that it is worn.
QString listing_form::refusal(const QJsonObject& entry) const
{
    // Catches the empty object _entry() returns for an unknown id, and the zero-count entries made
    // for items that are only on sale. A missing count reads as 1.
    if (entry.isEmpty() || json::integer(entry, "count", 1) <= 0) {
        return QStringLiteral("背包中已无此物品");
    }
    if (json::boolean(entry, "equipped")) {
        return QStringLiteral("已穿戴装备需先卸下");
    }
    if (json::boolean(entry, "bound")) {
        return QStringLiteral("绑定物品不可上架");
    }
    if (json::boolean(entry, "locked")) {
        return QStringLiteral("已锁定物品不可上架，请先在道具详情解锁");
    }
    if (reforge_pending(entry)) {
        return QStringLiteral("待确认洗练的装备不可上架，请先确认或放弃洗练结果");
    }
    // Without a catalog nothing is listable, which is what lets _confirm() use the catalog after
    // checking only _listable().
    if (!catalog || catalog->show_preview_samples) {
        return QStringLiteral("展示样例不可上架");
    }
    return {};
}

QJsonObject listing_form::_entry(const QString& item_id) const
{
    // An empty id means no selection and must not match an item whose own id reads as empty.
    if (item_id.isEmpty()) {
        return {};
    }
    for (const QJsonObject& entry : _entries) {
        if (json::text(entry, "id") == item_id) {
            return entry;
        }
    }
    return {};
}

void listing_form::refresh()
{
    if (!_built || !catalog) {
        return;
    }
    const QJsonArray bag = *catalog->inventory_view();
    const QJsonArray own = catalog->market_items(0, {}, GameMenuCatalog::LISTING_ORDER, true);
    const QJsonObject rules = catalog->market_rules();
    const QJsonArray signature{bag, own, rules};
    // Unchanged data leaves the slots and the editor alone, so a repeated call costs a comparison
    // instead of a new grid.
    if (_has_signature && signature == _signature) {
        return;
    }
    _signature = signature;
    _has_signature = true;
    _apply_rules(rules);
    _rebuild_entries(bag, own);
    // The selected item may have left both the bag and the listings. The first listable entry
    // replaces it, then the first of any kind, then nothing: with a bound A before a free B, B is
    // chosen.
    if (_entry(_selected).isEmpty()) {
        const auto listable = std::find_if(_entries.cbegin(), _entries.cend(),
                                           [this](const QJsonObject& entry) { return _listable(entry); });
        _selected = listable != _entries.cend() ? json::text(*listable, "id")
                    : _entries.isEmpty()        ? QString()
                                                : json::text(_entries.first(), "id");
    }
    const QJsonObject chosen = _entry(_selected);
    // Once the whole stack is on sale the LISTABLE filter would hide the chosen item, so the
    // filter moves to ON_SALE. The signal can stay blocked because the grid is redrawn just below.
    if (!chosen.isEmpty() && json::integer(chosen, "count") == 0 && _on_sale(_selected) > 0) {
        const QSignalBlocker quiet(_choice);  // the page stays where it was
        _choice->setCurrentIndex(ON_SALE);
    }
    // Needs the settled selection, as each new slot takes its checked state from _selected.
    _render_grid();
    _update_selection();
}

void listing_form::_apply_rules(const QJsonObject& rules)
{
    const QJsonObject defaults = GameMenuCatalog::default_market_rules();
    // Falls back key by key, so a rules object with only some of the keys still works.
    const auto rule = [&](const char* key) { return json::integer(rules, key, json::integer(defaults, key)); };
    // The upper bound never drops below the lower one: a minimum of 10 with a maximum of 5 gives
    // 10 to 10.
    _price->setRange(item_card_style::field_value(rule("minimum_price")),
                     item_card_style::field_value(std::max(rule("minimum_price"), rule("maximum_price"))));
    // Only the three numbers follow the rules; the 72 hours is part of the text.
    _rules->setText(QStringLiteral("成交收取%1%，每件最低%2灵石、向上取整\n最低单价%3灵石 · 上架72小时 · 未成交不收费")
                        .arg(QString::number(rule("fee_percent")), QString::number(rule("minimum_unit_fee")),
                             QString::number(rule("minimum_price"))));
}

void listing_form::_rebuild_entries(const QJsonArray& bag, const QJsonArray& own)
{
    _entries.clear();
    _listed.clear();
    // Maps an id to its position in _entries. Positions stay valid when an append moves the list's
    // storage, where pointers would not.
    QHash<QString, qsizetype> index_of;
    for (const QJsonValue& value : bag) {
        const QJsonObject item = value.toObject();
        const QString id = json::text(item, "id");
        const auto found = index_of.constFind(id);
        if (found == index_of.constEnd()) {
            index_of.insert(id, _entries.size());
            _entries.append(item);
            continue;
        }
        // Stacks of one id become one entry: counts 3 and 4 give 7. The other fields stay those of
        // the first stack.
        QJsonObject& merged = _entries[*found];
        merged.insert("count", checked_number::add(json::integer(merged, "count", 1), json::integer(item, "count", 1)));
    }
    for (const QJsonValue& value : own) {
        const QJsonObject listing = value.toObject();
        QJsonObject item = json::object(listing, "item");
        const QString id = json::text(item, "id");
        if (json::text(listing, "status") != market_style::ON_SALE_STATUS || id.isEmpty()) {
            continue;
        }
        // Adds up over several listings of one id, so 2 and 3 on sale give 5. Listings in another
        // status were skipped above.
        _listed[id] = checked_number::add(_listed.value(id), json::integer(listing, "count", 1));
        if (!index_of.contains(id)) {
            index_of.insert(id, _entries.size());
            // The item is no longer in the bag. The zero makes refusal() turn it down, while the
            // entry can still be shown and selected.
            item.insert("count", 0);
            _entries.append(item);
        }
    }
}

QList<QJsonObject> listing_form::_visible_entries() const
{
    const QString keyword = _search->text().trimmed();
    QList<QJsonObject> shown;
    for (const QJsonObject& entry : _entries) {
        const int choice = _choice->currentIndex();
        // ALL matches neither condition, so it lets every entry through to the search.
        if ((choice == LISTABLE && !_listable(entry)) ||
            (choice == ON_SALE && !_listed.contains(json::text(entry, "id")))) {
            continue;
        }
        if (!keyword.isEmpty() && !json::text(entry, "name").contains(keyword, Qt::CaseInsensitive)) {
            continue;
        }
        shown.append(entry);
    }
    return shown;
}

// Includes the disabled padding slots, which callers tell apart by their empty item id.
QList<GameMenuItemSlot*> listing_form::cells() const
{
    QList<GameMenuItemSlot*> shown;
    for (const QPointer<GameMenuItemSlot>& cell : _cells) {
        if (!cell.isNull()) {
            shown.append(cell.data());
        }
    }
    return shown;
}

void listing_form::_turn_page(int delta)
{
    // Only the lower end is held here; _render_grid() clamps the upper one, once it knows the page
    // count.
    _page = std::max(0, _page + delta);
    _render_grid();
}

void listing_form::_render_grid()
{
    for (const QPointer<GameMenuItemSlot>& cell : std::as_const(_cells)) {
        if (!cell.isNull()) {
            // The deletion waits for the event loop, so the old slot is hidden and taken out of
            // the layout now, or it would linger among the new ones.
            cell->hide();
            _grid_layout->removeWidget(cell);
            cell->deleteLater();  // a tap on the slot may be what redraws the grid
        }
    }
    _cells.clear();
    const QList<QJsonObject> shown = _visible_entries();
    // Rounds up, with at least one page: 0 and 60 entries give 1, 61 give 2.
    const int pages = std::max<int>(1, static_cast<int>((shown.size() + PAGE_SIZE - 1) / PAGE_SIZE));
    // A narrower filter can leave the old page number past the end, so it is pulled back before
    // anything is drawn.
    _page = std::clamp(_page, 0, pages - 1);
    _paging->setVisible(pages > 1);
    _previous->setEnabled(_page > 0);
    _next->setEnabled(_page < pages - 1);
    _page_caption->setText(QStringLiteral("%1 / %2").arg(QString::number(_page + 1), QString::number(pages)));
    const QList<QJsonObject> on_page = shown.mid(qsizetype(_page) * PAGE_SIZE, PAGE_SIZE);
    for (const QJsonObject& entry : on_page) {
        _add_slot(entry);
    }
    _empty->setVisible(on_page.isEmpty());
    _empty->setText(_choice->currentIndex() == LISTABLE ? QStringLiteral("暂无可上架物品，可切换全部物品查看")
                                                        : QStringLiteral("没有匹配的物品"));
    // Fills a short page with blanks, so 4 entries get 11 more slots. Search results are not
    // padded.
    if (_search->text().trimmed().isEmpty()) {
        while (_cells.size() < PADDED_CELLS) {
            auto* blank = new GameMenuItemSlot(_grid);
            blank->setEnabled(false);
            _cells.append(blank);
        }
    }
    // The new slots enter the layout only here.
    _fit_grid();
}

QString listing_form::_mark_for(const QJsonObject& entry) const
{
    // Being on sale goes before being unlistable: a locked item with 3 on sale and some left in
    // the bag shows 在售3.
    const qint64 on_sale = _on_sale(json::text(entry, "id"));
    if (on_sale > 0) {
        return json::integer(entry, "count") > 0 ? QStringLiteral("在售%1").arg(on_sale) : QStringLiteral("已上架");
    }
    return _listable(entry) ? QString() : QStringLiteral("不可上架");
}

void listing_form::_add_slot(const QJsonObject& entry)
{
    auto* cell = new GameMenuItemSlot(_grid);
    _cells.append(cell);
    cell->apply_item(entry);
    const QString name = json::text(entry, "name");
    // Escaped, since a tooltip would otherwise render markup found in an item's name.
    cell->setToolTip(Qt::convertFromPlainText(name + QStringLiteral(" · 选择后在下方查看详情与上架")));
    cell->setChecked(json::text(entry, "id") == _selected);
    const QString mark = _mark_for(entry);
    // Kept on the slot so that choose() can write the mark back without working it out again.
    cell->setProperty(MARK, mark);
    cell->mark()->setText(mark);
    if (!_listable(entry)) {
        market_style::dim(cell, UNLISTABLE_BRIGHTNESS);
    }
    const QString id = json::text(entry, "id");
    connect(cell, &QPushButton::clicked, this, [this, id] { choose(id); });
}

void listing_form::_fit_grid()
{
    if (_scroll == nullptr) {
        return;
    }
    const int width = _scroll->viewport()->width();
    if (width <= 0) {
        return;
    }
    // The division rounds down and the result is held to 1 to 5. A width of 500 gives 508 / 112 =
    // 4 columns with a side of (500 - 24) / 4 = 119; a width of 800 gives 7, cut to 5, with a side
    // of 153.
    const int columns = std::clamp((width + CELL_GAP) / 112, 1, MAX_COLUMNS);
    const int side = (width - CELL_GAP * (columns - 1)) / columns;
    for (int index = 0; index < _cells.size(); ++index) {
        GameMenuItemSlot* cell = _cells[index];
        cell->set_minimum_side(side);
        cell->setFixedSize(side, side);
        // A slot placed earlier must give up its old position, as another column count moves it.
        _grid_layout->removeWidget(cell);
        _grid_layout->addWidget(cell, index / columns, index % columns);
    }
}

void listing_form::choose(const QString& item_id)
{
    _selected = item_id;
    // The amount picked for the previous item must not carry over to this one.
    _quantity->setValue(1);
    for (GameMenuItemSlot* cell : cells()) {
        if (!cell->item_id().isEmpty()) {
            // Set from the id on every filled slot, because a click flips a checkable button and a
            // second tap would clear the chosen one.
            cell->setChecked(cell->item_id() == item_id);
            cell->mark()->setText(cell->property(MARK).toString());
        }
    }
    _update_selection();
}

void listing_form::_update_selection()
{
    const QJsonObject entry = _entry(_selected);
    const bool listable = _listable(entry);
    // A present entry without a count holds 1, as in refusal(); no entry at all holds 0.
    const qint64 count = json::integer(entry, "count", entry.isEmpty() ? 0 : 1);
    const qint64 on_sale = _on_sale(_selected);
    _info->setEnabled(!entry.isEmpty());
    _name->setText(entry.isEmpty() ? QStringLiteral("请选择上方物品") : json::text(entry, "name"));
    _preview->apply_item(entry, QStringLiteral("未选择"));
    QString status = QStringLiteral("背包持有 %1 · 正在出售 %2").arg(QString::number(count), QString::number(on_sale));
    if (!listable) {
        status += '\n' + refusal(entry);
    }
    _status->setText(status);
    const bool reset = listable && is_enhanced(entry);
    _warning->setVisible(reset);
    _warning->setText(QStringLiteral("已强化+%1：上架将重置为+0基础属性，并返还60%强化材料：%2")
                          .arg(QString::number(json::integer(entry, "upgrade")),
                               listing_reset_confirm::refund_text(entry.value("listing_refund"))));
    // Stays within 1 to 999: a count of 0 gives 1, 25 gives 25, 5000 gives 999.
    _quantity->setMaximum(checked_number::to_int(std::min<qint64>(MAX_QUANTITY, std::max<qint64>(1, count))));
    for (QWidget* control : QList<QWidget*>{_quantity, _price, _submit}) {
        control->setEnabled(listable);
    }
    _steps->refresh();
    _submit->setText(count == 0 && on_sale > 0 ? QStringLiteral("已上架")
                     : reset                   ? QStringLiteral("重置并上架")
                                               : QStringLiteral("确认上架"));
    _summary->setText(QStringLiteral("背包选物 · 正在出售 %1 种物品").arg(_listed.size()));
    // Comes last, since lowering the maximum may have lowered the quantity the quote is based on.
    _update_proceeds();
}

void listing_form::_update_proceeds()
{
    if (_proceeds == nullptr || !catalog) {
        return;
    }
    if (!_listable(_entry(_selected))) {
        _proceeds->setText(QStringLiteral("—"));
        _fee_line->setText(QStringLiteral("成交后自动扣费并到账"));
        return;
    }
    const GameMenuCatalog::MarketQuote quote = catalog->market_quote(_price->value(), _quantity->value());
    _proceeds->setText(QStringLiteral("%1 灵石").arg(quote.net));
    _fee_line->setText(
        QStringLiteral("成交总额 %1 · 手续费 %2 灵石").arg(QString::number(quote.total), QString::number(quote.fee)));
}

void listing_form::_confirm()
{
    const QJsonObject entry = _entry(_selected);
    if (!_built || !_listable(entry)) {
        return;
    }
    // Takes in text still being typed, so it must run before either value is read.
    _price->interpretText();
    _quantity->interpretText();
    const qint64 price = _price->value();
    // Read afresh from the catalog, as the rules may have changed since the price field got its
    // range.
    const qint64 minimum = json::integer(catalog->market_rules(), "minimum_price",
                                         json::integer(GameMenuCatalog::default_market_rules(), "minimum_price"));
    if (price < minimum) {
        return;
    }
    if (is_enhanced(entry)) {
        _ask_reset(entry, price);
        return;
    }
    Q_EMIT listing_requested(_selected, _quantity->value(), price);
}

void listing_form::_ask_reset(const QJsonObject& entry, qint64 price)
{
    auto* confirm = new listing_reset_confirm;
    // Filled in before the widget is handed out, because it builds its texts when first shown.
    confirm->item = entry;
    confirm->price = price;
    const QString id = json::text(entry, "id");
    // The id and price are captured by value, so the listing uses the price shown in the dialog
    // even if the selection or the price field changes meanwhile.
    connect(confirm, &listing_reset_confirm::confirmed, this, [this, id, price] {
        // The item may have been sold, locked, worn or reforged while the dialog was open.
        const QJsonObject current = _entry(id);
        if (!current.isEmpty() && _listable(current) && is_enhanced(current)) {
            Q_EMIT reset_listing_requested(id, price);
        }
    });
    Q_EMIT content_requested(QStringLiteral("确认上架强化装备"), confirm);
}
