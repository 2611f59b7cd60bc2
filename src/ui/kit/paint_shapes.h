#pragma once

#include <QColor>
#include <QPointF>
#include <QRectF>

class QPainter;

// Filled shapes the HUD and the world effects draw again and again, without an outline.
namespace paint_shapes {

// A disc of `radius` around `centre`.
void disc(QPainter& painter, QPointF centre, double radius, const QColor& colour);
// The ellipse filling `area` (a disc squashed like the ground).
void disc(QPainter& painter, const QRectF& area, const QColor& colour);

}  // namespace paint_shapes
