#pragma once

#include <QPixmap>
#include <QPointF>
#include <QRectF>

class QPainter;

// Skill effect frames as drawn: a cell of an effect sheet scaled once to a square of device
// pixels, its side rounded to steps of about three per cent, and copied into place without
// any transform. Hundreds of live effects each filtering and scaling their cell out of the
// sheet every frame cost half of a crowded frame; the steps keep an effect that grows or
// shrinks on a handful of pictures shared by every effect of the same sheet.
class effect_frame_cache {
public:
    // Draws `cell` of `sheet` as a square of `side` logical units centred on `centre`, at the
    // painter's opacity. False when the painter turns or shears: the caller draws it itself.
    static bool paint(QPainter* painter, const QPixmap& sheet, const QRectF& cell, QPointF centre, double side);
    static int size();
    static void clear();

    effect_frame_cache() = delete;
};
