/*
 * Pure decisions and vector math that keep no state: callers such as main_game_input::cancel()
 * gather the flags and carry out the step returned.
 */
#include "main_game/main_game_input_rules.h"

#include "client/world_stream/server_ticks.h"
#include "world/world_units.h"

#include <algorithm>
#include <cmath>

bool main_game_input_rules::gate_open(const Gate& gate)
{
    // map_blocked counts only together with map_open; set alone, it leaves the gate open.
    return !gate.leaving && !gate.dialog_shown && !gate.social_popup && !(gate.map_open && gate.map_blocked);
}

main_game_input_rules::Cancel main_game_input_rules::cancel_step(const CancelState& state)
{
    if (state.map_open) {
        return Cancel::close_map;
    }
    if (state.fullscreen_open) {
        return Cancel::dismiss_fullscreen;
    }
    if (state.sheet_visible) {
        return Cancel::close_sheet;
    }
    // drawer_open matters only in landscape; in portrait it is ignored and the result is
    // open_settings.
    if (state.landscape) {
        return state.drawer_open ? Cancel::close_drawer : Cancel::leave_landscape;
    }
    return Cancel::open_settings;
}

QPointF main_game_input_rules::logical_direction(QPointF screen)
{
    const QPointF logical(screen.x(), screen.y() / world_units::PROJECT_Y);
    const double length = std::hypot(logical.x(), logical.y());
    // A zero vector has no direction, and the check avoids dividing by zero.
    return length > 0 ? logical / length : QPointF();
}

QPointF main_game_input_rules::steering_direction(QPointF screen)
{
    // Measured before the vertical stretch, so (0, 0.5) steers at 0.5, not about 0.77.
    const double length = std::min(1.0, std::hypot(screen.x(), screen.y()));
    return logical_direction(screen) * length;
}

double main_game_input_rules::seconds_left(qint64 ready_tick, qint64 server_tick)
{
    return server_ticks::seconds_until(double(ready_tick), double(server_tick));
}
