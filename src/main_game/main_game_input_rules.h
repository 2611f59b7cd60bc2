#pragma once

#include <QPointF>
#include <QtGlobal>

// The plain rules behind the play screen's input: when the screen takes input at all, which
// step the cancel action takes, and how a direction on screen becomes a logical direction of
// the world view (which draws a logical point at (x, 0.65 y)).
class main_game_input_rules {
public:
    struct Gate {
        bool leaving = false;
        bool dialog_shown = false;
        bool social_popup = false;
        bool map_open = false;
        // The open world map shows its transfer confirmation.
        bool map_blocked = false;
    };
    // An open world map alone keeps the gate open.
    static bool gate_open(const Gate& gate);

    enum class Cancel { close_map, dismiss_fullscreen, close_sheet, close_drawer, leave_landscape, open_settings };
    struct CancelState {
        bool map_open = false;
        bool fullscreen_open = false;
        bool sheet_visible = false;
        bool landscape = false;
        bool drawer_open = false;
    };
    // The first step of the cancel chain that applies.
    static Cancel cancel_step(const CancelState& state);

    // (x, y / 0.65) scaled to length 1; zero for a zero direction.
    static QPointF logical_direction(QPointF screen);
    // The screen direction limited to length 1, made logical, at the screen direction's
    // length: a half-pushed stick steers at half speed.
    static QPointF steering_direction(QPointF screen);
    // Seconds until a ready tick, never below 0.
    static double seconds_left(qint64 ready_tick, qint64 server_tick);

    main_game_input_rules() = delete;
};
