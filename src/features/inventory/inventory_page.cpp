/*
 * Shows the bag or the warehouse on one page, drawing records into a fixed set of reused slots.
 * The first show event builds tabs, slots and filters and connects the controls; from then on
 * control changes, guide calls and game changes lead to _refresh_items(). That method fetches the
 * records of the chosen category and order, narrows them by keyword and filters into
 * _filtered_items, and cuts the current page out as _visible_items. Slots, empty text and paging
 * are drawn from this shared state, and a pressed slot looks up its record there. Slot size is
 * worked out separately, from the scroll area's width.
 */
#include "features/inventory/inventory_page.h"

#include "client/state/game_player_state.h"
#include "core/checked_number.h"
#include "core/frame_clock.h"
#include "core/game_view_groups.h"
#include "core/json_helpers.h"
#include "features/equipment/salvage_panel.h"
#include "features/inventory/inventory_filter_panel.h"
#include "features/inventory/inventory_filters.h"
#include "features/inventory/owned_item_card.h"
#include "ui/kit/game_menu_item_slot.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <algorithm>
#include <limits>

// A caption's position is the order number that _items() passes on, and RANK_ORDER selects by it
// too, so the captions must keep the same sequence as the catalog's orders.
const QStringList inventory_page::ORDER_CAPTIONS{"默认排序", "品质优先", "名称排序", "评分优先"};
const char* const inventory_page::GUIDE_GROUP = "guide_target";
const QString inventory_page::GUIDE_WEAPON = QStringLiteral("weapon");
const QString inventory_page::FILTER_TINT = QStringLiteral("#e8cf4a");

namespace {

// Dynamic property that ties two places together: _build_filters() writes its name into a style
// rule, and _show_filter_state() switches its value.
const char* const FILTER_TINTED = "filter_tinted";
const QStringList SECTIONS{"items", "equipment", "capacity", "warehouse", "warehouse_capacity"};

// The id test finds the novice weapon even when its record does not name the weapon slot.
bool is_weapon(const QJsonObject& record)
{
    return json::text(record, "slot") == "weapon" || json::text(record, "id") == "novice_weapon";
}

}  // namespace

// The fixed controls exist from construction on; tabs, slots, filters and connections wait for the
// first show. Members declared after _layout are not yet set when build() runs, and it sees the
// page only as a GameMenuPage.
inventory_page::inventory_page(QWidget* parent) : GameMenuPage(parent), _layout(inventory_page_layout::build(this)) {}

// An id other than "warehouse" gives the bag. The page is returned without a parent, so the caller
// has to place or delete it.
inventory_page* inventory_page::for_page_id(const QString& page_id)
{
    auto* page = new inventory_page;
    page->warehouse_mode = page_id == "warehouse";
    return page;
}

QStringList inventory_page::snapshot_fields() const
{
    return SECTIONS;
}

// Building waits for the first show because it reads warehouse_mode, which for_page_id() sets only
// after construction.
void inventory_page::showEvent(QShowEvent* event)
{
    GameMenuPage::showEvent(event);
    if (!_built) {
        // Set before _build(), which ends by drawing the page: _refresh_items() returns at once
        // while this flag is false, so the first draw would otherwise be lost.
        _built = true;
        _build();
    }
}

void inventory_page::activate()
{
    GameMenuPage::activate();
    // The base catches up only on a missed change; the page's section test makes this cheap.
    _sync();
    // Asked for even when nothing had to be redrawn, since the width can have changed while the
    // page was away.
    _fit_later();
}

// Keeps the page number as long as that page still exists, so a game change does not throw the
// player back to the start.
void inventory_page::_refresh_context()
{
    _refresh_items(false);
}

// Building, when the page first enters the screen.

