#pragma once

#include <QPixmap>
#include <QRectF>
#include <QTransform>

class QPainter;

// Sprite sheet cells as drawn: cut out of their sheet, tinted and scaled to device pixels once
// and shared by every actor that shows the same cell. Scaling a cell out of its sheet with
// smoothing on every frame cost most of a crowded frame.
class ActorSpriteCellCache {
public:
    // Draws region of sheet with its top-left at `at` (units of `local`, a transform onto the
    // painter's own units), tinted by channel factors (1, 1, 1 keeps the picture as it is).
    // smooth: scaled with filtering, else to the nearest pixel.
    static void paint(QPainter* painter, const QTransform& local, const QPixmap& sheet, const QRectF& region,
                      QPointF at, const double tint[3], bool smooth);
    static int size();
    // The pixels of every picture held: a cell keeps only its inked part.
    static qint64 held_pixels();
    static void clear();

    ActorSpriteCellCache() = delete;
};
