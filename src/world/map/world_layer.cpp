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
    // A hidden child is not drawn: it takes its depth when it shows again. A child standing
    // where it stood keeps its depth without asking the item (and the scene) to change it.
    for (QGraphicsItem* child : childItems()) {
        const double depth = child->pos().y();
        if (child->isVisible() && child->zValue() != depth) child->setZValue(depth);
    }
}
