/*
 * Paints one unit in one pose out of plain QPainter shapes, with measures taken as shares of the
 * body height and laid out upward from the foot point. draw() looks up a kind by the unit id,
 * scales the height for the larger kinds and passes the pose on to one painter function. People,
 * guards, puppets, the lord and apes go through figure(), and some add shapes before or after it.
 * The pose's action, frame and facing become movement through Motion, though the bat and the core
 * also beat by the frame alone. Nothing is kept between calls except the painter's own pen and
 * brush, so later shapes cover earlier ones and set the pen and brush they need.
 */
#include "support/combat_ink_placeholder_bodies.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace {

using Pose = CombatInkPlaceholderBodies::Pose;

// INK is the default line colour and also fills a head seen from behind; PAPER fills faces and
// pale parts such as tusks and the toad's eyeballs.
const QColor INK(34, 30, 28);
const QColor PAPER(238, 228, 206);

// Chooses the painter in draw(). The switch there has no default, so a kind added here without a
// case of its own draws nothing.
enum class Kind { PERSON, GUARD, PUPPET, LORD, APE, BEAST, TOAD, GOLEM, SCORPION, BIRD, BAT, SERPENT, CORE };

// The whole id must match: snow_ape is an APE, while a longer id that merely begins that way falls
// back to PERSON like any unlisted one. tint_of() differs, since it looks at the start of the id.
Kind kind_of(const QString& unit)
{
    static const QHash<QString, Kind> kinds = {
        {"mist_guard", Kind::GUARD},  {"puppet", Kind::PUPPET},        {"mist_lord", Kind::LORD},
        {"snow_ape", Kind::APE},      {"deer", Kind::BEAST},           {"boar", Kind::BEAST},
        {"fox", Kind::BEAST},         {"wolf", Kind::BEAST},           {"mist_rat", Kind::BEAST},
        {"jade_lizard", Kind::BEAST}, {"mire_toad", Kind::TOAD},       {"golem", Kind::GOLEM},
        {"scorpion", Kind::SCORPION}, {"frost_crane", Kind::BIRD},     {"thunder_hawk", Kind::BIRD},
        {"spirit_bat", Kind::BAT},    {"cloud_python", Kind::SERPENT}, {"mist_core", Kind::CORE},
    };
    return kinds.value(unit, Kind::PERSON);
}

// Motion shared by every body: the step of a walk, the reach of an attack, the pulse of a cast.
struct Motion {
    // Runs from -1 to 1 over an eight-frame loop: 0 at frame 0, 1 at frame 2, -1 at frame 6.
    double swing = 0;
    // Rises and falls once over frames 0 to 7: 0 at both ends, about 0.97 at frames 3 and 4. The
    // divisor is 7, not 8, so that the last frame is back at rest.
    double reach = 0;
    // Same curve as swing, but for a cast; only the glow in figure() reads it.
    double pulse = 0;
    QPointF face;  // facing with the map's depth squashed, as the view draws it

    // At most one of the three values moves for a given action. Any other action name leaves all
    // three at 0, so a body driven by them alone stands still.
    explicit Motion(const Pose& pose)
        : swing(pose.action == "walk" ? std::sin(2 * M_PI * pose.frame / 8.0) : 0.0),
          reach(pose.action == "attack" ? std::sin(M_PI * pose.frame / 7.0) : 0.0),
          pulse(pose.action == "cast" ? std::sin(2 * M_PI * pose.frame / 8.0) : 0.0),
          face(pose.face.x(), pose.face.y() * 0.65)
    {
    }
    // Not the opposite of back(): facing up and right at (0.71, -0.71) gives a squashed face of
    // (0.71, -0.46), which is both side and back. Because of the squash, back() needs a map y
    // below about -0.46.
    bool side() const { return std::abs(face.x()) > 0.3; }
    bool back() const { return face.y() < -0.3; }
};

// The round caps reach half the width past each end, which closes the gaps where limbs meet a
// body.
QPen stroke(double width, QColor colour = INK)
{
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// The width is a half-width as a share of pose.height, not of the reduced height some painters
// work with; beast() converts for that reason.
void shadow(QPainter& p, const Pose& pose, double width)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 60));
    p.drawEllipse(pose.foot, width * pose.height, 0.08 * pose.height);
}

// The colour is taken by value because its alpha is changed twice. Both stops keep the same red,
// green and blue, so the light fades out without shifting hue. The gradient stays on the painter
// as its brush, so a shape drawn next must set its own.
void glow(QPainter& p, QPointF centre, double radius, QColor colour = QColor(200, 235, 255))
{
    QRadialGradient light(centre, radius);
    colour.setAlpha(220);
    light.setColorAt(0, colour);
    colour.setAlpha(0);
    light.setColorAt(1, colour);
    p.setPen(Qt::NoPen);
    p.setBrush(light);
    p.drawEllipse(centre, radius, radius);
}

