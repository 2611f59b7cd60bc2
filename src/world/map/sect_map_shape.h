#pragma once

#include "world/map/sect_map_art.h"

#include <QGraphicsObject>
#include <QPolygonF>
#include <QRectF>
#include <vector>

// A drawn stand-in for missing sect art: rectangles, ellipses and polygons drawn in the order
// added, relative to the object's position.
class sect_map_art::Shape : public QGraphicsObject {
public:
    explicit Shape(QGraphicsItem* parent = nullptr);

    void add_rect(const QRectF& rect, const QColor& colour);
    // A smoothed disc of radius rx squashed vertically to ry.
    void add_ellipse(QPointF centre, double rx, double ry, const QColor& colour);
    void add_polygon(const QPolygonF& points, const QColor& colour);

    struct Item {
        enum class Kind { rect, ellipse, polygon } kind;
        QPolygonF points;  // the rectangle's or polygon's corners
        QRectF box;        // the ellipse's or rectangle's box
        QColor colour;
    };
    const std::vector<Item>& items() const { return _items; }

    QRectF boundingRect() const override { return _bounds; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    void _add(Item item, const QRectF& box);

    std::vector<Item> _items;
    QRectF _bounds;
};
