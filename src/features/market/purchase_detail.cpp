/*
 * Turns an offer into an item card with trade rows and carries a purchase from the quantity dialog
 * to a game request. _start remembers the offer's id and prepares the item; _sync later looks that
 * id up in the state, replaces the offer, renders again and brings an open dialog up to date.
 * Amounts are computed from the offer and the state whenever they are needed, so the rows, the
 * dialog and the final check agree. A purchase runs from _open_purchase through
 * _batch_confirm_pressed to _send_intent, while taking back a listing sends its request straight
 * from the button.
 */
#include "features/market/purchase_detail.h"

#include "client/state/game_player_state.h"
#include "core/checked_number.h"
#include "core/json_helpers.h"
#include "data/game_menu_catalog.h"
#include "features/inventory/item_card_style.h"
#include "features/inventory/item_sub_dialog.h"
#include "features/market/market_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>

namespace {

constexpr int GAP = 14;

QJsonObject row(const QString& label, const QString& value)
{
    return {{"label", label}, {"value", value}};
}

}  // namespace

purchase_detail::purchase_detail(QWidget* parent) : item_detail_view(parent)
{
    setObjectName("PurchaseDetail");
}

// An offer that names no currency is priced in coin for a shop and in spirit for a player's
// listing.
QString purchase_detail::currency() const
{
    return json::text(offer, "currency", _is_shop() ? QStringLiteral("coin") : QStringLiteral("spirit"));
}

// Without a state the balance is 0, so nothing with a price counts as affordable.
qint64 purchase_detail::balance() const
{
    return state ? checked_number::whole_of(state->currencies.value(currency())) : 0;
}

// The number of items in one purchase unit. Listings sell by the piece, and a shop bundle below 1
// is raised to 1.
qint64 purchase_detail::bundle() const
{
    return _is_shop() ? std::max<qint64>(1, json::integer(offer, "bundle_count", 1)) : 1;
}

// Counts purchase units, not items, and stays within 0 to MAX_STOCK. A shop offer without a daily
// limit reports MAX_STOCK, and a listing that is not on sale reports 0 whatever its count.
qint64 purchase_detail::stock() const
{
    if (offer.isEmpty()) {
        return 0;
    }
    if (_is_shop()) {
        return json::integer(offer, "daily_limit") > 0
                   ? std::clamp<qint64>(json::integer(offer, "remaining"), 0, MAX_STOCK)
                   : MAX_STOCK;
    }
    return json::text(offer, "status") == market_style::ON_SALE_STATUS
               ? std::clamp<qint64>(json::integer(offer, "count"), 0, MAX_STOCK)
               : 0;
}

qint64 purchase_detail::affordable() const
{
    // Whole units only: a balance of 1000 at price 300 gives 3, and a stock of 2 lowers that to 2.
    // The divisor is held at 1 or more, so a missing or zero price cannot divide by zero.
    const qint64 units = balance() / std::max<qint64>(1, json::integer(offer, "price"));
    return std::max<qint64>(0, std::min(stock(), units));
}

void purchase_detail::_start()
{
    // Kept apart from the offer because _sync may empty the offer, while lookups and requests
    // still need the id.
    _offer_id = json::text(offer, "id");
    // Item and rows must be in place before the base class starts with them.
    _prepare();
    item_detail_view::_start();
}

void purchase_detail::_prepare()
{
    // An offer without an item leaves the item empty, which _open_purchase and _sync treat as
    // nothing to buy. The rows are then left untouched.
    item = json::object(offer, "item");
    if (item.isEmpty()) {
        return;
    }
    // The card shows the goods of one unit; the quantity on sale is given by _count_caption and
    // the trade rows.
    item.insert("count", bundle());
    if (!_is_shop()) {
        item.insert("bound", false);  // what a player lists is tradeable by definition
    }
    detail_rows = _trade_rows();
}

