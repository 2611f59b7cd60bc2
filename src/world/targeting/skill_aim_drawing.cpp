/*
 * Turns the state of a skill being aimed into a flat list of coloured primitives, without painting
 * them. build() fixes their order: the range, then the area for the skill's shape, then the target
 * or aim marker, so drawing the list from first to last puts the marker on top. All points are
 * offsets from one origin, where the range is centred and the dashes, cone and arrow begin. The
 * target, when there is one, takes the place of the aim point throughout.
 */
#include "world/targeting/skill_aim_drawing.h"

#include "core/json_helpers.h"
#include "core/plane_vector.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

using primitive = skill_aim_drawing::primitive;
using part = skill_aim_drawing::part;

constexpr double PI = std::numbers::pi;
constexpr double LINE_WIDTH = 3.0;

// The centre is the only point and the radius carries the size; strokes and fills leave the radius
// at 0 and list their real points.
primitive disc(part role, QPointF centre, double radius, const QColor& color)
{
    return {role, QPolygonF{centre}, color, radius, 0.0, true};
}

primitive stroke(part role, QPolygonF points, const QColor& color, double width)
{
    return {role, std::move(points), color, 0.0, width, false};
}

primitive fill(part role, QPolygonF points, const QColor& color)
{
    return {role, std::move(points), color, 0.0, 0.0, true};
}

// Only the circle and the dashed fallback reach out to `focus`. The cone and the line start at the
// origin and take their length from the skill's range, so aiming farther in the same direction
// leaves them unchanged.
void add_area(std::vector<primitive>& out, const skill_aim_drawing::state& s, QPointF focus, double angle,
              const QColor& area_fill, const QColor& line)
{
    const QString shape = json::text(s.skill, "shape");
    const double reach = std::max(0.0, json::number(s.skill, "range"));
    const double radius = std::max(0.0, json::number(s.skill, "radius"));
    QColor faint = line;
    if (shape == "circle") {
        faint.setAlphaF(0.6f);
        const auto dashes = skill_aim_drawing::dashed_line({}, focus, faint);
        out.insert(out.end(), dashes.begin(), dashes.end());
        // A radius below the minimum, zero included, is drawn at the minimum.
        const double r = std::max(radius, skill_aim_drawing::MIN_CIRCLE_RADIUS);
        out.push_back(disc(part::area_disc, focus, r, area_fill));
        out.push_back(stroke(part::area_ring, skill_aim_drawing::arc(focus, r, 0, 2 * PI, 64), line, LINE_WIDTH));
    } else if (shape == "cone") {
        // A quarter turn wide, 45 degrees to each side of the aim. The arc alone has no apex, so
        // the origin is put in front of it.
        QPolygonF fan = skill_aim_drawing::arc({}, reach, angle - PI / 4, angle + PI / 4, 32);
        fan.prepend(QPointF());
        out.push_back(fill(part::area_fill, fan, area_fill));
        // The fill above already has its own copy of the fan; the outline needs the origin again
        // at its end to come back to the apex.
        fan.append(QPointF());
        out.push_back(stroke(part::outline, fan, line, LINE_WIDTH));
    } else if (shape == "line") {
        const QPointF forward(std::cos(angle), std::sin(angle));
        const double half = std::max(radius, skill_aim_drawing::MIN_LINE_HALF);
        // The direction turned by a quarter and scaled to half the shaft's width, so `side` and
        // `-side` are its two edges.
        const QPointF side = QPointF(-forward.y(), forward.x()) * half;
        // The head takes up the last 1.4 * half of the reach. With half 20 and reach 100 the shaft
        // ends at 72 and the head is 28 long and 64 wide. When the reach is shorter than the head,
        // the shaft shrinks to nothing and the head starts at the origin.
        const QPointF body = forward * std::max(0.0, reach - 1.4 * half);
        const QPointF tip = forward * reach;
        out.push_back(fill(part::area_fill, QPolygonF{side, side + body, -side + body, -side}, area_fill));
        QColor head = area_fill;
        // The cap keeps the stronger alpha valid: 0.8 * 1.6 would be 1.28.
        head.setAlphaF(float(std::min(1.0, 1.6 * area_fill.alphaF())));
        out.push_back(fill(part::arrow_head, QPolygonF{1.6 * side + body, tip, -1.6 * side + body}, head));
        // Walks up one edge, out to the head's corner, over the tip and back down the other edge,
        // ending on its first point so that the line closes.
        const QPolygonF outline{-side,        side, side + body, 1.6 * side + body, tip, -1.6 * side + body,
                                -side + body, -side};
        out.push_back(stroke(part::outline, outline, line, LINE_WIDTH));
    } else {
        const auto dashes = skill_aim_drawing::dashed_line({}, focus, line);
        out.insert(out.end(), dashes.begin(), dashes.end());
    }
}

