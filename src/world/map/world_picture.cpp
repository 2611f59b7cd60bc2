#include "world/map/world_picture.h"

#include <QPainter>

WorldPicture::WorldPicture(QGraphicsItem* parent) : QGraphicsObject(parent) {}

void WorldPicture::set_picture(const QPixmap& picture, const QString& path)
{
    _picture = picture;
    _path = path;
    update();
}

void WorldPicture::set_drawn_rect(const QRectF& rect)
{
    prepareGeometryChange();
    _rect = rect;
}

void WorldPicture::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (_picture.isNull()) {
        // Art that could not be found still shows where it stands, as a quiet block.
        painter->fillRect(_rect, QColor(90, 90, 90, 110));
        return;
    }
    painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter->drawPixmap(_rect, _picture, QRectF(_picture.rect()));
}
