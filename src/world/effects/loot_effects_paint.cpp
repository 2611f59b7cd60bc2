// Drawing of the loot layer: the ground phase with its quality beam, and the flight.
#include "world/effects/loot_effects.h"

#include "core/colour_shade.h"
#include "ui/kit/paint_shapes.h"
#include "world/actors/game_world_actor.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <cmath>
#include <numbers>

namespace {

using colour_shade::with_alpha;

// A disc of the colour at an opacity, as the drop's glows fade.
void disc(QPainter* painter, QPointF centre, double radius, const QColor& colour, double alpha)
{
    paint_shapes::disc(*painter, centre, radius, with_alpha(colour, alpha));
}

// Leaves the painter without a pen and with the gradient as brush, so whoever draws next sets both
// again.
void glow(QPainter* painter, QPointF centre, double radius, const QColor& colour, double alpha)
{
    QRadialGradient gradient(centre, radius);
    gradient.setColorAt(0, with_alpha(colour, alpha));
    gradient.setColorAt(1, with_alpha(colour, 0));
    painter->setPen(Qt::NoPen);
    painter->setBrush(gradient);
    painter->drawEllipse(centre, radius, radius);
}

// A trapezoid standing on foot, opaque there and fading to nothing at its top.
void beam(QPainter* painter, QPointF foot, double height, double foot_width, double top_width, const QColor& colour,
          double alpha)
{
    const QPolygonF shape{foot + QPointF(-foot_width / 2, 0), foot + QPointF(foot_width / 2, 0),
                          foot + QPointF(top_width / 2, -height), foot + QPointF(-top_width / 2, -height)};
    QLinearGradient gradient(foot, foot - QPointF(0, height));
    gradient.setColorAt(0, with_alpha(colour, alpha));
    gradient.setColorAt(1, with_alpha(colour, 0));
    painter->setPen(Qt::NoPen);
    painter->setBrush(gradient);
    painter->drawPolygon(shape);
}

}  // namespace

void loot_effects::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    // `_flight_point` reads the player's position without a check of its own, so this test has to
    // come before the drops.
    if (!player) {
        return;
    }
    painter->setRenderHint(QPainter::Antialiasing);
    for (const Drop& drop : _drops) {
        if (drop.age < 0.0) {
            continue;
        }
        // The same limit as in `drop_position`, so the drawing changes to flight at the moment the
        // position does.
        if (drop.age < drop.ground_time) {
            _paint_ground(painter, drop);
        } else {
            _paint_flight(painter, drop);
        }
    }
}

void loot_effects::_paint_ground(QPainter* painter, const Drop& drop) const
{
    const QPointF at = drop_position(drop);
    // This disc marks the landing place and stays there, while the beam, glow, diamond and caption
    // follow the hop.
    disc(painter, drop.ground, 12, drop.colour, 0.12);
    _paint_beam(painter, drop, at);
    glow(painter, at, 9, drop.colour, 0.18);
    painter->setPen(Qt::NoPen);
    painter->setBrush(drop.colour);
    painter->drawPolygon(QPolygonF{at + QPointF(0, -6), at + QPointF(6, 0), at + QPointF(0, 6), at + QPointF(-6, 0)});
    if (show_names) {
        // The caption was laid out around the origin by `_drop`, so moving it to the drop is all
        // that is left to do per frame.
        const QPainterPath caption = drop.caption.translated(at);
        // The outline goes first: half of its width of 3 falls inside the glyphs, and the fill
        // then covers that half.
        painter->strokePath(caption, QPen(with_alpha(Qt::black, 0.9), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter->fillPath(caption, drop.colour);
    }
}

void loot_effects::_paint_beam(QPainter* painter, const Drop& drop, QPointF at) const
{
    // Swings between 0.5 and 1 about once a second, so a rank 4 beam goes from 0.25 to 0.5
    // opacity. The clock belongs to the layer, so such drops pulse together.
    const double pulse = drop.rank >= 4 ? 0.75 + 0.25 * std::sin(6.0 * _clock) : 1.0;
    switch (drop.rank) {
        case 2:
            // Materials of rank 2 stand without a beam; from rank 3 they get one as gear does.
            if (drop.gear) {
                beam(painter, at, 30, 8, 14, drop.colour, 0.45);
            }
            break;
        case 3:
            beam(painter, at, 50, 10, 20, drop.colour, 0.5);
            break;
        case 4:
            beam(painter, at, 110, 14, 28, drop.colour, 0.5 * pulse);
            disc(painter, at, 18 + 4 * pulse, drop.colour, 0.14);
            break;
        case 5: {
            beam(painter, at, 170, 18, 36, drop.colour, 0.5 * pulse);
            // A narrow white core inside the coloured beam, 136 high, that does not pulse.
            beam(painter, at, 170 * 0.8, 4, 6, Qt::white, 0.7);
            painter->setBrush(Qt::NoBrush);
            painter->setPen(QPen(with_alpha(drop.colour, 0.85), 2.5, Qt::SolidLine, Qt::RoundCap));
            const QPointF centre = at + QPointF(0, 2);
            const QRectF circle(centre - QPointF(22, 22), QSizeF(44, 44));
            for (int i = 0; i < 6; ++i) {
                // Six arcs start 60 degrees apart and span 0.55 rad, about 31.5 degrees, which
                // leaves gaps of about 28.5. Qt counts sixteenths of a degree counter-clockwise,
                // so the minus signs make the ring turn clockwise, once in about 2.6 s.
                const double from = 2.4 * _clock + i * std::numbers::pi / 3;
                painter->drawArc(circle, int(-from * 180 / std::numbers::pi * 16),
                                 int(-0.55 * 180 / std::numbers::pi * 16));
            }
            disc(painter, at, 18 + 4 * pulse, drop.colour, 0.14);
            break;
        }
        default:
            break;
    }
}

void loot_effects::_paint_flight(QPainter* painter, const Drop& drop) const
{
    const double t = std::min(1.0, (drop.age - drop.ground_time) / FLIGHT_TIME);
    // The trail samples the same path at earlier progress, up to 0.175 behind the head. Dots
    // shrink from 3.6 to 1.2 and fade from 0.57 to 0.08 opacity. At the start of the flight the
    // samples are held at 0, so the trail grows out of the ground point.
    for (int j = 1; j <= 7; ++j) {
        disc(painter, _flight_point(drop, std::max(0.0, t - 0.025 * j)), std::max(1.0, 4.0 - 0.4 * j), drop.colour,
             (1.0 - j / 8.0) * 0.65);
    }
    // The head is drawn after the trail so that it lies on top.
    const QPointF at = _flight_point(drop, t);
    glow(painter, at, 10, drop.colour, 0.12);
    disc(painter, at, 4, drop.colour, 1.0);
    disc(painter, at, 1.8, Qt::white, 1.0);
}
