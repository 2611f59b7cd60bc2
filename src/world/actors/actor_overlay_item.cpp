/*
 * Delegates bounds and painting to two callables; changed() announces new bounds and requests a
 * repaint.
 */
#include "world/actors/actor_overlay_item.h"

ActorOverlayItem::ActorOverlayItem(Painter painter, Bounds bounds, QGraphicsItem* parent)
    : QGraphicsItem(parent), _paint(std::move(painter)), _bounds(std::move(bounds))
{
}

void ActorOverlayItem::changed()
{
    prepareGeometryChange();
    update();
}
