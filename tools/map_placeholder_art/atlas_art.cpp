/*
 * Paints three pictures in memory and returns them as ARGB images for the caller to store. Both
 * maps lay tinted paper first, then one antialiased painter adds layers from back to front, so
 * later shapes cover earlier ones. Random scatter comes from fixed seeds, so repeated runs of one
 * build paint the same picture. The mountain and tree helpers leave their pen and brush set on the
 * painter, so the maps set both again before drawing shapes of their own.
 */
#include "atlas_art.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <cmath>

namespace {

// Soft blobs of colour, like washes of ink on paper.
void wash(QPainter& painter, QPointF centre, double rx, double ry, QColor colour)
{
    // Gradient and ellipse are built as a circle of the larger radius, then the height is
    // squeezed: rx 90 and ry 60 give a circle of 90 scaled to two thirds in y.
    QRadialGradient gradient(centre, std::max(rx, ry));
    gradient.setColorAt(0, colour);
    QColor edge = colour;
    edge.setAlpha(0);
    gradient.setColorAt(1, edge);
    painter.save();
    // Scaling acts about the origin, so the centre is moved there and back; otherwise the blob
    // would also shift up the picture.
    painter.translate(centre);
    painter.scale(1, ry / std::max(rx, ry));
    painter.translate(-centre);
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    painter.drawEllipse(centre, std::max(rx, ry), std::max(rx, ry));
    painter.restore();
}

// Has to return before the caller opens its own painter, because an image takes one active painter
// at a time.
void paper(QImage& image, QColor base, quint32 seed)
{
    image.fill(base);
    QPainter painter(&image);
    QRandomGenerator random(seed);
    for (int i = 0; i < 90; ++i) {
        const QPointF at(random.bounded(image.width()), random.bounded(image.height()));
        QColor tone = base.darker(100 + random.bounded(8));
        tone.setAlpha(60);
        wash(painter, at, 30 + random.bounded(90), 20 + random.bounded(60), tone);
    }
}

// The foot is the left end of the base line. Peaks share the width equally, each rising to its
// middle and falling back to the base: four peaks on 307.2 pixels are 76.8 wide each.
void mountains(QPainter& painter, QPointF foot, double width, double height, QColor colour, int peaks)
{
    QPainterPath path(foot);
    for (int i = 0; i < peaks; ++i) {
        const double x0 = foot.x() + width * i / peaks;
        const double x1 = foot.x() + width * (i + 0.5) / peaks;
        const double x2 = foot.x() + width * (i + 1) / peaks;
        // The sine keeps a summit between 40 and 100 percent of the height, and the foot's x
        // shifts its phase so that ranges standing elsewhere get another skyline.
        const double top = foot.y() - height * (0.7 + 0.3 * std::sin(i * 2.1 + foot.x()));
        path.quadTo(QPointF((x0 + x1) / 2, top + height * 0.2), QPointF(x1, top));
        path.quadTo(QPointF((x1 + x2) / 2, top + height * 0.3), QPointF(x2, foot.y()));
    }
    path.closeSubpath();
    painter.setPen(QPen(colour.darker(130), 1.5));
    painter.setBrush(colour);
    painter.drawPath(path);
}

// Offsets are whole pixels, so the area must measure at least one pixel each way. They place crown
// centres, so crowns can reach past the area's edge.
void trees(QPainter& painter, QRectF area, QColor colour, int count, quint32 seed)
{
    QRandomGenerator random(seed);
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
        const QPointF at(area.left() + random.bounded(int(area.width())), area.top() + random.bounded(int(area.height())));
        painter.setBrush(colour.darker(100 + random.bounded(30)));
        painter.drawEllipse(at, 5 + random.bounded(4), 7 + random.bounded(5));
    }
}

}  // namespace

