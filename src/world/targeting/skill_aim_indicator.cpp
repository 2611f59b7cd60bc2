/*
 * Paints the skill aim preview and keeps the item's bounding rectangle in step with it. show_state
 * and clear store the state and refresh, which builds the primitives and derives the bounds from
 * them; paint builds the list again from the same state, so no shape is cached. Shapes stay in
 * logical offsets until their y is multiplied by PROJECT_Y, here for the bounds and again for
 * painting. Between state changes advance_time moves only the pulse phase and leaves the bounds
 * alone.
 */
#include "world/targeting/skill_aim_indicator.h"

#include "world/world_units.h"

#include <QPainter>
#include <cmath>
#include <numbers>

namespace {

// Room around the drawn shapes for the pen and for the target ring's breathing.
constexpr double BOUNDS_MARGIN = 12.0;

QPointF squashed(QPointF p)
{
    return {p.x(), p.y() * world_units::PROJECT_Y};
}

QPolygonF squashed(const QPolygonF& points)
{
    QPolygonF out;
    out.reserve(points.size());
    for (const QPointF& p : points) {
        out.append(squashed(p));
    }
    return out;
}

}  // namespace

skill_aim_indicator::skill_aim_indicator(QGraphicsItem* parent) : QGraphicsItem(parent)
{
    setVisible(false);
}

void skill_aim_indicator::show_state(const QJsonObject& skill, bool aiming, QPointF aim_offset,
                                     std::optional<QPointF> target_offset, bool cancel)
{
    _state.skill = skill;
    _state.aiming = aiming;
    _state.aim_offset = aim_offset;
    _state.target_offset = target_offset;
    _state.cancelling = cancel;
    setVisible(true);
    _refresh();
}

void skill_aim_indicator::clear()
{
    _state.skill = {};
    setVisible(false);
    _refresh();
}

void skill_aim_indicator::advance_time(double seconds)
{
    if (!isVisible()) {
        return;
    }
    _state.phase = std::fmod(_state.phase + PULSE_RATE * seconds, 2 * std::numbers::pi);
    if (_state.target_offset) {
        update();
    }
}

void skill_aim_indicator::_refresh()
{
    QRectF bounds;
    for (const skill_aim_drawing::primitive& p : drawing()) {
        // A disc carries only its centre, so its box comes from the radius; other primitives are
        // measured by their points, and pen widths are left to BOUNDS_MARGIN.
        const QRectF shape =
            p.radius > 0 ? QRectF(p.points.value(0) - QPointF(p.radius, p.radius), QSizeF(2 * p.radius, 2 * p.radius))
                         : p.points.boundingRect();
        bounds |= QRectF(squashed(shape.topLeft()), squashed(shape.bottomRight()));
    }
    // Qt must hear of the change while boundingRect still returns the old value, or the scene's
    // index goes stale.
    prepareGeometryChange();
    _bounds =
        bounds.isNull() ? QRectF() : bounds.adjusted(-BOUNDS_MARGIN, -BOUNDS_MARGIN, BOUNDS_MARGIN, BOUNDS_MARGIN);
    update();
}

void skill_aim_indicator::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    for (const skill_aim_drawing::primitive& p : drawing()) {
        if (p.filled) {
            painter->setPen(Qt::NoPen);
            painter->setBrush(p.color);
            if (p.radius > 0) {
                painter->drawEllipse(squashed(p.points.value(0)), p.radius, p.radius * world_units::PROJECT_Y);
            } else {
                painter->drawPolygon(squashed(p.points));
            }
            continue;
        }
        // The pen is set after squashing the points, so strokes keep their full width in every
        // direction.
        painter->setPen(QPen(p.color, p.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter->setBrush(Qt::NoBrush);
        painter->drawPolyline(squashed(p.points));
    }
    painter->restore();
}
