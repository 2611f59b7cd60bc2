// Sect replies as the info and base tabs take them: each message answers the page's oldest
// waiting request (the sect detail, or an action the player sent), the sections under its
// `game` key (`coins`, `spirit`, `items`) going into the game snapshot first; then it comes
// once more made hostile (fuzz::hostile), through a reload when nothing waits. After each the
// player presses every button of the info tab (sign-in, the coin and spirit donations) and of
// the base tab (every material's 捐献, then the donation dialog's steps and its 捐献), and
// opens and closes the build mode.
#include "screen_support.h"

#include "client/state/game_player_state.h"
#include "core/json_helpers.h"
#include "features/sect/sect_page.h"
#include "support/menu_page_host.h"
#include "support/scripted_sect_api.h"
#include "ui/dialogs/game_notice_dialog.h"

namespace {

void press_tab(MenuPageHost& host, sect_page* page, int tab)
{
    const auto settle = [&host] { host.settle(1); };
    page->select_tab(tab);
    settle();
    if (QWidget* section = page->tab_section(tab)) {
        const fuzz::Opened dialog{
            [page] { return page->dialog_open() && page->dialog() ? page->dialog()->custom_content() : nullptr; },
            [page] { page->close_dialog(); }};
        fuzz::press_through(section, dialog, settle, 16, 8);
    }
}

void take(MenuPageHost& host, ScriptedSectApi& api, sect_page* page, const QJsonObject& reply)
{
    fuzz::apply_sections(host, json::object(reply, "game"));
    if (!fuzz::answer_oldest(api, reply)) {
        page->reload();
        fuzz::answer_oldest(api, reply);
    }
    host.settle(1);
    press_tab(host, page, sect_page::TAB_INFO);
    press_tab(host, page, sect_page::TAB_BASE);
    page->open_build_mode();
    host.settle(1);
    page->close_build_mode();
    host.settle(1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::ensure_screens();
    MenuPageHost host;
    host.state->character_id = "p1";
    ScriptedSectApi api;
    auto* page = new sect_page;
    page->set_api(&api);
    host.host(page);
    host.settle(1);
    int turn = 0;
    for (const QJsonObject& reply : fuzz::objects(data, size)) {
        take(host, api, page, reply);
        take(host, api, page, fuzz::hostile(reply, turn++));
    }
    return 0;
}
