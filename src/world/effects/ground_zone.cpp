/*
 * Turns server records into places on the ground and gives the geometry drawn from them. `read`
 * builds on `position`, so the stored centre is already projected; `ellipse` and `at_angle`
 * therefore squash only the offsets from it, not the centre again.
 */
#include "world/effects/ground_zone.h"

#include "core/json_helpers.h"
#include "world/world_units.h"

#include <algorithm>
#include <cmath>

std::optional<QPointF> ground_zone::position(const QJsonObject& record)
{
    const QJsonValue position = record.value("position");
    if (!position.isObject()) {
        return std::nullopt;
    }
    const QJsonObject point = position.toObject();
    if (!point.value("x").isDouble() || !point.value("y").isDouble()) {
        return std::nullopt;
    }
    return world_units::project(QPointF(point.value("x").toDouble(), point.value("y").toDouble()));
}

std::optional<ground_zone> ground_zone::read(const QJsonObject& record)
{
    const std::optional<QPointF> centre = position(record);
    if (!centre || !record.value("radius").isDouble() || !record.value("at").isDouble()) {
        return std::nullopt;
    }
    const double radius = record.value("radius").toDouble();
    // A radius that is not finite becomes 0, because clamp would let NaN through; 5000 becomes
    // 1200 and -5 becomes 0.
    return ground_zone{*centre, std::isfinite(radius) ? std::clamp(radius, 0.0, MAX_RADIUS) : 0.0,
                       json::integer(record, "at")};
}

QRectF ground_zone::ellipse(QPointF centre, double radius)
{
    const double height = radius * world_units::PROJECT_Y;
    // With the 0.65 squash a radius of 100 gives a box 200 wide and 130 high.
    return {centre.x() - radius, centre.y() - height, 2 * radius, 2 * height};
}

QPointF ground_zone::at_angle(double angle, double logical_radius) const
{
    return centre +
           QPointF(std::cos(angle) * logical_radius, std::sin(angle) * logical_radius * world_units::PROJECT_Y);
}
