/*
 * Turns a quantised heading and speed into a movement vector: heading 8 at speed 2 gives about (0,
 * 0.5).
 */
#include "client/world_stream/world_heading.h"

#include <cmath>
#include <numbers>

QPointF WorldHeading::heading_vector(int heading, int speed)
{
    const double angle = heading * 2.0 * std::numbers::pi / HEADINGS;
    const double length = static_cast<double>(speed) / SPEED_STEPS;
    return {std::cos(angle) * length, std::sin(angle) * length};
}
