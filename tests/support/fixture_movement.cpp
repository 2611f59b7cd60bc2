/*
 * Replays one character's movement on the server side, in ticks of 0.05 seconds. The state always
 * describes the moment of the last command: apply first walks from there to the new command's
 * tick, then takes over the new heading, speed or dodge. step looks ahead from that same moment
 * without changing it.
 */
#include "support/fixture_movement.h"

#include "client/world_stream/world_heading.h"
#include "core/json_helpers.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double STEP_SECONDS = 0.05;
// Five steps of 40 units make a dodge of 200.
constexpr double DODGE_STEP = 200.0 / 5;
constexpr int DODGE_STEPS = 5;
// How long a standing character keeps being reported after its last command.
constexpr int REPORT_STEPS = 60;
// A client tick far ahead of the last one is not walked step by step.
constexpr qint64 MAX_CATCH_UP = 2400;

int wrapped_heading(qint64 heading)
{
    // In C++ the remainder of a negative number is negative, so -1 is shifted up to HEADINGS - 1.
    return static_cast<int>(((heading % WorldHeading::HEADINGS) + WorldHeading::HEADINGS) % WorldHeading::HEADINGS);
}

}  // namespace

void FixtureMovement::configure(const QJsonObject& map, double move_speed)
{
    _grid.configure(map);
    _move_speed = move_speed;
}

// The tick and sequence stay, and with no speed or dodge left the next command finds the character
// still here.
void FixtureMovement::place(QPointF position)
{
    _position = position;
    _speed = 0;
    _dodge_left = 0;
    _reporting = false;
}

FixtureMovement::Report FixtureMovement::apply(const QJsonObject& command)
{
    // A command with an older tick counts as given at the last one, so time never runs backwards.
    const qint64 tick = std::max(_tick, json::integer(command, "client_tick"));
    // This must use the old heading and speed, so it comes before they are replaced.
    _position = _advance(_position, _tick, tick, _dodge_left);
    _tick = tick;
    _sequence = json::integer(command, "sequence");
    const int heading = wrapped_heading(json::integer(command, "heading"));
    if (json::text(command, "type") == "dodge") {
        // Heading and speed are kept, so a walk resumes once the dodge is over.
        _dodge_left = DODGE_STEPS;
        _dodge_heading = heading;
    } else {
        _heading = heading;
        _speed = static_cast<int>(std::clamp<qint64>(json::integer(command, "speed"), 0, WorldHeading::SPEED_STEPS));
    }
    _steps_since = 0;
    _reporting = true;
    return {_tick, _sequence, _position};
}

std::optional<FixtureMovement::Report> FixtureMovement::step()
{
    if (!_reporting || _speed > 0) {
        return std::nullopt;
    }
    ++_steps_since;
    _reporting = _steps_since < REPORT_STEPS;
    const qint64 tick = _tick + _steps_since;
    // A copy, because apply must still find the full dodge when it walks the same ticks again.
    int dodge_left = _dodge_left;
    return Report{tick, _sequence, _advance(_position, _tick, tick, dodge_left)};
}

// Dodge steps come before walking: 7 ticks after a dodge during a walk are 5 dodge steps and 2
// walking ones.
QPointF FixtureMovement::_advance(QPointF from, qint64 from_tick, qint64 to_tick, int& dodge_left) const
{
    const qint64 steps = std::min(to_tick - from_tick, MAX_CATCH_UP);
    for (qint64 i = 0; i < steps; ++i) {
        if (dodge_left > 0) {
            --dodge_left;
            const double angle = _dodge_heading * 2.0 * std::numbers::pi / WorldHeading::HEADINGS;
            from = _grid.slide_step(from, QPointF(std::cos(angle), std::sin(angle)), DODGE_STEP);
        } else if (_speed > 0) {
            from = _grid.slide_step(from, WorldHeading::heading_vector(_heading, _speed), _move_speed * STEP_SECONDS);
        } else {
            break;
        }
    }
    return from;
}
