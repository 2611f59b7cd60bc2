#pragma once

#include <QPointF>

// Lengths and directions of points taken as vectors of the plane.
namespace plane_vector {

double length(QPointF vector);
// The vector scaled to length 1; a zero vector stays zero.
QPointF normalised(QPointF vector);
double distance(QPointF a, QPointF b);

}  // namespace plane_vector
