// Cultivation snapshots as the realm page shows them: each message holds game snapshot
// sections (`cultivation` with its `next` stage, `items`, `breakthrough_gifts`, `spirit`),
// applied as the action sender applies a reply, then once more made hostile (fuzz::hostile).
// After each the player presses every button of the page twice over (the plan's steppers,
// 突破 and its confirmation, the gifts) and the panel reads the aid pills it would carry.
#include "screen_support.h"

#include "core/json_helpers.h"
#include "features/cultivation/realm_page.h"
#include "features/cultivation/realm_panel.h"
#include "support/menu_page_host.h"

namespace {

void look(MenuPageHost& host, realm_page* page, const QJsonObject& sections)
{
    fuzz::apply_sections(host, sections);
    host.settle(1);
    for (int round = 0; round < 2; ++round) {
        fuzz::press_buttons(page, [&host] { host.settle(1); });
    }
    const QJsonObject realm = json::object(sections, "cultivation");
    for (qint64 count = 0; count < 4; ++count) {
        page->panel()->aid_carry_text(realm, count);
    }
    page->panel()->display_text();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::ensure_screens();
    MenuPageHost host;
    auto* page = host.host(new realm_page);
    fuzz::as_sent_and_hostile(data, size, [&](const QJsonObject& sections) { look(host, page, sections); });
    return 0;
}
