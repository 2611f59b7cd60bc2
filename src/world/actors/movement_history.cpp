/*
 * Keeps per-tick positions and inputs in a ring of slots. Both stores claim the slot first, while
 * the reads return whatever it holds, so an old tick needs `holds` before it is read.
 */
#include "world/actors/movement_history.h"

QPointF MovementHistory::position(qint64 tick) const
{
    const int slot = _slot(tick);
    return {_x[slot], _y[slot]};
}

MovementHistory::Inputs MovementHistory::inputs(qint64 tick) const
{
    const int slot = _slot(tick);
    return {_heading[slot], _speed[slot], _move_speed[slot], _dodge[slot]};
}

// Tick 130 takes slot 2 over from tick 2 and must not inherit its inputs. A second store for the
// same tick leaves them alone.
void MovementHistory::_claim(qint64 tick)
{
    const int slot = _slot(tick);
    if (_ticks[slot] != tick) {
        _ticks[slot] = tick;
        _heading[slot] = 0;
        _speed[slot] = 0;
        _move_speed[slot] = 0.0;
        _dodge[slot] = 0;
    }
}

void MovementHistory::store_position(qint64 tick, QPointF position)
{
    _claim(tick);
    const int slot = _slot(tick);
    _x[slot] = position.x();
    _y[slot] = position.y();
}

void MovementHistory::store_inputs(qint64 tick, const Inputs& inputs)
{
    _claim(tick);
    const int slot = _slot(tick);
    _heading[slot] = inputs.heading;
    _speed[slot] = inputs.speed;
    _move_speed[slot] = inputs.move_speed;
    _dodge[slot] = inputs.dodge;
}
