/*
 * Connects the play screen's parts to the player state, the world stream and the session, one step
 * per method. Some steps lean on others: the modes reach for the navigation and the landscape HUD
 * as soon as they are attached, and _start_action_sender() needs the sender made by
 * _create_action_sender(). After that, signals do the work: frames drive the screen's refresh and
 * the combo counter, state changes redraw the logs, and presses turn into guide actions or
 * commands.
 */
#include "main_game/main_game_screen.h"

#include "client/game_client_session.h"
#include "client/services/gameplay_service.h"
#include "client/state/game_player_state.h"
#include "client/state/game_settings.h"
#include "client/world_stream/game_world_stream.h"
#include "core/frame_clock.h"
#include "features/admin/gm_tools.h"
#include "main_game/chat/main_game_chat.h"
#include "main_game/guide/guide_screen_scene.h"
#include "main_game/main_game_pages.h"
#include "main_game/main_game_party.h"
#include "main_game/modes/main_game_modes.h"
#include "ui/dialogs/game_floating_tip.h"
#include "ui/dialogs/game_notice_dialog.h"
#include "ui/dialogs/game_overlay_stack.h"
#include "ui/kit/pass_through_layer.h"
#include "ui/parts/combo_counter_hook.h"
#include "ui/parts/damage_meter_shell.h"
#include "ui/parts/quest_presenter_hook.h"
#include "ui/parts/social_presenter_hook.h"
#include "ui/parts/treasure_hud_hook.h"
#include "ui/parts/tutorial_guide_hook.h"
#include "ui/screens/scaled_widget_host.h"
#include "ui/touch/touch_scroller.h"
#include "world/game_world_presenter.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QPushButton>
#include <QScrollArea>

// The second half of the start: frames, tabs, messages, the loadout, the world view's start,
// the action sender, the presenters and the administrator's tools.

void main_game_screen::_connect_frames()
{
    _modes = main_game_modes::attach(this);
    connect(_presenter->stream, &GameWorldStream::frame_received, this, &main_game_screen::_refresh_exploration_world);
    _combo = _parts.combo_counter(this);
    // Qt runs a signal's direct connections in the order they were made, so the screen's own
    // refresh handles a frame before the combo counter sees it.
    connect(_presenter->stream, &GameWorldStream::frame_received, _combo, &combo_counter_hook::on_frame);
}

void main_game_screen::_connect_bottom_tabs()
{
    for (QPushButton* tab : _elements.tabs) {
        tab->setCheckable(true);
    }
}

// The settings store and the toast queue outlive the screen: a failed save is connected once
// for the whole run, not once per entry.
void main_game_screen::_connect_messages()
{
    connect(_state.get(), &GamePlayerState::chat_changed, this, &main_game_screen::_refresh_chat);
    connect(_state.get(), &GamePlayerState::system_messages_changed, this, &main_game_screen::_refresh_system);
    if (_settings) {
        // Qt can recognise a repeated connection only for a member function pointer; with a lambda
        // as the slot, Qt::UniqueConnection would not hold back the second one.
        connect(_settings, &GameSettings::save_failed, &FloatingTips(), &GameFloatingTip::show_tip,
                Qt::UniqueConnection);
    }
}

void main_game_screen::_welcome()
{
    // The line is added to an empty log only, so entering again with the same state does not
    // repeat it. The logs are then drawn by hand, because messages that are already in the state
    // announce no change.
    if (_state->get_system_messages().isEmpty()) {
        _state->append_system(WELCOME_LINE);
    }
    _refresh_chat();
    _refresh_system();
    _party->refresh_party();
}

void main_game_screen::_create_damage_meter()
{
    _elements.party_members->layout()->setSpacing(2);
    _elements.party_members_scroll->setMinimumHeight(228);
    _elements.members_padding->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    // The meter starts without a parent: the row hands it to the margin widget, and the team
    // page's layout takes that widget in turn. The wrapper exists for the 10 pixels left and right
    // of the meter.
    damage_meter_shell* meter = _parts.damage_meter(nullptr);
    meter->set_state(_state);
    auto* margin = new QWidget;
    auto* row = new QHBoxLayout(margin);
    row->setContentsMargins(10, 0, 10, 0);
    row->addWidget(meter);
    _elements.team_page->layout()->addWidget(margin);
}