// With a spread of 0 both dots fall on one spot and read as a single eye, which beast() uses.
void eyes(QPainter& p, QPointF centre, double spread, double size)
{
    p.setPen(Qt::NoPen);
    p.setBrush(INK);
    p.drawEllipse(centre + QPointF(-spread, 0), size, size);
    p.drawEllipse(centre + QPointF(spread, 0), size, size);
}

// Shows in frames 2 to 5 of an attack, where reach is at least 0.78; frames 1 and 6 reach only
// 0.43. Qt counts arc angles in sixteenths of a degree, so this sweeps 120 degrees from 30
// degrees, over the top of a circle centred on the given point.
void strike_arc(QPainter& p, QPointF at, double h, const Motion& m)
{
    if (m.reach > 0.5) {
        p.setPen(stroke(0.04 * h, QColor(30, 26, 24, 140)));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(at - QPointF(0.3 * h, 0.3 * h), QSizeF(0.6 * h, 0.6 * h)), 30 * 16, 120 * 16);
    }
}

// People, guards, puppets, the lord and apes share a frame: legs, a torso, two arms, a head.
struct Figure {
    // Callers fill these fields by position, as guard() does with {0.42, 0.21, 0.28, 0.12, false,
    // false}, so changing their order changes every such body. An empty {} gives the plain person.
    double legs = 0.42;    // hip height, share of the body
    double width = 0.17;   // half the torso's width
    double arm = 0.28;     // arm length
    double head = 0.12;    // head radius
    bool hunched = false;  // the head sits forward of the shoulders
    bool square = false;   // a puppet's blocky head and torso
};

// Gives the end of one arm; side is -1 for the left of the picture and 1 for the right. An attack
// moves the leading arm only, and the other one falls through to the hanging position at the end.
QPointF hand_of(const Pose& pose, const Motion& m, QPointF shoulder, QPointF head, double side, const Figure& f)
{
    const double h = pose.height;
    // Must stay the same point as the start of the arm line in figure(), or the reach would be
    // measured from somewhere other than the drawn shoulder.
    const QPointF root = shoulder + QPointF(side * (f.width + 0.02) * h, 0.02 * h);
    // The left arm leads only when the unit clearly faces left; facing right, straight down or
    // straight up, the right one does. figure() repeats this test to find the leading hand.
    const double lead_side = m.face.x() < -0.3 ? -1.0 : 1.0;
    if (pose.action == "cast") {
        return head + QPointF(side * 0.12 * h, -0.16 * h);
    }
    if (side == lead_side && pose.action == "attack") {
        // At reach 0 the hand hangs 0.2 of the height below the root and 0.12 along the facing; at
        // full reach the drop is gone and the hand is 0.4 out.
        return root + (m.face * (0.12 + 0.28 * m.reach) + QPointF(0, 0.2 * (1 - m.reach))) * h;
    }
    return root + QPointF(side * m.swing * 0.05 * h, f.arm * h);
}

