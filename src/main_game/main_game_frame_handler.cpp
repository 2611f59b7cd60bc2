/*
 * Carries the state of the world stream into the player state, the combat HUD and the landscape
 * HUD, and handles the presses that come back from them. _create_combat_hud() builds and connects
 * the HUD once, and _refresh_exploration_world() then runs for a world frame and calls the smaller
 * refresh steps. These read the own entity from the stream again and tolerate a HUD that is absent
 * or hidden. Presses that open a dialog or switch a page pass the input's gate.
 */
#include "client/world_stream/server_ticks.h"
#include "core/checked_number.h"
#include "main_game/main_game_input.h"
#include "main_game/main_game_screen.h"

#include "client/game_client_session.h"
#include "client/state/game_player_state.h"
#include "client/world_stream/game_world_stream.h"
#include "client/world_stream/world_frame.h"
#include "core/json_helpers.h"
#include "core/monotonic_clock.h"
#include "data/game_skill_catalog.h"
#include "features/skills/buff_detail_card.h"
#include "hud/combat/combat_unit_frame.h"
#include "hud/combat/world_announcement.h"
#include "main_game/hud/combat_hud_layer.h"
#include "main_game/hud/frame_to_hud_rules.h"
#include "main_game/main_game_dialogs.h"
#include "main_game/main_game_feature_router.h"
#include "main_game/main_game_navigation.h"
#include "main_game/modes/main_game_modes.h"
#include "main_game/world_entity_dialog.h"
#include "ui/dialogs/game_floating_tip.h"
#include "ui/dialogs/game_notice_dialog.h"
#include "ui/parts/artifact_slot_hook.h"
#include "ui/parts/death_panel_shell.h"
#include "ui/parts/fps_label_shell.h"
#include "ui/parts/landscape_hud_shell.h"
#include "ui/parts/social_presenter_hook.h"
#include "world/actors/combat_identity.h"
#include "world/game_world_presenter.h"

#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <algorithm>

// Every world frame after the world view has applied it: the world map of an old map closes,
// the game modes look, then the skill loadout, the player model's attributes, the combat HUD
// layer, the kill lines and the landscape HUD, in that order; the combo counter comes after.

namespace {

// The minimap's least interval: after a refresh at 1000 ms, a frame at 1150 ms skips it and one at
// 1200 ms draws it again.
constexpr double MINIMAP_EVERY_MS = 200.0;
constexpr const char* SYNCING_TIP = "人物数据正在同步";

}  // namespace

void main_game_screen::_create_combat_hud()
{
    // The death panel and the frame rate label come from the screen's parts, made with a null
    // parent and handed to the layer.
    _combat_hud = new combat_hud_layer(_clock, _elements.battle_frame, _elements.combat_mode_host,
                                       _parts.death_panel(nullptr), _parts.fps_label(nullptr));
    GameWorldStream* stream = _presenter->stream;
    connect(_combat_hud, &combat_hud_layer::target_pressed, this, &main_game_screen::_show_world_entity);
    connect(_combat_hud, &combat_hud_layer::own_pressed, this, &main_game_screen::_show_own_character);
    // Unlike the revival commands below, a press on the PVP switch is dropped while the gate is
    // shut.
    connect(_combat_hud, &combat_hud_layer::pvp_pressed, this, [this, stream](bool enabled) {
        if (_can_interact()) {
            stream->combat_command("pvp", {}, enabled);
        }
    });
    connect(_combat_hud, &combat_hud_layer::buff_selected, _dialogs, &main_game_dialogs::show_skill_status);
    // A revival is never held back by the gate: the panel is the only way out of death.
    death_panel_shell* death = _combat_hud->death_panel();
    // The stream is the context object of both revival connections, so Qt drops them when the
    // stream is destroyed.
    connect(death, &death_panel_shell::revive_requested, stream, [stream] { stream->combat_command("revive"); });
    connect(death, &death_panel_shell::automatic_changed, stream,
            [stream](bool enabled) { stream->combat_command("auto_revive", {}, enabled); });
    connect(_state.get(), &GamePlayerState::world_announcement_received, _combat_hud->marquee(),
            &world_announcement::enqueue);
    connect(_exploration, &landscape_hud_shell::character_requested, this, &main_game_screen::_show_own_character);
    connect(_exploration, &landscape_hud_shell::resized, this, &main_game_screen::_refresh_combat_ui);
    // Name colours compare a monster's realm with the own character's stage.
    const auto follow_stage = [this] {
        const QJsonValue stage = _state->game.value("cultivation").toObject().value("stage");
        // A missing or non-numeric stage becomes -1. The value is shared by all name colouring,
        // not kept per screen.
        combat_identity::viewer_stage = stage.isDouble() ? checked_number::whole<int>(stage.toDouble()) : -1;
    };
    connect(_state.get(), &GamePlayerState::game_changed, this, follow_stage);
    // The signal reports only later changes, so the stage known now is read once by hand.
    follow_stage();
    connect(_elements.chat_tab, &QPushButton::clicked, this, [this] { _select_message_page(false); });
    connect(_elements.system_tab, &QPushButton::clicked, this, [this] { _select_message_page(true); });
    _connect_chat_sheet();
    // Gives the new HUD its first contents without waiting for a world frame.
    _refresh_combat_ui();
}

