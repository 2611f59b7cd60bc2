/*
 * Holds the picture and region last set by its owner and scales them on each repaint to the
 * largest size that fits the widget.
 */
#include "hud/combat/combat_unit_portrait_view.h"

#include <QPainter>

portrait_view::portrait_view(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void portrait_view::set_picture(const QPixmap& picture, const QRect& region)
{
    _picture = picture;
    _region = region;
    update();
}

void portrait_view::paintEvent(QPaintEvent*)
{
    if (_picture.isNull()) {
        return;
    }
    const QRect source = _region.isEmpty() ? _picture.rect() : _region;
    // The tighter side decides: a 56 x 56 region in a 46 x 60 widget is drawn 46 x 46, with 7
    // pixels free above and below.
    QSizeF fitted = QSizeF(source.size()).scaled(QSizeF(size()), Qt::KeepAspectRatio);
    QRectF target(QPointF(), fitted);
    target.moveCenter(QRectF(rect()).center());
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawPixmap(target, _picture, source);
}
