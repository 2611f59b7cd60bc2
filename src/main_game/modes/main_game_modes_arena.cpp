/*
 * Keeps the dungeon and arena strips in step with the stream's records and turns their buttons
 * into commands. Each refresh compares the record with the previous pass to find an entry or an
 * exit, then feeds the strip, whose signals lead to a confirmation or straight to _send(). The
 * arena also mirrors its record into the player state and remembers the id of the last result
 * shown, so a record that stays for many frames opens its dialog once.
 */
#include "main_game/modes/main_game_modes.h"

#include "client/state/game_player_state.h"
#include "client/world_stream/game_world_stream.h"
#include "core/json_helpers.h"
#include "features/activities/activities_page.h"
#include "main_game/hud/combat_hud_layer.h"
#include "main_game/main_game_navigation.h"
#include "main_game/main_game_screen.h"
#include "main_game/modes/main_game_modes_rules.h"
#include "ui/dialogs/game_dialog_content.h"
#include "ui/dialogs/game_notice_dialog.h"
#include "ui/parts/main_game_modes_strip.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// The dungeon strip and its leave confirmation; the arena strip, its actions and results.

using rules = main_game_modes_rules;

void main_game_modes::_refresh_dungeon()
{
    const QJsonObject& dungeon = _stream().dungeon();
    const bool active = !dungeon.isEmpty();
    if (active && !_dungeon_active) {
        _clear_screen(true, true);
    }
    if (!_dungeon_hud && _screen->combat_hud()) {
        _dungeon_hud = _screen->parts().dungeon_hud(_screen->combat_hud());
        _dungeon_hud->setObjectName("DungeonHud");
        connect(_dungeon_hud, &main_game_modes_strip::exit_requested, this, &main_game_modes::_confirm_dungeon_exit);
        _screen->combat_hud()->hold_at_info_position(_dungeon_hud);
    }
    if (_dungeon_hud) {
        // The strip is given the empty record too, which is how it learns that the run is over.
        _dungeon_hud->update_status(dungeon);
    }
    _dungeon_active = active;
}

// The warning is read at the press: leadership may have changed since the strip was made.
void main_game_modes::_confirm_dungeon_exit() const
{
    const QString text =
        rules::dungeon_exit_text(_stream().dungeon(), _screen->state()->character_id, _stream().self_id());
    _confirm(DUNGEON_EXIT, text, DUNGEON_EXIT, "dungeon_exit", KEEP_CHALLENGING);
}

void main_game_modes::_refresh_arena()
{
    // A copy, so the whole pass works on one record even if a slot run by the signal below makes
    // the stream change its own.
    const QJsonObject status = _stream().arena();
    const QString phase = json::text(status, "phase");
    GamePlayerState& state = *_screen->state();
    // The mode is set before arena_changed goes out, so its listeners already read the new one. It
    // is taken only while no match was active on the previous pass.
    if (!_arena_active && rules::match_starting(phase)) {
        state.arena_mode = rules::arena_mode(status);
    }
    // This runs on every frame, so the signal is sent only for a record that differs.
    if (state.arena != status) {
        state.arena = status;
        Q_EMIT state.arena_changed();
    }
    const bool in_match = rules::in_match(phase);
    // Clearing closes an open dialog and therefore comes before the result dialogs below.
    if (in_match && !_arena_active) {
        _clear_screen(false, true);
    }
    if (!_arena_hud && _screen->combat_hud()) {
        _arena_hud = _screen->parts().arena_hud(_screen->combat_hud());
        _arena_hud->setObjectName("ArenaHud");
        connect(_arena_hud, &main_game_modes_strip::action_requested, this, &main_game_modes::_arena_action);
        _screen->combat_hud()->hold_at_info_position(_arena_hud);
    }
    if (_arena_hud) {
        _arena_hud->update_status(status);
    }
    const bool challenge = rules::arena_mode(status) == "challenge";
    const QString id = json::to_text(status.value("id"));
    // With "7" shown last, further frames carrying "7" open nothing, and "8" opens the next
    // result. Challenges are left out here and handled after the exit.
    if (phase == "finished" && !challenge && _arena_result_id != id) {
        _arena_result_id = id;
        _show_match_result(status);
    }
    const bool was_in_match = _arena_active;
    // Must come before the challenge result, because _leave_arena() closes whatever dialog is
    // open.
    if (was_in_match && !in_match) {
        _leave_arena();
    }
    // Needs a match on the previous pass: a challenge result that is already there when the screen
    // starts opens no dialog.
    if (was_in_match && phase == "result" && challenge && _arena_result_id != id) {
        _arena_result_id = id;
        _show_challenge_result(status);
    }
    _arena_active = in_match;
}

void main_game_modes::_arena_action(const QString& action) const
{
    // The phase is read at the press. An action that may not go at once is replaced by the
    // confirmation, which sends "arena_exit" whatever the action was.
    if (rules::send_at_once(action, json::text(_stream().arena(), "phase"))) {
        _send(action);
        return;
    }
    _confirm(ARENA_EXIT_TITLE, ARENA_EXIT_TEXT, ARENA_EXIT_CONFIRM, "arena_exit", KEEP_FIGHTING);
}

void main_game_modes::_show_match_result(const QJsonObject& arena) const
{
    // The button only sends "arena_exit"; the hub opens once the record has left the match and
    // _leave_arena() runs.
    _confirm(MATCH_RESULT_TITLE, rules::match_result_lines(arena).join('\n'), MATCH_RESULT_BACK, "arena_exit");
}

// Opens over the arena hub the player was just taken back to.
void main_game_modes::_show_challenge_result(const QJsonObject& arena) const
{
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    auto* headline = new QLabel(rules::challenge_headline(arena), content);
    headline->setObjectName("ChallengeHeadline");
    // Plain text keeps QLabel from reading markup into the words of the record.
    headline->setTextFormat(Qt::PlainText);
    QFont font = headline->font();
    font.setPixelSize(30);
    headline->setFont(font);
    headline->setStyleSheet(QStringLiteral("color: #%1;").arg(rules::challenge_won(arena) ? "e6c67e" : "b8b09a"));
    column->addWidget(headline);
    auto* body = new QLabel(rules::challenge_body_lines(arena).join('\n'), content);
    body->setObjectName("ChallengeBody");
    body->setTextFormat(Qt::PlainText);
    body->setWordWrap(true);
    // The headline's font is reused, so both labels share the family and differ in size, 30
    // against 20.
    font.setPixelSize(20);
    body->setFont(font);
    column->addWidget(body);
    _screen->dialog()->open_content(CHALLENGE_RESULT_TITLE, content);
}

void main_game_modes::_leave_arena() const
{
    if (_screen->dialog()->shown()) {
        _screen->dialog()->close_notice();
    }
    if (_screen->landscape()) {
        _screen->navigation()->route_feature("arena");
        return;
    }
    _screen->open_page(activities_page::PAGE_ID);
    // Looked up after open_page(), which may be what makes the page; without a page the cast gives
    // null and no hub is selected.
    if (auto* page = qobject_cast<activities_page*>(_screen->menu_page(activities_page::PAGE_ID))) {
        page->_select_hub_name(ARENA_HUB);
    }
}