void main_game_screen::_refresh_exploration_world(const WorldFrame& frame)
{
    _navigation->close_map_on_map_change(frame);
    _modes->refresh();
    GameWorldStream& stream = *_presenter->stream;
    // A frame without a skills record leaves the loadout as it is. Loading comes before the combat
    // refresh, which reads the loadout for the resource name.
    if (frame.skills) {
        _load_skills(*frame.skills);
    }
    const WorldEntity own = stream.entities().value(stream.self_id());
    // Attributes are applied only when the stream has them and this frame changed them, so most of
    // the work is skipped on a frame that only moves units.
    if (own.contains("attributes") && frame_to_hud_rules::own_attributes_changed(frame, stream.self_id())) {
        // A power that is missing or not a number keeps the last known value instead of dropping
        // to zero.
        const QJsonValue power = own.value("power");
        _state->apply_world_attributes(own.value("attributes").toObject(),
                                       power.isDouble() ? checked_number::whole(power.toDouble()) : _state->power,
                                       stream.progression_stats());
    }
    _refresh_combat_ui();
    // Written after the HUD refresh, one system line for each kill the frame reports.
    for (const QString& line : frame_to_hud_rules::kill_lines(frame, stream.self_id(), stream.entities())) {
        _state->append_system(line);
    }
    _refresh_landscape_hud();
}

// The server's skills record is the loadout; the character snapshot keeps a copy for the
// screens that read the snapshot.
void main_game_screen::_load_skills(const QJsonObject& skills)
{
    // Both copies are written together, so the loadout and the snapshot do not disagree about
    // skills or profession.
    _state->skills().set_snapshot(skills);
    _session->character_snapshot.insert("skills", skills);
    _session->character_snapshot.insert("profession", json::to_text(skills.value("profession")));
}

// The landscape readouts are skipped entirely while the landscape HUD is hidden.
void main_game_screen::_refresh_landscape_hud(bool minimap_now)
{
    if (!_exploration || !_exploration->isVisible()) {
        return;
    }
    GameWorldStream& stream = *_presenter->stream;
    const WorldEntity own = stream.entities().value(stream.self_id());
    _exploration->update_character(own, _state->character_name, _state->realm);
    // An unknown position is passed as an empty object, which differs from a real position at 0,
    // 0.
    const QJsonObject position = own.has_position() ? QJsonObject{{"x", own.x()}, {"y", own.y()}} : QJsonObject();
    _exploration->update_map(stream.map_data(), position);
    const double now = _time.now_ms();
    // The character and map readouts above follow each call; only the minimap, which is given all
    // entities, is held to the interval. The first call draws it at once, since no time is stored
    // yet, and minimap_now skips the wait.
    if (minimap_now || !_minimap_refreshed || now - *_minimap_refreshed >= MINIMAP_EVERY_MS) {
        _minimap_refreshed = now;
        _exploration->update_minimap(stream.map_data(), own, stream.entities(), _presenter->party_ids());
    }
}

// Brings the combat HUD in line with the stream. It also runs outside world frames, when the
// landscape HUD is resized and right after the HUD is built, so it must not depend on a frame.
void main_game_screen::_refresh_combat_ui()
{
    if (!_combat_hud) {
        return;
    }
    GameWorldStream& stream = *_presenter->stream;
    const WorldEntity own = stream.entities().value(stream.self_id());
    const bool landscape = _landscape_active();
    if (landscape) {
        _refresh_landscape_combat(own);
    }
    // The server's own entity decides both modes here, so a local switch that the server did not
    // take over is set back at the next refresh.
    _state->set_auto_battle(own.value("auto_battle").toBool());
    _state->set_combat_mode(own.pvp() ? GamePlayerState::ALL : GamePlayerState::PEACE);
    // Set before refresh(), so the own frame is drawn with the current party state.
    _combat_hud->own_frame()->party_member = !_state->get_party_members().isEmpty();
    // A null landscape HUD tells the layer that portrait mode is on.
    _combat_hud->refresh(*_presenter, landscape ? _exploration : nullptr);
    // Numbers over a unit near the top of the view stay below the target frame, not under it.
    const QWidget* target = _combat_hud->target_frame();
    const int layer_height = _combat_hud->height();
    // The covered part is a fraction of the layer's height. QRect::bottom() is the last row
    // inside, hence the + 1: a frame from row 10 with height 50 has bottom 59, and 60 of 400 rows
    // gives 0.15. A layer without height yet, or a hidden target frame, covers nothing, which also
    // avoids dividing by zero.
    _presenter->set_covered_top(target->isVisible() && layer_height > 0
                                    ? double(target->geometry().bottom() + 1) / layer_height
                                    : 0.0);
    if (_dialogs) {
        _dialogs->refresh_skill_cooldowns(own);
    }
}

