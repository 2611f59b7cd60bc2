#include "world/actors/actor_body_sprite.h"

#include "world/actors/actor_sprite_cell_cache.h"

#include <QPainter>

void ActorBodySprite::set_picture(const QPixmap& picture)
{
    if (picture.cacheKey() != _picture.cacheKey()) {
        _picture = picture;
    }
}

void ActorBodySprite::set_cell(const QRectF& region, QPointF foot)
{
    _region = region;
    _foot = foot;
}

void ActorBodySprite::set_tint(double red, double green, double blue)
{
    _tint[0] = red;
    _tint[1] = green;
    _tint[2] = blue;
}

void ActorBodySprite::set_placement(const QTransform& transform, QPointF offset)
{
    _placement = transform * QTransform::fromTranslate(offset.x(), offset.y());
}

QRectF ActorBodySprite::_drawn_rect() const
{
    const QRectF placed(-_foot, _region.size());
    return _mirrored ? QRectF(-placed.right(), placed.top(), placed.width(), placed.height()) : placed;
}

QRectF ActorBodySprite::bounds() const
{
    return _picture.isNull() || _region.isEmpty() ? QRectF() : _placement.mapRect(_drawn_rect());
}

void ActorBodySprite::paint(QPainter* painter) const
{
    // A body faded this far is not drawn, as the scene draws no item that clear.
    if (_picture.isNull() || _region.isEmpty() || _opacity <= 0.001) {
        return;
    }
    // No painter state is saved and restored for every body of every frame: the placement is
    // handed to the cell cache, only the opacity is put back.
    const double opacity = painter->opacity();
    if (_opacity < 1.0) {
        painter->setOpacity(opacity * _opacity);
    }
    const QTransform local = _mirrored ? QTransform::fromScale(-1.0, 1.0) * _placement : _placement;
    ActorSpriteCellCache::paint(painter, local, _picture, _region, -_foot, _tint, _smooth);
    if (_opacity < 1.0) {
        painter->setOpacity(opacity);
    }
}
