/*
 * Derives windup and duration in seconds from attack speed or cast time, bounded so that the
 * windup ends before the pose does.
 */
#include "world/actors/actor_action_timing.h"

#include "client/state/game_skill_loadout.h"
#include "data/game_skill_catalog.h"

#include <algorithm>

ActorActionTiming ActorActionTiming::attack(double attack_speed)
{
    // The clamp also prevents division by zero; speed 2 gives a windup of 0.125 and a duration of
    // 0.5.
    const double interval = 1.0 / std::clamp(attack_speed, 0.2, 5.0);
    return {std::min(0.2, interval * 0.25), std::min(interval, SHEET_LENGTH)};
}

ActorActionTiming ActorActionTiming::cast_for(double cast_time)
{
    const double windup = std::max(0.05, cast_time);
    return {windup, std::max(windup + 0.16, SHEET_LENGTH)};
}

ActorActionTiming ActorActionTiming::cast(const QString& skill)
{
    const QJsonValue cast_time = GameSkillLoadout::CATALOG().find_skill(skill).value("cast_time");
    return cast_for(cast_time.isDouble() ? cast_time.toDouble() : DEFAULT_CAST_TIME);
}
