#pragma once

#include <QGraphicsObject>
#include <QPixmap>
#include <QPointF>
#include <QSizeF>
#include <QString>

// One 512-unit tile of the generic floor: it draws its slice of the map's floor picture,
// which stands for the whole map, stretched. Drawn relative to its position (the projected
// origin); it takes its picture when it enters the scene.
class GameTerrainChunk : public QGraphicsObject {
    Q_OBJECT
public:
    static constexpr double TILE = 512;

    explicit GameTerrainChunk(QGraphicsItem* parent = nullptr);

    QPointF origin;  // logical top-left of the tile
    QString theme_id;
    QString map_id;
    QSizeF terrain_size;  // the map's logical size

    // The logical extent the tile covers; empty when the map size is not positive.
    QSizeF extent() const;
    // The part of a picture of the given size that the tile shows.
    QRectF slice(QSizeF picture) const;
    const QPixmap& floor() const { return _floor; }

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    QPixmap _tile_picture(double scale) const;

    QPixmap _floor;
};