// Painted from back to front: legs, torso, arms, hair, head, eyes. The torso hides the top of the
// legs and the head hides the middle of the hair.
void figure(QPainter& p, const Pose& pose, const Figure& f)
{
    const Motion m(pose);
    const double h = pose.height;
    const QPointF hip = pose.foot + QPointF(0, -f.legs * h);
    const QPointF shoulder = pose.foot + QPointF(0, -0.72 * h);
    // A hunched head sits lower, at 0.8 instead of 0.88, and shifts with the facing. guard() and
    // lord() place their headgear at a fixed 0.88, so it fits only while they pass hunched as
    // false.
    const QPointF head = pose.foot + QPointF(f.hunched ? m.face.x() * 0.1 * h : 0, (f.hunched ? -0.8 : -0.88) * h);
    shadow(p, pose, 0.26);
    p.setPen(stroke(0.07 * h));
    // The feet move against each other: at swing 1 both meet under the hip, at swing -1 they stand
    // 0.18 of the height to either side.
    p.drawLine(hip, pose.foot + QPointF(-0.09 * h + m.swing * 0.09 * h, 0));
    p.drawLine(hip, pose.foot + QPointF(0.09 * h - m.swing * 0.09 * h, 0));
    p.setPen(QPen(INK, 2));
    p.setBrush(pose.tint);
    // From just above the shoulders down to just below the hips.
    const QRectF torso(shoulder.x() - f.width * h, shoulder.y() - 0.06 * h, 2 * f.width * h, (0.84 - f.legs) * h);
    // With legs at 0.42 the torso spans 0.78 down to 0.36 of the height above the foot, so it
    // overlaps the hip by 0.06.
    f.square ? p.drawRect(torso) : p.drawRoundedRect(torso, 0.1 * h, 0.1 * h);
    p.setPen(stroke(0.06 * h));
    QPointF lead;
    for (const double side : {-1.0, 1.0}) {
        const QPointF hand = hand_of(pose, m, shoulder, head, side, f);
        p.drawLine(shoulder + QPointF(side * (f.width + 0.02) * h, 0.02 * h), hand);
        // Remembers the leading hand for the strike arc. Exact comparison of doubles works here
        // because both sides are the literals -1.0 and 1.0.
        if (side == (m.face.x() < -0.3 ? -1.0 : 1.0)) lead = hand;
    }
    strike_arc(p, lead, h, m);
    if (pose.action == "cast") glow(p, head + QPointF(0, -0.2 * h), (0.1 + 0.05 * m.pulse) * h);
    // Hair goes down before the head: its 0.15 radius leaves a rim around the default 0.12 head,
    // with a knot above.
    if (pose.female) {
        p.setPen(Qt::NoPen);
        p.setBrush(INK);
        p.drawEllipse(head + QPointF(0, -0.03 * h), 0.15 * h, 0.14 * h);
        p.drawEllipse(head + QPointF(0.0, -0.17 * h), 0.07 * h, 0.06 * h);
    }
    p.setPen(QPen(INK, 2));
    // Seen from behind, the head is solid ink and gets no eyes, which is what tells the back view
    // from the front.
    p.setBrush(m.back() ? INK : (f.square ? pose.tint.lighter(120) : PAPER));
    const double r = f.head * h;
    f.square ? p.drawRect(QRectF(head - QPointF(r, r), QSizeF(2 * r, 2 * r))) : p.drawEllipse(head, r, r);
    if (!m.back()) eyes(p, head + QPointF(m.face.x() * 0.06 * h, 0.01 * h), 0.035 * h, 0.018 * h);
}

// The helmet and shield are painted after figure(), so they lie over the head and body.
void guard(QPainter& p, const Pose& pose)
{
    figure(p, pose, {0.42, 0.21, 0.28, 0.12, false, false});
    // A helmet with a crest and a shield on the off arm.
    const double h = pose.height;
    const QPointF head = pose.foot + QPointF(0, -0.88 * h);
    p.setPen(QPen(INK, 2));
    p.setBrush(pose.tint.darker(140));
    // A chord of 180 degrees from 0 is the upper half of the ellipse, closed by a straight brim.
    p.drawChord(QRectF(head - QPointF(0.14 * h, 0.15 * h), QSizeF(0.28 * h, 0.26 * h)), 0, 180 * 16);
    p.drawLine(head + QPointF(0, -0.15 * h), head + QPointF(0, -0.25 * h));
    p.drawRoundedRect(QRectF(pose.foot + QPointF(-0.34 * h, -0.66 * h), QSizeF(0.14 * h, 0.3 * h)), 0.04 * h, 0.04 * h);
}

void lord(QPainter& p, const Pose& pose)
{
    // A cape behind the shoulders, then the body, then the horns.
    const double h = pose.height;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 30, 40, 200));
    // Half-width 0.26 at the top against the torso's 0.2, widening to 0.36 below, so the cape
    // still shows on both sides after the body covers its middle.
    p.drawPolygon(QPolygonF({pose.foot + QPointF(-0.26 * h, -0.74 * h), pose.foot + QPointF(0.26 * h, -0.74 * h),
                             pose.foot + QPointF(0.36 * h, -0.2 * h), pose.foot + QPointF(-0.36 * h, -0.2 * h)}));
    figure(p, pose, {0.4, 0.2, 0.32, 0.13, false, false});
    const QPointF head = pose.foot + QPointF(0, -0.88 * h);
    p.setPen(stroke(0.04 * h));
    p.setBrush(Qt::NoBrush);
    for (const double side : {-1.0, 1.0}) {
        QPainterPath horn(head + QPointF(side * 0.08 * h, -0.1 * h));
        // The control point lies farther out than the tip, which bends the horn outward before it
        // turns up.
        horn.quadTo(head + QPointF(side * 0.24 * h, -0.18 * h), head + QPointF(side * 0.2 * h, -0.34 * h));
        p.drawPath(horn);
    }
}

