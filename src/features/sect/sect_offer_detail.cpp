/*
 * Turns a sect shop offer into the item and rows of a detail card, and runs the quantity dialog
 * behind its exchange button. _start() prepares the item first and then hands over to the base
 * view. In the dialog the spin box drives the total line and the confirm button; confirming closes
 * the dialog, marks the card busy and calls exchange_action. The card stays busy until
 * exchange_finished() is called, so the supplier of the action has to report failures as well as
 * successes.
 */
#include "features/sect/sect_offer_detail.h"

#include "core/checked_number.h"
#include "core/json_helpers.h"
#include "features/inventory/item_card_style.h"
#include "features/inventory/item_sub_dialog.h"
#include "features/sect/sect_page.h"
#include "ui/kit/ink_panel_style.h"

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

// The offer's count goes before the item's, and the result is at least 1: no count in the offer
// and 5 in the item give 5, a sent 0 gives 1.
qint64 bundle_of(const QJsonObject& offer, const QJsonObject& item)
{
    return std::max<qint64>(1, json::integer(offer, "count", json::integer(item, "count", 1)));
}

}  // namespace

sect_offer_detail::sect_offer_detail(QWidget* parent) : item_detail_view(parent)
{
    setObjectName("SectOfferDetail");
    read_only = true;
}

QJsonObject sect_offer_detail::offer_item(const QJsonObject& offer)
{
    // An offer without an item object still gets a card, from an item put together out of the
    // offer's own id and name.
    QJsonObject item =
        offer.value("item").isObject()
            ? offer.value("item").toObject()
            : QJsonObject{{"id", json::text(offer, "item_id")}, {"name", json::text(offer, "name")}, {"rank", 2}};
    if (json::text(item, "name").isEmpty()) {
        item.insert("name", json::text(offer, "name"));
    }
    // Overwrites the item's own count with the bundle size. It also means the result is not empty,
    // which the isEmpty() tests on item rely on.
    item.insert("count", bundle_of(offer, item));
    return item;
}

qint64 sect_offer_detail::_price() const
{
    return std::max<qint64>(0, json::integer(offer, "price"));
}

qint64 sect_offer_detail::_bundle() const
{
    return bundle_of(offer, json::object(offer, "item"));
}

qint64 sect_offer_detail::_left() const
{
    const qint64 limit = json::integer(offer, "limit");
    // A limit of 0 or less means unlimited, and NO_LIMIT_LEFT then caps a single exchange. Limit 5
    // with 3 bought leaves 2; more bought than the limit leaves 0.
    return limit > 0 ? std::max<qint64>(0, checked_number::sub(limit, json::integer(offer, "bought"))) : NO_LIMIT_LEFT;
}

qint64 sect_offer_detail::_affordable() const
{
    const qint64 price = _price();
    // With 250 contribution, price 60 and 10 left, this gives 4. A free offer skips the division
    // by zero and is bounded by the limit alone.
    return price > 0 ? std::min(_left(), std::max<qint64>(0, contribution) / price) : _left();
}

// The order decides which reason the player sees: a locked offer says so even when it is also sold
// out or too expensive. The text doubles as the button's caption.
QString sect_offer_detail::blocker(const QJsonObject& offer, qint64 contribution)
{
    const qint64 limit = json::integer(offer, "limit");
    if (json::boolean(offer, "locked")) {
        return QStringLiteral("未解锁");
    }
    if (limit > 0 && json::integer(offer, "bought") >= limit) {
        return QStringLiteral("已兑完");
    }
    if (contribution < std::max<qint64>(0, json::integer(offer, "price"))) {
        return QStringLiteral("贡献不足");
    }
    return {};
}

void sect_offer_detail::_start()
{
    _prepare_offer();
    item_detail_view::_start();
}

void sect_offer_detail::_prepare_offer()
{
    item = offer.isEmpty() ? QJsonObject() : offer_item(offer);
    detail_rows = {};
    // Only an empty offer leads here, and the card then has no rows.
    if (item.isEmpty()) {
        return;
    }
    const qint64 limit = json::integer(offer, "limit");
    detail_rows.append(row(QStringLiteral("兑换价格"), QStringLiteral("%1 贡献 / 份").arg(_price())));
    detail_rows.append(row(QStringLiteral("每份数量"), QStringLiteral("×%1").arg(_bundle())));
    detail_rows.append(row(QStringLiteral("本周限购"),
                           limit > 0 ? QStringLiteral("已兑 %1 / %2")
                                           .arg(QString::number(json::integer(offer, "bought")), QString::number(limit))
                                     : QStringLiteral("不限购")));
    detail_rows.append(row(QStringLiteral("我的贡献"), QString::number(contribution)));
    if (json::boolean(offer, "locked")) {
        detail_rows.append(
            row(QStringLiteral("解锁条件"), QStringLiteral("宗门 %1 级").arg(json::integer(offer, "level", 1))));
    }
}

QString sect_offer_detail::_count_caption(const QJsonObject& record) const
{
    Q_UNUSED(record);
    return QStringLiteral("每份 ×%1").arg(_bundle());
}

