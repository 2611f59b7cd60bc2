#pragma once

#include <QJsonObject>
#include <QPointF>
#include <functional>

class GameWorldStream;
class OwnMovementPrediction;

// The world view's rules for feeding the own prediction: when steering and dodging are
// refused, and how each accepted frame reconciles the own actor with the server.
class OwnMovementRules {
public:
    // A brew runs, or the current map is the arena instance outside its fighting phase;
    // false without a stream.
    static bool movement_ignored(const GameWorldStream* stream);
    static bool movement_ignored(const QJsonObject& alchemy, const QJsonObject& arena, const QJsonObject& map);
    // The own entity is dead, controlled, stunned or rooted, or movement is ignored.
    static bool movement_refused(const QJsonObject& own_entity, bool ignored);

    // Steering of the play screen. A non-zero direction first cancels a pending walk (the
    // town hotspots' portal or NPC walk); a refused one steers with zero.
    static void predict_own(const GameWorldStream* stream, OwnMovementPrediction* own, QPointF direction,
                            const std::function<void()>& cancel_pending_walk = {});
    static void predict_dodge(const GameWorldStream* stream, OwnMovementPrediction* own, QPointF direction);

    // After a frame's entities were applied: the own entity's `position` against the
    // frame's `move_tick` and `move_seq`, or without them the coarse correction.
    static void reconcile(const GameWorldStream& stream, OwnMovementPrediction& own, const QJsonObject& frame);
};
