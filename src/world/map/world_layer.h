#pragma once

#include <QGraphicsItem>
#include <vector>

// One of the world view's map layers: a parent of drawn objects. The ground layer is an
// invisible parent whose children the scene draws in the order added. The sorted layer draws
// its children itself, by the y of their position (their feet), so an object standing lower
// on screen is drawn in front, and among those standing on one line the one added first
// behind: the scene's walk, sort and placing of several hundred items one at a time cost more
// than drawing them.
class WorldLayer : public QGraphicsItem {
public:
    enum class Order { added, by_foot };

    explicit WorldLayer(Order order, QGraphicsItem* parent = nullptr);

    Order order() const { return _order; }
    // Makes the layer the item's parent (and owner) and gives it its depth as it stands.
    void add(QGraphicsItem* item);

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    // A shown child and what orders it.
    struct Drawn {
        double foot;
        std::size_t added;
        QGraphicsItem* item;
    };

    void _paint_item(QGraphicsItem* item, QPainter* painter, const QTransform& parent, double parent_opacity,
                     const QStyleOptionGraphicsItem* option, QWidget* widget) const;

    Order _order;
    // The children in the order added.
    std::vector<QGraphicsItem*> _members;
    std::vector<Drawn> _drawn;
    // While painting: the device's area in device pixels, and the map from the layer's
    // painter coordinates onto them.
    QRectF _device;
    QTransform _to_device;
};
