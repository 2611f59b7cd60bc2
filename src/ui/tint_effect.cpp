/*
 * Multiplies the picture of its source by a tint colour on an off-screen copy and draws the
 * result. White would change nothing, so then the source is drawn directly.
 */
#include "ui/tint_effect.h"

#include <QPainter>

tint_effect::tint_effect(QObject* parent) : QGraphicsEffect(parent) {}

void tint_effect::set_tint(const QColor& tint)
{
    if (_tint != tint) {
        _tint = tint;
        update();
    }
}

void tint_effect::draw(QPainter* painter)
{
    if (_tint == Qt::white) {
        drawSource(painter);
        return;
    }
    QPoint offset;
    const QPixmap source = sourcePixmap(Qt::DeviceCoordinates, &offset, QGraphicsEffect::PadToEffectiveBoundingRect);
    QImage tinted = source.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    {
        QPainter tint_painter(&tinted);
        tint_painter.setCompositionMode(QPainter::CompositionMode_Multiply);
        tint_painter.fillRect(tinted.rect(), _tint);
        // Multiplying also fills transparent pixels; the source's own alpha is laid back on.
        tint_painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        tint_painter.drawPixmap(0, 0, source);
    }
    painter->save();
    // The pixmap was taken in device coordinates and its offset is in device pixels, so the
    // painter's transform is dropped for this draw; kept, it would be applied twice.
    painter->setWorldTransform(QTransform());
    painter->drawImage(offset, tinted);
    painter->restore();
}
