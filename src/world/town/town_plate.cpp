/*
 * Fits and lays out the text once, in the constructor, as a glyph path and a size that the bounds
 * and the painting then reuse. Both are kept around an origin at the plate's bottom centre, so the
 * text lies at negative y.
 */
#include "world/town/town_plate.h"

#include "ui/text/hud_font.h"
#include "world/plate_text.h"

#include <QFontMetricsF>
#include <QPainter>

namespace {

QFont plate_font(int pixel_size)
{
    QFont font = hud_font::bold();
    font.setPixelSize(pixel_size);
    return font;
}

}  // namespace

town_plate::town_plate(const QString& text, int pixel_size, const QColor& color, QGraphicsItem* parent)
    : QGraphicsItem(parent),
      _text(plate_text::fit(text, plate_font(pixel_size))),
      _color(color),
      _pixel_size(pixel_size)
{
    const QFont font = plate_font(pixel_size);
    const QFontMetricsF metrics(font);
    _size = QSizeF(metrics.horizontalAdvance(_text), metrics.height());
    // addText wants the baseline: with height 20 and ascent 15 it falls at y = -5, leaving 5 for
    // the descent.
    _path.addText(-_size.width() / 2, -_size.height() + metrics.ascent(), font, _text);
    setAcceptedMouseButtons(Qt::NoButton);
    setAcceptHoverEvents(false);
    setCacheMode(QGraphicsItem::DeviceCoordinateCache);
}

double town_plate::height_of(int pixel_size)
{
    return QFontMetricsF(plate_font(pixel_size)).height();
}

QRectF town_plate::plate_rect() const
{
    return QRectF(pos() + QPointF(-_size.width() / 2, -_size.height()), _size);
}

QRectF town_plate::boundingRect() const
{
    const double m = OUTLINE_WIDTH;
    return QRectF(-_size.width() / 2 - m, -_size.height() - m, _size.width() + 2 * m, _size.height() + 2 * m);
}

void town_plate::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // The stroke is centred on the glyph edge, so filling afterwards covers its inner half and 2.5
    // units of outline remain visible.
    painter->strokePath(_path, QPen(outline_color(), OUTLINE_WIDTH, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter->fillPath(_path, _color);
    painter->restore();
}
