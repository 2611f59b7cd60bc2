#pragma once

#include <QString>

// The delayed damage trail of a unit frame's health bar: after a hit the trail holds where
// the health stood, then drains toward it. Each new hit starts the hold again, so the trail
// holds while hits keep coming and drains once they pause. A new unit or a new maximum puts
// the trail on the health at once. Values only: the frame draws them and steps the trail.
class combat_damage_trail {
public:
    static constexpr double HOLD_SECONDS = 0.22;
    // Share of the maximum health the trail drains per second.
    static constexpr double DRAIN_SHARE = 1.7;

    // identity: the unit's id, else its name.
    void show(const QString& identity, int maximum, int current);
    // Advances the hold and the drain by dt seconds.
    void step(double dt);
    // Puts the trail on the health (a hidden frame shows no animation).
    void snap()
    {
        _trail = _health;
        _delay = 0.0;
    }

    bool running() const { return _trail > _health; }
    double trail() const { return _trail; }
    int health() const { return _health; }
    int maximum() const { return _maximum; }
    double delay() const { return _delay; }

private:
    QString _identity;
    int _maximum = 1;
    int _health = 0;
    double _trail = 0.0;
    double _delay = 0.0;
};
