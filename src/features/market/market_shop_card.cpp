/*
 * Builds the card for one shop offer and reports a press on it through details_requested, handing
 * over the stored offer. The constructor lays out slot, name, price and limit once and dims the
 * card if the offer is sold out; the slot's item is filled in later, when the card is first shown.
 * The caption and the dimming both come from static helpers that read the same two fields of the
 * offer.
 */
#include "features/market/market_shop_card.h"

#include "core/json_helpers.h"
#include "features/market/market_style.h"
#include "ui/kit/game_menu_item_slot.h"
#include "ui/text/elided_label.h"
#include "ui/text/widget_font.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

// The selectors name the class, so the background and border apply to the card and not to the
// labels inside it.
const QString CARD_STYLE = QStringLiteral(
    "market_shop_card { background-color: rgba(30, 34, 32, 215); border: 1px solid #6b5a3a; border-radius: 12px; }"
    "market_shop_card:hover, market_shop_card:pressed { background-color: rgba(62, 58, 46, 230); }");

}  // namespace

market_shop_card::market_shop_card(const QJsonObject& offer, QWidget* parent) : QPushButton(parent), _offer(offer)
{
    setMinimumHeight(MINIMUM_HEIGHT);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
    setStyleSheet(CARD_STYLE);
    const QJsonObject item = json::object(offer, "item");
    const QString name = json::text(item, "name");
    // Escaping the name keeps any markup in it from being rendered as rich text in the tooltip.
    setToolTip(Qt::convertFromPlainText(name + QStringLiteral(" · 查看详情")));
    // The layout must exist before the market_style::label calls below, which add their labels to
    // the host's layout.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(10, 10, 10, 10);
    column->setSpacing(6);
    _slot = new GameMenuItemSlot(this);
    _slot->setCheckable(false);
    _slot->set_minimum_side(SLOT_SIDE);
    _slot->setFixedSize(SLOT_SIDE, SLOT_SIDE);
    // The slot lets the mouse through, so a press on the picture reaches the card's own clicked
    // signal.
    _slot->setAttribute(Qt::WA_TransparentForMouseEvents);
    column->addWidget(_slot, 0, Qt::AlignHCenter);
    auto* title = new elided_label(this);
    title->setObjectName("ShopCardName");
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("color: #eadfc6; background: transparent;"));
    title->setAttribute(Qt::WA_TransparentForMouseEvents);
    set_pixel_size(title, 22);
    title->set_full_text(name);
    column->addWidget(title);
    const QString currency = json::text(offer, "currency");
    // Name and colour both turn on whether the currency is coin, so any other value gets the
    // spirit caption and the spirit colour together.
    QLabel* price = market_style::label(this,
                                        QStringLiteral("%1 %2").arg(QString::number(json::integer(offer, "price")),
                                                                    market_style::currency_name(currency)),
                                        20, currency == "coin" ? market_style::ACCENT : market_style::SPIRIT);
    price->setObjectName("ShopCardPrice");
    price->setAlignment(Qt::AlignCenter);
    QLabel* limit = market_style::label(this, limit_caption(offer), 17, market_style::MUTED);
    limit->setObjectName("ShopCardLimit");
    limit->setAlignment(Qt::AlignCenter);
    if (sold_out(offer)) {
        market_style::dim(this, SOLD_OUT_BRIGHTNESS);
    }
    // A sold-out card stays enabled and still opens its details.
    connect(this, &QPushButton::clicked, this, [this] { Q_EMIT details_requested(_offer); });
}

void market_shop_card::showEvent(QShowEvent* event)
{
    QPushButton::showEvent(event);
    // The flag limits the filling to the first show. The count is written into a copy of the item,
    // so the offer sent with details_requested stays as it was received.
    if (!_filled) {
        _filled = true;
        QJsonObject item = json::object(_offer, "item");
        item.insert("count", json::integer(_offer, "bundle_count", 1));
        _slot->apply_item(item);
    }
}

// A daily limit of zero or less means unlimited, whatever remaining says. With a limit of 5,
// remaining 2 gives 今日剩余 2 and remaining 0 gives 今日售罄, the same boundary sold_out uses.
QString market_shop_card::limit_caption(const QJsonObject& offer)
{
    if (json::integer(offer, "daily_limit") <= 0) {
        return QStringLiteral("不限购");
    }
    const qint64 remaining = json::integer(offer, "remaining");
    return remaining > 0 ? QStringLiteral("今日剩余 %1").arg(remaining) : QStringLiteral("今日售罄");
}

bool market_shop_card::sold_out(const QJsonObject& offer)
{
    return json::integer(offer, "daily_limit") > 0 && json::integer(offer, "remaining") <= 0;
}
