#pragma once

#include <QJsonObject>
#include <QPointF>
#include <QRectF>
#include <optional>

// The place, size and strike tick of something about to hit the ground (a warning zone, a
// trial hazard), read from a server record. A record without its position, radius or strike
// tick cannot be drawn and is skipped; a radius is clamped so that a huge value from the
// server cannot build a giant shape.
class ground_zone {
public:
    static constexpr double MAX_RADIUS = 1200.0;

    QPointF centre;  // view coordinates: logical x, 0.65 logical y
    double radius = 0.0;
    qint64 at = 0;

    // The view point of a record's {x, y} `position`; none without one.
    static std::optional<QPointF> position(const QJsonObject& record);
    static std::optional<ground_zone> read(const QJsonObject& record);
    // The circle of a logical radius around a view point, squashed flat on the ground.
    static QRectF ellipse(QPointF centre, double radius);
    QRectF ellipse(double scale = 1.0) const { return ellipse(centre, radius * scale); }
    // The view point at a logical angle on the squashed circle of a logical radius.
    QPointF at_angle(double angle, double logical_radius) const;
};
