/*
 * Runs the player market section and the plumbing that all three sections share. The controls are
 * built at the first show; after that the player's actions write a filter into the player state
 * and ask for a refresh, while a state change comes back through _refresh_context and redraws from
 * the catalog. _apply_search serves both directions, and its flag decides whether a request goes
 * out. Until _set_up_done is set the control pointers are null, so the redraw and the event filter
 * check it first.
 */
#include "features/market/market_page.h"

#include "client/state/game_player_state.h"
#include "core/checked_number.h"
#include "core/frame_clock.h"
#include "core/game_view_groups.h"
#include "core/json_helpers.h"
#include "features/market/listing_row.h"
#include "features/market/purchase_detail.h"
#include "ui/kit/lazy_row_list.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Compared literally with a listing's "status"; a status worded otherwise is not counted among the
// old listings.
const QStringList REPRICE_STATUSES{QStringLiteral("需重新定价"), QStringLiteral("需重新上架")};

// The anchor has to sit directly in the column: for a stranger indexOf gives -1, and insertWidget
// then appends at the end.
void insert_above(QVBoxLayout* column, QWidget* anchor, QWidget* added)
{
    column->insertWidget(column->indexOf(anchor), added);
}

}  // namespace

market_page::market_page(QWidget* parent) : GameMenuPage(parent)
{
    setObjectName("market_page");
}

void market_page::showEvent(QShowEvent* event)
{
    GameMenuPage::showEvent(event);
    // Later shows skip the build; a second run would put another set of controls into the same
    // page.
    if (!_set_up_done) {
        _set_up();
    }
}

void market_page::configure(std::shared_ptr<GamePlayerState> state)
{
    GameMenuPage::configure(std::move(state));
    // The parameter has been moved from, so the state is read back through the accessor. The
    // unique connection keeps a second configure with the same state from redrawing twice per
    // change.
    if (this->state()) {
        connect(this->state().get(), &GamePlayerState::sync_status_changed, this, &market_page::_refresh_context,
                Qt::UniqueConnection);
    }
}

void market_page::activate()
{
    GameMenuPage::activate();
    // Every showing fetches a fresh snapshot, once the frame that showed the page is done.
    const QPointer<market_page> self(this);
    FrameClock::instance().defer_to_frame_end([self] {
        // The page may be destroyed before the frame ends; the guarded pointer is then null and no
        // refresh is asked for. The state is looked up at that moment too, not when the call was
        // queued.
        if (self && self->state()) {
            Q_EMIT self->state()->refresh_requested();
        }
    });
}

void market_page::select_tab_named(const QString& caption)
{
    _press_tab_named(_tabs(), caption);
}

QList<QAbstractButton*> market_page::_tabs() const
{
    // Same order as the Section enum and as _sections(), so a tab and its page share one index.
    return {_layout.buy_tab, _layout.shop_tab, _layout.stall_tab};
}

QList<QWidget*> market_page::_sections() const
{
    return {_layout.buy_page, _layout.shop_page, _layout.stall_page};
}

// The order matters: the layout comes first because every later step dereferences its pointers,
// and the buy part precedes the search part, which presses one of the category buttons. The flag
// is set before the closing _refresh_context, which would otherwise return at once and leave the
// market list unfilled.
void market_page::_set_up()
{
    GameViewGroups::join(GameViewGroups::MARKET_VIEW, this);
    _layout = market_page_layout::build(this);
    _bind_sections(_tabs(), _sections());
    _set_up_buy();
    _set_up_search();
    _set_up_stall();
    _set_up_shop();
    _set_up_done = true;
    _refresh_context();
}

