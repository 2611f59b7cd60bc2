// Game snapshots as the market page shows them: each message is a game snapshot (the market
// sections `listings`, `market_page`, `market_pages`, `market_count`, `market_more`,
// `market_rules`, `offers`, `trades`, and the bag), applied as the action sender applies a
// reply. After each the player looks at the buy list, both shops, every stall filter and the
// listing form, and reads the trade records.
#include "screen_support.h"

#include "core/json_helpers.h"
#include "data/game_snapshot.h"
#include "features/market/market_page.h"
#include "features/market/market_page_layout.h"
#include "support/menu_page_host.h"

#include <QPushButton>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::ensure_screens();
    MenuPageHost host;
    auto* page = host.host(new market_page);
    host.settle(1);
    for (const QJsonObject& game : fuzz::objects(data, size)) {
        host.apply_game(game);
        host.settle(1);
        page->controls().shop_tab->click();
        page->_select_shop_currency(QStringLiteral("spirit"));
        page->_select_shop_currency(QStringLiteral("coin"));
        page->controls().stall_tab->click();
        for (int filter = 0; filter < 3; ++filter) {
            page->_select_stall_filter(filter);
        }
        page->_show_listing_form();
        host.settle(1);
        market_page::trade_records_text(json::array(game, "trades"));
        page->controls().buy_tab->click();
        host.settle(1);
    }
    return 0;
}
