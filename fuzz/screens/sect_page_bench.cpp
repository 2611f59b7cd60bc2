/*
 * Gives the page its scripted API before the host takes it, then settles.
 */
#include "sect_page_bench.h"

#include "client/state/game_player_state.h"
#include "features/sect/sect_page.h"

SectPageBench::SectPageBench()
{
    host.state->character_id = "p1";
    page = new sect_page;
    page->set_api(&api);
    host.host(page);
    settle();
}
