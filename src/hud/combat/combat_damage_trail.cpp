/*
 * Keeps the trail at or above the health: show() reacts to changes of health, and step() lets the
 * hold run out before it drains.
 */
#include "hud/combat/combat_damage_trail.h"

#include <algorithm>

void combat_damage_trail::show(const QString& identity, int maximum, int current)
{
    if (identity != _identity || maximum != _maximum) {
        _trail = current;
        _delay = 0.0;
    } else if (current < _health) {
        _delay = HOLD_SECONDS;
    } else if (current > _health) {
        _trail = std::max(_trail, double(current));
    }
    _identity = identity;
    _maximum = maximum;
    _health = current;
}

void combat_damage_trail::step(double dt)
{
    if (!running()) {
        return;
    }
    if (_delay > 0.0) {
        _delay = std::max(0.0, _delay - dt);
        return;
    }
    // With a maximum of 1000 a step of 0.1 s takes 170 off, stopping at the health.
    _trail = std::max(double(_health), _trail - DRAIN_SHARE * _maximum * dt);
}