void ape(QPainter& p, const Pose& pose)
{
    // Short legs and long arms: a resting hand hangs at 0.7 - 0.46 = 0.24 of the height above the
    // foot, below the hip at 0.3. A plain person's hand stops at 0.42.
    figure(p, pose, {0.3, 0.22, 0.46, 0.13, true, false});
    // A pale mane over the shoulders.
    const double h = pose.height;
    p.setPen(Qt::NoPen);
    p.setBrush(pose.tint.lighter(150));
    p.drawEllipse(pose.foot + QPointF(0, -0.7 * h), 0.26 * h, 0.1 * h);
}

// Four legs under an oval body; the species shows in the head, the horns and the tail.
void beast(QPainter& p, const QString& unit, const Pose& pose)
{
    const Motion m(pose);
    const bool small = unit == "mist_rat";
    const bool low = unit == "jade_lizard";
    // From here on, sizes follow this reduced height, except the shadow.
    const double h = pose.height * (small ? 0.55 : low ? 0.8 : 1.0);
    const double leg = (low ? 0.12 : 0.5) * h;
    const QPointF body = pose.foot + QPointF(0, -leg);
    // A body seen from the front or back is foreshortened to 0.3, and legs, tail root and shadow
    // narrow with it.
    const double half_width = (m.side() ? (low ? 0.6 : 0.5) : 0.3) * h;
    // Dividing by pose.height cancels the multiplication inside shadow(). For a mist_rat seen from
    // the side this passes 0.5 * 0.55 = 0.275.
    shadow(p, pose, (m.side() ? 0.5 : 0.32) * h / pose.height);
    p.setPen(stroke(0.07 * h));
    for (int i = 0; i < 4; ++i) {
        // The legs stand at -0.75, -0.25, 0.25 and 0.75 of the half-width; even and odd ones step
        // in opposite directions.
        const double x = (-0.75 + 0.5 * i) * half_width;
        const double step = (i % 2 == 0 ? m.swing : -m.swing) * 0.08 * h;
        p.drawLine(body + QPointF(x, 0.1 * h), pose.foot + QPointF(x + step, 0));
    }
    if (pose.action == "cast") glow(p, body, 0.7 * h);
    // Tails trail away from the facing.
    const QPointF rear = body - QPointF(m.face.x() * half_width, 0.05 * h);
    p.setPen(stroke((unit == "fox" ? 0.12 : 0.05) * h, unit == "fox" ? pose.tint.lighter(130) : INK));
    // Deer and boar get no tail. The lizard's slopes slightly down, the others rise.
    if (unit == "fox" || unit == "wolf" || unit == "mist_rat" || low) {
        const double length = small || low ? 0.5 : 0.3;
        p.drawLine(rear, rear + QPointF(-m.face.x() * length * h, (low ? 0.05 : -0.2) * h));
    }
    p.setPen(QPen(INK, 2));
    p.setBrush(pose.tint);
    p.drawEllipse(body, half_width, (low ? 0.14 : 0.24) * h);
    // An attack pushes the head up to 0.15 farther along the facing. Facing down also lowers it
    // and facing up raises it, so the front and back views differ.
    const QPointF head = body + QPointF(m.face.x() * (0.45 + 0.15 * m.reach) * h, -0.18 * h + m.face.y() * 0.12 * h);
    p.setBrush(pose.tint.darker(115));
    p.drawEllipse(head, 0.17 * h, (low ? 0.11 : 0.16) * h);
    p.setPen(stroke(0.04 * h));
    if (unit == "deer") {
        for (const double side : {-1.0, 1.0}) {
            const QPointF base = head + QPointF(side * 0.06 * h, -0.14 * h);
            p.drawLine(base, base + QPointF(side * 0.12 * h, -0.3 * h));
            // The side branch starts at (0.06, -0.15), halfway along the main antler that ends at
            // (0.12, -0.3).
            p.drawLine(base + QPointF(side * 0.06 * h, -0.15 * h), base + QPointF(side * 0.18 * h, -0.2 * h));
        }
    } else if (unit == "boar") {
        p.setPen(stroke(0.04 * h, PAPER));
        const QPointF snout = head + QPointF(m.face.x() * 0.14 * h, 0.06 * h);
        p.drawLine(snout, snout + QPointF(m.face.x() * 0.08 * h, -0.1 * h));
    } else if (unit == "mist_rat") {
        p.setBrush(pose.tint.lighter(130));
        p.drawEllipse(head + QPointF(-0.1 * h, -0.16 * h), 0.08 * h, 0.08 * h);
        p.drawEllipse(head + QPointF(0.1 * h, -0.16 * h), 0.08 * h, 0.08 * h);
    } else if (!low) {
        // Pointed ears: fox and wolf.
        p.setBrush(pose.tint.darker(130));
        for (const double side : {-1.0, 1.0}) {
            const QPointF base = head + QPointF(side * 0.08 * h, -0.12 * h);
            p.drawPolygon(QPolygonF(
                {base, base + QPointF(side * 0.08 * h, 0.02 * h), base + QPointF(side * 0.03 * h, -0.14 * h)}));
        }
    }
    if (!m.back()) eyes(p, head + QPointF(m.face.x() * 0.08 * h, -0.02 * h), 0.0, 0.025 * h);
    strike_arc(p, head + m.face * 0.3 * h, h, m);
}

