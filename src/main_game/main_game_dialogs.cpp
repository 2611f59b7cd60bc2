/*
 * Opens the dialogs that belong to no game mode and owns four helper parts: the scene, the view,
 * the focus ring and the header. The constructor makes the parts, and start() later connects them
 * to the buttons and to the player state, so it needs the screen's elements, input and landscape
 * HUD to exist. The openers test the input's gate first, build a content widget, connect it and
 * hand it to the screen's shared dialog. Requests from inside a dialog close it before they lead
 * on to a page or another dialog.
 */
#include "main_game/main_game_dialogs.h"

#include "client/game_client_session.h"
#include "client/state/game_player_state.h"
#include "client/world_stream/game_world_stream.h"
#include "features/character/character_page.h"
#include "features/notices/notice_panel.h"
#include "features/notices/update_notices.h"
#include "features/settings/settings_panel.h"
#include "features/skills/buff_detail_card.h"
#include "features/skills/buff_detail_view.h"
#include "main_game/main_game_focus.h"
#include "main_game/main_game_header.h"
#include "main_game/main_game_input.h"
#include "main_game/main_game_navigation.h"
#include "main_game/main_game_pages.h"
#include "main_game/main_game_parts.h"
#include "main_game/main_game_party.h"
#include "main_game/main_game_scene.h"
#include "main_game/main_game_scene_cooldowns.h"
#include "main_game/main_game_scene_view.h"
#include "main_game/main_game_screen.h"
#include "main_game/world_entity_dialog.h"
#include "ui/art/profession_preview.h"
#include "ui/dialogs/game_notice_dialog.h"
#include "ui/pages/game_menu_page.h"
#include "ui/parts/landscape_hud_shell.h"
#include "ui/parts/tutorial_guide_hook.h"
#include "world/game_world_presenter.h"

#include <QJsonArray>
#include <QPointer>
#include <QPushButton>
#include <initializer_list>

main_game_dialogs::main_game_dialogs(main_game_screen* screen)
    : QObject(screen),
      _screen(screen),
      _scene(new main_game_scene(screen)),
      _view(new main_game_scene_view(screen)),
      _focus(new main_game_focus(screen)),
      _header(new main_game_header(screen, screen->clock()))
{
    // Owned here, so the screen ends all of them (and their event filters) before its children.
    for (QObject* part : std::initializer_list<QObject*>{_scene, _view, _focus, _header}) {
        // The focus part, for one, starts as a child of the screen; the move makes this object the
        // one that deletes it.
        part->setParent(this);
    }
}

void main_game_dialogs::start()
{
    // The state emits the appearance and game changes and its skill loadout emits `changed`; the
    // header follows all three.
    GamePlayerState* state = _screen->state().get();
    connect(_screen->elements().settings_button, &QPushButton::clicked, this, &main_game_dialogs::show_settings);
    connect(_screen->elements().mail_button, &QPushButton::clicked, this, &main_game_dialogs::show_mail);
    connect(_screen->input(), &main_game_input::settings_requested, this, &main_game_dialogs::show_settings);
    connect(_screen->landscape_hud(), &landscape_hud_shell::status_requested, this, [this] { show_skill_status(); });
    _header->build_update_notices();
    connect(_header, &main_game_header::notices_requested, this, &main_game_dialogs::show_update_notices);
    connect(&state->skills(), &GameSkillLoadout::changed, _header, &main_game_header::refresh_avatar);
    connect(state, &GamePlayerState::appearance_changed, _header, &main_game_header::on_appearance_changed);
    connect(state, &GamePlayerState::game_changed, _header, &main_game_header::refresh_game);
    // The connections above report only later changes, so the first contents are filled in by
    // hand.
    _header->fill();
    _view->start();
    _focus->follow();
    // follow() only sets up the triggers; this builds the first ring and, except on a phone,
    // queues the focus for the world tab.
    _focus->wire(true);
}

QString main_game_dialogs::_account_caption() const
{
    const GameClientSession* session = _screen->session();
    // Without a session, or when the catalog does not know the selected id, the server is nullopt
    // and its name goes into the caption as an empty string.
    const std::optional<GameServerInfo> server =
        session ? _screen->server_catalog.find_server(session->selected_server_id()) : std::nullopt;
    return settings_panel::account_caption_for(session ? session->account_name() : QString(),
                                               server ? server->display_name : QString());
}

