#include "world/map/world_layer.h"

#include <QPaintDevice>
#include <QPainter>
#include <QWidget>
#include <algorithm>

namespace {

// Reaches past any map: the sorted layer is drawn wherever the view looks.
constexpr double LAYER_REACH = 1 << 20;

// As the scene combines an item's opacity with its parent's.
double combined_opacity(const QGraphicsItem* item, double parent_opacity)
{
    const QGraphicsItem* parent = item->parentItem();
    const bool inherits = parent && !(item->flags() & QGraphicsItem::ItemIgnoresParentOpacity) &&
                          !(parent->flags() & QGraphicsItem::ItemDoesntPropagateOpacityToChildren);
    return inherits ? parent_opacity * item->opacity() : item->opacity();
}

// The item's transform onto its parent: a bare move for an item that is only placed.
QTransform to_parent(const QGraphicsItem* item)
{
    if (item->transform().isIdentity() && item->rotation() == 0.0 && item->scale() == 1.0) {
        return QTransform::fromTranslate(item->x(), item->y());
    }
    return item->itemTransform(item->parentItem());
}

}  // namespace

WorldLayer::WorldLayer(Order order, QGraphicsItem* parent) : QGraphicsItem(parent), _order(order)
{
    if (_order == Order::added) {
        setFlag(ItemHasNoContents);
    }
}

void WorldLayer::add(QGraphicsItem* item)
{
    item->setParentItem(this);
    if (_order == Order::by_foot) {
        item->setZValue(item->pos().y());
    }
}

QVariant WorldLayer::itemChange(GraphicsItemChange change, const QVariant& value)
{
    if (_order == Order::by_foot && (change == ItemChildAddedChange || change == ItemChildRemovedChange)) {
        auto* child = value.value<QGraphicsItem*>();
        std::erase(_members, child);
        std::erase_if(_drawn, [child](const Drawn& drawn) { return drawn.item == child; });
        if (change == ItemChildAddedChange) {
            // Drawn by the layer, not by the scene.
            child->setFlag(ItemHasNoContents);
            _members.push_back(child);
        }
    }
    return QGraphicsItem::itemChange(change, value);
}

QRectF WorldLayer::boundingRect() const
{
    if (_order == Order::added) {
        return {};
    }
    return {-LAYER_REACH, -LAYER_REACH, 2 * LAYER_REACH, 2 * LAYER_REACH};
}

// The shown children by foot, each drawn as the scene would draw it: its transform and
// opacity set, skipped when clear or off the device, its own children stacked behind it or in
// front as they ask.
void WorldLayer::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    if (_order == Order::added) {
        return;
    }
    _drawn.clear();
    for (std::size_t at = 0; at < _members.size(); ++at) {
        QGraphicsItem* member = _members[at];
        if (member->isVisible()) {
            _drawn.push_back({member->y(), at, member});
        }
    }
    std::sort(_drawn.begin(), _drawn.end(), [](const Drawn& a, const Drawn& b) {
        return a.foot != b.foot ? a.foot < b.foot : a.added < b.added;
    });
    const QPaintDevice* device = widget ? widget : painter->device();
    _device = QRectF(0, 0, device->width(), device->height());
    const QTransform base = painter->worldTransform();
    _to_device = base.inverted() * painter->deviceTransform();
    const double opacity = painter->opacity();
    for (const Drawn& drawn : _drawn) {
        _paint_item(drawn.item, painter, base, opacity, option, widget);
    }
    painter->setWorldTransform(base);
    painter->setOpacity(opacity);
}

void WorldLayer::_paint_item(QGraphicsItem* item, QPainter* painter, const QTransform& parent, double parent_opacity,
                             const QStyleOptionGraphicsItem* option, QWidget* widget) const
{
    if (!item->isVisible()) {
        return;
    }
    const double opacity = combined_opacity(item, parent_opacity);
    const bool clear = opacity < 0.001;
    const QList<QGraphicsItem*> children = item->childItems();
    if (clear && children.isEmpty()) {
        return;
    }
    // A child given to a drawn item (an effect over an actor) is drawn here as well, in its
    // place, and the scene leaves it alone: the scene draws an item's children after the item
    // itself, so it sees the flag before it reaches them.
    for (QGraphicsItem* child : children) {
        if (!(child->flags() & ItemHasNoContents)) {
            child->setFlag(ItemHasNoContents);
        }
    }
    const QTransform world = to_parent(item) * parent;
    const auto draw_children = [&](bool behind) {
        for (QGraphicsItem* child : children) {
            if (bool(child->flags() & ItemStacksBehindParent) == behind) {
                _paint_item(child, painter, world, opacity, option, widget);
            }
        }
    };
    draw_children(true);
    // Two pixels of slack, as the scene allows an antialiased edge.
    const QRectF on_device = (world * _to_device).mapRect(item->boundingRect()).adjusted(-2, -2, 2, 2);
    if (!clear && on_device.intersects(_device)) {
        painter->setWorldTransform(world);
        painter->setOpacity(opacity);
        item->paint(painter, option, widget);
    }
    draw_children(false);
}
