// Sect replies as the sect page takes them: each message answers the page's oldest waiting
// request (the sect detail, a page of the sect list, or an action). After each reply the
// player looks at every tab of the inside view, opens the first member's card, and sends a
// sign-in whose reply is the next message.
#include "screen_support.h"

#include "core/json_helpers.h"
#include "features/sect/sect_page.h"
#include "sect_page_bench.h"

#include <QJsonArray>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::ensure_screens();
    SectPageBench bench;
    sect_page* page = bench.page;
    for (const QJsonObject& reply : fuzz::objects(data, size)) {
        if (!fuzz::answer_oldest(bench.api, reply)) {
            break;
        }
        bench.settle();
        for (int tab = 0; tab < sect_page::TAB_COUNT; ++tab) {
            page->select_tab(tab);
        }
        const QJsonArray members = json::array(page->detail(), "members");
        if (!members.isEmpty()) {
            page->open_member(members.first().toObject());
            page->close_dialog();
        }
        if (page->in_sect() && !page->acting()) {
            page->act({{"kind", "sign"}});
        }
        bench.settle();
    }
    return 0;
}
