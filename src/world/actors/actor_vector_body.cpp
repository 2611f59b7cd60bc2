/*
 * Paints an actor from filled shapes and round-ended strokes, with the ground at y = 0 and the
 * body above it at negative y. paint() turns the phase into one sine, derives the vertical bob
 * from it and hands both to a body painter chosen by the player flag, then by appearance. No state
 * is kept between calls, so equal looks give equal pictures, which the pose cache relies on. Later
 * shapes cover earlier ones, so the order of drawing calls is part of each picture.
 */
#include "world/actors/actor_vector_body.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <cmath>

namespace {

// Round caps add half the width past each end point: a stroke 4 wide reaches 2 units beyond its
// ends.
QPen line(const QColor& color, double width)
{
    return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Leaves its pen on the painter, so a caller that draws another outline afterwards has to set its
// own.
void limb(QPainter* painter, const QColor& color, QPointF from, QPointF to, double width = 4.0)
{
    painter->setPen(line(color, width));
    painter->drawLine(from, to);
}

}  // namespace

void ActorVectorBody::paint(QPainter* painter, const Look& look)
{
    const double swing = std::sin(look.phase);
    // y grows downwards, so at phase pi / 2 swing is 1 and a moving body sits 1.5 lower. A
    // standing body has no bob, but its swing still follows the phase.
    const double bob = look.moving ? 1.5 * swing : 0.0;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // The flag is tested first, so a player whose appearance is "golem" still gets the robe. An
    // unknown or empty appearance ends up as the beast.
    if (look.player) {
        _player(painter, look, bob, swing);
    } else if (look.appearance == "golem") {
        _golem(painter, look, bob);
    } else if (look.appearance == "scorpion") {
        _scorpion(painter, look, bob, swing);
    } else {
        _beast(painter, look, bob, swing);
    }
    painter->restore();
}

// Hem, hips and feet take no bob: the upper body moves while the feet stay on the ground.
// facing_left is not read here, so the sword keeps its side.
void ActorVectorBody::_player(QPainter* painter, const Look& look, double bob, double swing)
{
    const QColor robe = look.tint.darker(114);
    const QColor skin("#dfc9ab");
    // Legs first, under the robe's hem.
    limb(painter, QColor("#3b4148"), QPointF(-6, -8), QPointF(-6 + 3 * swing, 0));
    // The feet swing against each other: at swing 1 they stand at x -3 and 3, at swing -1 at -9
    // and 9.
    limb(painter, QColor("#3b4148"), QPointF(6, -8), QPointF(6 - 3 * swing, 0));
    // The sword, upright on the right.
    painter->setPen(line(QColor("#343d49"), 6));
    painter->drawLine(QPointF(19, -8 + bob), QPointF(23, -45 + bob));
    // The same line, 3 wide over the dark 6, leaves an edge of 1.5 on either side of the blade.
    painter->setPen(line(QColor("#e2e3c9"), 3));
    painter->drawLine(QPointF(19, -8 + bob), QPointF(23, -45 + bob));
    painter->setPen(line(QColor("#c9b373"), 3));
    painter->drawLine(QPointF(15, -14 + bob), QPointF(24, -15 + bob));
    // Robe from the shoulders to the hem, with a lighter front panel and the sash.
    const QPolygonF robe_shape({QPointF(-12, -38 + bob), QPointF(12, -38 + bob), QPointF(20, -5), QPointF(-20, -5)});
    painter->setPen(line(robe.darker(130), 1.2));
    painter->setBrush(robe);
    painter->drawPolygon(robe_shape);
    painter->setPen(Qt::NoPen);
    painter->setBrush(look.tint.lighter(118));
    painter->drawPolygon(QPolygonF({QPointF(-4, -36 + bob), QPointF(4, -36 + bob), QPointF(7, -6), QPointF(-7, -6)}));
    painter->setBrush(QColor("#72777a"));
    painter->drawRect(QRectF(-15, -21 + bob, 30, 3));
    // Arms: the right one reaches the hilt.
    limb(painter, robe, QPointF(-11, -35 + bob), QPointF(-16 - swing, -20 + bob), 5);
    limb(painter, robe, QPointF(11, -35 + bob), QPointF(18, -16 + bob), 5);
    // Head with the hair over its upper half.
    painter->setPen(Qt::NoPen);
    painter->setBrush(skin);
    painter->drawEllipse(QPointF(0, -49 + bob), 10, 10);
    painter->setBrush(QColor("#353b43"));
    // drawChord counts sixteenths of a degree, counter-clockwise from three o'clock, so 180 * 16
    // is the upper half. The box is 21 wide against the head's 20, so the hair stands out by 0.5.
    painter->drawChord(QRectF(-10.5, -59.5 + bob, 21, 21), 0, 180 * 16);
}

void ActorVectorBody::_golem(QPainter* painter, const Look& look, double bob)
{
    const QPolygonF mound(
        {QPointF(-23, -6), QPointF(-17, -38 + bob), QPointF(0, -49 + bob), QPointF(18, -38 + bob), QPointF(24, -6)});
    painter->setPen(line(look.tint.darker(140), 2));
    painter->setBrush(look.tint);
    painter->drawPolygon(mound);
    painter->setPen(line(QColor("#f2d098"), 3));
    painter->drawLine(QPointF(-9, -29 + bob), QPointF(9, -29 + bob));
}

void ActorVectorBody::_scorpion(QPainter* painter, const Look& look, double bob, double swing)
{
    const QColor dark = look.tint.darker(135);
    for (int leg = 0; leg < 3; ++leg) {
        const double x = -8.0 + leg * 8.0;
        // Neighbouring pairs move in opposition: at swing 1 the outer pairs get 2 and the middle
        // one -2. A positive sway draws both feet of a pair inwards.
        const double sway = 2.0 * swing * (leg % 2 == 0 ? 1 : -1);
        limb(painter, dark, QPointF(x, -12), QPointF(x - 10 + sway, -1), 2.5);
        limb(painter, dark, QPointF(x, -12), QPointF(x + 10 - sway, -1), 2.5);
    }
    QPainterPath tail;
    tail.moveTo(-10, -14 + bob);
    tail.cubicTo(QPointF(-26, -24 + bob), QPointF(-20, -46 + bob), QPointF(0, -45 + bob));
    // Qt fills an open path as if it were closed, so the brush is cleared to keep the tail a bare
    // stroke.
    painter->setBrush(Qt::NoBrush);
    painter->setPen(line(look.tint, 5));
    painter->drawPath(tail);
    painter->setPen(line(dark, 1.5));
    painter->setBrush(look.tint);
    // Drawn after the tail to cover its root, which lies about 10 units from this centre.
    painter->drawEllipse(QPointF(0, -12 + bob), 13, 13);
    painter->setBrush(dark);
    painter->drawEllipse(QPointF(2, -45 + bob), 3, 3);
}

void ActorVectorBody::_beast(QPainter* painter, const Look& look, double bob, double swing)
{
    const QColor dark = look.tint.darker(135);
    // Mirrors the head with its ear or antlers: its centre moves from x 18 to -18. Trunk and legs
    // ignore the facing.
    const double side = look.facing_left ? -1.0 : 1.0;
    limb(painter, dark, QPointF(-9, -10), QPointF(-9 + 3 * swing, 0), 4);
    limb(painter, dark, QPointF(9, -10), QPointF(9 - 3 * swing, 0), 4);
    painter->setPen(line(dark, 1.5));
    painter->setBrush(look.tint);
    painter->drawEllipse(QPointF(0, -16 + bob), 15 * 1.35, 15 * 0.8);
    const QPointF head(18 * side, -28 + bob);
    // Antlers and ear come before the head, whose circle of radius 9 hides their lower ends.
    if (look.appearance == "deer") {
        painter->setPen(line(QColor("#d3c8a4"), 2));
        painter->drawLine(head + QPointF(-2 * side, -7), head + QPointF(-6 * side, -17));
        painter->drawLine(head + QPointF(-4 * side, -12), head + QPointF(-10 * side, -14));
        painter->drawLine(head + QPointF(2 * side, -7), head + QPointF(4 * side, -17));
    } else {
        painter->setPen(line(dark, 1.2));
        painter->setBrush(dark);
        painter->drawPolygon(
            QPolygonF({head + QPointF(-5 * side, -6), head + QPointF(-2 * side, -15), head + QPointF(2 * side, -7)}));
    }
    painter->setPen(line(dark, 1.5));
    painter->setBrush(look.tint);
    painter->drawEllipse(head, 9, 9);
}
