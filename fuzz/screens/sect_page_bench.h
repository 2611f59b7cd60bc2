#pragma once

#include "support/menu_page_host.h"
#include "support/scripted_sect_api.h"

class sect_page;

// The sect page as the play screen hosts it, for the character "p1", its sect calls waiting
// for the target's answers.
class SectPageBench {
public:
    SectPageBench();

    MenuPageHost host;
    ScriptedSectApi api;
    sect_page* page = nullptr;

    void settle() { host.settle(1); }
};
