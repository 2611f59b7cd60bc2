/*
 * Both overloads end in one ellipse call, the centre form by way of its bounding square; the
 * painter's pen and brush stay changed afterwards.
 */
#include "ui/kit/paint_shapes.h"

#include <QPainter>

namespace paint_shapes {

void disc(QPainter& painter, QPointF centre, double radius, const QColor& colour)
{
    disc(painter, QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius), colour);
}

void disc(QPainter& painter, const QRectF& area, const QColor& colour)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(area);
}

}  // namespace paint_shapes