// Each opening makes a new panel from the current settings, state and caption, so nothing has to
// be kept up to date between openings. Its signals are connected before it is shown.
void main_game_dialogs::show_settings()
{
    if (!_screen->input()->can_interact()) {
        return;
    }
    settings_panel* panel = settings_panel::make(_screen->settings(), _screen->state(), _account_caption());
    connect(panel, &settings_panel::navigation_requested, this, &main_game_dialogs::settings_navigation);
    connect(panel, &settings_panel::return_server, _scene, &main_game_scene::return_to_server);
    connect(panel, &settings_panel::return_login, _scene, &main_game_scene::return_to_login);
    // The stream may be destroyed while the panel is open. The QPointer then reads as null and a
    // reconnect only closes the dialog.
    const QPointer<GameWorldStream> stream = _screen->presenter()->stream;
    connect(panel, &settings_panel::reconnect, this, [this, stream] {
        _screen->dialog()->close_notice();
        if (stream) {
            stream->retry();
        }
    });
    _screen->dialog()->open_content(SETTINGS_TITLE, panel, QString(), true);
}

void main_game_dialogs::settings_navigation(const QString& id)
{
    // The settings dialog closes before the branch, so show_mail and show_update_notices test the
    // gate after that close and not while settings are still up.
    _screen->dialog()->close_notice();
    if (id == "team") {
        _screen->party()->show_team();
    } else if (id == "mail") {
        show_mail();
    } else if (id == "notice") {
        show_update_notices();
    } else {
        // An id that names no dialog is passed on unchanged as a page id, and fullscreen ends
        // before the page opens.
        _screen->input()->leave_fullscreen();
        _screen->open_page(id);
    }
}

void main_game_dialogs::show_mail()
{
    if (!_screen->input()->can_interact()) {
        return;
    }
    QWidget* content = _screen->parts().mailbox(_screen->state());
    _screen->dialog()->open_content(MAIL_TITLE, content, QString(), true);
    if (tutorial_guide_hook* guide = _screen->guide()) {
        guide->explain("mail");
    }
    // Asked for once the mailbox is open, so the dialog does not wait for new data before it
    // appears.
    emit _screen->state()->refresh_requested();
}

void main_game_dialogs::show_update_notices()
{
    // The notices belong to the header and may be null; then nothing opens, even with the gate
    // open.
    update_notices* notices = _header->notices();
    if (!_screen->input()->can_interact() || !notices) {
        return;
    }
    auto* panel = new notice_panel;
    panel->set_notices(notices);
    _screen->dialog()->open_content(NOTICES_TITLE, panel, QString(), true);
    // Only an empty list is fetched. The panel already holds the notices object at this point, and
    // a later opening shows the entries it has without a new fetch.
    if (notices->entries().isEmpty()) {
        notices->fetch();
    }
}

// Shows one of two dialogs, chosen by whether the loadout has a profession. The effect id matters
// only for the combat status; the chooser ignores it.
void main_game_dialogs::show_skill_status(const QString& effect_id)
{
    if (!_screen->input()->can_interact()) {
        return;
    }
    GameSkillLoadout& loadout = _screen->state()->skills();
    if (loadout.profession().isEmpty()) {
        // for_skill_status may return null, and then no dialog opens at all.
        if (profession_preview* chooser =
                profession_preview::for_skill_status(&loadout, _screen->state()->appearance_id)) {
            _screen->dialog()->open_content(PROFESSION_TITLE, chooser);
        }
        return;
    }
    QWidget* view = world_entity_dialog::combat_status(*_screen->presenter(), _screen->state(), effect_id);
    // The cast is unchecked: combat_status returns a plain QWidget pointer and must keep returning
    // a buff_detail_view, or this connection is undefined behaviour.
    connect(static_cast<buff_detail_view*>(view), &buff_detail_view::skills_requested, this, [this] {
        // Closed first, so the skills page does not open underneath this dialog.
        _screen->dialog()->close_notice();
        _open_character_skills();
    });
    _screen->dialog()->open_content(buff_detail_view::TITLE, view, QString(), true);
}

// In landscape the feature router takes `skills`; in portrait the character page opens on its
// skills tab.
void main_game_dialogs::_open_character_skills()
{
    if (_screen->landscape()) {
        _screen->navigation()->route_feature("skills");
        return;
    }
    _screen->navigation()->show_page_tab("character", character_page::SKILLS_TAB);
}

// The screen calls this at the end of each combat HUD refresh, with its own entity as the stream
// holds it. No gate is tested, because this only updates what is shown.
void main_game_dialogs::refresh_skill_cooldowns(const WorldEntity& own)
{
    main_game_scene_cooldowns::refresh(*_screen, own);
}
