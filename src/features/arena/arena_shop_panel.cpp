/*
 * Shows the arena points held and a grid of offer cards, and opens the detail card of the one
 * pressed. The build reads balance and offers from the state once and makes the cards in the order
 * of the offers; after that only their cells change, when the scroll area is resized. The static
 * balance and item rules are shared with the detail card, so both show the same numbers. A press
 * sends the new detail card out through content_requested, and the exchange itself happens there.
 */
#include "features/arena/arena_shop_panel.h"

#include "client/state/game_player_state.h"
#include "core/checked_number.h"
#include "core/json_helpers.h"
#include "data/game_equipment_quality.h"
#include "features/arena/arena_offer_detail.h"
#include "ui/kit/game_menu_item_slot.h"
#include "ui/kit/ink_panel_style.h"

#include <QEvent>
#include <QGraphicsColorizeEffect>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

using INK = ink_panel_style;

namespace {

constexpr int SLOT_SIDE = 96;
constexpr int DEFAULT_RANK = 4;
constexpr int MIN_COLUMNS = 2;
constexpr int MAX_COLUMNS = 4;
const QColor PRICE_GOLD(0xe6c67e);
const QString CARD_STYLE = QStringLiteral(
    "QPushButton { background-color: rgba(255, 255, 255, 15); border: 1px solid rgba(255, 255, 255, 31);"
    " border-radius: 12px; }"
    "QPushButton:pressed { background-color: rgba(255, 255, 255, 36); }");

// Appends to the card's own layout, which must already be set; the lines stand in the order of the
// calls.
QLabel* card_line(QWidget* card, const QString& text, int size, const QColor& colour, const char* name)
{
    QLabel* shown = INK::label(text, size, colour, true);
    shown->setObjectName(name);
    card->layout()->addWidget(shown);
    return shown;
}

}  // namespace

arena_shop_panel::arena_shop_panel(QWidget* parent) : arena_panel(parent)
{
    setObjectName("ArenaShopPanel");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
}

qint64 arena_shop_panel::points_held(const GamePlayerState& state)
{
    // Tests for the key and not for a positive value, so a balance of 0 in the snapshot counts and
    // does not fall back to the points of the board.
    if (state.game.contains(QStringLiteral("arena_points"))) {
        return checked_number::whole_of(state.game.value(QStringLiteral("arena_points")));
    }
    return json::integer(state.arena_board, "points");
}

QJsonObject arena_shop_panel::offer_item(const QJsonObject& offer)
{
    const QJsonObject item = json::object(offer, "item");
    if (!item.isEmpty()) {
        return item;
    }
    // Builds an item record from the offer itself, so that slot, name colour and detail card can
    // read both sorts of offer in the same way.
    return {{"id", json::text(offer, "id")},
            {"name", json::text(offer, "name")},
            {"rank", json::integer(offer, "rank", DEFAULT_RANK)},
            {"quality", json::text(offer, "quality")}};
}

int arena_shop_panel::columns_for(int width)
{
    // The last card needs no gap after it, so one gap is added to the width before dividing: 632
    // gives 642 / 214 = 3 columns, while 631 gives 2. A width of 100 would give 0 and is raised to
    // 2; 1060 would give 5 and is held at 4.
    return std::clamp((width + GRID_GAP) / COLUMN_WIDTH, MIN_COLUMNS, MAX_COLUMNS);
}

void arena_shop_panel::_build()
{
    // Taken before any card is made, because _status compares each price with this stored balance.
    _points = state ? points_held(*state) : 0;
    auto* header = new QWidget(this);
    header->setObjectName("ShopHeader");
    auto* header_row = new QHBoxLayout(header);
    header_row->setContentsMargins(4, 0, 4, 0);
    QLabel* balance = INK::label(QStringLiteral("持有 论剑积分  %1").arg(_points), 22, INK::GOLD);
    balance->setObjectName("Balance");
    balance->setWordWrap(false);
    header_row->addWidget(balance, 1);
    QLabel* hint = INK::label(QStringLiteral("排名挑战、论道获得"), 16, INK::MUTED);
    hint->setWordWrap(false);
    header_row->addWidget(hint);
    layout()->addWidget(header);
    _scroll = new QScrollArea(this);
    _scroll->setObjectName("ShopScroll");
    _scroll->setWidgetResizable(true);
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _scroll->setStyleSheet(INK::scroll(QStringLiteral("ShopGrid")));
    _grid_owner = new QWidget;
    _grid_owner->setObjectName("ShopGrid");
    auto* outer = new QVBoxLayout(_grid_owner);
    outer->setContentsMargins(0, 0, 0, 0);
    _grid = new QGridLayout;
    _grid->setSpacing(GRID_GAP);
    outer->addLayout(_grid);
    outer->addStretch(1);
    _scroll->setWidget(_grid_owner);
    layout()->addWidget(_scroll);
    const QJsonArray offers = state ? state->game.array(QStringLiteral("arena_shop")) : QJsonArray();
    if (offers.isEmpty()) {
        QLabel* waiting = INK::label(QStringLiteral("正在同步商店数据…"), 20, INK::MUTED);
        waiting->setObjectName("ShopWaiting");
        // Place 1 lies between the grid and the stretch, so the notice stands at the top. The
        // return below also leaves out the event filter, as there are no cards to arrange.
        outer->insertWidget(1, waiting);
        return;
    }
    for (const QJsonValue& entry : offers) {
        // The cell given here does not last: _relayout collects the cards in the order they were
        // added and sets the real ones.
        _grid->addWidget(_card(entry.toObject()));
    }
    _relayout(FIRST_COLUMNS);
    // Installed after the first arrangement; from then on the real width replaces the starting
    // count of three columns.
    _scroll->installEventFilter(this);
}