QJsonArray sect_offer_detail::_actions_state() const
{
    // Holds the values that the button's caption and enabled state depend on, so a new dependency
    // in _build_actions() belongs here too. The action itself cannot go into JSON, hence only
    // whether it is set.
    return {json::text(offer, "id"), _blocker(), contribution, _exchange_busy, bool(exchange_action)};
}

void sect_offer_detail::_build_actions()
{
    actions_column()->show();
    const QString blocker = _blocker();
    const QString caption = _exchange_busy      ? QStringLiteral("兑换中…")
                            : blocker.isEmpty() ? QStringLiteral("兑换")
                                                : blocker;
    QPushButton* exchange = _button(actions_column(), caption, [this] { _open_exchange(); });
    exchange->setObjectName("Exchange");
    exchange->setEnabled(!_exchange_busy && blocker.isEmpty() && exchange_action);
}

void sect_offer_detail::_open_exchange()
{
    // Repeats the button's conditions, because this method is public and can be called without a
    // click.
    if (_input_blocked() || _exchange_busy || item.isEmpty() || !_blocker().isEmpty() || !exchange_action) {
        return;
    }
    const item_sub_dialog::Parts parts = item_sub_dialog::make(this);
    _batch_layer = parts.layer;
    _batch_dialog = parts.dialog;
    _batch_kind = QStringLiteral("shop_buy");
    QWidget* content = _exchange_content();
    connect(parts.dialog, &GameNoticeDialog::closed, this, &sect_offer_detail::_close_batch);
    parts.dialog->set_preferred_width(DIALOG_WIDTH);
    item_sub_dialog::reveal(parts.layer);
    parts.dialog->open_content(QStringLiteral("兑换数量"), content);
    // The total starts as an empty label and the spin box reports only changes, so the first text
    // and the confirm button's state are set by hand.
    _update_total();
}

QWidget* sect_offer_detail::_exchange_content()
{
    auto* content = new QWidget;
    content->setObjectName("ExchangeContent");
    ink_panel_style::column(content, GAP);
    const QColor text = item_card_style::DIALOG_TEXT;
    item_card_style::label(content, json::text(item, "name", QStringLiteral("物品")), 26, Qt::white);
    item_card_style::label(
        content, QStringLiteral("单价 %1 贡献 · 每份 ×%2").arg(QString::number(_price()), QString::number(_bundle())),
        20, text);
    // The limit is passed as a function and worked out when asked for, from the same _affordable()
    // that the confirmation checks.
    const item_card_style::QuantityRow quantity =
        item_card_style::quantity_row(content, QStringLiteral("Quantity"), [this] { return _affordable(); });
    _batch_quantity = quantity.box;
    quantity.most->setObjectName("Most");
    _exchange_total = item_card_style::label(content, QString(), 22, sect_page::GOLD);
    _exchange_total->setObjectName("ExchangeTotal");
    _batch_confirm =
        item_card_style::dialog_button(content, QStringLiteral("确认兑换"), [this] { _confirm_exchange(); });
    _batch_confirm->setObjectName("ConfirmExchange");
    // Connected only after the total label and confirm button exist, since _update_total() uses
    // _batch_confirm without a null test.
    connect(_batch_quantity, &QSpinBox::valueChanged, this, &sect_offer_detail::_update_total);
    return content;
}

void sect_offer_detail::_update_total()
{
    if (_batch_quantity.isNull() || _exchange_total.isNull()) {
        return;
    }
    const qint64 quantity = _batch_quantity->value();
    // Price 60, bundle 5 and quantity 3 show a cost of 180 and a gain of 15.
    _exchange_total->setText(QStringLiteral("消耗 %1 贡献 · 获得 ×%2（持有贡献 %3）")
                                 .arg(QString::number(checked_number::mul(_price(), quantity)),
                                      QString::number(checked_number::mul(_bundle(), quantity)),
                                      QString::number(contribution)));
    _batch_confirm->setEnabled(quantity >= 1 && quantity <= _affordable());
}

void sect_offer_detail::_confirm_exchange()
{
    if (_batch_dialog.isNull() || !_batch_dialog->shown() || offer.isEmpty() || _exchange_busy || !exchange_action ||
        _batch_quantity.isNull()) {
        return;
    }
    // Takes over text still being typed into the box; without it value() could return the previous
    // number.
    _batch_quantity->interpretText();
    const qint64 quantity = _batch_quantity->value();
    // Checked again here because the line above may have changed the value after the button was
    // enabled.
    if (quantity < 1 || quantity > _affordable()) {
        return;
    }
    _close_batch();
    // Busy is set and drawn before the action runs. An action that reports back at once would
    // otherwise have its exchange_finished() undone by a later assignment, leaving the button
    // disabled.
    _exchange_busy = true;
    _render();
    exchange_action(json::text(offer, "id"), quantity, this);
}

// Success asks for the card to be closed. Failure keeps it open with the same offer and
// contribution and frees the button for another try.
void sect_offer_detail::exchange_finished(bool ok)
{
    _exchange_busy = false;
    if (ok) {
        Q_EMIT dialog_close_requested();
        return;
    }
    _render();
}