void inventory_page::_build()
{
    // Slots and filter panel must be in place before _select_category(0) below, because its
    // refresh uses both.
    _build_categories();
    _build_slots();
    // Filled before its signal is connected; a refresh at this point would find no filter panel.
    _layout.order->addItems(ORDER_CAPTIONS);
    _layout.order->setCurrentIndex(0);
    connect(_layout.order, &QComboBox::currentIndexChanged, this, [this] { _refresh_items(true); });
    connect(_layout.search, &QLineEdit::textChanged, this, &inventory_page::_on_search_changed);
    // The list already follows the text as it is typed, so Return only gives up the keyboard
    // focus.
    connect(_layout.search, &QLineEdit::returnPressed, _layout.search, [this] { _layout.search->clearFocus(); });
    _build_filters();
    connect(_layout.previous, &QPushButton::clicked, this, [this] { _change_page(-1); });
    connect(_layout.next, &QPushButton::clicked, this, [this] { _change_page(1); });
    _layout.scroll->installEventFilter(this);
    _layout.grid->installEventFilter(this);
    connect(_layout.sort, &QPushButton::clicked, this, [this] {
        // With the signal blocked, the list is refreshed once, by the explicit call. That call
        // also covers the case where the rank order was already selected and the box would report
        // no change.
        const QSignalBlocker quiet(_layout.order);
        _layout.order->setCurrentIndex(GameMenuCatalog::RANK_ORDER);
        _refresh_items(true);
    });
    if (warehouse_mode) {
        _build_warehouse_actions();
    } else {
        _build_bag_actions();
    }
    _select_category(0);
    _fit_later();
}

void inventory_page::_build_categories()
{
    if (catalog() == nullptr) {
        return;
    }
    const QStringList captions = catalog()->inventory_categories;
    for (int index = 0; index < captions.size(); ++index) {
        QPushButton* button =
            _make_button(captions.at(index), QSize(0, inventory_page_layout::CATEGORY_HEIGHT), _layout.categories);
        button->setObjectName(QStringLiteral("InventoryCategory%1").arg(index));
        button->setCheckable(true);
        button->setFocusPolicy(Qt::NoFocus);
        // The caption's position is the category number, and 0 counts as no restriction.
        connect(button, &QPushButton::clicked, this, [this, index] { _select_category(index); });
        _category_buttons.append(button);
    }
}

void inventory_page::_build_slots()
{
    for (int index = 0; index < PAGE_SIZE; ++index) {
        auto* slot = new GameMenuItemSlot(_layout.grid);
        // Slots run row by row: with 6 columns, index 13 lands in row 2, column 1, both counted
        // from 0.
        _layout.grid_layout->addWidget(slot, index / COLUMNS, index % COLUMNS);
        slot->setCheckable(false);
        slot->setProperty(GUIDE_GROUP, QString());
        GameViewGroups::join(GUIDE_GROUP, slot);
        // Captures the place on the page rather than a record, because the slot is refilled with
        // other records later.
        connect(slot, &QPushButton::clicked, this, [this, index] { _open_slot(index); });
        _slots.append(slot);
    }
}

void inventory_page::_build_filters()
{
    _filter_button = _make_button(QStringLiteral("筛选"), QSize(0, inventory_page_layout::TOOLBAR_HEIGHT));
    _filter_button->setObjectName("FilterButton");
    _filter_button->setCheckable(true);
    _filter_button->setFocusPolicy(Qt::NoFocus);
    _filter_button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The rule is appended so that the button keeps its own style; it applies only while the tint
    // property is true.
    _filter_button->setStyleSheet(
        _filter_button->styleSheet() +
        QStringLiteral("QPushButton[%1=\"true\"] { color: %2; border-color: %2; }").arg(FILTER_TINTED, FILTER_TINT));
    auto* toolbar = static_cast<QBoxLayout*>(_layout.toolbar->layout());
    toolbar->insertWidget(toolbar->indexOf(_layout.search) + 1, _filter_button);
    _filter_panel = new inventory_filter_panel(this, this);
    // Starts hidden to match the unchecked button, whose toggled signal controls the visibility
    // from here on.
    _filter_panel->hide();
    _layout.column->insertWidget(_layout.column->indexOf(_layout.toolbar) + 1, _filter_panel);
    connect(_filter_button, &QPushButton::toggled, _filter_panel, &QWidget::setVisible);
    connect(_filter_panel, &inventory_filter_panel::changed, this, [this] { _refresh_items(true); });
    connect(_filter_panel, &inventory_filter_panel::reset_requested, this, &inventory_page::reset_filters);
}

