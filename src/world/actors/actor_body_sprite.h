#pragma once

#include <QPixmap>
#include <QRectF>
#include <QTransform>

class QPainter;

// The picture of an actor's body: one cell of the appearance atlas or of a sprite sheet,
// placed so that the cell's foot point lies on the body's origin, optionally mirrored and
// tinted (channel factors above 1 brighten), then turned, stretched and moved within the actor
// by its placement. The actor draws it first: it is no item of its own, so the scene walks one
// item per actor, not two. The cell is drawn from ActorSpriteCellCache, cut, tinted and scaled
// once for every actor that shows it.
class ActorBodySprite {
public:
    void set_picture(const QPixmap& picture);
    const QPixmap& picture() const { return _picture; }
    // The region of the picture shown, and the point of the region that lies on the origin.
    void set_cell(const QRectF& region, QPointF foot);
    const QRectF& region() const { return _region; }
    void set_mirrored(bool mirrored) { _mirrored = mirrored; }
    bool mirrored() const { return _mirrored; }
    // Factors of red, green and blue; (1, 1, 1) is the picture as it is.
    void set_tint(double red, double green, double blue);
    void set_smooth(bool smooth) { _smooth = smooth; }
    void set_opacity(double opacity) { _opacity = opacity; }
    double opacity() const { return _opacity; }
    // Turned and stretched by `transform`, then moved by `offset`, in the actor's coordinates.
    void set_placement(const QTransform& transform, QPointF offset);
    const QTransform& placement() const { return _placement; }

    // What the body covers, in the actor's coordinates.
    QRectF bounds() const;
    // Draws the body under a painter in the actor's coordinates, leaving the painter as it was.
    void paint(QPainter* painter) const;

private:
    QRectF _drawn_rect() const;

    QPixmap _picture;
    QRectF _region;
    QPointF _foot;
    bool _mirrored = false;
    bool _smooth = false;
    double _opacity = 1.0;
    double _tint[3] = {1.0, 1.0, 1.0};
    QTransform _placement;
};
