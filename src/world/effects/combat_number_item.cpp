/*
 * Draws one outlined caption: set_text builds the glyph path and its size once, and boundingRect
 * and paint only read them.
 */
#include "world/effects/combat_number_item.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

combat_number_item::combat_number_item(QGraphicsItem* parent) : QGraphicsItem(parent)
{
    setAcceptedMouseButtons(Qt::NoButton);
    setAcceptHoverEvents(false);
    // Qt keeps the drawn text as a pixmap and reuses it while the item moves, scales and fades, so
    // the path isn't stroked again each frame.
    setCacheMode(ItemCoordinateCache);
    hide();
}

void combat_number_item::set_text(const QString& text, const QColor& colour, int pixel_size)
{
    prepareGeometryChange();
    _text = text;
    _colour = colour;
    _pixel_size = pixel_size;
    QFont font;
    font.setPixelSize(pixel_size);
    const QFontMetricsF metrics(font);
    _size = QSizeF(metrics.horizontalAdvance(text), metrics.height());
    _path = QPainterPath();
    // addText takes the baseline, so the ascent puts the top of the text at y = 0.
    _path.addText(0, metrics.ascent(), font, text);
    // Makes scaling work from the middle of the text instead of its top left corner.
    setTransformOriginPoint(_size.width() / 2, _size.height() / 2);
    update();
}

QRectF combat_number_item::boundingRect() const
{
    const double pad = OUTLINE;
    return QRectF(QPointF(0, 0), _size).adjusted(-pad, -pad, pad, pad);
}

void combat_number_item::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->setRenderHint(QPainter::Antialiasing);
    // Stroked first, so that the fill covers the inner half of the outline.
    painter->strokePath(_path, QPen(OUTLINE_COLOUR, OUTLINE, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter->fillPath(_path, _colour);
}
