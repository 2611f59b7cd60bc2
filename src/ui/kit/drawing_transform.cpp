#include "ui/kit/drawing_transform.h"

#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QPixmap>
#include <QWidget>
#include <algorithm>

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
    drawing_transform* effect = of(control);
    if (effect == nullptr) return;
    if (effect->_tinted()) {
        effect->set_transform({});
    } else {
        control->setGraphicsEffect(nullptr);
    }
}

bool drawing_transform::set_tint(QWidget* control, const QVector4D& factors)
{
    drawing_transform* effect = of(control);
    const bool neutral = factors == NEUTRAL;
    if (effect == nullptr && neutral) return true;
    if (effect == nullptr) effect = on(control);
    if (effect == nullptr) return false;
    if (neutral && effect->_transform.isIdentity()) {
        control->setGraphicsEffect(nullptr);
        return true;
    }
    effect->_tint = factors;
    effect->setEnabled(true);
    effect->update();
    effect->_refresh_enabled();
    return true;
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
    _refresh_enabled();
}

void drawing_transform::_refresh_enabled()
{
    setEnabled((!_transform.isIdentity() || _tinted()) && !_under_direct_effect());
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
    if (_tinted()) pixmap = _tinted_copy(pixmap);
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->setTransform(_transform, true);
    painter->drawPixmap(0, 0, pixmap);
    painter->restore();
}

QPixmap drawing_transform::_tinted_copy(const QPixmap& pixmap) const
{
    QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Premultiplied: the opacity factor scales every channel, and no colour exceeds alpha.
    const float opacity = std::clamp(_tint.w(), 0.0f, 1.0f);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = line[x];
            const int alpha = int(qAlpha(pixel) * opacity + 0.5f);
            const auto scaled = [alpha, opacity](int channel, float factor) {
                return std::clamp(int(channel * factor * opacity + 0.5f), 0, alpha);
            };
            line[x] = qRgba(scaled(qRed(pixel), _tint.x()), scaled(qGreen(pixel), _tint.y()),
                            scaled(qBlue(pixel), _tint.z()), alpha);
        }
    }
    QPixmap tinted = QPixmap::fromImage(image);
    tinted.setDevicePixelRatio(pixmap.devicePixelRatio());
    return tinted;
}