bool arena_shop_panel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == _scroll && event->type() == QEvent::Resize) {
        // Uses the width of the whole scroll area and not of its viewport, so a scroll bar coming
        // or going does not change the number of columns.
        _relayout(columns_for(_scroll->width()));
    }
    // The event is passed on to the base class and not swallowed, since the scroll area still has
    // to handle its own resize.
    return arena_panel::eventFilter(watched, event);
}

// The cards keep their order; only their cells change.
void arena_shop_panel::_relayout(int columns)
{
    // Collected before anything is removed, because each removal shifts the indexes of the grid's
    // items. Removing a card from the layout does not delete it.
    QList<QWidget*> cards;
    for (int index = 0; index < _grid->count(); ++index) {
        cards.append(_grid->itemAt(index)->widget());
    }
    _columns = columns;
    for (QWidget* card : cards) {
        _grid->removeWidget(card);
    }
    for (qsizetype index = 0; index < cards.size(); ++index) {
        // Fills row by row: with 3 columns the card at index 5 goes to row 1, column 2, and with 4
        // columns to row 1, column 1.
        _grid->addWidget(cards[index], int(index / columns), int(index % columns));
    }
    // Runs over all four possible columns to clear old stretch too; after a change from 4 to 2,
    // the two empty columns would otherwise keep taking a share of the width.
    for (int column = 0; column < MAX_COLUMNS; ++column) {
        _grid->setColumnStretch(column, column < columns ? 1 : 0);
    }
}

QWidget* arena_shop_panel::_card(const QJsonObject& offer)
{
    const QJsonObject item = offer_item(offer);
    const QString name = json::text(item, "name");
    auto* card = new QPushButton;
    card->setObjectName(QStringLiteral("Offer_") + json::text(offer, "id"));
    card->setFocusPolicy(Qt::NoFocus);
    card->setStyleSheet(CARD_STYLE);
    card->setToolTip((name + QStringLiteral(" · 查看详情")).toHtmlEscaped());
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(10, 12, 10, 12);
    column->setSpacing(6);
    // A button sizes itself by its caption; this one is as tall as its parts.
    column->setSizeConstraint(QLayout::SetMinimumSize);
    auto* slot = new GameMenuItemSlot(card);
    slot->setObjectName("OfferIcon");
    slot->set_minimum_side(SLOT_SIDE);
    slot->apply_item(item);
    slot->setCheckable(false);
    slot->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Lets a press on the icon reach the card beneath it, so the icon opens the offer like the
    // rest of the card.
    slot->setAttribute(Qt::WA_TransparentForMouseEvents);
    column->addWidget(slot, 0, Qt::AlignHCenter);
    card_line(card, name, 20,
              GameEquipmentQuality::color_for(checked_number::to_int(json::integer(item, "rank", DEFAULT_RANK))),
              "OfferName");
    const qint64 price = json::integer(offer, "price");
    card_line(card, QStringLiteral("%1 论剑积分").arg(price), 18, PRICE_GOLD, "OfferPrice");
    const bool owned = json::boolean(offer, "owned");
    card_line(card, _status(offer, item, owned, price), 16, INK::MUTED, "OfferStatus");
    // An owned offer is only dimmed; the card stays enabled and still opens its details.
    if (owned) {
        auto* grey = new QGraphicsColorizeEffect(card);
        grey->setColor(QColor(0x808080));
        grey->setStrength(0.85);
        card->setGraphicsEffect(grey);
    }
    // The handler keeps its own copy of the offer, as the one passed in belongs to the build loop
    // and is gone by the time of a press.
    connect(card, &QPushButton::clicked, this, [this, offer] { open_offer(offer); });
    return card;
}

// What stands between the player and the offer; a title is kept for good, gear comes bound, and
// anything else (灵砂, pills) is simply there to exchange.
QString arena_shop_panel::_status(const QJsonObject& offer, const QJsonObject& item, bool owned, qint64 price) const
{
    // Ownership is tested before the balance, so an owned title priced at 500 reads as owned even
    // when only 200 points are left.
    if (owned) {
        return QStringLiteral("已拥有");
    }
    if (_points < price) {
        return QStringLiteral("积分不足");
    }
    const QString kind = json::text(offer, "kind");
    if (kind == QLatin1String("gear")) {
        return GameEquipmentQuality::grade_name(item) + QStringLiteral(" · 绑定");
    }
    return kind == QLatin1String("title") ? QStringLiteral("永久称号") : QStringLiteral("可兑换");
}

void arena_shop_panel::open_offer(const QJsonObject& offer)
{
    auto* detail = new arena_offer_detail;
    // State and offer must be set before the signal goes out: the detail card takes its id from
    // the offer when it starts. The panel keeps no pointer to it.
    detail->state = state;
    detail->offer = offer;
    Q_EMIT content_requested(QStringLiteral("商品详情"), detail, QString());
}
