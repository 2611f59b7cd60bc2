#include "world/actors/actor_body_sprite.h"

#include "world/actors/actor_sprite_cell_cache.h"

#include <QPainter>

ActorBodySprite::ActorBodySprite(QGraphicsItem* parent) : QGraphicsItem(parent)
{
    setFlag(ItemStacksBehindParent);
}

void ActorBodySprite::set_picture(const QPixmap& picture)
{
    if (picture.cacheKey() == _picture.cacheKey()) {
        return;
    }
    _picture = picture;
    update();
}

void ActorBodySprite::set_cell(const QRectF& region, QPointF foot)
{
    if (region == _region && foot == _foot) {
        return;
    }
    if (region.size() != _region.size() || foot != _foot) {
        prepareGeometryChange();
    }
    _region = region;
    _foot = foot;
    update();
}

void ActorBodySprite::set_mirrored(bool mirrored)
{
    if (mirrored != _mirrored) {
        prepareGeometryChange();
        _mirrored = mirrored;
        update();
    }
}

void ActorBodySprite::set_tint(double red, double green, double blue)
{
    if (red == _tint[0] && green == _tint[1] && blue == _tint[2]) {
        return;
    }
    _tint[0] = red;
    _tint[1] = green;
    _tint[2] = blue;
    update();
}

QRectF ActorBodySprite::boundingRect() const
{
    const QRectF placed(-_foot, _region.size());
    return _mirrored ? QRectF(-placed.right(), placed.top(), placed.width(), placed.height()) : placed;
}

void ActorBodySprite::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (_picture.isNull() || _region.isEmpty()) {
        return;
    }
    // The cell is copied from the cache as it stands: only the mirror is undone afterwards, no
    // painter state is saved and restored for every sprite of every frame.
    const QTransform kept = painter->worldTransform();
    if (_mirrored) {
        painter->scale(-1.0, 1.0);
    }
    ActorSpriteCellCache::paint(painter, _picture, _region, -_foot, _tint, _smooth);
    painter->setWorldTransform(kept);
}
