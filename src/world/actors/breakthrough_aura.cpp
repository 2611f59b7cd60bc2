/*
 * Ages one burst of light by the frame clock's dt and paints it from that age. Each frame signal
 * reaches _advance(), which adds to _time and emits changed(); ring(), mote() and fade() compute
 * their values from _time on demand, so paint() may run any number of times per frame. Once LIFE
 * is reached, _over stops both ageing and painting while the object waits for its deletion.
 */
#include "world/actors/breakthrough_aura.h"

#include "core/frame_clock.h"

#include <QPainter>
#include <QPolygonF>
#include <QRandomGenerator>
#include <algorithm>
#include <cmath>

namespace {

constexpr double FADE_IN = 0.2;
constexpr double FADE_OUT = 0.5;
constexpr double RING_DROP = 4.0;
constexpr double RING_RADIUS = 18.0;
constexpr double RING_GROWTH = 46.0;
constexpr double RING_ALPHA = 0.65;
constexpr double RING_SPEED = 1.6;
constexpr int RING_SEGMENTS = 32;
constexpr double MOTE_RISE_TIME = 1.2;
constexpr double MOTE_RISE = 110.0;
constexpr double MOTE_START = 8.0;
const QRectF COLUMN(-16, -96, 32, 100);
// Has to hold all that paint() draws: a ring grows to at most 18 + 46 = 64 in radius, and with
// half its pen and the drop reaches 69.5 below the origin, inside the box's 72.
const QRectF BOUNDS(-68, -124, 136, 196);

// fromRgbF rejects an alpha outside 0 to 1, hence the clamp.
QColor colour(double red, double green, double blue, double alpha)
{
    return QColor::fromRgbF(float(red), float(green), float(blue), float(std::clamp(alpha, 0.0, 1.0)));
}

}  // namespace

breakthrough_aura::breakthrough_aura(FrameClock& clock, QObject* parent) : QObject(parent)
{
    connect(&clock, &FrameClock::frame, this, &breakthrough_aura::_advance);
}

const std::array<breakthrough_aura::Mote, breakthrough_aura::MOTES>& breakthrough_aura::motes()
{
    static const std::array<Mote, MOTES> drawn = [] {
        // One generator feeds all values in turn, so reordering these draws or adding one changes
        // the motes although the seed stays.
        QRandomGenerator generator(SEED);
        auto uniform = [&](double low, double high) { return low + (high - low) * generator.generateDouble(); };
        std::array<Mote, MOTES> values;
        for (Mote& mote : values) {
            mote.offset = uniform(-34, 34);
            mote.delay = uniform(0, 0.8);
            mote.radius = uniform(2, 4);
        }
        return values;
    }();
    return drawn;
}

double breakthrough_aura::progress() const
{
    return std::clamp(_time / LIFE, 0.0, 1.0);
}

double breakthrough_aura::fade() const
{
    // The smaller ramp wins: 0.1 s gives 0.5 on the way in, 1.75 s gives 0.5 on the way out, and
    // between 0.2 s and 1.5 s the clamp holds 1.
    return std::clamp(std::min(_time / FADE_IN, (LIFE - _time) / FADE_OUT), 0.0, 1.0);
}

breakthrough_aura::Shape breakthrough_aura::ring(int index) const
{
    double whole = 0;
    // Keeping the fraction makes a full-grown ring start again small, half a cycle apart from the
    // other. At 1 s ring 0 has k 0.8 and radius 54.8; ring 1 has 1.3, so k 0.3 and radius 31.8.
    const double k = std::modf(RING_SPEED * progress() + 0.5 * index, &whole);
    return {QPointF(0, RING_DROP), RING_RADIUS + RING_GROWTH * k, (1 - k) * RING_ALPHA * fade()};
}

std::optional<breakthrough_aura::Shape> breakthrough_aura::mote(int index) const
{
    const Mote& mote = motes().at(std::size_t(index));
    // The longest delay, 0.8 s, plus 1.2 s of rising ends just at LIFE.
    const double life = std::clamp((_time - mote.delay) / MOTE_RISE_TIME, 0.0, 1.0);
    if (life <= 0.0 || life >= 1.0) {
        return std::nullopt;
    }
    return Shape{QPointF(mote.offset * (1 - 0.4 * life), -MOTE_START - MOTE_RISE * life),
                 mote.radius * (1 - 0.5 * life), (1 - life) * fade()};
}

void breakthrough_aura::_advance(double dt)
{
    if (_over) {
        return;
    }
    _time += dt;
    if (_time >= LIFE) {
        // Set before finished(), so a frame or paint during its handlers does nothing.
        // deleteLater() keeps the object alive while they run.
        _over = true;
        Q_EMIT finished();
        deleteLater();
        return;
    }
    Q_EMIT changed();
}

QRectF breakthrough_aura::bounds() const
{
    return BOUNDS;
}

void breakthrough_aura::paint(QPainter* painter) const
{
    if (_over) {
        return;
    }
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setBrush(Qt::NoBrush);
    for (int i = 0; i < 2; ++i) {
        const Shape shape = ring(i);
        QPolygonF circle;
        for (int s = 0; s < RING_SEGMENTS; ++s) {
            const double angle = 2 * M_PI * s / RING_SEGMENTS;
            circle << shape.centre + shape.radius * QPointF(std::cos(angle), std::sin(angle));
        }
        painter->setPen(QPen(colour(1, 0.84, 0.38, shape.alpha), 3));
        painter->drawPolygon(circle);
    }
    painter->setPen(Qt::NoPen);
    painter->fillRect(COLUMN, colour(1, 0.9, 0.55, 0.1 * fade()));
    for (int i = 0; i < MOTES; ++i) {
        if (const std::optional<Shape> shape = mote(i)) {
            painter->setBrush(colour(1, 0.88, 0.45, shape->alpha));
            painter->drawEllipse(shape->centre, shape->radius, shape->radius);
        }
    }
    painter->restore();
}
