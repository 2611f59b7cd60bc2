/*
 * Reads the phase from a status; cooldown and result do not count as running.
 */
#include "data/arena_phase.h"

#include "core/json_helpers.h"

const QStringList arena_phase::RUNNING{QUEUED, READY, COUNTDOWN, FIGHTING, SETTLING, FINISHED};

QString arena_phase::of(const QJsonObject& status)
{
    return json::text(status, "phase");
}