void inventory_page::_build_bag_actions()
{
    connect(_layout.storage, &QPushButton::clicked, this, [this] { _request_page(QStringLiteral("warehouse")); });
    _layout.recycle->hide();
    auto* row = static_cast<QBoxLayout*>(_layout.actions->layout());
    const int last = row->count() - 1;
    QPushButton* enhance = _make_button(QStringLiteral("强化"), QSize(0, inventory_page_layout::ACTION_HEIGHT));
    enhance->setObjectName("EnhanceButton");
    QPushButton* salvage = _make_button(QStringLiteral("分解"), QSize(0, inventory_page_layout::ACTION_HEIGHT));
    salvage->setObjectName("BatchSalvageButton");
    for (QPushButton* button : {enhance, salvage}) {
        button->setFlat(true);
        button->setFocusPolicy(Qt::NoFocus);
    }
    // Both inserts use the same index, the place of the row's last entry, so salvage goes in first
    // and enhance then lands before it.
    row->insertWidget(last, salvage);
    row->insertWidget(last, enhance);
    connect(enhance, &QPushButton::clicked, this, [this] { _request_page(QStringLiteral("enhancement")); });
    connect(salvage, &QPushButton::clicked, this, &inventory_page::_open_salvage);
}

// The storage and recycle buttons of the shared layout are reused here with new captions, tooltips
// and connections, so the bag's connections must stay out of this mode.
void inventory_page::_build_warehouse_actions()
{
    QPushButton* back = _make_button(QStringLiteral("返回背包"), QSize(0, inventory_page_layout::ACTION_HEIGHT));
    back->setObjectName("ReturnToBagButton");
    back->setFlat(true);
    back->setFocusPolicy(Qt::NoFocus);
    static_cast<QBoxLayout*>(_layout.actions->layout())->insertWidget(0, back);
    connect(back, &QPushButton::clicked, this, [this] { _request_page(QStringLiteral("inventory")); });
    _layout.search->setPlaceholderText(QStringLiteral("搜索仓库物品"));
    _layout.storage->setText(QStringLiteral("同物品入库"));
    _layout.storage->setToolTip(QStringLiteral("将背包中与仓库已有道具同模板的可堆叠物品全部存入"));
    _layout.recycle->setText(QStringLiteral("一键取出"));
    _layout.recycle->setToolTip(QStringLiteral("取出整个仓库；背包空间不足则本次不转移"));
    // The server decides what moves; the button waits for the reply before it sends again.
    connect(_layout.storage, &QPushButton::clicked, this,
            [this] { _game_action(QStringLiteral("store_matching"), {}, 1, 0, {}, _layout.storage); });
    connect(_layout.recycle, &QPushButton::clicked, this,
            [this] { _game_action(QStringLiteral("withdraw_all"), {}, 1, 0, {}, _layout.recycle); });
}

// Controls.

void inventory_page::_select_category(int category)
{
    _category = category;
    for (int index = 0; index < _category_buttons.size(); ++index) {
        // A press on the checked tab unchecks it, so the state is written again for the whole row,
        // leaving exactly the chosen tab checked.
        const QSignalBlocker quiet(_category_buttons.at(index));
        _category_buttons.at(index)->setChecked(index == category);
    }
    _refresh_items(true);
}

void inventory_page::_on_search_changed(const QString& text)
{
    // The box's own text is the keyword, whoever calls.
    Q_UNUSED(text);
    _refresh_items(true);
}

// Keyword and category stay as they are. Before the first show there is no panel yet, and the call
// does nothing.
void inventory_page::reset_filters()
{
    if (_filter_panel == nullptr) {
        return;
    }
    _filter_panel->clear();
    _refresh_items(true);
}

void inventory_page::_change_page(int direction)
{
    // On the first page a step of -1 clamps back to 0 and nothing is redrawn. Before the first
    // show the page count is 1, so the target is 0 as well.
    const int target = std::clamp(_page_index + direction, 0, _page_count - 1);
    if (target == _page_index) {
        return;
    }
    _page_index = target;
    _scroll_to_top();
    _refresh_items(false);
}