void market_page::_set_up_buy()
{
    _previous = _make_button(QStringLiteral("上一页"), QSize(120, market_page_layout::ROW_HEIGHT), _layout.result_row);
    _next = _make_button(QStringLiteral("下一页"), QSize(120, market_page_layout::ROW_HEIGHT), _layout.result_row);
    for (QPushButton* each : {_previous, _next}) {
        // Fixed buttons leave the spare width of the row to the result count, which carries the
        // stretch.
        each->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    connect(_previous, &QPushButton::clicked, this, [this] { _turn_market_page(-1); });
    connect(_next, &QPushButton::clicked, this, [this] { _turn_market_page(1); });
    // Placed outside the scroll area, so the captions stay put while the rows move.
    insert_above(_layout.buy_column, _layout.market_scroll, listing_row::header());
    auto* categories = static_cast<QHBoxLayout*>(_layout.categories->layout());
    const int height = landscape_layout ? LANDSCAPE_CATEGORY_HEIGHT : CATEGORY_HEIGHT;
    if (landscape_layout) {
        categories->setSpacing(LANDSCAPE_CATEGORY_SPACING);
    }
    // A category is known by its position in this list: the index goes into the filter and to the
    // catalog, and 0 is the one a reset returns to.
    const QStringList captions = catalog()->market_categories;
    for (int index = 0; index < captions.size(); ++index) {
        QPushButton* button = _make_button(captions[index], QSize(CATEGORY_WIDTH, height), _layout.categories);
        button->setCheckable(true);
        connect(button, &QPushButton::clicked, this, [this, index] { _select_category(index); });
        _category_buttons.append(button);
    }
}

void market_page::_set_up_search()
{
    // The position is the value: currentIndex is sent as "order", so these entries cannot be
    // reordered on their own.
    _layout.sort->addItems(
        {QStringLiteral("默认排序"), QStringLiteral("价格从低到高"), QStringLiteral("价格从高到低")});
    // Wide enough for its longest choice beside the arrow, whichever is chosen.
    int longest = 0;
    for (int index = 0; index < _layout.sort->count(); ++index) {
        longest = std::max(longest, _layout.sort->fontMetrics().horizontalAdvance(_layout.sort->itemText(index)));
    }
    // SORT_PADDING is 2 * 10 + 28 + 8 = 56, so a longest caption of 120 px gives a minimum of 176
    // px.
    _layout.sort->setMinimumWidth(longest + market_page_layout::SORT_PADDING);
    // activated comes only from the player's choice, not from setCurrentIndex, so the reset below
    // sends one request and not two.
    connect(_layout.sort, &QComboBox::activated, this, [this] { _apply_search(true); });
    connect(_layout.search_button, &QPushButton::clicked, this, [this] { _apply_search(true); });
    connect(_layout.search, &QLineEdit::returnPressed, this, [this] { _apply_search(true); });
    // Typing alone changes neither the filter nor the list.
    connect(_layout.search, &QLineEdit::textChanged, this, [this](const QString& text) {
        _layout.clear_search->setEnabled(!text.isEmpty());
        Q_EMIT navigation_changed();
    });
    connect(_layout.clear_search, &QPushButton::clicked, this, [this] {
        _layout.search->clear();
        _layout.clear_search->setEnabled(false);
        _apply_search(true);
    });
    connect(_layout.reset_filters, &QPushButton::clicked, this, [this] {
        _layout.search->clear();
        _layout.sort->setCurrentIndex(0);
        _layout.clear_search->setEnabled(false);
        // Last, because this sends the request, and it must read the text and sort order already
        // reset.
        _select_category(0);
    });
    // Takes the same way as a search: text typed but not yet sent is applied, and the list returns
    // to page 0.
    connect(_layout.refresh, &QPushButton::clicked, this, [this] { _apply_search(true); });
    _layout.clear_search->setEnabled(false);
    // Category 0 shows pressed without asking the server: a filter left behind stays as it is.
    for (int index = 0; index < _category_buttons.size(); ++index) {
        _category_buttons[index]->setChecked(index == 0);
    }
}

void market_page::_select_category(int index)
{
    // Clicking a checked button unchecks it; setting each one from the index presses it again, so
    // the chosen category stays marked.
    for (int each = 0; each < _category_buttons.size(); ++each) {
        const QSignalBlocker quiet(_category_buttons[each]);
        _category_buttons[each]->setChecked(each == index);
    }
    _category = index;
    _apply_search(true);
}

qint64 market_page::_section_number(const QString& name, qint64 fallback) const
{
    return checked_number::whole_of(catalog()->game.value(name), fallback);
}

// With request set, the filter is replaced as a whole, back at page 0, before the signal goes out,
// so a slot that runs at once finds the new one. Either way the page is then redrawn from the
// catalog as it stands; the answer arrives later through _refresh_context, which passes false and
// so cannot start another request.
void market_page::_apply_search(bool request)
{
    const QString text = _layout.search->text().trimmed();
    if (request && state()) {
        state()->market_filter = {
            {"page", 0}, {"query", text}, {"category", _category}, {"order", _layout.sort->currentIndex()}};
        Q_EMIT state()->refresh_requested();
    }
    const QJsonArray listings = catalog()->market_items(_category, text, _layout.sort->currentIndex());
    const qint64 page = _section_number("market_page", 0);
    _rebuild_market_list(listings);
    // Pages count from 0 but are shown from 1: market_page 1, market_pages 3 and market_count 45
    // read "45 件 · 2 / 3 页".
    _layout.result_count->setText(QStringLiteral("%1 件 · %2 / %3 页")
                                      .arg(QString::number(_section_number("market_count", 0)),
                                           QString::number(checked_number::add(page, 1)),
                                           QString::number(_section_number("market_pages", 1))));
    _previous->setEnabled(page > 0);
    _next->setEnabled(catalog()->game.value("market_more").toBool(false));
    _show_market_empty(listings.isEmpty());
    // A redraw caused by a snapshot leaves the player's scroll position alone.
    if (request) {
        _layout.market_scroll->verticalScrollBar()->setValue(0);
    }
    Q_EMIT navigation_changed();
}

void market_page::_rebuild_market_list(const QJsonArray& listings)
{
    // Compared as values, not as serialised text: a page of thousands of listings then costs
    // no text of its own.
    const QJsonArray signature{listings, _section_number("market_page", 0)};
    if (signature == _market_signature) {
        return;
    }
    _market_signature = signature;
    _fill_listing_rows(_layout.market_list, listings);
}

void market_page::_fill_listing_rows(lazy_row_list* list, const QJsonArray& listings)
{
    // Rows are made later, as they scroll into view, so the lambda keeps its own listings value.
    // The offer is set before the row is returned, ahead of its first show.
    list->set_rows(int(listings.size()), [this, listings](int index, QWidget* parent) {
        auto* row = new listing_row(parent);
        row->offer = listings.at(index).toObject();
        connect(row, &listing_row::details_requested, this, &market_page::_open_listing);
        return row;
    });
}

QString market_page::_read_failure() const
{
    if (!state()) {
        return {};
    }
    // A failed sync outranks a failure of the market alone.
    return state()->sync_failure.isEmpty() ? state()->market_failure : state()->sync_failure;
}

// Four outcomes: rows alone, rows under a stale notice, the failure in place of an empty list, or
// an empty list with its reason. The scroll area and the empty box are never both visible.
void market_page::_show_market_empty(bool empty)
{
    _layout.market_scroll->setVisible(!empty);
    _layout.market_empty_box->setVisible(empty);
    // Rows that could not be read again are the last ones read, not the market as it stands.
    const QString failure = _read_failure();
    _layout.market_stale->setText(QStringLiteral("坊市未能更新：") + failure +
                                  QStringLiteral("\n以下是上次读取的挂单"));
    _layout.market_stale->setVisible(!empty && !failure.isEmpty());
    if (!empty) {
        return;
    }
    // An empty list is only the truth when the market came with the snapshot.
    if (!failure.isEmpty()) {
        _layout.market_empty->setText(failure);
        return;
    }
    const bool searching = !_layout.search->text().isEmpty();
    _layout.market_empty->setText(searching ? QStringLiteral("没有找到相关物品\n试试其他名称或分类")
                                            : QStringLiteral("暂无在售物品"));
    qint64 old_listings = 0;
    for (const QJsonValue& value : catalog()->game.array("listings")) {
        const QJsonObject listing = value.toObject();
        // The condition adds 1 or 0, so only the player's own listings with a reprice status are
        // counted.
        old_listings += json::boolean(listing, "own") && REPRICE_STATUSES.contains(json::text(listing, "status"));
    }
    // Only without a search and in category 0, since otherwise the filter itself may explain the
    // empty list.
    if (old_listings > 0 && !searching && _category == 0) {
        const qint64 minimum = json::integer(catalog()->market_rules(), "minimum_price",
                                             json::integer(GameMenuCatalog::default_market_rules(), "minimum_price"));
        _layout.market_empty->setText(QStringLiteral("%1 笔旧挂单需取回后以灵石重新上架\n新挂单最低单价 %2 灵石")
                                          .arg(QString::number(old_listings), QString::number(minimum)));
    }
}

void market_page::_turn_market_page(int step)
{
    if (!state()) {
        return;
    }
    // Counted from the page on show: the filter may already ask for another one.
    QJsonObject filter = state()->market_filter;
    // From page 2 a step of 1 asks for page 3; from page 0 a step of -1 stays at 0. Two quick
    // presses ask for the same page, because the page on show changes only with the next snapshot.
    // The other filter entries are kept.
    filter.insert("page", std::max<qint64>(0, checked_number::add(_section_number("market_page", 0), step)));
    state()->market_filter = filter;
    Q_EMIT state()->refresh_requested();
}

void market_page::_open_listing(const QJsonObject& listing)
{
    // Created without a parent and handed over with the signal; the page keeps no pointer to it.
    // The player's own listing opens for cancelling, another's for buying.
    auto* card = new purchase_detail;
    card->catalog = shared_catalog();
    card->state = state();
    card->offer = listing;
    card->purchase_kind = json::boolean(listing, "own") ? QStringLiteral("cancel") : QStringLiteral("buy");
    Q_EMIT content_requested(QStringLiteral("商品详情"), card, QString());
}

void market_page::_refresh_context()
{
    if (!_set_up_done) {
        return;
    }
    // The stored choices are passed back in, so a redraw keeps the stall filter and the shop the
    // player had chosen.
    _apply_search(false);
    _select_stall_filter(_stall_filter);
    _select_shop_currency(_shop_currency);
    if (_listing_form) {
        _listing_form->catalog = shared_catalog();
        _listing_form->refresh();
    }
}

bool market_page::eventFilter(QObject* watched, QEvent* event)
{
    // Resizes during the build are ignored here; selecting a currency fits the grid anyway. The
    // event is still passed on to the base class.
    if (_set_up_done && watched == _layout.shop_scroll && event->type() == QEvent::Resize) {
        _fit_shop();
    }
    return GameMenuPage::eventFilter(watched, event);
}
