// Character snapshots as the character page shows its attributes: each message holds game
// snapshot sections (`attributes`, `cultivation`, `title`, `items`, `equipment`), applied as
// the action sender applies a reply, and may hold what a world frame brings of the own
// entity (`world_attributes`, `power`, `progression`), given to the player model as the play
// screen gives it; it comes as it is, then once more made hostile (fuzz::hostile). The page
// is open portrait and landscape; after each message the player looks at the equipment and
// attribute tabs.
#include "screen_support.h"

#include "client/state/game_player_state.h"
#include "core/json_helpers.h"
#include "features/character/character_page.h"
#include "support/menu_page_host.h"

#include <QPushButton>
#include <memory>
#include <optional>

namespace {

struct Open {
    MenuPageHost host;
    character_page* page = nullptr;

    explicit Open(bool landscape) : host(landscape ? PageHarness::LANDSCAPE : PageHarness::PORTRAIT)
    {
        page = new character_page;
        page->landscape_layout = landscape;
        host.host(page);
    }
};

void take(Open& open, const QJsonObject& message)
{
    fuzz::apply_sections(open.host, message);
    if (message.contains("world_attributes")) {
        std::optional<QJsonObject> progression;
        if (message.value("progression").isObject()) {
            progression = json::object(message, "progression");
        }
        open.host.state->apply_world_attributes(json::object(message, "world_attributes"),
                                                json::integer(message, "power"), progression);
    }
    open.host.settle(1);
    for (const char* tab : {"AttributesTab", "EquipmentTab"}) {
        if (auto* button = open.page->findChild<QPushButton*>(QString::fromLatin1(tab))) {
            button->click();
            open.host.settle(1);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::ensure_screens();
    Open portrait(false);
    Open landscape(true);
    fuzz::as_sent_and_hostile(data, size, [&](const QJsonObject& message) {
        take(portrait, message);
        take(landscape, message);
    });
    return 0;
}
