/*
 * Takes lengths with hypot, whose squares do not overflow midway, and builds directions and
 * distances on them.
 */
#include "core/plane_vector.h"

#include <cmath>

namespace plane_vector {

double length(QPointF vector)
{
    return std::hypot(vector.x(), vector.y());
}

QPointF normalised(QPointF vector)
{
    const double l = length(vector);
    return l > 0.0 ? vector / l : QPointF();
}

double distance(QPointF a, QPointF b)
{
    return length(a - b);
}

}  // namespace plane_vector
