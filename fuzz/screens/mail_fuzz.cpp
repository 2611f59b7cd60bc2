// Mail replies as the mailbox takes them. Remote mode: each message answers the mailbox's
// oldest waiting request (the list, or the list and then the open mail); after a list with
// rows the player opens the first mail, in an open mail turns the attachment page once and
// looks at the first attachment's card. Local mode: the first reply's mails become the game
// snapshot's `mail` section of a mailbox without a client object.
#include "screen_support.h"

#include "client/state/game_player_state.h"
#include "core/json_helpers.h"
#include "features/mail/mail_panel.h"
#include "features/mail/mail_row.h"
#include "support/menu_page_host.h"
#include "support/scripted_mail_api.h"
#include "ui/dialogs/game_notice_dialog.h"
#include "ui/kit/game_menu_item_slot.h"

namespace {

// What the player does after a reply, once each.
struct Steps {
    bool opened = false;
    bool turned = false;
    bool looked = false;
};

void browse(mail_panel* panel, Steps& steps)
{
    if (!steps.opened && !panel->rows().isEmpty()) {
        steps.opened = true;
        panel->_open(panel->rows().first()->mail_id(), panel->rows().first()->read());
    } else if (steps.opened && !steps.turned && !panel->back_button()->isHidden()) {
        steps.turned = true;
        panel->_turn_attachment_page(1);
    } else if (!steps.looked && !panel->attachment_slots().isEmpty()) {
        steps.looked = true;
        panel->attachment_slots().first()->click();
        panel->_close_attachment();
    }
}

// The mailbox in the host's dialog, as the play screen opens it.
mail_panel* open_mailbox(MenuPageHost& host, GameMailApi* session)
{
    host.window.show();
    auto* panel = new mail_panel;
    panel->state = host.state;
    panel->session = session;
    host.dialog->open_content(QString::fromUtf8(mail_panel::TITLE), panel, {}, true);
    return panel;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::ensure_screens();
    const QList<QJsonObject> replies = fuzz::objects(data, size);
    {
        MenuPageHost host;
        ScriptedMailApi api;
        mail_panel* panel = open_mailbox(host, &api);
        host.settle(1);
        Steps steps;
        for (const QJsonObject& reply : replies) {
            if (!api.answer(reply)) {
                break;
            }
            host.settle(1);
            browse(panel, steps);
            host.settle(1);
        }
    }
    MenuPageHost local;
    ScriptedMailApi none;
    none.character = false;
    mail_panel* panel = open_mailbox(local, &none);
    local.set_section("mail",
                      replies.isEmpty() ? QJsonArray() : json::array(json::object(replies.first(), "data"), "mail"));
    local.settle(1);
    Steps steps;
    for (int step = 0; step < 3; ++step) {
        browse(panel, steps);
        local.settle(1);
    }
    return 0;
}
