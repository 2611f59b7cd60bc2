/*
 * Turns text into a path, strokes and fills it into a QPicture, and replays that recording when
 * painting. The layout work is done in set(), so paint() draws nothing until a text has been set.
 * Measuring and recording build their font alike, so both give the same width for one text and
 * size.
 */
#include "world/outlined_caption.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace {

QFont caption_font(int pixel_size)
{
    QFont font;
    font.setPixelSize(pixel_size);
    return font;
}

}  // namespace

OutlinedCaption::OutlinedCaption(int pixel_size, double outline_width)
    : _pixel_size(pixel_size), _outline_width(outline_width)
{
}

double OutlinedCaption::measure(const QString& text, int pixel_size)
{
    return QFontMetricsF(caption_font(pixel_size)).horizontalAdvance(text);
}

void OutlinedCaption::set(const QString& text, const QColor& color)
{
    // The count lets the first call through even if its arguments equal a new caption's empty text
    // and default colour.
    if (text == _text && color == _color && _recordings > 0) {
        return;
    }
    _text = text;
    _color = color;
    ++_recordings;
    _picture = QPicture();
    if (text.isEmpty()) {
        _width = 0.0;
        return;
    }
    const QFont font = caption_font(_pixel_size);
    _width = QFontMetricsF(font).horizontalAdvance(text);
    QPainterPath path;
    // Starting half the width to the left puts x = 0 in the middle: a text 80 wide runs from -40
    // to 40.
    path.addText(QPointF(-_width / 2.0, 0.0), font, text);
    QPainter painter(&_picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // The outline is stroked twice as wide as wanted: the fill covers its inner half.
    painter.strokePath(path, QPen(QColor(OUTLINE), _outline_width * 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.fillPath(path, color);
}

void OutlinedCaption::paint(QPainter* painter, QPointF baseline_centre) const
{
    if (_text.isEmpty()) {
        return;
    }
    painter->drawPicture(baseline_centre, _picture);
}
