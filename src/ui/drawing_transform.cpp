#include "ui/drawing_transform.h"

#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QWidget>

drawing_transform::drawing_transform(QObject* parent) : QGraphicsEffect(parent)
{
    // At rest the control is drawn as if there were no effect.
    setEnabled(false);
}

drawing_transform* drawing_transform::on(QWidget* control)
{
    if (drawing_transform* existing = of(control)) return existing;
    if (control->graphicsEffect() != nullptr) return nullptr;
    auto* effect = new drawing_transform;
    effect->_control = control;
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
    // Enabled first, so the area drawn with the old transform is repainted too.
    setEnabled(true);
    updateBoundingRect();
    update();
    setEnabled(!transform.isIdentity() && !_under_direct_effect());
}

// An opacity effect draws an opaque control straight onto its painter, and Qt cannot then give
// an effect inside it a painter of its own (it warns and paints nothing): inside one, the
// control is drawn untransformed.
bool drawing_transform::_under_direct_effect() const
{
    for (const QWidget* holder = _control ? _control->parentWidget() : nullptr; holder != nullptr;
         holder = holder->parentWidget()) {
        const QGraphicsEffect* effect = holder->graphicsEffect();
        if (qobject_cast<const QGraphicsOpacityEffect*>(effect) != nullptr && effect->isEnabled()) return true;
    }
    return false;
}

// Qt asks with the control's rectangle in its own coordinates and, to clip the drawing, in its
// parent's; the transform acts about the control's own origin in both cases.
QRectF drawing_transform::boundingRectFor(const QRectF& rect) const
{
    const QPointF origin = rect.topLeft();
    return rect.united(_transform.mapRect(rect.translated(-origin)).translated(origin));
}

// The control is drawn into a pixmap of its own, not through the effect source: Qt's source
// pixmap needs the painter of an enclosing effect, which is not active when effects nest.
void drawing_transform::draw(QPainter* painter)
{
    QWidget* control = _control;
    if (control == nullptr || !painter->isActive()) return;
    const qreal ratio = painter->device()->devicePixelRatioF();
    QPixmap pixmap(control->size() * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    control->render(&pixmap, QPoint(), QRegion(), QWidget::DrawChildren);
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->setTransform(_transform, true);
    painter->drawPixmap(0, 0, pixmap);
    painter->restore();
}
