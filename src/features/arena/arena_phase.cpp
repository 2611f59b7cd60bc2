/*
 * Reads the phase word from a status as it stands, without checking it against the list of running
 * phases.
 */
#include "features/arena/arena_phase.h"

#include "core/json_helpers.h"

const QStringList arena_phase::RUNNING{"queued", "ready", "countdown", "fighting", "settling", "finished"};

QString arena_phase::of(const QJsonObject& status)
{
    return json::text(status, "phase");
}
