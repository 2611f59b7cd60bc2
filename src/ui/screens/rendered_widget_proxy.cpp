#include "ui/screens/rendered_widget_proxy.h"

#include "ui/screens/proxy_picture_plan.h"
#include "ui/screens/proxy_render_root.h"

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPainter>
#include <QPixmap>
#include <QStyleOptionGraphicsItem>
#include <algorithm>
#include <cmath>

rendered_widget_proxy::rendered_widget_proxy(QWidget* content) : _root(new proxy_render_root(content))
{
    setWidget(_root);
}

QWidget* rendered_widget_proxy::content() const
{
    return _root->content();
}

void rendered_widget_proxy::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget*)
{
    if (!_root->isVisible()) {
        return;
    }
    // Device pixels per unit: the view's scale times the screen's own ratio.
    const qreal scale = std::sqrt(std::abs(painter->deviceTransform().determinant()));
    // A cached view replaces whole device pixels around each change, reaching up to about a
    // pixel and a half past the exposed rect where the scale is fractional: a picture that
    // stops short there leaves those pixels see-through, stripes of whatever lies beneath.
    // Two more device pixels on every side cover them; the painter's clip keeps the rest.
    const int margin = int(std::ceil(2.0 / std::max(scale, 1e-6)));
    const QRect exposed = option->exposedRect.toAlignedRect().adjusted(-margin, -margin, margin, margin);
    // Widgets do not paint below a ratio of 1, so a view drawn smaller is made at 1 and
    // scaled down smoothly.
    const qreal dpr = painter->device()->devicePixelRatio();
    const proxy_picture_plan plan =
        proxy_picture_plan::make(exposed, _root->rect(), std::max(1.0, scale * dpr), _visible_pixels(), margin);
    if (plan.tiles.isEmpty()) {
        return;
    }
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    _root->set_render_ratio(plan.ratio);
    _first_picture.take();
    for (const QRect& tile : plan.tiles) {
        // Each picture reaches past its tile, so its soft edge never shows; the clip gives
        // every pixel to one tile only.
        const QRect area = proxy_picture_plan::picture_area(tile, _root->rect(), margin);
        const QImage picture = _take_picture(area);
        painter->save();
        if (plan.tiles.size() > 1) {
            painter->setClipRect(tile, Qt::IntersectClip);
        }
        painter->drawImage(QRectF(area), picture, QRectF(QPointF(0, 0), QSizeF(picture.size())));
        painter->restore();
    }
    _first_picture.release();
    _root->set_render_ratio(0.0);
    painter->restore();
}

QImage rendered_widget_proxy::_take_picture(const QRect& area)
{
    const qreal ratio = _root->devicePixelRatio();
    QImage picture = _first_picture.corner((QSizeF(area.size()) * ratio).toSize(), ratio);
    if (picture.isNull()) {
        return _root->grab(area).toImage();
    }
    // What the grab does, into the picture made ahead.
    _root->render(&picture, QPoint(), QRegion(area),
                  QWidget::DrawWindowBackground | QWidget::DrawChildren | QWidget::IgnoreMask);
    return picture;
}

QSize rendered_widget_proxy::_visible_pixels() const
{
    const QList<QGraphicsView*> views = scene() != nullptr ? scene()->views() : QList<QGraphicsView*>();
    if (views.isEmpty()) {
        return {};
    }
    const QWidget* viewport = views.constFirst()->viewport();
    return (QSizeF(viewport->size()) * viewport->devicePixelRatioF()).toSize();
}
