/*
 * Collects filled rectangles, ellipses and polygons and paints them in the order they were added,
 * so a later one covers an earlier one. Each add call goes through _add(), which grows the bounds
 * to take in the new item.
 */
#include "world/map/sect_map_shape.h"

#include <QPainter>
#include <algorithm>

sect_map_art::Shape::Shape(QGraphicsItem* parent) : QGraphicsObject(parent) {}

void sect_map_art::Shape::add_rect(const QRectF& rect, const QColor& colour)
{
    _add({Item::Kind::rect, QPolygonF(rect), rect, colour}, rect);
}

void sect_map_art::Shape::add_ellipse(QPointF centre, double rx, double ry, const QColor& colour)
{
    // A zero or negative rx still leaves a box 0.002 wide, so the box never looks null to the test
    // in _add().
    const double radius_x = std::max(rx, 0.001);
    const QRectF box(centre.x() - radius_x, centre.y() - ry, 2 * radius_x, 2 * ry);
    _add({Item::Kind::ellipse, QPolygonF(), box, colour}, box);
}

void sect_map_art::Shape::add_polygon(const QPolygonF& points, const QColor& colour)
{
    _add({Item::Kind::polygon, points, points.boundingRect(), colour}, points.boundingRect());
}

void sect_map_art::Shape::_add(Item item, const QRectF& box)
{
    // Qt needs this call before the bounding rectangle changes, so it stays ahead of the _bounds
    // update.
    prepareGeometryChange();
    _bounds = _bounds.isNull() ? box : _bounds.united(box);
    _items.push_back(std::move(item));
    update();
}

void sect_map_art::Shape::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->setPen(Qt::NoPen);
    for (const Item& item : _items) {
        painter->setBrush(item.colour);
        switch (item.kind) {
            case Item::Kind::rect:
                // The hint stays on the painter from one item to the next, so each case sets it
                // again.
                painter->setRenderHint(QPainter::Antialiasing, false);
                painter->drawRect(item.box);
                break;
            case Item::Kind::ellipse:
                painter->setRenderHint(QPainter::Antialiasing, true);
                painter->drawEllipse(item.box);
                break;
            case Item::Kind::polygon:
                painter->setRenderHint(QPainter::Antialiasing, true);
                painter->drawPolygon(item.points);
                break;
        }
    }
}
