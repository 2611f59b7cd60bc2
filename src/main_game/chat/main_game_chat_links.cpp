/*
 * Turns a tapped link or announcement into a dialog, a toast or a social request. A link is
 * resolved in two steps: its text is parsed first, and an entry link is then looked up in the
 * player state so that the entry's content picks the action. The widgets shown in dialogs are
 * created here, filled through their public fields and then handed to open_content.
 */
#include "main_game/chat/main_game_chat_links.h"

#include "client/game_client_session.h"
#include "client/state/game_player_state.h"
#include "features/inventory/item_detail_view.h"
#include "features/social/public_profile.h"
#include "features/social/social_link_opener.h"
#include "hud/combat/world_announcement.h"
#include "main_game/chat/main_game_chat_links_rules.h"
#include "main_game/hud/combat_hud_layer.h"
#include "main_game/main_game_input.h"
#include "main_game/main_game_screen.h"
#include "ui/dialogs/game_floating_tip.h"
#include "ui/dialogs/game_notice_dialog.h"
#include "ui/parts/side_sheet_shell.h"
#include "ui/text/chat_text_view.h"

using rules = main_game_chat_links_rules;

namespace {

void toast(const char* text)
{
    FloatingTips().show_tip(QString::fromUtf8(text));
}

}  // namespace

// The logs and the side sheet must already exist when this is constructed, since their signals are
// connected here. The combat HUD may be absent, and then no announcement can open a card.
main_game_chat_links::main_game_chat_links(main_game_screen* screen) : QObject(screen), _screen(screen)
{
    setObjectName("MainGameChatLinks");
    for (chat_text_view* log : {screen->elements().chat_log, screen->elements().system_log}) {
        connect(log, &chat_text_view::link_activated, this, &main_game_chat_links::chat_link_clicked);
    }
    connect(screen->side_sheet(), &side_sheet_shell::chat_link_clicked, this, &main_game_chat_links::chat_link_clicked);
    if (screen->combat_hud()) {
        connect(screen->combat_hud()->marquee(), &world_announcement::item_clicked, this,
                &main_game_chat_links::show_announced_item);
    }
}

void main_game_chat_links::chat_link_clicked(const QString& value)
{
    if (!_screen->input()->can_interact()) {
        return;
    }
    const rules::Action link = rules::parse(value);
    // A profile link is complete after parsing, because its id is all that is needed. An entry
    // link carries only a key and goes on to the lookup.
    if (link.kind == rules::Kind::profile) {
        show_public_profile(link.id);
        return;
    }
    if (link.kind == rules::Kind::nothing) {
        return;
    }
    const std::shared_ptr<GamePlayerState>& state = _screen->state();
    // The action is taken from the entry as it is at the time of the tap. An id that yields an
    // empty entry comes out as stale and ends at the default toast.
    const rules::Action action = rules::for_entry(state->chat_entry(link.id));
    switch (action.kind) {
        case rules::Kind::item:
            _show_item(action.record);
            break;
        case rules::Kind::party_join:
            // Shown before the signal goes out, so a tip raised by a directly connected handler
            // comes after this one.
            toast(JOINING_PARTY);
            Q_EMIT state->social_requested(action.record);
            break;
        case rules::Kind::boss_report:
            social_link_opener::open_report(_screen->dialog(), state, {{"report_id", action.id}});
            break;
        case rules::Kind::boss_teleport:
            Q_EMIT state->social_requested(action.record);
            break;
        default:
            toast(STALE_ENTRY);
            break;
    }
}

void main_game_chat_links::show_announced_item(const QJsonObject& item)
{
    if (_screen->input()->can_interact() && !item.isEmpty()) {
        _show_item(item);
    }
}

// Relies on its caller for the interaction check, which chat_link_clicked has made by this point.
// The id arrives percent-decoded, so "player:a%2Fb" is tested as "a/b" and ends in the toast.
void main_game_chat_links::show_public_profile(const QString& character_id)
{
    if (!rules::safe_character_id(character_id)) {
        toast(STALE_PLAYER);
        return;
    }
    auto* profile = new public_profile;
    // Session and target are set before the dialog receives the widget, so it is never opened
    // without them.
    profile->session = _screen->session();
    profile->target_id = character_id;
    _screen->dialog()->open_content(QString::fromUtf8(public_profile::TITLE), profile, {}, true);
}

void main_game_chat_links::_show_item(const QJsonObject& item)
{
    // A linked or announced item is shown as it came, read-only and without a catalog: it is
    // compared with nothing worn and follows no bag.
    auto* card = new item_detail_view;
    card->item = item;
    card->state = _screen->state();
    card->read_only = true;
    _screen->dialog()->open_content(ITEM_TITLE, card, {}, true);
}
