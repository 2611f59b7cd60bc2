/*
 * Draws a pulsing treasure marker in a graphics scene: a flattened ring with a glyph that grows
 * and brightens. The frame clock drives _advance, which moves the phase and asks for a repaint;
 * pulse turns the phase into an amount from 0 to 1, and paint uses that amount for both size and
 * brightness. The normal and bright glyphs are each made once and shared by the markers.
 */
#include "features/treasure/treasure_marker.h"

#include "core/frame_clock.h"
#include "core/resource_fs.h"
#include "world/world_units.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <cmath>
#include <numbers>

namespace {

const QColor GOLD(0xf4, 0xd2, 0x7a);

// The glyph when the art is missing: a rolled map sealed with a red cross.
QPixmap drawn_glyph()
{
    constexpr int side = 96;
    QPixmap picture(side, side);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x5a, 0x3b, 0x1c), 3));
    painter.setBrush(QColor(0xe8, 0xd3, 0x9c));
    painter.drawRoundedRect(QRectF(14, 22, 68, 52), 8, 8);
    painter.setBrush(QColor(0xc9, 0xa3, 0x5a));
    painter.drawEllipse(QRectF(8, 18, 14, 60));
    painter.drawEllipse(QRectF(74, 18, 14, 60));
    painter.setPen(QPen(QColor(0xc8, 0x2a, 0x1e), 7, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(38, 36), QPointF(58, 58));
    painter.drawLine(QPointF(58, 36), QPointF(38, 58));
    return picture;
}

// The glyph at its brightest: each channel scaled by (1.35, 1.25, 1.0).
QPixmap brightened(const QPixmap& source)
{
    // The loop below reads pixels as QRgb, which needs this 32-bit layout. Its colours are not
    // premultiplied by alpha, so they can be scaled without touching transparency.
    QImage image = source.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = line[x];
            // Results are capped at 255 to stay within a byte: red 200 would become 270 and is
            // held at 255, while green 200 becomes 250.
            line[x] = qRgba(std::min(255, int(qRed(pixel) * 1.35)), std::min(255, int(qGreen(pixel) * 1.25)),
                            qBlue(pixel), qAlpha(pixel));
        }
    }
    return QPixmap::fromImage(image);
}

const QPixmap& bright_glyph()
{
    static const QPixmap picture = brightened(treasure_marker::glyph());
    return picture;
}

}  // namespace

treasure_marker::treasure_marker(FrameClock* clock, QGraphicsItem* parent) : QGraphicsObject(parent)
{
    setObjectName("TreasureMarker");
    // The marker is the receiver, so the connection ends when it is destroyed.
    connect(clock ? clock : &FrameClock::instance(), &FrameClock::frame, this, &treasure_marker::_advance);
}

const QPixmap& treasure_marker::glyph()
{
    static const QPixmap picture = [] {
        const QImage image = ResourceFs::instance().read_image(GLYPH_PATH);
        return image.isNull() ? drawn_glyph() : QPixmap::fromImage(image);
    }();
    return picture;
}

// The amount is 0 at phase 0, 0.5 at half of PULSE_SECONDS, 1 at PULSE_SECONDS, and back to 0 at
// twice that.
double treasure_marker::pulse() const
{
    // Sine easing out and back over one period of two pulses' length.
    return 0.5 - 0.5 * std::cos(_phase / PULSE_SECONDS * std::numbers::pi);
}

void treasure_marker::_advance(double seconds)
{
    // A hidden marker keeps its phase and asks for no repaints; once shown, it continues from
    // where it stopped.
    if (!isVisible() || seconds <= 0.0) {
        return;
    }
    // The wrap falls on a full cosine period, so the pulse does not jump there.
    _phase = std::fmod(_phase + seconds, 2.0 * PULSE_SECONDS);
    update();
}

// Keeps the picture's proportions, or uses a square if it has no width, which also avoids dividing
// by zero. The item's origin lies 85% down the glyph: at height 100 it spans -85 to 15, so growth
// spreads from that point.
QRectF treasure_marker::_glyph_rect(double scale) const
{
    const QPixmap& picture = glyph();
    const double width = MARKER_WIDTH * scale;
    const double height = picture.width() > 0 ? width * picture.height() / picture.width() : width;
    return {-width / 2.0, -height * 0.85, width, height};
}

QRectF treasure_marker::boundingRect() const
{
    const double rx = DEFAULT_RADIUS + 2.0;
    const double ry = DEFAULT_RADIUS * world_units::PROJECT_Y + 2.0;
    // Uses the glyph at full growth, so the bounds stay constant through the pulse and no geometry
    // change has to be announced. The 2 units added around the ring leave room for its outline.
    return QRectF(-rx, -ry, 2 * rx, 2 * ry).united(_glyph_rect(1.0 + PULSE_GROWTH));
}

void treasure_marker::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    QPolygonF ring;
    for (int index = 0; index < RING_SEGMENTS; ++index) {
        const double angle = 2.0 * std::numbers::pi * index / RING_SEGMENTS;
        // Scaling y by PROJECT_Y flattens the circle into an ellipse.
        ring << QPointF(DEFAULT_RADIUS * std::cos(angle), DEFAULT_RADIUS * world_units::PROJECT_Y * std::sin(angle));
    }
    QColor fill = GOLD;
    fill.setAlphaF(0.05f);
    QColor outline = GOLD;
    outline.setAlphaF(0.35f);
    painter->setPen(QPen(outline, 2.0));
    painter->setBrush(fill);
    painter->drawPolygon(ring);
    const double amount = pulse();
    const QRectF target = _glyph_rect(1.0 + PULSE_GROWTH * amount);
    painter->drawPixmap(target, glyph(), glyph().rect());
    if (amount > 0.0) {
        // The bright copy fades in over the normal glyph. Multiplying keeps any opacity already
        // set on the painter; the change is not undone here, so anything drawn after this would
        // fade too.
        painter->setOpacity(painter->opacity() * amount);
        painter->drawPixmap(target, bright_glyph(), bright_glyph().rect());
    }
}