void toad(QPainter& p, const Pose& pose)
{
    const Motion m(pose);
    const double h = pose.height * 0.65;
    // The absolute value turns one walk loop into two hops, highest at frames 2 and 6. The feet
    // stay on the ground, so the legs stretch.
    const QPointF body = pose.foot + QPointF(0, -0.3 * h - 0.1 * h * std::abs(m.swing));
    shadow(p, pose, 0.4);
    p.setPen(stroke(0.08 * h));
    for (const double side : {-1.0, 1.0}) {
        p.drawLine(body + QPointF(side * 0.3 * h, 0.1 * h), pose.foot + QPointF(side * 0.5 * h, 0));
    }
    if (pose.action == "cast") glow(p, body, 0.7 * h, QColor(180, 230, 160));
    p.setPen(QPen(INK, 2));
    p.setBrush(pose.tint);
    p.drawEllipse(body, 0.5 * h, 0.32 * h);
    p.setBrush(PAPER);
    for (const double side : {-1.0, 1.0}) {
        // The eyeballs share their centres with the pupils that eyes() adds below, 0.2 to each
        // side and 0.3 up; move both together. From behind only the pale bulges remain.
        p.drawEllipse(body + QPointF(side * 0.2 * h, -0.3 * h), 0.1 * h, 0.1 * h);
    }
    if (!m.back()) eyes(p, body + QPointF(0, -0.3 * h), 0.2 * h, 0.04 * h);
    // The tongue is out in frames 1 to 6 and grows and shrinks with reach, to about 0.78 of the
    // toad's own height.
    if (m.reach > 0.3) {
        p.setPen(stroke(0.05 * h, QColor(200, 90, 110)));
        p.drawLine(body, body + m.face * 0.8 * h * m.reach);
    }
}

void golem(QPainter& p, const Pose& pose)
{
    const Motion m(pose);
    const double h = pose.height;
    const double bob = 0.03 * h * m.swing;
    shadow(p, pose, 0.4);
    p.setPen(QPen(INK, 2));
    p.setBrush(pose.tint);
    // Only the three upper corners bob; the two at the ground keep still, so the rock sways
    // without sliding.
    p.drawPolygon(QPolygonF({pose.foot + QPointF(-0.36 * h, 0), pose.foot + QPointF(-0.3 * h, -0.62 * h + bob),
                             pose.foot + QPointF(0, -0.86 * h + bob), pose.foot + QPointF(0.3 * h, -0.64 * h + bob),
                             pose.foot + QPointF(0.38 * h, 0)}));
    p.setBrush(pose.tint.darker(125));
    for (const double side : {-1.0, 1.0}) {
        // Negative values lift, since y points down. A cast raises both fists from 0.34 to 0.64;
        // an attack lifts only the right one, whichever way the golem faces, and the strike arc is
        // drawn on that side too.
        const double raise = pose.action == "cast" ? -0.3 : (side > 0 ? -0.2 * m.reach : 0.0);
        p.drawEllipse(pose.foot + QPointF(side * 0.44 * h, (-0.34 + raise) * h + bob), 0.14 * h, 0.16 * h);
    }
    p.setPen(stroke(0.02 * h, pose.tint.darker(160)));
    p.drawLine(pose.foot + QPointF(-0.12 * h, -0.5 * h), pose.foot + QPointF(0.08 * h, -0.24 * h));
    if (!m.back()) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 170, 80));
        p.drawEllipse(pose.foot + QPointF(-0.08 * h, -0.62 * h + bob), 0.04 * h, 0.03 * h);
        p.drawEllipse(pose.foot + QPointF(0.08 * h, -0.62 * h + bob), 0.04 * h, 0.03 * h);
    }
    if (pose.action == "cast") glow(p, pose.foot + QPointF(0, -0.9 * h), 0.2 * h, QColor(255, 190, 110));
    strike_arc(p, pose.foot + QPointF(0.44 * h, -0.5 * h), h, m);
}

