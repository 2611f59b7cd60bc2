/*
 * Binds the play screen's factory slots to the concrete feature classes. standard() stores
 * callables, so a part is built when its slot is called with a parent, and each call of a plain()
 * slot makes a new one. The struct is returned by value, so replacing a slot in one copy leaves
 * other copies as they were.
 */
#include "main_game/main_game_parts.h"

#include "client/game_client_session.h"
#include "features/arena/arena_hud.h"
#include "features/artifact/artifact_slot.h"
#include "features/dungeons/dungeon_hud.h"
#include "features/guide/guide_director.h"
#include "features/guide/quest_presenter.h"
#include "features/mail/mail_panel.h"
#include "features/social/dps_panel.h"
#include "features/social/social_presenter.h"
#include "hud/combat/death_panel.h"
#include "main_game/hud/attribute_feedback.h"
#include "main_game/hud/combo_counter_feed.h"
#include "main_game/hud/exploration_side_sheet.h"
#include "main_game/hud/fps_label_part.h"
#include "main_game/hud/landscape_exploration_hud.h"
#include "main_game/modes/main_game_modes_treasure.h"
#include "ui/parts/artifact_slot_hook.h"
#include "ui/parts/combo_counter_hook.h"
#include "ui/parts/damage_meter_shell.h"
#include "ui/parts/death_panel_shell.h"
#include "ui/parts/fps_label_shell.h"
#include "ui/parts/main_game_modes_strip.h"
#include "ui/parts/quest_presenter_hook.h"
#include "ui/parts/side_sheet_shell.h"
#include "ui/parts/social_presenter_hook.h"
#include "ui/parts/stat_change_overlay.h"
#include "ui/parts/treasure_hud_hook.h"
#include "ui/parts/tutorial_guide_hook.h"

namespace {

// Part needs a constructor taking Parent*, and Parent must match the slot's signature. The slot
// returns the base type, so Part has to derive from it and both classes must be complete here for
// the pointer to convert; that is why the shell and hook headers are included.
template <typename Part, typename Parent>
std::function<Part*(Parent*)> plain()
{
    return [](Parent* parent) { return new Part(parent); };
}

}  // namespace

main_game_parts main_game_parts::standard()
{
    main_game_parts parts;
    parts.pages = main_game_pages::standard();
    parts.stat_change = plain<attribute_feedback, QWidget>();
    parts.landscape_hud = landscape_exploration_hud::factory();
    // The leading `::` is needed: inside this member function the bare name finds the struct's
    // field of that name, which hides the class. The same holds for the other slots written this
    // way.
    parts.artifact_slot = plain<::artifact_slot, QObject>();
    parts.side_sheet = exploration_side_sheet::factory();
    parts.combo_counter = combo_counter_feed::factory();
    parts.damage_meter = plain<dps_panel, QWidget>();
    parts.social_presenter = plain<::social_presenter, QObject>();
    parts.quest_presenter = plain<::quest_presenter, QObject>();
    parts.tutorial_guide = plain<guide_director, QObject>();
    parts.treasure_hud = plain<main_game_modes_treasure, QObject>();
    parts.death_panel = plain<::death_panel, QWidget>();
    parts.fps_label = plain<fps_label_part, QWidget>();
    // Unlike the other slots this one takes the player model and no parent, so the caller has to
    // place or delete the panel. The session is looked up when the mailbox is opened, not when
    // standard() runs.
    parts.mailbox = [](std::shared_ptr<GamePlayerState> state) -> QWidget* {
        auto* panel = new mail_panel;
        panel->state = std::move(state);
        panel->session = GameClientSession::instance();
        return panel;
    };
    parts.dungeon_hud = plain<::dungeon_hud, QWidget>();
    parts.arena_hud = plain<::arena_hud, QWidget>();
    return parts;
}
