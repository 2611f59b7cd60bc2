#include "ui/drawing_transform.h"

#include <QPainter>
#include <QWidget>

drawing_transform::drawing_transform(QObject* parent) : QGraphicsEffect(parent)
{
}

drawing_transform* drawing_transform::on(QWidget* control)
{
    if (drawing_transform* existing = of(control)) return existing;
    if (control->graphicsEffect() != nullptr) return nullptr;
    auto* effect = new drawing_transform;
    control->setGraphicsEffect(effect);  // the control owns the effect
    return effect;
}

drawing_transform* drawing_transform::of(const QWidget* control)
{
    return qobject_cast<drawing_transform*>(control->graphicsEffect());
}

void drawing_transform::clear(QWidget* control)
{
    if (of(control) != nullptr) control->setGraphicsEffect(nullptr);
}

QTransform drawing_transform::scale_about_centre(const QSizeF& size, qreal factor)
{
    QTransform transform;
    transform.translate(size.width() * 0.5 * (1.0 - factor), size.height() * 0.5 * (1.0 - factor));
    transform.scale(factor, factor);
    return transform;
}

void drawing_transform::set_transform(const QTransform& transform)
{
    if (transform == _transform) return;
    _transform = transform;
    updateBoundingRect();
    update();
}

// Qt asks with the control's rectangle in its own coordinates and, to clip the drawing, in its
// parent's; the transform acts about the control's own origin in both cases.
QRectF drawing_transform::boundingRectFor(const QRectF& rect) const
{
    const QPointF origin = rect.topLeft();
    return rect.united(_transform.mapRect(rect.translated(-origin)).translated(origin));
}

void drawing_transform::draw(QPainter* painter)
{
    if (_transform.isIdentity()) {
        drawSource(painter);
        return;
    }
    // The source comes as a device pixmap; the extra transform is put between the control's
    // own coordinates and the device, so it acts in the control's coordinates.
    const QTransform to_device = painter->worldTransform();
    QPoint offset;
    const QPixmap pixmap = sourcePixmap(Qt::DeviceCoordinates, &offset, QGraphicsEffect::NoPad);
    if (pixmap.isNull()) return;
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->setWorldTransform(to_device.inverted() * _transform * to_device);
    painter->drawPixmap(offset, pixmap);
    painter->restore();
}
