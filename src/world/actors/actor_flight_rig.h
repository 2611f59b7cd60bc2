#pragma once

#include <QPixmap>
#include <QRectF>
#include <QTransform>

class QPainter;

// The flying sword under a flying character: a faint additive trail behind the blade and the
// blade itself, both the profession's flying sword picture centred on the rig's origin. The
// actor draws it, behind or in front of the body by its depth.
class ActorFlightRig {
public:
    static constexpr double TRAIL_OPACITY = 0.28;

    // The blade drawn in code for a profession whose flying sword picture is missing.
    static QPixmap placeholder_sword();

    void set_picture(const QPixmap& picture);
    const QPixmap& picture() const { return _picture; }
    void set_visible(bool visible) { _visible = visible; }
    bool visible() const { return _visible; }
    // Turned and scaled by `transform`, then moved by `offset`, in the actor's coordinates.
    void set_placement(const QTransform& transform, QPointF offset);
    // Below 0 the sword is drawn behind the body, else in front of it.
    void set_depth(double depth) { _depth = depth; }
    double depth() const { return _depth; }

    // What the rig covers, in the actor's coordinates; empty while hidden.
    QRectF bounds() const;
    // Draws the rig under a painter in the actor's coordinates, leaving the painter as it was.
    void paint(QPainter* painter) const;

private:
    QPixmap _picture;
    QPixmap _trail;
    bool _visible = true;
    double _depth = 0.0;
    QTransform _placement;
};