QJsonArray purchase_detail::_trade_rows() const
{
    const QString name = market_style::currency_name(currency());
    const qint64 price = json::integer(offer, "price");
    QJsonArray rows{row(QStringLiteral("单价"), QStringLiteral("%1 %2 / %3")
                                                    .arg(QString::number(price), name,
                                                         _is_shop() ? QStringLiteral("份") : QStringLiteral("件")))};
    if (_is_shop()) {
        const qint64 limit = json::integer(offer, "daily_limit");
        rows.append(row(QStringLiteral("每份数量"), QStringLiteral("×%1").arg(bundle())));
        rows.append(row(QStringLiteral("今日限购"),
                        limit > 0
                            ? QStringLiteral("剩余 %1 / %2 份").arg(QString::number(stock()), QString::number(limit))
                            : QStringLiteral("不限购")));
    } else {
        const QString status = json::text(offer, "status");
        rows.append(row(QStringLiteral("摊位状态"), status.isEmpty() ? QStringLiteral("—") : status));
        rows.append(row(QStringLiteral("在售数量"), QString::number(json::integer(offer, "count"))));
    }
    if (purchase_kind == QLatin1String("cancel")) {
        if (json::text(offer, "status") == market_style::ON_SALE_STATUS && catalog) {
            // The quote covers selling the listing's whole count at its price, so the fee and the
            // proceeds shown are for all of it.
            const GameMenuCatalog::MarketQuote quote = catalog->market_quote(price, json::integer(offer, "count"));
            rows.append(
                row(QStringLiteral("全部售出费用"), QStringLiteral("%1 %2").arg(QString::number(quote.fee), name)));
            rows.append(row(QStringLiteral("预计到账"), QStringLiteral("%1 %2").arg(QString::number(quote.net), name)));
        } else {
            rows.append(row(QStringLiteral("处理方式"), QStringLiteral("取回后以灵石重新上架")));
        }
    } else {
        rows.append(row(QStringLiteral("持有") + name, QString::number(balance())));
    }
    return rows;
}

QString purchase_detail::_count_caption(const QJsonObject& record) const
{
    Q_UNUSED(record);
    return _is_shop() ? QStringLiteral("每份 ×%1").arg(bundle())
                      : QStringLiteral("在售 %1").arg(json::integer(offer, "count"));
}

void purchase_detail::_sync()
{
    if (!state) {
        return;
    }
    // Own listings and other players' listings are looked up in the same array; only shop offers
    // have their own.
    const QJsonArray entries = state->game.array(_is_shop() ? QStringLiteral("offers") : QStringLiteral("listings"));
    QJsonObject found;
    for (const QJsonValue& entry : entries) {
        // Ids are compared as text, and an empty id matches no entry.
        if (!_offer_id.isEmpty() && json::to_text(entry.toObject().value("id")) == _offer_id) {
            found = entry.toObject();
            break;
        }
    }
    // A listing may leave the market page on show without being sold: keep showing it.
    if (found.isEmpty() && purchase_kind == QLatin1String("buy")) {
        found = offer;
    }
    offer = found;
    _prepare();
    _render();
    if (_batch_dialog.isNull() || !_batch_dialog->shown()) {
        return;
    }
    if (item.isEmpty() || stock() <= 0) {
        _close_batch();
        return;
    }
    // The maximum stays at 1 even when nothing is affordable, so the field keeps a valid quantity
    // and _update_totals disables the confirm button instead.
    _batch_quantity->setMaximum(item_card_style::field_value(std::max<qint64>(1, affordable())));
    // Called explicitly because the price or the balance can change while the quantity does not,
    // and then valueChanged is not emitted.
    _update_totals();
}

// Adds what _build_actions reads to choose the button, its caption and whether it is enabled. A
// new condition there belongs here as well.
QJsonArray purchase_detail::_actions_state() const
{
    QJsonArray values = item_detail_view::_actions_state();
    values.append(purchase_kind);
    values.append(stock() > 0);
    values.append(state != nullptr);
    return values;
}

void purchase_detail::_build_actions()
{
    actions_column()->show();
    // Handled before the stock check, because a listing no longer on sale has stock 0 and must
    // still be retrievable.
    if (purchase_kind == QLatin1String("cancel")) {
        _button(actions_column(), QStringLiteral("下架取回"), [this] {
            if (state) {
                Q_EMIT state->game_requested({{"kind", "cancel"}, {"id", _offer_id}});
            }
        });
        return;
    }
    const bool in_stock = stock() > 0;
    QPushButton* buy = _button(actions_column(), in_stock ? QStringLiteral("购买") : QStringLiteral("已售罄"),
                               [this] { _open_purchase(); });
    buy->setEnabled(in_stock && state != nullptr);
}

