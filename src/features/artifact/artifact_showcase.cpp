/*
 * Paints one static picture in layers from back to front: halo, opaque disc, tint with border,
 * then the artifact. The order matters, as each layer covers part of the one before.
 */
#include "features/artifact/artifact_showcase.h"

#include <QPainter>
#include <QRadialGradient>

artifact_showcase::artifact_showcase(const QPixmap& picture, QColor colour, int side, QWidget* parent)
    : QWidget(parent), _picture(picture), _colour(colour), _side(side)
{
    setObjectName("Showcase");
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // The glow spreads past the disc, so the control is larger than the disc by it.
    setFixedSize(side + 2 * GLOW, side + 2 * GLOW);
}

void artifact_showcase::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre = rect().center() + QPointF(0.5, 0.5);
    const double radius = _side / 2.0;
    QColor glow = _colour;
    glow.setAlphaF(0.35f);
    QColor clear = _colour;
    clear.setAlphaF(0.0f);
    QRadialGradient halo(centre, radius + GLOW);
    // With radius 100 and a glow of 18 the stop is at 100 / 118 × 0.92, about 0.78. The fade thus
    // begins just inside the disc's rim and reaches zero at the edge.
    halo.setColorAt(radius / (radius + GLOW) * 0.92, glow);
    halo.setColorAt(1.0, clear);
    painter.setPen(Qt::NoPen);
    painter.setBrush(halo);
    painter.drawEllipse(centre, radius + GLOW, radius + GLOW);
    // Opaque, so the halo shows only outside the disc.
    QColor fill(0x141917);
    painter.setBrush(fill);
    painter.drawEllipse(centre, radius, radius);
    QColor tint = _colour;
    tint.setAlphaF(0.07f);
    QColor border = _colour;
    border.setAlphaF(0.45f);
    painter.setBrush(tint);
    painter.setPen(QPen(border, 1.0));
    painter.drawEllipse(centre, radius, radius);
    if (_picture.isNull()) {
        return;
    }
    // For a side of 200 the picture fits a box of 144. Fast scaling keeps its pixels hard-edged.
    const int inner = int(_side * 0.72);
    const QPixmap shown = _picture.scaled(inner, inner, Qt::KeepAspectRatio, Qt::FastTransformation);
    painter.drawPixmap(QPointF(centre.x() - shown.width() / 2.0, centre.y() - shown.height() / 2.0), shown);
}
