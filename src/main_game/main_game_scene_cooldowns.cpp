/*
 * Turns the server's cooldown record into what the skill buttons, the artifact slot, the dodge and
 * the potions show. A refresh reads the record, server tick and mana once, so the controls it
 * updates agree on one moment. Each skill slot is worked out once and dressed onto two buttons,
 * one per HUD. What a button last showed is kept on the button itself, so the class holds no
 * state.
 */
#include "main_game/main_game_scene_cooldowns.h"

#include "client/state/game_player_state.h"
#include "client/state/game_skill_loadout.h"
#include "client/world_stream/game_world_stream.h"
#include "client/world_stream/server_ticks.h"
#include "client/world_stream/world_entity.h"
#include "data/game_skill_catalog.h"
#include "hud/touch/game_touch_action_button.h"
#include "main_game/main_game_screen.h"
#include "ui/kit/drawing_transform.h"
#include "ui/kit/game_icon_library.h"
#include "ui/parts/artifact_slot_hook.h"
#include "ui/parts/landscape_hud_shell.h"
#include "world/game_world_presenter.h"

#include <QAbstractButton>
#include <QPushButton>
#include <algorithm>

double main_game_scene_cooldowns::seconds_left(const QJsonObject& cooldowns, const QString& key, qint64 server_tick)
{
    // A key that is missing or not a number gives ready tick 0.
    const double ready = cooldowns.value(key).toDouble(0.0);
    return server_ticks::seconds_until(ready, double(server_tick));
}

main_game_scene_cooldowns::Slot main_game_scene_cooldowns::slot_state(const QString& skill_id, int index,
                                                                      const QJsonObject& cooldowns, qint64 server_tick,
                                                                      double mana)
{
    // An empty slot skips the catalog and gets an empty definition, so its name falls back to the
    // numbered caption (index 0 gives 技能1) and its cost to 0.
    const QJsonObject definition =
        skill_id.isEmpty() ? QJsonObject() : GameSkillLoadout::CATALOG().find_skill(skill_id);
    Slot slot;
    slot.skill_id = skill_id;
    slot.seconds_left = skill_id.isEmpty() ? 0.0 : seconds_left(cooldowns, skill_id, server_tick);
    slot.name = definition.value("name").toString(QString(SLOT_NAME).arg(index + 1));
    // Either reason is enough: with a cost of 30, mana 20 greys a skill that is off cooldown,
    // while mana of exactly 30 leaves it bright.
    slot.dimmed = slot.seconds_left > 0.0 || mana < definition.value("cost").toDouble(0.0);
    return slot;
}

void main_game_scene_cooldowns::refresh(main_game_screen& screen, const WorldEntity& own)
{
    // Needs the presenter's stream, the player state and the landscape HUD in place, as they are
    // used without a check; only the artifact slot may be absent.
    const GameWorldStream& stream = *screen.presenter()->stream;
    const QJsonObject cooldowns = stream.skill_runtime().value("cooldowns").toObject();
    const qint64 tick = stream.server_tick();
    const double mana = own.value("mana_current").toDouble(0.0);
    const GameSkillLoadout& loadout = screen.state()->skills();
    landscape_hud_shell* hud = screen.landscape_hud();
    for (int index = 0; index < SLOT_COUNT; ++index) {
        const Slot slot = slot_state(loadout.slot("active", index), index, cooldowns, tick, mana);
        _dress(screen.elements().skill_buttons[index], slot);
        _dress(hud->skill_button(index), slot);
    }
    if (artifact_slot_hook* artifact = screen.artifact_slot()) {
        artifact->update_cooldown(cooldowns, tick, mana);
    }
    // The dodge has its ready tick in the same record as the skills, under a fixed key.
    hud->set_dodge_cooldown(seconds_left(cooldowns, "dodge", tick), DODGE_TOTAL);
    const GamePlayerState& state = *screen.state();
    hud->update_potions(state.carried_items, state.carried_revision, cooldowns, tick);
}

// Each write repaints the button and a skill without a picture is looked for again, so a
// button is dressed only when what it shows changes; a button with a sweep follows every frame.
void main_game_scene_cooldowns::_dress(QAbstractButton* button, const Slot& slot)
{
    if (!button) {
        return;
    }
    // The caption is part of it: the slot refresh writes captions of its own.
    const QString wanted = slot.skill_id + '|' + GameIconLibrary::cooldown_text(slot.seconds_left) + '|';
    if (dynamic_cast<GameCooldownTarget*>(button) || button->property(DRESSED).toString() != wanted + button->text()) {
        GameIconLibrary::skill_button(button, slot.skill_id, slot.seconds_left);
        // The caption is read again because dressing may have changed it; storing the earlier one
        // could make the next comparison fail and repaint every time.
        button->setProperty(DRESSED, wanted + button->text());
    }
    if (button->toolTip() != slot.name) {
        button->setToolTip(slot.name);
    }
    const QVector4D tint = slot.dimmed ? DIMMED : drawing_transform::NEUTRAL;
    // A touch button carries its own resting tint, so it returns before the graphics effect below
    // is used.
    if (auto* touch = qobject_cast<GameTouchActionButton*>(button)) {
        if (touch->resting_tint() != tint) {
            touch->set_resting_tint(tint);
        }
        return;
    }
    const drawing_transform* effect = drawing_transform::of(button);
    // A button without an effect counts as neutral, so a bright slot doesn't call for a tint it
    // already shows.
    const QVector4D shown = effect ? effect->tint() : drawing_transform::NEUTRAL;
    if (shown != tint) {
        drawing_transform::set_tint(button, tint);
    }
}
