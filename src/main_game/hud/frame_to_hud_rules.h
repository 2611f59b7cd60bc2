#pragma once

#include "client/world_stream/world_entity.h"

#include <QHash>
#include <QString>
#include <QStringList>

struct WorldFrame;

// What a world frame means for the play screen's HUD, without widgets.
class frame_to_hud_rules {
public:
    static constexpr const char* KILL_LINE = "击败了%1";
    static constexpr const char* GONE_TARGET = "目标";
    static constexpr const char* FIELD_BOSS_PREFIX = "fieldboss:";

    // Whether the own attributes may have changed: a snapshot, a progression record, or the own
    // entity entering or updated with `attributes` (a position-only update does not count).
    static bool own_attributes_changed(const WorldFrame& frame, const QString& self_id);
    // The system lines of the own kills in the frame's events; a field boss's kill is told
    // elsewhere, and a target gone from the store is named "目标".
    static QStringList kill_lines(const WorldFrame& frame, const QString& self_id,
                                  const QHash<QString, WorldEntity>& entities);

    frame_to_hud_rules() = delete;
};
