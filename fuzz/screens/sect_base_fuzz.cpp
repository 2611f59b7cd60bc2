// Sect replies as the info and base tabs take them: each message answers the page's oldest
// waiting request (the sect detail, or an action the player sent), the sections under its
// `game` key (`coins`, `spirit`, `items`) going into the game snapshot first; then it comes
// once more made hostile (fuzz::hostile), through a reload when nothing waits. After each the
// player presses every button of the info tab (sign-in, the coin and spirit donations) and of
// the base tab (every material's 捐献, then the donation dialog's steps and its 捐献), and
// opens and closes the build mode.
#include "screen_support.h"

#include "core/json_helpers.h"
#include "features/sect/sect_page.h"
#include "sect_page_bench.h"
#include "ui/dialogs/game_notice_dialog.h"

namespace {

void press_tab(SectPageBench& bench, int tab)
{
    sect_page* page = bench.page;
    page->select_tab(tab);
    bench.settle();
    if (QWidget* section = page->tab_section(tab)) {
        const fuzz::Opened dialog{
            [page] { return page->dialog_open() && page->dialog() ? page->dialog()->custom_content() : nullptr; },
            [page] { page->close_dialog(); }};
        fuzz::press_through(
            section, dialog, [&bench] { bench.settle(); }, 16, 8);
    }
}

void take(SectPageBench& bench, const QJsonObject& reply)
{
    fuzz::apply_sections(bench.host, json::object(reply, "game"));
    if (!fuzz::answer_oldest(bench.api, reply)) {
        bench.page->reload();
        fuzz::answer_oldest(bench.api, reply);
    }
    bench.settle();
    press_tab(bench, sect_page::TAB_INFO);
    press_tab(bench, sect_page::TAB_BASE);
    bench.page->open_build_mode();
    bench.settle();
    bench.page->close_build_mode();
    bench.settle();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::ensure_screens();
    SectPageBench bench;
    fuzz::as_sent_and_hostile(data, size, [&bench](const QJsonObject& reply) { take(bench, reply); });
    return 0;
}
