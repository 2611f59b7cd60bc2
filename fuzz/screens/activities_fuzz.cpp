// Activity snapshots as the activities page shows them: each message holds game snapshot
// sections (`activities`, `launch_signin`, `dungeons`, `quests`, `tower`, `items`) and may
// hold the carried items a world frame brings (`carried`); it comes as it is, then once more
// made hostile (fuzz::hostile). After each the player opens every category of the activity
// hub and the dungeon hub and presses every button there (claims, sign-ins, treasure maps,
// dungeon entries, reward slots), and every button of the dialog a press opened.
#include "screen_support.h"

#include "client/state/game_player_state.h"
#include "core/json_helpers.h"
#include "features/activities/activities_page.h"
#include "support/menu_page_host.h"

namespace {

void take(MenuPageHost& host, activities_page* page, const QJsonObject& message)
{
    fuzz::apply_sections(host, message);
    if (message.value("carried").isObject()) {
        host.state->set_carried_items(json::object(message, "carried"));
    }
    const auto settle = [&host] { host.settle(1); };
    settle();
    page->_select_hub_name(QStringLiteral("活动"));
    for (int category = 0; category < activities_page::CATEGORY_CAPTIONS.size(); ++category) {
        page->_select_category(category);
        settle();
        fuzz::press_through(page, fuzz::dialog_of(host), settle);
    }
    page->_select_hub_name(QStringLiteral("副本"));
    settle();
    fuzz::press_through(page, fuzz::dialog_of(host), settle);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::ensure_screens();
    MenuPageHost host;
    auto* page = host.host(new activities_page);
    fuzz::as_sent_and_hostile(data, size, [&](const QJsonObject& message) { take(host, page, message); });
    return 0;
}
