/*
 * Draws a sword picture with a tinted copy of it glowing behind, both under one placement.
 * set_picture() prepares the copy once per picture, so paint() only blends two pixmaps; bounds()
 * repeats the geometry of paint() and has to change with it.
 */
#include "world/actors/actor_flight_rig.h"

#include <QPainter>

namespace {

// The trail's blue-white glow: the blade's picture with its colour taken to (0.55, 0.8, 1.0).
QPixmap trail_of(const QPixmap& picture)
{
    QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    painter.setCompositionMode(QPainter::CompositionMode_Multiply);
    painter.fillRect(image.rect(), QColor::fromRgbF(0.55f, 0.8f, 1.0f));
    // The multiply fill also colours the clear pixels around the blade, so this step cuts the
    // result back to the picture's own alpha.
    painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    painter.drawPixmap(0, 0, picture);
    painter.end();
    return QPixmap::fromImage(image);
}

}  // namespace

void ActorFlightRig::set_picture(const QPixmap& picture)
{
    // An unchanged picture keeps its trail, which takes an image conversion to build.
    if (picture.cacheKey() == _picture.cacheKey()) {
        return;
    }
    _picture = picture;
    _trail = picture.isNull() ? QPixmap() : trail_of(picture);
}

void ActorFlightRig::set_placement(const QTransform& transform, QPointF offset)
{
    // The offset is applied last, so the transform neither turns nor stretches it.
    _placement = transform * QTransform::fromTranslate(offset.x(), offset.y());
}

QRectF ActorFlightRig::bounds() const
{
    if (_picture.isNull() || !_visible) {
        return {};
    }
    const QSizeF size = _picture.size();
    const QRectF blade(QPointF(-size.width() / 2, -size.height() / 2), size);
    // Left and top follow the shift and scale in paint(): a 160 by 32 picture starts at (-135.6,
    // 0.08). The height uses 1.12 where paint() squeezes to 0.62, so the box reaches below the
    // drawn trail.
    const QRectF trail(QPointF(-46 - size.width() * 0.56, 10 - size.height() * 0.31), size * 1.12);
    return _placement.mapRect(blade.united(trail));
}

void ActorFlightRig::paint(QPainter* painter) const
{
    if (_picture.isNull() || !_visible) {
        return;
    }
    const QSizeF size = _picture.size();
    const QRectF centred(QPointF(-size.width() / 2, -size.height() / 2), size);
    painter->save();
    painter->setWorldTransform(_placement * painter->worldTransform());
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    // The inner save confines the trail's shift, opacity and additive mode, so the blade is drawn
    // plainly over it.
    painter->save();
    painter->translate(-46, 10);
    painter->scale(1.12, 0.62);
    painter->setOpacity(painter->opacity() * TRAIL_OPACITY);
    painter->setCompositionMode(QPainter::CompositionMode_Plus);
    painter->drawPixmap(centred, _trail, _trail.rect());
    painter->restore();
    painter->drawPixmap(centred, _picture, _picture.rect());
    painter->restore();
}

QPixmap ActorFlightRig::placeholder_sword()
{
    // Made once and never destroyed: pictures must not outlive the application object.
    static const QPixmap* blade = [] {
        // All shapes are symmetric about y 16, the middle of the image, so centring the picture
        // puts the sword's axis through the rig's origin.
        QImage image(160, 32, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        // Tip to the right, hilt to the left, as the sword flies along its axis.
        const QPolygonF edge({QPointF(40, 11), QPointF(148, 13), QPointF(158, 16), QPointF(148, 19), QPointF(40, 21)});
        painter.setPen(QPen(QColor("#4d6378"), 1.5));
        painter.setBrush(QColor("#dfe9ef"));
        painter.drawPolygon(edge);
        painter.setPen(QPen(QColor("#9fb6c6"), 1.2));
        painter.drawLine(QPointF(44, 16), QPointF(150, 16));
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor("#c9b373"));
        painter.drawRoundedRect(QRectF(32, 5, 8, 22), 2, 2);
        painter.setBrush(QColor("#5a4636"));
        painter.drawRoundedRect(QRectF(8, 12, 24, 8), 3, 3);
        painter.end();
        return new QPixmap(QPixmap::fromImage(image));
    }();
    return *blade;
}
