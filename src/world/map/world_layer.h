#pragma once

#include <QGraphicsItem>

// One of the world view's map layers: an invisible parent of drawn objects. The ground layer
// draws its children in the order added; the sorted layer draws them by the y of their
// position (their feet), so an object standing lower on screen is drawn in front.
class WorldLayer : public QGraphicsItem {
public:
    enum class Order { added, by_foot };

    explicit WorldLayer(Order order, QGraphicsItem* parent = nullptr);

    Order order() const { return _order; }
    // Makes the layer the item's parent (and owner) and gives it its depth.
    void add(QGraphicsItem* item);
    // Gives every shown child its depth again, for children that moved.
    void sort();

    QRectF boundingRect() const override { return {}; }
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}

private:
    Order _order;
};