void scorpion(QPainter& p, const Pose& pose)
{
    const Motion m(pose);
    const double h = pose.height * 0.8;
    const QPointF body = pose.foot + QPointF(0, -0.2 * h);
    shadow(p, pose, 0.45);
    p.setPen(stroke(0.04 * h));
    for (int i = 0; i < 3; ++i) {
        for (const double side : {-1.0, 1.0}) {
            // Neighbouring legs along the body step in opposite directions, while the two legs of
            // a pair move together.
            const double step = (i % 2 ? m.swing : -m.swing) * 0.05 * h;
            p.drawLine(body + QPointF((-0.15 + 0.15 * i) * h, 0),
                       pose.foot + QPointF((-0.2 + 0.2 * i) * h + side * 0.1 * h + step, 0));
        }
    }
    p.setPen(QPen(INK, 2));
    p.setBrush(pose.tint);
    p.drawEllipse(body, 0.3 * h, 0.14 * h);
    // Claws ahead, the tail arched over the back with its sting.
    const double ahead = m.face.x() < -0.3 ? -1.0 : 1.0;
    for (const double side : {-1.0, 1.0}) {
        // side separates the claws vertically here, not left and right: both lie ahead of the body
        // and thrust from 0.42 to about 0.62 in an attack.
        const QPointF claw = body + QPointF(ahead * (0.42 + 0.2 * m.reach) * h, side * 0.08 * h - 0.04 * h);
        p.drawEllipse(claw, 0.1 * h, 0.06 * h);
    }
    // Starts at the rear, bends back and up through its control points and ends above the body; an
    // attack carries the tip forward.
    QPainterPath tail(body - QPointF(ahead * 0.25 * h, 0.05 * h));
    tail.cubicTo(body - QPointF(ahead * 0.55 * h, 0.3 * h), body - QPointF(ahead * 0.3 * h, 0.8 * h),
                 body + QPointF(ahead * (0.05 + 0.2 * m.reach) * h, -0.62 * h));
    p.setBrush(Qt::NoBrush);
    p.setPen(stroke(0.08 * h, pose.tint.darker(130)));
    p.drawPath(tail);
    p.setPen(Qt::NoPen);
    p.setBrush(INK);
    // currentPosition() is the end of the curve just built, so the sting and the cast glow follow
    // the tail when it strikes.
    p.drawEllipse(tail.currentPosition(), 0.05 * h, 0.05 * h);
    if (pose.action == "cast") glow(p, tail.currentPosition(), 0.25 * h, QColor(220, 120, 90));
}

void bird(QPainter& p, const QString& unit, const Pose& pose)
{
    const Motion m(pose);
    const double h = pose.height;
    const bool crane = unit == "frost_crane";
    const double leg = (crane ? 0.42 : 0.24) * h;
    const QPointF body = pose.foot + QPointF(0, -leg - 0.12 * h);
    shadow(p, pose, 0.3);
    p.setPen(stroke(0.03 * h));
    p.drawLine(body, pose.foot + QPointF(-0.06 * h + m.swing * 0.06 * h, 0));
    p.drawLine(body, pose.foot + QPointF(0.06 * h - m.swing * 0.06 * h, 0));
    // Wings: folded at rest, spread in an attack or a cast.
    const double spread = std::max(m.reach, pose.action == "cast" ? 0.8 : 0.15 + 0.1 * std::abs(m.swing));
    p.setPen(QPen(INK, 2));
    p.setBrush(pose.tint.darker(120));
    for (const double side : {-1.0, 1.0}) {
        // At a spread of 0.15 the wing tip is about 0.27 out and 0.15 up; at 0.8 it is 0.56 out
        // and 0.38 up. The body is painted afterwards and covers the roots.
        p.drawPolygon(QPolygonF({body + QPointF(side * 0.05 * h, -0.1 * h),
                                 body + QPointF(side * (0.2 + 0.45 * spread) * h, -(0.1 + 0.35 * spread) * h),
                                 body + QPointF(side * (0.25 + 0.2 * spread) * h, 0.05 * h)}));
    }
    p.setBrush(pose.tint);
    p.drawEllipse(body, 0.2 * h, 0.14 * h);
    const QPointF head = body + QPointF(m.face.x() * 0.16 * h, -(crane ? 0.42 : 0.2) * h);
    // The neck is drawn over the body but under the head, so both of its ends blend in.
    if (crane) {
        p.setPen(stroke(0.04 * h, pose.tint));
        p.drawLine(body + QPointF(m.face.x() * 0.08 * h, -0.08 * h), head);
    }
    p.setPen(QPen(INK, 2));
    p.setBrush(crane ? PAPER : pose.tint.lighter(120));
    p.drawEllipse(head, 0.09 * h, 0.08 * h);
    const double ahead = m.face.x() < -0.3 ? -1.0 : 1.0;
    p.setBrush(crane ? QColor(210, 60, 50) : QColor(230, 190, 70));
    p.drawPolygon(QPolygonF({head + QPointF(ahead * 0.07 * h, -0.02 * h),
                             head + QPointF(ahead * (crane ? 0.3 : 0.16) * h, 0.02 * h),
                             head + QPointF(ahead * 0.07 * h, 0.04 * h)}));
    if (pose.action == "cast") glow(p, head, 0.25 * h, crane ? QColor(190, 230, 255) : QColor(255, 240, 140));
}

