// The system shops of the market page: one per currency, as a grid of offer cards.
#include "client/state/game_player_state.h"
#include "core/checked_number.h"
#include "core/json_helpers.h"
#include "features/market/market_page.h"
#include "features/market/market_shop_card.h"
#include "features/market/market_style.h"
#include "features/market/purchase_detail.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <algorithm>

namespace {

constexpr int SHOP_INSET = 32;
constexpr int SHOP_GAP = 12;
// Bounds for the column count: a very narrow page still gets 2 columns and a very wide one no more
// than 4.
constexpr int MIN_SHOP_COLUMNS = 2;
constexpr int MAX_SHOP_COLUMNS = 4;

}  // namespace

void market_page::_set_up_shop()
{
    // The order is relied on later: _select_shop_currency takes button 0 for coin and the other
    // for spirit.
    for (const QString& currency : {QStringLiteral("coin"), QStringLiteral("spirit")}) {
        QPushButton* button = _make_button(market_style::currency_name(currency) + QStringLiteral("商店"),
                                           QSize(0, market_page_layout::ROW_HEIGHT), _layout.shop_currencies);
        button->setCheckable(true);
        connect(button, &QPushButton::clicked, this, [this, currency] { _select_shop_currency(currency); });
        _shop_buttons.append(button);
    }
    _layout.shop_scroll->installEventFilter(this);
    // Fills the shop at once: the stored signature is still an empty array, so it differs from any
    // pair of currency and offers.
    _select_shop_currency(QStringLiteral("coin"));
}

void market_page::_select_shop_currency(const QString& currency)
{
    if (_shop_buttons.isEmpty()) {
        return;  // not set up yet
    }
    const bool changed = currency != _shop_currency;
    _shop_currency = currency;
    for (int index = 0; index < _shop_buttons.size(); ++index) {
        const QSignalBlocker quiet(_shop_buttons[index]);
        // True when both sides agree. For "spirit", button 0 gives false == true, unchecked, and
        // button 1 gives false == false, checked.
        _shop_buttons[index]->setChecked((currency == QLatin1String("coin")) == (index == 0));
    }
    _layout.shop_balance->setText(
        state() ? QStringLiteral("持有 %1  %2")
                      .arg(market_style::currency_name(currency),
                           QString::number(checked_number::whole_of(state()->currencies.value(currency))))
                : QStringLiteral("正在同步…"));
    const QJsonArray offers = catalog()->system_shop_items(currency);
    // With the currency in it, two shops with equal offers, such as two empty ones, still count as
    // different.
    const QJsonArray signature{currency, offers};
    if (signature != _shop_signature) {
        _shop_signature = signature;
        _clear_children(_layout.shop_grid);
        for (const QJsonValue& value : offers) {
            auto* card = new market_shop_card(value.toObject(), _layout.shop_grid);
            connect(card, &market_shop_card::details_requested, this, &market_page::_open_offer);
        }
        _shop_columns = 0;  // the new cards are placed by the fit
        // New offers in the same shop keep the scroll position; only another currency starts at
        // the top.
        if (changed) {
            _layout.shop_scroll->verticalScrollBar()->setValue(0);
        }
    }
    _layout.shop_empty->setVisible(offers.isEmpty());
    _fit_shop();
    Q_EMIT navigation_changed();
}

// Runs at each resize and each selection, and returns early while the column count holds. The
// count is at least 2, so the 0 set after a rebuild always forces a new placing.
void market_page::_fit_shop()
{
    const int width = _layout.shop_scroll->width() - SHOP_INSET;
    const int columns = std::clamp((width + SHOP_GAP) / SHOP_CARD_WIDTH, MIN_SHOP_COLUMNS, MAX_SHOP_COLUMNS);
    if (columns == _shop_columns) {
        return;
    }
    _shop_columns = columns;
    const QList<market_shop_card*> cards =
        _layout.shop_grid->findChildren<market_shop_card*>(Qt::FindDirectChildrenOnly);
    int index = 0;
    for (market_shop_card* card : cards) {
        // Frees the card's old cell before it moves; a card not yet placed is unaffected.
        _layout.shop_grid_layout->removeWidget(card);
        // Fills row by row: with 3 columns, card 4 lands in row 1, column 1, both counted from 0.
        _layout.shop_grid_layout->addWidget(card, index / columns, index % columns);
        ++index;
    }
    // Runs over the maximum, not the current count: going from 4 columns to 3, the last one would
    // otherwise keep its stretch and hold an empty strip.
    for (int column = 0; column < MAX_SHOP_COLUMNS; ++column) {
        _layout.shop_grid_layout->setColumnStretch(column, column < columns ? 1 : 0);
    }
}

void market_page::_open_offer(const QJsonObject& offer)
{
    // Handed over like the card in _open_listing, but with the kind fixed to "shop", as an offer
    // here is never the player's own listing.
    auto* card = new purchase_detail;
    card->catalog = shared_catalog();
    card->state = state();
    card->offer = offer;
    card->purchase_kind = QStringLiteral("shop");
    Q_EMIT content_requested(QStringLiteral("商品详情"), card, QString());
}
