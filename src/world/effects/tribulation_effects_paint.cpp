// Drawing of the trial: hazards, orbs, orb fades, then strike flashes. Shapes on the ground
// are squashed like the map; bolts, floating orbs and captions stand upright.
#include "world/effects/tribulation_effects.h"

#include "ui/kit/paint_shapes.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Alpha is clamped because callers compute it from fades and pulses, and QColor rejects an alpha
// outside 0 to 1. The colour channels are passed on as they are.
QColor rgba(double r, double g, double b, double a)
{
    return QColor::fromRgbF(float(r), float(g), float(b), float(std::clamp(a, 0.0, 1.0)));
}

// Leaves its pen and an empty brush set on the painter, so a caller that draws further shapes has
// to set its own.
void outline(QPainter* painter, const QRectF& area, const QColor& colour, double width)
{
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(colour, width));
    painter->drawEllipse(area);
}

// Offsets from the strike's centre, from the top down to the ground at (0, 0); negative y is up. A
// taller bolt needs more room in _refresh_bounds as well, which reserves 190.
constexpr std::array<QPointF, 6> BOLT = {QPointF(0, -180), QPointF(-16, -110), QPointF(12, -120),
                                         QPointF(-8, -45), QPointF(6, -62),    QPointF(0, 0)};

}  // namespace

void tribulation_effects::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (_hazards.empty() && _orbs.empty() && _strikes.empty() && _fades.empty()) {
        return;
    }
    // The presenter's view runs with DontSavePainterState, so whatever is changed here would carry
    // over to the items painted next. The hint, pen, brush and font are the states these helpers
    // change, and they are put back at the end.
    const bool antialiased = painter->testRenderHint(QPainter::Antialiasing);
    const QPen pen = painter->pen();
    const QBrush brush = painter->brush();
    const QFont font = painter->font();
    painter->setRenderHint(QPainter::Antialiasing, true);
    for (const Hazard& hazard : _hazards) {
        hazard.impurity ? _paint_impurity(painter, hazard) : _paint_thunder(painter, hazard);
    }
    for (const Orb& orb : _orbs) {
        _paint_orb(painter, orb);
    }
    for (const Fade& fade : _fades) {
        _paint_fade(painter, fade);
    }
    for (const Strike& strike : _strikes) {
        _paint_strike(painter, strike);
    }
    painter->setRenderHint(QPainter::Antialiasing, antialiased);
    painter->setPen(pen);
    painter->setBrush(brush);
    painter->setFont(font);
}

// The fill's alpha grows from 0.16 to 0.32 over the warning, while an inner ring widens with the
// same progress, so the strike's moment can be read from both.
void tribulation_effects::_paint_thunder(QPainter* painter, const Hazard& hazard) const
{
    const double p = progress(hazard);
    paint_shapes::disc(*painter, hazard.place.ellipse(), rgba(0.9, 0.12, 0.08, 0.16 + 0.16 * p));
    outline(painter, hazard.place.ellipse(), rgba(1, 0.3, 0.18, 0.95), 2.5);
    if (p > 0.0) {
        outline(painter, hazard.place.ellipse(p), rgba(1, 0.62, 0.3, 0.8), 2);
    }
    if (hazard.track) {
        _paint_track_marks(painter, hazard);
    }
}

void tribulation_effects::_paint_track_marks(QPainter* painter, const Hazard& hazard) const
{
    const bool lock = locked(hazard);
    const QColor colour = lock ? rgba(1, 1, 1, 0.95) : rgba(1, 0.85, 0.3, 0.9);
    painter->setPen(QPen(colour, 3, Qt::SolidLine, Qt::FlatCap));
    const double r = hazard.place.radius;
    // Four marks a quarter turn apart, each crossing the rim: a radius of 60 gives lines from 80
    // in to 52. The max stops the inner end at the centre for a radius below 8. Once locked,
    // mark_turn is 0 and the marks snap to the axes.
    for (int mark = 0; mark < 4; ++mark) {
        const double angle = mark_turn(hazard) + mark * M_PI / 2;
        painter->drawLine(hazard.place.at_angle(angle, r + 20), hazard.place.at_angle(angle, std::max(0.0, r - 8)));
    }
    // Sits above the top of the squashed ellipse, not a full radius above the centre.
    // _refresh_bounds leaves 48 over the rim for this caption.
    const QPointF baseline(hazard.place.centre.x(), hazard.place.ellipse().top() - 8);
    _paint_caption(painter, lock ? _locked : _tracking, _mark_font, baseline, colour);
}

void tribulation_effects::_paint_impurity(QPainter* painter, const Hazard& hazard) const
{
    const double p = progress(hazard);
    paint_shapes::disc(*painter, hazard.place.ellipse(), rgba(0.34, 0.08, 0.42, 0.18 + 0.2 * p));
    if (p > 0.0) {
        // A darker core spreads outward with progress over the paler pool, and gets denser as it
        // grows.
        paint_shapes::disc(*painter, hazard.place.ellipse(p), rgba(0.07, 0.02, 0.09, 0.22 + 0.25 * p));
    }
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(rgba(0.75, 0.4, 0.95, 0.55), 2, Qt::SolidLine, Qt::RoundCap));
    const QRectF swirl = hazard.place.ellipse(0.72);
    for (int arc = 0; arc < 3; ++arc) {
        // Starts the three arcs 120 degrees apart and turns them by 2.4 radians a second.
        const double from = 2.4 * _clock + arc * 2 * M_PI / 3;
        // Qt's arcs turn counter-clockwise on screen; the logical angles turn clockwise.
        painter->drawArc(swirl, int(std::lround(-from * 180 / M_PI * 16)), int(std::lround(-0.9 * 180 / M_PI * 16)));
    }
    outline(painter, hazard.place.ellipse(), rgba(0.78, 0.38, 1.0, 0.95), 2.5);
    _paint_caption(painter, _impurity, _pool_font, hazard.place.centre + QPointF(0, 7), rgba(0.93, 0.8, 1, 0.95));
}