// Lifts keyword, filters and category first, so that none of them can hide a weapon, then turns to
// the page of the first one in the current order. If there is none, the unrestricted first page
// stays.
void inventory_page::guide_weapon()
{
    if (!_built) {
        return;
    }
    {
        // Blocked because _select_category() below refreshes anyway, once the filters are cleared
        // too.
        const QSignalBlocker quiet(_layout.search);
        _layout.search->clear();
    }
    _filter_panel->clear();
    _select_category(0);
    for (qsizetype index = 0; index < _filtered_items.size(); ++index) {
        if (is_weapon(_filtered_items.at(index).toObject())) {
            // The 76th record has index 75, and 75 / 60 gives page index 1. The refresh must not
            // go to the first page, or this choice would be lost.
            _page_index = static_cast<int>(index / PAGE_SIZE);
            _refresh_items(false);
            return;
        }
    }
}

// Slots past the last record are drawn empty to show free space; pressing one does nothing.
void inventory_page::_open_slot(int index)
{
    if (index < _visible_items.size()) {
        owned_item_card::show(*this, _visible_items.at(index).toObject(), warehouse_mode);
    }
}

// The panel gets its state and catalog before the signal hands it over; the page keeps no pointer
// to it.
void inventory_page::_open_salvage()
{
    auto* panel = new salvage_panel;
    panel->state = state();
    panel->catalog = shared_catalog();
    Q_EMIT content_requested(QStringLiteral("批量分解"), panel, QString());
}

// Drawing.

void inventory_page::_refresh_items(bool to_first)
{
    if (catalog() == nullptr || !_built) {
        return;
    }
    const QString keyword = _layout.search->text().trimmed();
    const QJsonArray source = _items();
    // Realms come from the records before keyword and filters apply; taken afterwards, choosing
    // one realm would remove the others from the list.
    _filter_panel->sync_realms(inventory_filters::realm_values(source));
    const int active = _filter_panel->active_count();
    _filtered_items = _passing(source, active);
    _show_filter_state(active);
    const int used = _used();
    const int capacity = _capacity();
    // A restricted list gets as many slots as it has matches. Without restriction the whole
    // capacity is laid out, free places included, or the used count if that is larger.
    const bool narrowed = _category != 0 || !keyword.isEmpty() || active > 0;
    const int entries = narrowed ? static_cast<int>(_filtered_items.size()) : std::max(capacity, used);
    // Rounds up: 100 entries give (100 + 59) / 60 = 2 pages, 60 entries give 1, and 0 entries
    // still give one page.
    _page_count = std::max(1, (entries + PAGE_SIZE - 1) / PAGE_SIZE);
    // The clamp matters when records have gone: on page index 2 with only 2 pages left, the page
    // becomes index 1.
    _page_index = to_first ? 0 : std::clamp(_page_index, 0, _page_count - 1);
    _fill_slots(entries);
    _show_capacity(used, capacity);
    _show_empty(active, keyword);
    _show_paging();
    if (to_first) {
        _scroll_to_top();
    }
    _fit_later();
    Q_EMIT navigation_changed();
}

// Needs a catalog in bag mode, which _refresh_items() checks beforehand. The bag's view arrives
// already narrowed by category and sorted, and only worn items are dropped here; warehouse records
// are narrowed here and sorted last.
QJsonArray inventory_page::_items() const
{
    // A combo box without a selection reports -1, which becomes the default order.
    const int order = std::max(0, _layout.order->currentIndex());
    QJsonArray out;
    if (!warehouse_mode) {
        for (const QJsonValue& entry : *catalog()->inventory_view(_category, order)) {
            if (!json::boolean(entry.toObject(), "equipped")) {
                out.append(entry);
            }
        }
        return out;
    }
    if (!state()) {
        return out;
    }
    for (const QJsonValue& entry : state()->game.array("warehouse")) {
        if (_category == 0 || json::integer(entry.toObject(), "category") == _category) {
            out.append(entry.toObject());
        }
    }
    return GameMenuCatalog::ordered_items(out, order);
}