void purchase_detail::_open_purchase()
{
    // Repeats the button's conditions, since this method is public and can be called without the
    // button. It also refuses to open a second dialog over one already shown.
    if ((!_batch_dialog.isNull() && _batch_dialog->shown()) || item.isEmpty() || !state || stock() <= 0) {
        return;
    }
    const item_sub_dialog::Parts parts = item_sub_dialog::make(this);
    _batch_layer = parts.layer;
    _batch_dialog = parts.dialog;
    _batch_kind = purchase_kind;
    QWidget* content = _purchase_content();
    connect(parts.dialog, &GameNoticeDialog::closed, this, &purchase_detail::_close_batch);
    parts.dialog->set_preferred_width(DIALOG_WIDTH);
    item_sub_dialog::reveal(parts.layer);
    parts.dialog->open_content(QStringLiteral("购买数量"), content);
    // The total and hint labels start empty, so they are filled once here; after that, changes of
    // quantity and _sync keep them current.
    _update_totals();
}

QWidget* purchase_detail::_purchase_content()
{
    auto* content = new QWidget;
    content->setObjectName("PurchaseContent");
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(GAP);
    const QColor text = item_card_style::DIALOG_TEXT;
    item_card_style::label(content, json::text(item, "name", QStringLiteral("物品")), 26, text);
    item_card_style::label(content,
                           QStringLiteral("单价 %1 %2 · 每份 ×%3")
                               .arg(QString::number(json::integer(offer, "price")),
                                    market_style::currency_name(currency()), QString::number(bundle())),
                           20, text);
    // The row gets a function and not a number, so it can ask for the affordable amount as it
    // stands when needed.
    const item_card_style::QuantityRow quantity =
        item_card_style::quantity_row(content, QStringLiteral("PurchaseQuantity"), [this] { return affordable(); });
    _batch_quantity = quantity.box;
    _most = quantity.most;
    _total = item_card_style::label(content, QString(), 24, market_style::ACCENT);
    _total->setObjectName("PurchaseTotal");
    _hint = item_card_style::label(content, QString(), 20, text);
    _hint->setObjectName("PurchaseHint");
    _batch_confirm =
        item_card_style::dialog_button(content, QStringLiteral("确认购买"), [this] { _batch_confirm_pressed(); });
    _batch_confirm->setObjectName("PurchaseConfirm");
    connect(_batch_quantity, &QSpinBox::valueChanged, this, &purchase_detail::_update_totals);
    return content;
}

void purchase_detail::_update_totals()
{
    // These pointers become null when the dialog's widgets are destroyed, and _sync or a late
    // signal may still arrive here.
    if (_batch_quantity.isNull() || _total.isNull() || _hint.isNull()) {
        return;
    }
    const qint64 quantity = _batch_quantity->value();
    // With price 300, quantity 3 and bundle 5 the line shows a total of 900 for 15 items. A
    // balance of 1000 covers it; with 800 the hint adds the shortage and confirm is disabled.
    const qint64 total = checked_number::mul(json::integer(offer, "price"), quantity);
    const QString name = market_style::currency_name(currency());
    _total->setText(QStringLiteral("合计 %1 %2 · 获得 ×%3")
                        .arg(QString::number(total), name, QString::number(checked_number::mul(quantity, bundle()))));
    const bool short_of_money = total > balance();
    _hint->setText(QStringLiteral("持有 %1 %2").arg(QString::number(balance()), name) +
                   (short_of_money ? QStringLiteral(" · 余额不足") : QString()));
    _batch_confirm->setEnabled(!short_of_money && quantity <= stock());
    _most->setEnabled(affordable() >= 1);
}

void purchase_detail::_batch_confirm_pressed()
{
    if (_batch_dialog.isNull() || !_batch_dialog->shown() || offer.isEmpty() || _batch_quantity.isNull()) {
        return;
    }
    // Commits text still being typed, so value returns what the field shows.
    _batch_quantity->interpretText();
    const qint64 quantity = _batch_quantity->value();
    // Checked against the current balance and stock, because either may have changed since the
    // button was enabled.
    if (quantity < 1 || quantity > affordable()) {
        return;
    }
    // The quantity has been copied out by now, so the dialog can go before the request is sent.
    _close_batch();
    _send_intent(quantity);
}

// The quantity is in purchase units: two units of a bundle of 5 send 2, not 10. The kind sent is
// the card's own purchase_kind.
void purchase_detail::_send_intent(qint64 quantity)
{
    if (state) {
        Q_EMIT state->game_requested({{"kind", purchase_kind}, {"id", _offer_id}, {"quantity", quantity}});
    }
}