void tribulation_effects::_paint_orb(QPainter* painter, const Orb& orb) const
{
    const double a = orb_strength(orb);
    // Offsets the pulse and the bobbing by id, so that orbs with different remainders do not move
    // in step. It stays the same for an orb's whole life, so the motion does not jump when the
    // lists are rebuilt.
    const double phase = double(orb.id % 17);
    const double b = 1 + 0.12 * std::sin(4 * _clock + phase);
    // Floats between 17 and 23 above the ground point, while the collect ring and the shadow stay
    // on the ground.
    const double rise = 20 - 3 * std::sin(2.6 * _clock + phase);
    outline(painter, ground_zone::ellipse(orb.point, ORB_COLLECT), rgba(0.45, 1, 0.8, 0.22 * a), 1.5);
    paint_shapes::disc(*painter, ground_zone::ellipse(orb.point, 0.9 * ORB_RADIUS), rgba(0, 0, 0, 0.16 * a));
    const QPointF centre = orb.point - QPointF(0, rise);
    // Three discs from wide and faint to small and dense make the glow. Every alpha carries the
    // factor a, so the whole orb blinks together.
    paint_shapes::disc(*painter, centre, 2.2 * ORB_RADIUS * b, rgba(0.3, 1, 0.75, 0.1 * a));
    paint_shapes::disc(*painter, centre, 1.5 * ORB_RADIUS * b, rgba(0.35, 1, 0.78, 0.22 * a));
    paint_shapes::disc(*painter, centre, ORB_RADIUS * b, rgba(0.55, 1, 0.86, 0.85 * a));
    paint_shapes::disc(*painter, centre + QPointF(-4, -4), 0.35 * ORB_RADIUS, rgba(1, 1, 1, 0.75 * a));
}

void tribulation_effects::_paint_fade(QPainter* painter, const Fade& fade) const
{
    // Runs from 1 down to 0. The division relies on a duration above zero, which _take_orbs sets
    // for both kinds of fade.
    const double l = std::clamp(fade.left / fade.duration, 0.0, 1.0);
    QPointF centre = fade.point - QPointF(0, 20);
    if (fade.absorbed) {
        // Halfway through, with l = 0.5, the orb has risen 7 more, its core has shrunk to 7.5 and
        // the ring has grown from 15 to 27. The starting height of 20 is the middle of the orb's
        // bobbing.
        centre -= QPointF(0, 14 * (1 - l));
        paint_shapes::disc(*painter, centre, ORB_RADIUS * l, rgba(0.6, 1, 0.88, 0.9 * l));
        const double ring = ORB_RADIUS * (1 + 1.6 * (1 - l));
        painter->setBrush(Qt::NoBrush);
        painter->setPen(QPen(rgba(0.8, 1, 0.92, 0.8 * l), 2));
        painter->drawEllipse(centre, ring, ring);
    } else {
        paint_shapes::disc(*painter, centre, 1.4 * ORB_RADIUS, rgba(0.35, 1, 0.78, 0.18 * l));
        paint_shapes::disc(*painter, centre, ORB_RADIUS, rgba(0.55, 1, 0.86, 0.5 * l));
    }
}

void tribulation_effects::_paint_strike(QPainter* painter, const Strike& strike) const
{
    // Opacity falls evenly with the time left: 0.15 s of the 0.3 s flash gives 0.5.
    const double o = std::clamp(strike.left / FLASH_SECONDS, 0.0, 1.0);
    if (strike.impurity) {
        // The pool widens as it fades, from its own size to 1.25 times that, the limit
        // _refresh_bounds allows for.
        const double spread = 1 + 0.25 * (1 - o);
        paint_shapes::disc(*painter, strike.place.ellipse(spread), rgba(0.3, 0.08, 0.38, 0.45 * o));
        paint_shapes::disc(*painter, strike.place.ellipse(0.6 * spread), rgba(0.06, 0.02, 0.08, 0.4 * o));
        return;
    }
    std::array<QPointF, BOLT.size()> bolt{};
    // The offsets are added in view coordinates, without the ground's squash, which keeps the bolt
    // upright.
    std::transform(BOLT.begin(), BOLT.end(), bolt.begin(), [&](QPointF p) { return strike.place.centre + p; });
    painter->setBrush(Qt::NoBrush);
    // The same line is stroked twice: a wide bluish glow first, then a thin white core over it. In
    // the other order the glow would cover the core.
    painter->setPen(QPen(rgba(0.65, 0.8, 1, o), 9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter->drawPolyline(bolt.data(), int(bolt.size()));
    painter->setPen(QPen(rgba(1, 1, 1, o), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter->drawPolyline(bolt.data(), int(bolt.size()));
    paint_shapes::disc(*painter, strike.place.ellipse(), rgba(0.7, 0.85, 1, 0.4 * o));
}

// Centred on x, its baseline at y.
void tribulation_effects::_paint_caption(QPainter* painter, const QStaticText& text, const QFont& font,
                                         QPointF baseline_centre, const QColor& colour) const
{
    painter->setFont(font);
    painter->setPen(colour);
    const double ascent = QFontMetricsF(font).ascent();
    // drawStaticText takes the top left corner, so the ascent is subtracted to put the baseline at
    // the given y. The width comes from the layout made by prepared, which holds for the same
    // font.
    painter->drawStaticText(baseline_centre - QPointF(text.size().width() / 2, ascent), text);
}
