#pragma once

#include <QList>
#include <QRect>
#include <QSize>

// How a scaled holder's proxy takes its picture of an exposed area: the pixel ratio and the
// tiles. No picture is larger than the holder shows on screen, and all of them together hold
// at most a few screens of pixels, however far the content has grown: a control grown far
// past the window (a server text nothing bounds) made the view so small that one picture of
// it at a ratio of 1 asked for gigabytes.
struct proxy_picture_plan {
    // Pixels of all tiles together, in screens of the holder.
    static constexpr qreal SCREENS = 4.0;
    // Widgets do not paint below a ratio of 1 (a picture made so is cut short, most of the view
    // missing): up to this many screens the pictures keep a ratio of 1, a content drawn at less
    // than half a pixel a unit (a landscape canvas in a tall window) included.
    static constexpr qreal WHOLE_SCREENS = 16.0;

    qreal ratio = 1.0;
    // In content units, covering the exposed area without overlap.
    QList<QRect> tiles;

    // exposed and bounds (the content's rect): in content units; wanted_ratio: device pixels
    // per unit for sharp text; visible: the holder's size on screen in device pixels;
    // margin: units each tile's picture reaches past the tile, within the bounds.
    static proxy_picture_plan make(const QRect& exposed, const QRect& bounds, qreal wanted_ratio, QSize visible,
                                   int margin);
    // What a tile's picture holds.
    static QRect picture_area(const QRect& tile, const QRect& bounds, int margin);
};