// The resource line, the cast bar and the attack cooldown of the landscape HUD.
void main_game_screen::_refresh_landscape_combat(const WorldEntity& own)
{
    GameWorldStream& stream = *_presenter->stream;
    const GameSkillLoadout& loadout = _state->skills();
    // The profession's definition names the resource first; the stream's skill runtime is the
    // fallback, both for a character without a profession and for a definition that gives no name.
    QString resource = loadout.profession().isEmpty()
                           ? QString()
                           : json::text(GameSkillLoadout::profession_definition(loadout.profession()), "resource");
    if (resource.isEmpty()) {
        resource = json::text(stream.skill_runtime(), "resource_name");
    }
    _exploration->update_resource(resource, own.value("resource").toDouble());
    const QString casting = own.casting_skill();
    const QJsonObject skill = casting.isEmpty() ? QJsonObject() : GameSkillCatalog::shared().find_skill(casting);
    // Turns the tick at which the cast ends into seconds left, measured against the stream's
    // server tick and not a local clock.
    const double left = server_ticks::seconds_until(double(checked_number::whole_of(own.value("cast_end_tick"))),
                                                    double(stream.server_tick()));
    const QJsonValue cast_time = skill.value("cast_time");
    // The total is never below the time left: 2.5 s left on a skill with a cast time of 2 gives a
    // total of 2.5, so the bar cannot be more than full. Without a numeric cast time the total is
    // the time left.
    _exploration->update_cast(json::text(skill, "name"), left,
                              cast_time.isDouble() ? std::max(left, cast_time.toDouble()) : left);
    // The clamp keeps the division sound and the full cooldown between 1 / 5 = 0.2 and 1 / 0.2 =
    // 5. Speed 2 gives 0.5, and an entity without attributes counts as speed 1.
    const double speed = std::clamp(own.contains("attributes") ? own.attack_speed() : 1.0, 0.2, 5.0);
    _exploration->set_attack_cooldown(
        server_ticks::seconds_until(double(own.attack_ready_tick()), double(stream.server_tick())), 1.0 / speed);
}

// Shared by presses on a target and by the own character in portrait mode. An empty entity, such
// as one that has left the stream, opens nothing.
void main_game_screen::_show_world_entity(const WorldEntity& entity)
{
    if (!_can_interact() || entity.is_empty()) {
        return;
    }
    const GameWorldStream& stream = *_presenter->stream;
    // The own character is a player too, so its id is compared as well; otherwise the dialog would
    // offer to invite oneself.
    const bool other_player = entity.kind() == "player" && entity.id() != stream.self_id();
    QWidget* content = world_entity_dialog::build(entity, stream.server_tick(), other_player);
    if (other_player) {
        const QJsonObject invite{{"type", "party_invite"}, {"target_id", entity.id()}};
        // The invitation is captured by value, so it stays valid after the entity reference of
        // this call is gone.
        world_entity_dialog::add_invite(content, [this, invite] { _social->social_action(invite); });
    }
    _dialog->open_content(entity.name().isEmpty() ? world_entity_dialog::UNNAMED : entity.name(), content);
}

void main_game_screen::_show_own_character()
{
    // In landscape mode the character page opens in the side sheet over the world.
    if (_landscape_active()) {
        // The router tests the gate and stops the steering itself, so neither is done here.
        _router->open("character");
        return;
    }
    if (!_can_interact()) {
        return;
    }
    const GameWorldStream& stream = *_presenter->stream;
    const WorldEntity own = stream.entities().value(stream.self_id());
    // Before the stream holds the own entity there is nothing to show, and a tip says so instead
    // of an empty dialog.
    if (own.is_empty()) {
        FloatingTips().show_tip(SYNCING_TIP);
        return;
    }
    _input->stop_steering(true);
    _show_world_entity(own);
}

// Switches the page if the gate allows it, then sets both tabs from the page that is really
// showing. With the chat page up and the gate shut, a press on the system tab leaves chat lit and
// system unlit.
void main_game_screen::_select_message_page(bool system)
{
    auto* pages = _elements.message_pages;
    if (_can_interact()) {
        pages->setCurrentWidget(system ? _elements.system_page : _elements.chat_page);
    }
    // A refused press must not leave its tab lit over the other page.
    const bool showing_system = pages->currentWidget() == _elements.system_page;
    for (const auto& [tab, lit] :
         {std::pair{_elements.chat_tab, !showing_system}, std::pair{_elements.system_tab, showing_system}}) {
        // Holds back the tab's signals during setChecked, so correcting the light is not taken for
        // a user's choice. It ends with each turn of the loop.
        const QSignalBlocker quiet(tab);
        tab->setChecked(lit);
    }
}

// The input's gate, once the input exists.
bool main_game_screen::_can_interact() const
{
    // False until the input is made, so early presses are refused without a null check at each
    // caller.
    return _input && _input->can_interact();
}

// The landscape HUD is shown exactly while landscape mode is on.
bool main_game_screen::_landscape_active() const
{
    // isHidden() asks only about the HUD itself, so this can be true while the window is not shown
    // yet. _refresh_landscape_hud() asks isVisible(), which needs the parents to be visible too.
    return _exploration && !_exploration->isHidden();
}