// A record must pass both the keyword and the filters, and the order of the source is kept. The
// keyword matches anywhere in the name, ignoring case.
QJsonArray inventory_page::_passing(const QJsonArray& source, int active) const
{
    const QString keyword = _layout.search->text().trimmed();
    const inventory_filters::Selection selection = _filter_panel->selection(_profession());
    QJsonArray out;
    for (const QJsonValue& entry : source) {
        const QJsonObject record = entry.toObject();
        if (!keyword.isEmpty() && !json::text(record, "name").contains(keyword, Qt::CaseInsensitive)) {
            continue;
        }
        if (active == 0 || inventory_filters::passes(record, selection)) {
            out.append(record);
        }
    }
    return out;
}

void inventory_page::_show_filter_state(int active)
{
    _filter_button->setText(active > 0 ? QStringLiteral("筛选(%1)").arg(active) : QStringLiteral("筛选"));
    const bool tinted = active > 0;
    // Qt does not evaluate a property selector again when the property changes, so the style has
    // to be removed and applied anew. The comparison limits this to real changes.
    if (_filter_button->property(FILTER_TINTED).toBool() != tinted) {
        _filter_button->setProperty(FILTER_TINTED, tinted);
        _filter_button->style()->unpolish(_filter_button);
        _filter_button->style()->polish(_filter_button);
    }
    _filter_panel->show_summary(active, static_cast<int>(_filtered_items.size()));
}

void inventory_page::_fill_slots(int entries)
{
    const int start = PAGE_SIZE * _page_index;
    // With 70 records, 100 entries and page index 1, start is 60 and shown is 40: 10 slots get
    // records, 30 are drawn empty and the last 20 are hidden.
    const int shown = std::clamp(entries - start, 0, PAGE_SIZE);
    _visible_items = {};
    for (int index = 0; index < shown && start + index < _filtered_items.size(); ++index) {
        _visible_items.append(_filtered_items.at(start + index));
    }
    for (int index = 0; index < PAGE_SIZE; ++index) {
        GameMenuItemSlot* slot = _slots.at(index);
        if (index >= shown) {
            slot->hide();
            continue;
        }
        const QJsonObject record = index < _visible_items.size() ? _visible_items.at(index).toObject() : QJsonObject();
        slot->set_minimum_side(_slot_side);
        slot->apply_item(record);
        slot->setFixedSize(_slot_side, _slot_side);
        slot->set_upgrade_hint(!warehouse_mode && json::boolean(record, "recommended"));
        // Rewritten for a shown slot on each fill, because the slot may have held a weapon before.
        slot->setProperty(GUIDE_GROUP, !record.isEmpty() && is_weapon(record) ? GUIDE_WEAPON : QString());
        slot->show();
    }
}

// Asks isHidden() rather than isVisible(), so the count also holds while the page itself is off
// screen.
int inventory_page::shown_slots() const
{
    return static_cast<int>(
        std::count_if(_slots.begin(), _slots.end(), [](const GameMenuItemSlot* slot) { return !slot->isHidden(); }));
}

// For the bag this is the catalog's count, not the number of records listed, since _items() leaves
// out worn items.
int inventory_page::_used() const
{
    if (!warehouse_mode) {
        return catalog()->inventory_count();
    }
    return state() ? static_cast<int>(state()->game.array("warehouse").size()) : 0;
}

int inventory_page::_capacity() const
{
    if (!warehouse_mode) {
        return catalog()->preview_bag_capacity;
    }
    const qint64 capacity =
        state() ? checked_number::whole_of(state()->game.value("warehouse_capacity"), DEFAULT_WAREHOUSE_CAPACITY)
                : DEFAULT_WAREHOUSE_CAPACITY;
    // Clamped before narrowing to int; a capacity of -5 becomes 0.
    return static_cast<int>(std::clamp<qint64>(capacity, 0, std::numeric_limits<int>::max()));
}

QString inventory_page::_profession() const
{
    return state() ? state()->skills().profession() : QString();
}