namespace atlas_art {

QImage region(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32);
    paper(image, QColor(0xcfdcc6), 21);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Turns fractions into pixels: at(0.5, 0.5) is (512, 288) in a 1024 by 576 image. Tree crowns
    // and pen widths given as plain numbers do not grow with the image.
    const auto at = [&](double x, double y) { return QPointF(w * x, h * y); };
    // Mountains across the north, the snowy ridge and the dark peak.
    mountains(painter, at(0.02, 0.3), w * 0.3, h * 0.2, QColor(0x8fa58c), 4);
    mountains(painter, at(0.4, 0.24), w * 0.24, h * 0.2, QColor(0xdfe8ea), 3);
    mountains(painter, at(0.66, 0.34), w * 0.2, h * 0.26, QColor(0x5d7a72), 3);
    // The river from the peak down to the lake of clouds and on to the east.
    QPainterPath river(at(0.7, 0.3));
    river.cubicTo(at(0.6, 0.38), at(0.58, 0.42), at(0.52, 0.45));
    river.cubicTo(at(0.45, 0.5), at(0.5, 0.62), at(0.62, 0.66));
    river.cubicTo(at(0.75, 0.7), at(0.82, 0.62), at(0.9, 0.66));
    painter.setPen(QPen(QColor(0x86aeb8), h * 0.02, Qt::SolidLine, Qt::RoundCap));
    // The mountains left a brush set, and Qt fills an open path as if it were closed, so the
    // river's bends would be filled without this.
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(river);
    wash(painter, at(0.52, 0.46), w * 0.09, h * 0.1, QColor(0x8db6c0));
    // Bamboo forest, red canyon, the starry plain, the fields of the west.
    trees(painter, QRectF(at(0.17, 0.33), QSizeF(w * 0.16, h * 0.16)), QColor(0x5f8f55), 70, 5);
    wash(painter, at(0.37, 0.72), w * 0.08, h * 0.08, QColor(0xc27a56));
    wash(painter, at(0.72, 0.76), w * 0.1, h * 0.07, QColor(0xb8b48c));
    wash(painter, at(0.11, 0.64), w * 0.09, h * 0.1, QColor(0xa9c48a));
    trees(painter, QRectF(at(0.44, 0.08), QSizeF(w * 0.14, h * 0.1)), QColor(0x3f6a5a), 40, 9);
    // The cavern mouth and the walled city.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x3b3f3a));
    painter.drawEllipse(at(0.12, 0.2), w * 0.018, h * 0.03);
    painter.setPen(QPen(QColor(0x6b5a44), 2));
    painter.setBrush(QColor(0xd9c9a4));
    painter.drawRect(QRectF(at(0.19, 0.8), QSizeF(w * 0.08, h * 0.09)));
    painter.drawLine(at(0.23, 0.8), at(0.23, 0.89));
    painter.drawLine(at(0.19, 0.845), at(0.27, 0.845));
    // The paper margin on the east for the title and the couplet.
    QLinearGradient margin(at(0.86, 0), at(0.9, 0));
    // Past its last stop the gradient keeps the end colour, so the paper fades in from 0.86 to 0.9
    // and is solid from there to the right edge.
    margin.setColorAt(0, QColor(0xe7, 0xe2, 0xcf, 0));
    margin.setColorAt(1, QColor(0xe7e2cf));
    painter.setPen(Qt::NoPen);
    painter.setBrush(margin);
    painter.drawRect(QRectF(at(0.86, 0), QSizeF(w * 0.14, h)));
    return image;
}

QImage world(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32);
    paper(image, QColor(0xd8d2b8), 33);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const auto at = [&](double x, double y) { return QPointF(w * x, h * y); };
    // Nine regions as washes, the home region greener than the rest.
    const QList<std::pair<QPointF, QColor>> regions{
        {{0.23, 0.19}, QColor(0xc2b48e)}, {{0.49, 0.16}, QColor(0xbfb9a0)}, {{0.72, 0.23}, QColor(0xb9b48f)},
        {{0.21, 0.48}, QColor(0xc7a886)}, {{0.48, 0.46}, QColor(0xc4bb92)}, {{0.79, 0.52}, QColor(0x9dbb92)},
        {{0.26, 0.78}, QColor(0xb7b996)}, {{0.53, 0.75}, QColor(0xc0b48c)}, {{0.77, 0.82}, QColor(0xa9b89a)},
    };
    for (const auto& [centre, colour] : regions) {
        wash(painter, at(centre.x(), centre.y()), w * 0.16, h * 0.17, colour);
    }
    // Ink borders between the regions and the coast in the east.
    painter.setPen(QPen(QColor(0x7d, 0x6f, 0x55, 150), 2, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    // Two steep and two flat lines cut a three by three grid, and the region centres above each
    // lie in a cell of their own.
    painter.drawLine(at(0.36, 0.02), at(0.34, 0.98));
    painter.drawLine(at(0.62, 0.02), at(0.66, 0.98));
    painter.drawLine(at(0.02, 0.33), at(0.98, 0.36));
    painter.drawLine(at(0.02, 0.63), at(0.98, 0.66));
    // The sea closes along the right edge and is painted opaque after the borders, so it hides
    // their ends, which run on to 0.98.
    QPainterPath coast(at(0.93, 0));
    coast.cubicTo(at(0.88, 0.3), at(0.98, 0.5), at(0.9, 1));
    coast.lineTo(at(1, 1));
    coast.lineTo(at(1, 0));
    coast.closeSubpath();
    painter.setPen(QPen(QColor(0x6e8f98), 2));
    painter.setBrush(QColor(0x9fbcc2));
    painter.drawPath(coast);
    mountains(painter, at(0.08, 0.4), w * 0.18, h * 0.12, QColor(0xa4957a), 3);
    mountains(painter, at(0.42, 0.14), w * 0.16, h * 0.1, QColor(0xb0a68a), 3);
    return image;
}

QImage plaque()
{
    QImage image(48, 96, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x4e3622), 3));
    painter.setBrush(QColor(0xe4cd9a));
    painter.drawRoundedRect(QRectF(2, 6, 44, 84), 6, 6);
    painter.setPen(QPen(QColor(0x8c6a43), 1.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(6, 12, 36, 72), 4, 4);
    // Caps at top and bottom, as on a hanging plaque.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x6b4a2a));
    // The caps come last to cover the body's ends: its edges at y 6 and y 90 fall inside the caps
    // at 0 to 10 and 86 to 96.
    painter.drawRoundedRect(QRectF(0, 0, 48, 10), 4, 4);
    painter.drawRoundedRect(QRectF(0, 86, 48, 10), 4, 4);
    return image;
}

}  // namespace atlas_art
