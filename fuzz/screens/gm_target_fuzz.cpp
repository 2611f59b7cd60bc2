// Administrator replies as the GM panel takes them: each message answers the panel's oldest
// waiting request. The first is the item catalog; then the administrator looks a name up
// (the candidates), picks the first candidate (the target overview), looks at the target's
// bag on the deduct tab, opens the audit history, and reviews and sends a grant.
#include "screen_support.h"

#include "features/admin/gm_panel.h"
#include "support/menu_page_host.h"
#include "support/scripted_admin_api.h"
#include "ui/dialogs/game_notice_dialog.h"

#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::ensure_screens();
    MenuPageHost host;
    host.window.show();
    ScriptedAdminApi api;
    auto* panel = new gm_panel;
    panel->set_session(&api);
    panel->set_state(host.state.get());
    host.dialog->open_content(QStringLiteral("GM 管理"), panel, {}, true);
    host.settle(1);
    const std::vector<std::function<void()>> steps{
        [panel] {
            panel->target_input()->setText(QStringLiteral("甲"));
            panel->lookup_button()->click();
        },
        [panel] {
            if (!panel->candidates().isEmpty()) {
                panel->candidates().first()->click();
            }
        },
        [panel] {
            panel->choose_tab(gm_panel::DEDUCT);
            panel->choose_deduct_kind(2);
            panel->choose_tab(gm_panel::HISTORY);
        },
        [panel] {
            panel->choose_tab(gm_panel::GRANT);
            panel->submit_button()->click();
            panel->submit_button()->click();
        },
    };
    size_t step = 0;
    for (const QJsonObject& reply : fuzz::objects(data, size)) {
        if (!fuzz::answer_oldest(api, reply)) {
            break;
        }
        host.settle(1);
        if (step < steps.size()) {
            steps[step++]();
            host.settle(1);
        }
    }
    return 0;
}
