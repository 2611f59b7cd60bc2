#pragma once

#include <QPointF>
#include <QRectF>

// The server's maps are in logical units (x right, y down, origin top-left). The world view
// sees the ground at a slant: a logical point (x, y) is drawn at (x, 0.65 y) in view units,
// the coordinates of every drawn object of the world view.
namespace world_units {

inline constexpr double PROJECT_Y = 0.65;

inline QPointF project(QPointF logical)
{
    return {logical.x(), logical.y() * PROJECT_Y};
}
inline QPointF unproject(QPointF view)
{
    return {view.x(), view.y() / PROJECT_Y};
}
inline QRectF project(const QRectF& logical)
{
    return {logical.x(), logical.y() * PROJECT_Y, logical.width(), logical.height() * PROJECT_Y};
}

}  // namespace world_units
