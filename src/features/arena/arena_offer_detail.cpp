/*
 * Fills the inherited detail view with the item and rows of one shop offer and keeps them in step
 * with the game snapshot. The offer set from outside supplies the id at the start; from then on
 * each sync looks that id up again, replaces the whole offer and redraws. Price, ownership and
 * balance are read from the current offer and state whenever they are needed, so rows and button
 * follow the same data.
 */
#include "features/arena/arena_offer_detail.h"

#include "client/state/game_player_state.h"
#include "core/json_helpers.h"
#include "features/arena/arena_shop_panel.h"

#include <QJsonArray>
#include <QPushButton>

namespace {

QJsonObject row(const QString& label, const QString& value)
{
    return {{"label", label}, {"value", value}};
}

}  // namespace

arena_offer_detail::arena_offer_detail(QWidget* parent) : item_detail_view(parent)
{
    setObjectName("ArenaOfferDetail");
}

bool arena_offer_detail::owned() const
{
    return json::boolean(offer, "owned");
}

// The shop's own balance rule, so the card never disagrees with the header it was opened from.
qint64 arena_offer_detail::_points() const
{
    return state ? arena_shop_panel::points_held(*state) : 0;
}

bool arena_offer_detail::enough_points() const
{
    return _points() >= json::integer(offer, "price");
}

void arena_offer_detail::_start()
{
    // The id is kept apart from the offer because _sync empties the offer when it leaves the shop;
    // with the id still held, a later snapshot can bring it back.
    _offer_id = json::text(offer, "id");
    _prepare_offer();
    item_detail_view::_start();
}

void arena_offer_detail::_prepare_offer()
{
    // Rows are appended below and this runs on every sync, so without the reset they would pile
    // up.
    detail_rows = {};
    if (offer.isEmpty()) {
        item = {};
        return;
    }
    item = arena_shop_panel::offer_item(offer);
    detail_rows.append(
        row(QStringLiteral("兑换价格"), QStringLiteral("%1 论剑积分").arg(json::integer(offer, "price"))));
    detail_rows.append(row(QStringLiteral("持有积分"), QString::number(_points())));
    if (json::text(offer, "kind") == QLatin1String("title")) {
        detail_rows.append(
            row(QStringLiteral("兑换状态"), owned() ? QStringLiteral("已拥有") : QStringLiteral("可兑换（永久）")));
    }
}

void arena_offer_detail::_sync()
{
    QJsonObject found;
    if (state) {
        for (const QJsonValue& entry : state->game.array(QStringLiteral("arena_shop"))) {
            if (json::text(entry.toObject(), "id") == _offer_id) {
                found = entry.toObject();
                break;
            }
        }
    }
    // Assigned even when nothing was found or there is no state: the empty offer makes
    // _prepare_offer clear the item as well.
    offer = found;
    _prepare_offer();
    _render();
}

QString arena_offer_detail::_count_caption(const QJsonObject& record) const
{
    return json::text(record, "quality") + (owned() ? QStringLiteral(" · 已拥有") : QString());
}

QJsonArray arena_offer_detail::_actions_state() const
{
    // Holds what the button's caption and enabled state depend on. The balance enters only as a
    // yes or no: at a price of 300, going from 320 to 310 points leaves this list equal.
    return {_offer_id, owned(), enough_points(), state != nullptr};
}

void arena_offer_detail::_build_actions()
{
    actions_column()->show();
    const QString caption =
        owned() ? QStringLiteral("已拥有") : (enough_points() ? QStringLiteral("兑换") : QStringLiteral("积分不足"));
    QPushButton* exchange = _button(actions_column(), caption, [this] { _exchange(); });
    exchange->setObjectName("Exchange");
    exchange->setEnabled(!owned() && enough_points() && state);
}

void arena_offer_detail::_exchange()
{
    // Checked again at the press, since the offer may have been emptied or become owned since the
    // button was made. Nothing is marked as owned here; that comes with a later snapshot.
    if (!state || offer.isEmpty() || owned()) {
        return;
    }
    Q_EMIT state->game_requested(
        QJsonObject{{"kind", "arena_shop"}, {"id", json::text(offer, "id")}, {"quantity", 1}, {"price", 0}});
}