void bat(QPainter& p, const Pose& pose)
{
    const Motion m(pose);
    const double h = pose.height;
    // Taken from the frame directly instead of Motion, so the wings beat in every action, an
    // attack included.
    const double beat = std::sin(2 * M_PI * pose.frame / 8.0);
    const QPointF body = pose.foot + QPointF(0, -0.7 * h + 0.05 * h * beat);
    // The shadow stays at the foot point while the body hovers about 0.7 above it; that gap makes
    // it read as flying.
    shadow(p, pose, 0.22);
    p.setPen(QPen(INK, 2));
    p.setBrush(pose.tint.darker(130));
    for (const double side : {-1.0, 1.0}) {
        QPainterPath wing(body + QPointF(side * 0.08 * h, -0.04 * h));
        // The tip swings between 0.08 and 0.48 above the body's centre, on top of the body's own
        // small bob.
        wing.lineTo(body + QPointF(side * 0.5 * h, (-0.28 + 0.2 * beat) * h));
        wing.quadTo(body + QPointF(side * 0.42 * h, 0.0), body + QPointF(side * 0.46 * h, 0.12 * h));
        wing.quadTo(body + QPointF(side * 0.28 * h, 0.02 * h), body + QPointF(side * 0.08 * h, 0.08 * h));
        p.drawPath(wing);
    }
    p.setBrush(pose.tint);
    p.drawEllipse(body, 0.12 * h, 0.14 * h);
    for (const double side : {-1.0, 1.0}) {
        p.drawPolygon(QPolygonF({body + QPointF(side * 0.04 * h, -0.12 * h), body + QPointF(side * 0.1 * h, -0.24 * h),
                                 body + QPointF(side * 0.11 * h, -0.1 * h)}));
    }
    if (!m.back()) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(230, 80, 90));
        p.drawEllipse(body + QPointF(-0.04 * h, -0.04 * h), 0.02 * h, 0.02 * h);
        p.drawEllipse(body + QPointF(0.04 * h, -0.04 * h), 0.02 * h, 0.02 * h);
    }
    if (pose.action == "cast") glow(p, body, 0.35 * h, QColor(190, 140, 255));
    strike_arc(p, body + m.face * 0.3 * h, h, m);
}

void serpent(QPainter& p, const Pose& pose)
{
    const Motion m(pose);
    const double h = pose.height;
    shadow(p, pose, 0.5);
    const double ahead = m.face.x() < -0.3 ? -1.0 : 1.0;
    // Added to one control point and taken from the other, so the middle of the coil ripples while
    // its two ends stay in place.
    const double wave = 0.06 * h * m.swing;
    QPainterPath coil(pose.foot + QPointF(-ahead * 0.5 * h, -0.04 * h));
    coil.cubicTo(pose.foot + QPointF(-ahead * 0.2 * h, -0.2 * h - wave),
                 pose.foot + QPointF(ahead * 0.0, 0.04 * h + wave), pose.foot + QPointF(ahead * 0.2 * h, -0.1 * h));
    coil.quadTo(pose.foot + QPointF(ahead * 0.34 * h, -0.2 * h),
                pose.foot + QPointF(ahead * (0.26 + 0.2 * m.reach) * h, -0.5 * h));
    p.setBrush(Qt::NoBrush);
    // The same path is stroked twice: the 0.12 tint over the 0.16 ink leaves an outline 0.02 wide
    // along each edge.
    p.setPen(stroke(0.16 * h, INK));
    p.drawPath(coil);
    p.setPen(stroke(0.12 * h, pose.tint));
    p.drawPath(coil);
    const QPointF head = coil.currentPosition();
    p.setPen(QPen(INK, 2));
    p.setBrush(pose.tint.darker(115));
    p.drawEllipse(head, 0.13 * h, 0.09 * h);
    if (!m.back()) eyes(p, head + QPointF(ahead * 0.04 * h, -0.02 * h), 0.04 * h, 0.02 * h);
    p.setPen(stroke(0.02 * h, QColor(200, 50, 60)));
    p.drawLine(head + QPointF(ahead * 0.12 * h, 0.02 * h), head + QPointF(ahead * 0.22 * h, 0.05 * h));
    if (pose.action == "cast") glow(p, head, 0.3 * h, QColor(170, 230, 220));
}

