/*
 * Fills a detail view with the item and the page's state and catalog, wires its two requests to
 * the page, and then hands the view over through content_requested.
 */
#include "features/inventory/owned_item_card.h"

#include "client/state/game_player_state.h"
#include "core/json_helpers.h"
#include "features/inventory/item_detail_view.h"
#include "ui/pages/game_menu_page.h"

void owned_item_card::show(GameMenuPage& page, const QJsonObject& item, bool in_warehouse)
{
    auto* card = new item_detail_view;
    card->item = item;
    card->state = page.state();
    card->catalog = page.shared_catalog();
    card->in_warehouse = in_warehouse;
    GameMenuPage* host = &page;
    QObject::connect(card, &item_detail_view::enhancement_requested, host, [host](const QString& item_id) {
        // The state is read at the press, not when the card opens. The target is stored before the
        // page request, so it is already set when the enhancement page is asked for.
        if (host->state()) {
            host->state()->enhancement_target_id = item_id;
        }
        host->_request_page(QStringLiteral("enhancement"));
    });
    QObject::connect(card, &item_detail_view::world_requested, host,
                     [host] { host->_request_page(QStringLiteral("world")); });
    const bool gear = json::text(item, "kind") == "equipment";
    Q_EMIT host->content_requested(gear ? QStringLiteral("装备详情") : QStringLiteral("物品详情"), card, QString());
}
