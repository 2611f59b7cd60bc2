#include "world/map/arena_ground.h"

#include "world/map/map_pictures.h"

#include <QPainter>

namespace {

QPixmap kept_floor()
{
    // Kept once found; looked up again while missing, so a resource pack can still bring it.
    static QPixmap floor;
    if (floor.isNull()) {
        floor = MapPictures::get(arena_ground::PICTURE_PATH);
    }
    return floor;
}

}  // namespace

arena_ground::arena_ground(QGraphicsItem* parent) : QGraphicsObject(parent) {}

QVariant arena_ground::itemChange(GraphicsItemChange change, const QVariant& value)
{
    if (change == ItemSceneHasChanged && scene()) {
        _picture = kept_floor();
        update();
    }
    return QGraphicsObject::itemChange(change, value);
}

void arena_ground::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (_picture.isNull()) {
        // A plain stone floor with a ring marks the fighting ground without art.
        painter->fillRect(AREA, QColor(0x5b5750));
        painter->setPen(QPen(QColor(0x8f8a7c), 6));
        painter->drawEllipse(AREA.adjusted(160, 60, -160, -60));
        return;
    }
    painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter->drawPixmap(AREA, _picture, QRectF(_picture.rect()));
}
