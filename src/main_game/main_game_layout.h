#pragma once

#include "main_game/main_game_elements.h"

#include <QSize>
#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;

// The play screen's layout, built in code: every element the screen and its features reach
// (`SafeArea`, `Layout`, `BattleAspect`, `WorldViewport`, `World`, `BattleInput`, `BattleFrame`
// with `Overlay`, `GamePanels`, `PageHost`, the header, the battle-view controls, the progress
// and message panels and the five bottom tabs) under the screen, each with its object name,
// handed back typed (main_game_elements). The screen connects them; where an element sits is
// free for later layouts to change.
class main_game_layout {
public:
    static constexpr int HEADER_HEIGHT = 104;
    static constexpr int TAB_HEIGHT = 92;
    static constexpr int PROGRESS_WIDTH = 300;
    static constexpr int SKILL_SIDE = 60;
    static constexpr int SKILL_GAP = 4;
    static constexpr int IDLE_SIDE = 96;
    // The battle view's top band, level with the target frame (6 to 70 from the top, 202 to
    // 518 from the left) and above what the modes lay over the view from 76 down: the map name
    // left of the frame, the corner buttons right of it.
    static constexpr int TOP_BAND_MARGIN = 6;
    static constexpr int TOP_BAND_HEIGHT = 64;
    static constexpr int MAP_NAME_MAX_WIDTH = 184;
    static constexpr QSize CORNER_BUTTON{84, 44};
    static constexpr int MAP_NAME_SIZE = 21;
    static constexpr int MAP_NAME_SMALL_SIZE = 15;
    static constexpr int MAP_NAME_PADDING = 10;
    static constexpr int MAP_NAME_OUTLINE = 8;
    // Under the skill row, above the battle view's bottom margin: room for the own frame.
    static constexpr int SKILL_ROW_LIFT = 56;
    static constexpr double BATTLE_RATIO = 9.0 / 16.0;
    // Appended to a layout button's style where it may be disabled.
    static constexpr const char* DISABLED_LOOK = "QPushButton:disabled { color: #7d7565; border-color: #4a4130; }";

    // Builds the layout into `screen`, with `world` (the world view) held by `WorldViewport`,
    // which draws it beneath the window's scaled holder where there is one.
    static main_game_elements build(QWidget* screen, QWidget* world);

    // Shared look of the layout's buttons and labels.
    static QPushButton* button(const QString& name, const QString& caption, QWidget* parent, int font_size = 22);
    static QWidget* named(const QString& name, QWidget* parent);
    // The map name's text size for its text: the full size on one line, or a smaller one on
    // two where one line would not hold it (the stream's longer status texts).
    static void fit_map_name(QLabel* map_name);

    main_game_layout() = delete;

private:
    static QPushButton* _battle_button(const QString& name, const QString& caption, QWidget* parent, int font_size);
    static QPushButton* _dressed(QPushButton* made, const QString& name, int font_size);
    static QWidget* _header(QWidget* parent, main_game_elements& elements);
    static QWidget* _battle_view(QWidget* parent, QWidget* world, main_game_elements& elements);
    static QWidget* _battle_overlay(QWidget* parent, main_game_elements& elements);
    static QWidget* _progress_panel(QWidget* parent, main_game_elements& elements);
    static QWidget* _team_page(QWidget* parent, main_game_elements& elements);
    static QWidget* _message_panel(QWidget* parent, main_game_elements& elements);
    static QWidget* _chat_page(QWidget* parent, main_game_elements& elements);
    static QWidget* _bottom_tabs(QWidget* parent, main_game_elements& elements);
};
