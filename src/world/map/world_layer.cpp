#include "world/map/world_layer.h"

WorldLayer::WorldLayer(Order order, QGraphicsItem* parent) : QGraphicsItem(parent), _order(order)
{
    setFlag(ItemHasNoContents);
}

void WorldLayer::add(QGraphicsItem* item)
{
    item->setParentItem(this);
    if (_order == Order::by_foot) {
        item->setZValue(item->pos().y());
    }
}

void WorldLayer::sort()
{
    if (_order != Order::by_foot) {
        return;
    }
    // A hidden child is not drawn: it takes its depth when it shows again.
    for (QGraphicsItem* child : childItems()) {
        if (child->isVisible()) child->setZValue(child->pos().y());
    }
}