// Ignores the facing, so each direction looks the same. The beat runs in every action, and a cast
// only widens the light.
void core(QPainter& p, const Pose& pose)
{
    const double h = pose.height * 0.7;
    const double beat = std::sin(2 * M_PI * pose.frame / 8.0);
    const QPointF centre = pose.foot + QPointF(0, -0.9 * h + 0.05 * h * beat);
    shadow(p, pose, 0.2);
    glow(p, centre, (0.55 + 0.05 * beat + (pose.action == "cast" ? 0.2 : 0.0)) * h, pose.tint.lighter(150));
    p.setPen(QPen(INK, 2));
    p.setBrush(pose.tint);
    p.drawEllipse(centre, 0.26 * h, 0.26 * h);
    p.setPen(stroke(0.03 * h, PAPER));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, 0.38 * h, 0.14 * h);
    p.setPen(Qt::NoPen);
    p.setBrush(PAPER);
    p.drawEllipse(centre + QPointF(-0.08 * h, -0.08 * h), 0.06 * h, 0.06 * h);
}

}  // namespace

QColor CombatInkPlaceholderBodies::tint_of(const QString& id)
{
    static const QHash<QString, QColor> known = {
        {"mortal", QColor(150, 138, 120)},   {"sword", QColor(72, 112, 172)},      {"boar", QColor(128, 88, 58)},
        {"fox", QColor(206, 118, 48)},       {"mist_guard", QColor(66, 138, 138)}, {"tiangang", QColor(168, 74, 52)},
        {"talisman", QColor(196, 164, 60)},  {"lingzhu", QColor(96, 150, 88)},     {"deer", QColor(184, 150, 96)},
        {"wolf", QColor(112, 120, 136)},     {"golem", QColor(150, 96, 70)},       {"scorpion", QColor(170, 70, 54)},
        {"mist_rat", QColor(140, 130, 150)}, {"mist_lord", QColor(90, 70, 130)},   {"mist_core", QColor(110, 190, 200)},
        {"jade", QColor(70, 160, 110)},      {"mire", QColor(110, 120, 70)},       {"snow", QColor(210, 214, 226)},
        {"frost", QColor(200, 224, 240)},    {"puppet", QColor(120, 110, 96)},     {"spirit", QColor(100, 80, 120)},
        {"thunder", QColor(120, 140, 200)},  {"cloud", QColor(90, 140, 150)},
    };
    // Keeps the part before the first underscore, so snow_ape looks up snow. Ids starting with
    // mist_ keep two parts, as in mist_guard, because the table lists them by full name and has no
    // entry for mist alone.
    const QString school = id.section('_', 0, id.startsWith("mist_") ? 1 : 0);
    if (known.contains(school)) {
        return known.value(school);
    }
    int sum = 0;
    for (const QChar c : id) {
        // Taking the remainder at every step keeps the sum far from overflow and leaves a valid
        // hue of 0 to 359. For the id ab: 97, then (97 * 31 + 98) % 360 = 225. Using qHash instead
        // could change colours between runs, as Qt seeds it per process.
        sum = (sum * 31 + c.unicode()) % 360;
    }
    return QColor::fromHsv(sum, 150, 200);
}

void CombatInkPlaceholderBodies::draw(QPainter& painter, const QString& unit, const Pose& given)
{
    // Bosses stand taller than the rest in their larger cells: the world draws every unit at
    // one reference height for its declared body, so size must be drawn in.
    const Kind kind = kind_of(unit);
    Pose pose = given;
    // Scaling the height alone enlarges the whole body from the foot up, as the other measures
    // derive from it: a lord given 100 pixels is drawn for 135.
    pose.height *= kind == Kind::LORD ? 1.35 : kind == Kind::APE ? 1.2 : kind == Kind::SERPENT ? 1.3 : 1.0;
    switch (kind) {
        case Kind::GUARD:
            return guard(painter, pose);
        case Kind::PUPPET:
            return figure(painter, pose, {0.42, 0.18, 0.28, 0.11, false, true});
        case Kind::LORD:
            return lord(painter, pose);
        case Kind::APE:
            return ape(painter, pose);
        case Kind::BEAST:
            return beast(painter, unit, pose);
        case Kind::TOAD:
            return toad(painter, pose);
        case Kind::GOLEM:
            return golem(painter, pose);
        case Kind::SCORPION:
            return scorpion(painter, pose);
        case Kind::BIRD:
            return bird(painter, unit, pose);
        case Kind::BAT:
            return bat(painter, pose);
        case Kind::SERPENT:
            return serpent(painter, pose);
        case Kind::CORE:
            return core(painter, pose);
        case Kind::PERSON:
            return figure(painter, pose, {});
    }
}
