// Alchemy snapshots as the alchemy page shows them: each message holds game snapshot sections
// (`alchemy` with its recipes and furnaces, `items`, `coins`) and may hold a brewing status
// under `brewing` with its server tick under `tick`; applied as the action sender applies a
// reply, then once more made hostile (fuzz::hostile). After each the player picks every
// recipe, fills and brews it and opens its card, puts every bag item on the furnace as main
// and aid herb, searches the herb bag on both tabs, looks at the furnaces, and presses every
// button of the page and of the dialog a press opened.
#include "screen_support.h"

#include "core/json_helpers.h"
#include "features/cultivation/alchemy_herb_bag.h"
#include "features/cultivation/alchemy_page.h"
#include "features/cultivation/alchemy_panel.h"
#include "support/menu_page_host.h"

#include <QLineEdit>

namespace {

void pick_recipes(MenuPageHost& host, alchemy_panel* panel)
{
    for (const QString& id : panel->bag_recipes()) {
        panel->select_recipe(id);
        panel->brew_recipe(id);
        panel->open_recipe(id);
        host.settle(1);
    }
}

void place_herbs(alchemy_panel* panel)
{
    for (const QJsonObject& item : panel->bag_items()) {
        const QString id = json::text(item, "id");
        panel->place_main(id);
        for (int slot = 0; slot < alchemy_panel::SLOT_COUNT; ++slot) {
            panel->target_slot(slot);
            panel->place_aux(id, slot);
        }
        panel->open_item_actions(item);
    }
    panel->remove_slot(1);
}

void look(MenuPageHost& host, alchemy_page* page, const QJsonObject& sections)
{
    const auto settle = [&host] { host.settle(1); };
    fuzz::apply_sections(host, sections);
    alchemy_panel* panel = page->panel();
    if (sections.contains("brewing")) {
        page->update_brewing(json::object(sections, "brewing"), json::integer(sections, "tick"));
    }
    settle();
    pick_recipes(host, panel);
    place_herbs(panel);
    for (int filter : {alchemy_panel::FILTER_RECIPES, alchemy_panel::FILTER_HERBS}) {
        panel->set_bag_filter(filter);
        panel->herb_bag()->search_field()->setText(json::text(json::object(sections, "alchemy"), "title", "丹"));
        settle();
    }
    panel->open_furnaces();
    for (const QJsonValue& furnace : json::array(json::object(sections, "alchemy"), "furnaces")) {
        panel->select_furnace(json::text(furnace.toObject(), "id"));
    }
    panel->close_furnaces();
    panel->display_text();
    fuzz::press_through(page, fuzz::dialog_of(host), settle);
    panel->accept_result();
    settle();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::ensure_screens();
    MenuPageHost host;
    auto* page = host.host(new alchemy_page);
    fuzz::as_sent_and_hostile(data, size, [&](const QJsonObject& sections) { look(host, page, sections); });
    return 0;
}