// The server owns the loadout: choices go out as commands and the bars change only when the
// server's skills record comes back.
void main_game_screen::_manage_loadout()
{
    GameSkillLoadout& loadout = _state->skills();
    loadout.set_server_managed(true);
    connect(&loadout, &GameSkillLoadout::command_requested, _presenter->stream, &GameWorldStream::skill_command);
}

void main_game_screen::_create_action_sender()
{
    _sender = new gameplay_service(this, &_clock);
    connect(_state.get(), &GamePlayerState::game_completed, _dialog, &GameNoticeDialog::complete_game_action);
}

void main_game_screen::_create_presenters()
{
    _social = _parts.social_presenter(this);
    // The callbacks read the screen when they are called, so the nearby players and the permission
    // to interact are those of that moment.
    _social->start({_state, _dialog, [](const QString& tip) { FloatingTips().show_tip(tip); },
                    [this] { return _can_interact(); }, [this] { return _party->nearby_party_players(); }});
    _quests = _parts.quest_presenter(this);
    _quests->start(_state, _dialog);
    _guide = _parts.tutorial_guide(this);
    // The guide takes ownership of the scene. It must exist before the next connection, which lets
    // the quest presenter resume it.
    _guide->configure(std::make_unique<guide_screen_scene>(this), _state);
    connect(_quests, &quest_presenter_hook::guidance_requested, _guide, &tutorial_guide_hook::resume);
    // The dialog's button goes straight to _guide_action() with the QUEST_DIALOG origin and
    // without the _can_interact() check that _follow_quest() makes for the portrait button.
    connect(_quests, &quest_presenter_hook::go_requested, this,
            [this](const QString& quest_id) { _guide_action(quest_id, true); });
    connect(_elements.quest_button, &QPushButton::clicked, this, &main_game_screen::_follow_quest);
}

void main_game_screen::_start_action_sender()
{
    connect(_sender, &gameplay_service::tip_requested, this, [](const QString& tip) { FloatingTips().show_tip(tip); });
    connect(_sender, &gameplay_service::reward_requested, _reward_tips, &GameFloatingTip::show_immediate);
    connect(_sender, &gameplay_service::input_focus_release_requested, this, &main_game_screen::_release_text_focus);
    // Started last, so a tip, reward or focus request raised during the start already finds its
    // receiver.
    _sender->start(_state, _session, _presenter->stream);
}

// Every game intent: a chat, search or price field being typed in lets go of the focus, and a
// phone's keyboard closes with it.
void main_game_screen::_release_text_focus()
{
    // Only a text field gives up the focus; any other focused control keeps it.
    if (QWidget* focused = scaled_widget_host::focused_control(this);
        focused && touch_scroller::is_text_field(focused)) {
        focused->clearFocus();
    }
}

void main_game_screen::_create_treasure_and_gm()
{
    _treasure = _parts.treasure_hud(this);
    _treasure->setup(this);
    auto* layer = new pass_through_layer(this);
    layer->setObjectName("GmLayer");
    GameOverlayStack::of(this).add(layer, GM_BALL_LAYER);
    // The tools live in the pass-through layer made above and are refreshed whenever the session's
    // permissions change.
    _gm = new gm_tools(layer, _dialog, _session, _state.get(), _settings, this);
    connect(_session, &GameClientSession::permissions_changed, _gm, &gm_tools::refresh);
}

void main_game_screen::_add_sect_channel()
{
    // The button named for the guild is captioned as the party channel; the sect channel gets a
    // button of its own from the chat part.
    _elements.guild_channel_button->setText("队伍");
    _chat->build_sect_channel_button();
}

void main_game_screen::_register_guide_targets()
{
    const main_game_elements& made = _elements;
    // The first entry spells out its pair type because the list takes its element type from it;
    // the others can then be plain braces.
    for (const auto& [name, target] : {std::pair<const char*, QWidget*>{"SafeArea", made.safe_area},
                                       {"QuestButton", made.quest_button},
                                       {"WorldTab", made.tabs[main_game_elements::tab_of(main_game_pages::WORLD)]},
                                       {"PageHost", made.page_host},
                                       {"IdleButton", made.idle_button},
                                       {"BattleInput", made.battle_input}}) {
        _targets.put(name, target);
    }
    for (QPushButton* slot : made.skill_buttons) {
        // Skill slots are registered under their own object names, so the names must be set, and
        // differ, before this runs.
        _targets.put(slot->objectName(), slot);
    }
}
