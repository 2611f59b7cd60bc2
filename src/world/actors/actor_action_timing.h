#pragma once

#include <QString>

// How long an actor's attack or cast pose plays and when its blow lands: an attack follows
// the attack speed (attacks a second), a cast the skill's cast time from the skill catalog.
struct ActorActionTiming {
    static constexpr double SHEET_COLUMNS = 8.0;
    static constexpr double SHEET_LENGTH = SHEET_COLUMNS / 12.0;
    static constexpr double DEFAULT_CAST_TIME = 0.2;

    double windup = 0.2;
    double duration = 0.36;

    static ActorActionTiming attack(double attack_speed);
    static ActorActionTiming cast_for(double cast_time);
    // The catalog's cast time of the skill; an unknown skill casts in DEFAULT_CAST_TIME.
    static ActorActionTiming cast(const QString& skill);
};
