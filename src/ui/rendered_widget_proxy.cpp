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
    const QRect exposed = option->exposedRect.toAlignedRect() & _root->rect();
    if (exposed.isEmpty()) {
        return;
    }
    // Device pixels per unit: the view's scale times the screen's own ratio. Widgets do not
    // paint below a ratio of 1, so a view drawn smaller is made at 1 and scaled down smoothly.
    const qreal ratio = std::max(
        1.0, std::sqrt(std::abs(painter->deviceTransform().determinant())) * painter->device()->devicePixelRatio());
    _root->set_render_ratio(ratio);
    const QPixmap picture = _root->grab(exposed);
    _root->set_render_ratio(0.0);
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawPixmap(QRectF(exposed), picture, QRectF(QPointF(0, 0), QSizeF(picture.size())));
    painter->restore();
}
