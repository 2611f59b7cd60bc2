#pragma once

#include <QGraphicsItem>
#include <QPixmap>
#include <QRectF>

// The picture of an actor's body: one cell of the appearance atlas or of a sprite sheet,
// placed so that the cell's foot point lies on the item's origin, optionally mirrored and
// tinted (channel factors above 1 brighten). The cell is drawn from ActorSpriteCellCache,
// cut, tinted and scaled once for every actor that shows it.
class ActorBodySprite : public QGraphicsItem {
public:
    explicit ActorBodySprite(QGraphicsItem* parent = nullptr);

    void set_picture(const QPixmap& picture);
    const QPixmap& picture() const { return _picture; }
    // The region of the picture shown, and the point of the region that lies on the origin.
    void set_cell(const QRectF& region, QPointF foot);
    const QRectF& region() const { return _region; }
    void set_mirrored(bool mirrored);
    bool mirrored() const { return _mirrored; }
    // Factors of red, green and blue; (1, 1, 1) is the picture as it is.
    void set_tint(double red, double green, double blue);
    void set_smooth(bool smooth) { _smooth = smooth; }

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    QPixmap _picture;
    QRectF _region;
    QPointF _foot;
    bool _mirrored = false;
    bool _smooth = false;
    double _tint[3] = {1.0, 1.0, 1.0};
};