void inventory_page::_show_capacity(int used, int capacity)
{
    _layout.capacity->setText(QStringLiteral("%1 / %2").arg(QString::number(used), QString::number(capacity)));
    _layout.capacity->setToolTip(warehouse_mode ? QStringLiteral("已占用格数 / 仓库容量")
                                                : QStringLiteral("已占用格数（含已穿戴装备预留格） / 背包容量"));
    // At least 1, because a QProgressBar with the range 0 to 0 turns into a busy indicator.
    const int maximum = std::max(1, capacity);
    _layout.usage->setRange(0, maximum);
    // A bar cannot show more than full; an overfull store fills it.
    _layout.usage->setValue(std::min(used, maximum));
}

// The narrowest cause wins: filters before keyword before category. With 120 places used of 100,
// or none at all, the wording depends on these conditions alone, and visibility on
// _filtered_items.
void inventory_page::_show_empty(int active, const QString& keyword)
{
    QString text;
    if (active > 0) {
        text = QStringLiteral("没有符合筛选条件的物品，可调整条件或点“重置筛选”。");
    } else if (!keyword.isEmpty()) {
        text = QStringLiteral("未找到匹配的道具，可修改关键词或清空搜索。");
    } else if (_category != 0) {
        text = QStringLiteral("当前分类暂无道具。");
    } else {
        text = warehouse_mode ? QStringLiteral("仓库暂无物品，可在背包物品详情中点击入库。")
                              : QStringLiteral("背包暂无道具。");
    }
    _layout.empty->setText(text);
    _layout.empty->setVisible(_filtered_items.isEmpty());
}

void inventory_page::_show_paging()
{
    _layout.page_number->setText(
        QStringLiteral("第 %1 / %2 页").arg(QString::number(_page_index + 1), QString::number(_page_count)));
    _layout.previous->setEnabled(_page_index > 0);
    _layout.next->setEnabled(_page_index < _page_count - 1);
}

void inventory_page::_scroll_to_top()
{
    _layout.scroll->verticalScrollBar()->setValue(0);
}

// Fitting the grid to the scroll area's width.

bool inventory_page::eventFilter(QObject* watched, QEvent* event)
{
    // Fitting resizes the grid and so comes back here, but the side depends on the scroll area's
    // width alone; the second run finds the same size and it settles.
    if ((watched == _layout.scroll || watched == _layout.grid) && event->type() == QEvent::Resize) {
        _fit_grid();
    }
    return GameMenuPage::eventFilter(watched, event);
}

void inventory_page::_fit_later()
{
    // The page can be deleted before the frame ends; the guarded pointer then reads as null and
    // the call is skipped.
    QPointer<inventory_page> guarded(this);
    FrameClock::instance().defer_to_frame_end([guarded] {
        if (guarded) {
            guarded->_fit_grid();
        }
    });
}

void inventory_page::_fit_grid()
{
    const QMargins margins = _layout.padding->layout()->contentsMargins();
    const int width = _layout.scroll->width() - margins.left() - margins.right();
    // Without a usable width the previous side stays, 96 at the start.
    if (width <= 0) {
        return;
    }
    const int gap = _layout.grid_layout->horizontalSpacing();
    // With 645 pixels and a gap of 8, the side is (645 - 40) / 6 = 100. The grid is then 640 wide,
    // and the 5 spare pixels stay outside it.
    _slot_side = std::max(1, (width - (COLUMNS - 1) * gap) / COLUMNS);
    // Every column keeps its width, so a part-filled page stays aligned to the full grid.
    for (int column = 0; column < COLUMNS; ++column) {
        _layout.grid_layout->setColumnMinimumWidth(column, _slot_side);
    }
    _layout.grid->setFixedWidth(COLUMNS * _slot_side + (COLUMNS - 1) * gap);
    // Hidden slots are resized too, so they fit when a later page shows them.
    for (GameMenuItemSlot* slot : std::as_const(_slots)) {
        slot->set_minimum_side(_slot_side);
        slot->setFixedSize(_slot_side, _slot_side);
    }
    _layout.scroll->horizontalScrollBar()->setValue(0);
}
