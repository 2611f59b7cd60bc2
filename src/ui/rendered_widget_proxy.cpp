#include "ui/rendered_widget_proxy.h"

#include "ui/proxy_render_root.h"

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
    const qreal margin = 2.0 / std::max(scale, 1e-6);
    const QRect exposed =
        option->exposedRect.adjusted(-margin, -margin, margin, margin).toAlignedRect() & _root->rect();
    if (exposed.isEmpty()) {
        return;
    }
    // Widgets do not paint below a ratio of 1, so a view drawn smaller is made at 1 and
    // scaled down smoothly.
    const qreal ratio = std::max(1.0, scale * painter->device()->devicePixelRatio());
    _root->set_render_ratio(ratio);
    const QPixmap picture = _root->grab(exposed);
    _root->set_render_ratio(0.0);
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawPixmap(QRectF(exposed), picture, QRectF(QPointF(0, 0), QSizeF(picture.size())));
    painter->restore();
}
