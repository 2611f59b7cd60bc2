#pragma once

#include "main_game/main_game_pages.h"

#include <QObject>
#include <QWidget>
#include <functional>
#include <memory>

class GamePlayerState;
class artifact_slot_hook;
class combo_counter_hook;
class damage_meter_shell;
class death_panel_shell;
class fps_label_shell;
class GameNoticeDialog;
class GamePlayerState;
class landscape_hud_shell;
class main_game_modes_strip;
class quest_presenter_hook;
class side_sheet_shell;
class social_presenter_hook;
class stat_change_overlay;
class treasure_hud_hook;
class tutorial_guide_hook;

// How the play screen makes the objects of its start that belong to other features: the
// menu pages and one factory each for the landscape HUD, the side sheet, the stat-change
// overlay, the combo counter, the presenters, the guide, the artifact slot, the damage meter,
// the treasure HUD, the death panel and the FPS label. `standard()` gives the application's
// parts; tests may replace any.
struct main_game_parts {
    main_game_pages pages;
    std::function<stat_change_overlay*(QWidget* parent)> stat_change;
    std::function<landscape_hud_shell*(QWidget* parent)> landscape_hud;
    std::function<artifact_slot_hook*(QObject* parent)> artifact_slot;
    std::function<side_sheet_shell*(QWidget* parent)> side_sheet;
    std::function<combo_counter_hook*(QObject* parent)> combo_counter;
    std::function<damage_meter_shell*(QWidget* parent)> damage_meter;
    std::function<social_presenter_hook*(QObject* parent)> social_presenter;
    std::function<quest_presenter_hook*(QObject* parent)> quest_presenter;
    std::function<tutorial_guide_hook*(QObject* parent)> tutorial_guide;
    std::function<treasure_hud_hook*(QObject* parent)> treasure_hud;
    // The combat HUD layer's death panel and FPS label.
    std::function<death_panel_shell*(QWidget* parent)> death_panel;
    std::function<fps_label_shell*(QWidget* parent)> fps_label;
    // The mailbox dialog's content for the player model.
    std::function<QWidget*(std::shared_ptr<GamePlayerState> state)> mailbox;
    // The combat HUD layer's dungeon and arena strips.
    std::function<main_game_modes_strip*(QWidget* parent)> dungeon_hud;
    std::function<main_game_modes_strip*(QWidget* parent)> arena_hud;

    static main_game_parts standard();
};