void add_marker(std::vector<primitive>& out, const skill_aim_drawing::state& s, const QColor& line)
{
    if (s.target_offset) {
        if (s.cancelling) {
            return;  // a cast that is about to be called off marks nothing
        }
        const QPointF target = *s.target_offset;
        const QColor color = skill_aim_drawing::color(skill_aim_drawing::TARGET_LINE);
        // The radius swings by 3 either way with the phase, and the brackets follow because they
        // are placed from it.
        const double r = skill_aim_drawing::TARGET_RADIUS + 3 * std::sin(s.phase);
        out.push_back(stroke(part::target_ring, skill_aim_drawing::arc(target, r, 0, 2 * PI, 40), color, 4));
        for (int corner = 0; corner < 4; ++corner) {
            // Brackets sit on the diagonals, at 45, 135, 225 and 315 degrees, each spanning 0.56
            // radians, about 32 degrees.
            const double middle = PI / 4 + corner * PI / 2;
            out.push_back(stroke(part::bracket, skill_aim_drawing::arc(target, r + 12, middle - 0.28, middle + 0.28, 8),
                                 color, 4));
        }
    } else if (s.aiming) {
        const QPointF aim = s.aim_offset;
        // Scaling by the root of one half makes each arm reach CROSS_HALF along the diagonal: 10
        // gives offsets of about 7.07.
        const double d = skill_aim_drawing::CROSS_HALF * std::sqrt(0.5);
        out.push_back(stroke(part::cross, QPolygonF{aim + QPointF(-d, -d), aim + QPointF(d, d)}, line, LINE_WIDTH));
        out.push_back(stroke(part::cross, QPolygonF{aim + QPointF(-d, d), aim + QPointF(d, -d)}, line, LINE_WIDTH));
    }
}

}  // namespace

// A given alpha replaces the fourth component of the value; it does not multiply it.
QColor skill_aim_drawing::color(const rgba& value, std::optional<double> alpha)
{
    return QColor::fromRgbF(float(value[0]), float(value[1]), float(value[2]), float(alpha.value_or(value[3])));
}

std::vector<primitive> skill_aim_drawing::dashed_line(QPointF a, QPointF b, const QColor& color)
{
    std::vector<primitive> dashes;
    const double total = plane_vector::length(b - a);
    // Also keeps the division below away from a zero length when both ends coincide.
    if (total < 1.0) {
        return dashes;
    }
    const QPointF unit = (b - a) / total;
    for (double start = 0.0; start < total; start += DASH_STEP) {
        // The last dash is cut off at `b`, so the line never runs past its end.
        const double end = std::min(total, start + DASH);
        dashes.push_back(stroke(part::aim_dash, QPolygonF{a + unit * start, a + unit * end}, color, LINE_WIDTH));
    }
    return dashes;
}

// Gives segments + 1 points with both ends included, so a full turn repeats its first point and
// closes when stroked. `segments` has to be positive, as the angle is divided by it.
QPolygonF skill_aim_drawing::arc(QPointF centre, double radius, double start, double end, int segments)
{
    QPolygonF points;
    points.reserve(segments + 1);
    for (int i = 0; i <= segments; ++i) {
        const double angle = start + (end - start) * i / segments;
        points.append(centre + QPointF(std::cos(angle), std::sin(angle)) * radius);
    }
    return points;
}

std::vector<primitive> skill_aim_drawing::build(const state& s)
{
    std::vector<primitive> out;
    if (s.skill.isEmpty()) {
        return out;
    }
    const double reach = std::max(0.0, json::number(s.skill, "range"));
    const QColor area_fill = color(s.cancelling ? CANCEL_FILL : AREA_FILL);
    const QColor line = color(s.cancelling ? CANCEL_LINE : AREA_LINE);
    // A skill flagged as a dash, or one without a positive range, gets no range disc or ring but
    // can still get its area and marker.
    if (reach > 0 && !json::boolean(s.skill, "dash")) {
        out.push_back(disc(part::range_disc, {}, reach,
                           s.cancelling ? color(CANCEL_FILL, CANCEL_RANGE_ALPHA) : color(RANGE_FILL)));
        out.push_back(
            stroke(part::range_ring, arc({}, reach, 0, 2 * PI, 96), s.cancelling ? line : color(RANGE_LINE), 2.5));
    }
    const QPointF focus = s.target_offset.value_or(s.aim_offset);
    // Unless the player is aiming, a focus this close to the origin leaves just the range, even
    // with a target set.
    if (plane_vector::length(focus) < 1.0 && !s.aiming) {
        return out;
    }
    // A focus within 1 of the origin gives no usable direction, so the shape points along positive
    // x.
    const double angle = plane_vector::length(focus) > 1.0 ? std::atan2(focus.y(), focus.x()) : 0.0;
    add_area(out, s, focus, angle, area_fill, line);
    add_marker(out, s, line);
    return out;
}
