#pragma once

#include <QHash>
#include <QJsonObject>
#include <QPointF>
#include <QRectF>
#include <QVector>

// The map's obstacles as the server moves characters among them: each rectangle grown by
// the character's radius, the map's edges shrunk by it, and a grid of square cells that
// lists the obstacles reaching into each cell, so point and segment tests look only at
// the obstacles near them.
class ObstacleGrid {
public:
    static constexpr double ACTOR_RADIUS = 16.0;
    static constexpr double CELL_SIZE = 64.0;
    // The cells listing an obstacle, over all obstacles. A made map lists a few thousand; an
    // obstacle over the whole largest map lists 263,169, and hundreds of them took minutes and
    // gigabytes. Past the bound the obstacles that do not fit are left out of the grid (the
    // server still holds them) and the view says so once.
    static constexpr qsizetype MAX_CELL_ENTRIES = 1 << 20;

    // From a map record: `obstacles` ({x, y, w, h} each), `width` and `height`.
    void configure(const QJsonObject& map);

    // Without a map size every point is walkable and every segment clear.
    bool walkable(QPointF point) const;
    bool segment_clear(QPointF a, QPointF b) const;
    // Moves from a along direction by distance; blocked, it keeps the free axis, else stays.
    QPointF slide_step(QPointF a, QPointF direction, double distance) const;

private:
    // Lists the obstacle in the cells it reaches into, unless that would pass MAX_CELL_ENTRIES.
    void _list(const QRectF& rect, qsizetype& entries);
    bool _sized() const { return _width > 0.0 || _height > 0.0; }
    bool _cell_clear(int cx, int cy, QPointF a, QPointF b) const;
    const QVector<int>* _cell(int cx, int cy) const;
    QRectF _grown(int index) const;

    QVector<QRectF> _obstacles;
    double _width = 0.0;
    double _height = 0.0;
    int _columns = 0;
    int _rows = 0;
    QHash<qint64, QVector<int>> _cells;  // cy * columns + cx -> obstacle indexes
};
