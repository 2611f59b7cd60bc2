// Leaderboard replies as the ranking panel takes them: each message is the API result of one
// request, delivered in order to the panel of the leaderboards page. A reply naming another
// known category is preceded by the player choosing that category; after the last reply the
// player scrolls to the end of the rows.
#include "screen_support.h"

#include "client/state/game_player_state.h"
#include "core/json_helpers.h"
#include "features/leaderboards/leaderboard_panel.h"
#include "features/leaderboards/leaderboard_texts.h"
#include "features/leaderboards/leaderboards_page.h"
#include "support/menu_page_host.h"

#include <QScrollArea>
#include <QScrollBar>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::ensure_screens();
    MenuPageHost host;
    auto* page = host.host(new leaderboards_page);
    host.settle(1);
    QStringList known;
    for (const leaderboard_texts::Group& group : leaderboard_texts::groups()) {
        known += group.categories;
    }
    for (const QJsonObject& result : fuzz::objects(data, size)) {
        const QString category = json::text(json::object(result, "data"), "category");
        if (known.contains(category) && category != page->panel()->category) {
            page->panel()->_select_category(category);
        }
        Q_EMIT host.state->leaderboard_received(result);
        host.settle(1);
    }
    QScrollBar* scroll = page->panel()->rows_area()->verticalScrollBar();
    scroll->setValue(scroll->maximum());
    host.settle(1);
    return 0;
}
