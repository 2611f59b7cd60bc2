/*
 * Lays text out as a path centred on x = 0 with its baseline at y = 0, then renders that path
 * lazily into a cached pixmap. A change of text or colour drops the pixmap, and the next paint
 * builds it again at the current stepped scale. Painting and rendering must agree on the margin
 * around the path, since it fixes where the pixmap lands.
 */
#include "world/actors/outlined_caption.h"

#include "world/device_scale.h"
#include "world/plate_text.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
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
    const QFont font = caption_font(pixel_size);
    return QFontMetricsF(font).horizontalAdvance(plate_text::fit(text, font));
}

void OutlinedCaption::set(const QString& text, const QColor& color)
{
    // Compares the uncut source, as the fitted text may differ from what was passed. The count
    // lets the first call through even when its text is empty.
    if (text == _source && color == _color && _recordings > 0) {
        return;
    }
    const QFont font = caption_font(_pixel_size);
    _source = text;
    _text = plate_text::fit(text, font);
    _color = color;
    ++_recordings;
    _path = QPainterPath();
    _pixmap = QPixmap();
    _pixmap_scale = 0.0;
    if (_text.isEmpty()) {
        _width = 0.0;
        return;
    }
    _width = QFontMetricsF(font).horizontalAdvance(_text);
    _path.addText(QPointF(-_width / 2.0, 0.0), font, _text);
}

const QPixmap& OutlinedCaption::_pixmap_at(double scale) const
{
    if (scale == _pixmap_scale && !_pixmap.isNull()) {
        return _pixmap;
    }
    const QRectF area =
        _path.boundingRect().adjusted(-_outline_width - 1, -_outline_width - 1, _outline_width + 1, _outline_width + 1);
    // `toSize` rounds to nearest and could lose a partial pixel, so one is added: 40.3 by 12.2 at
    // scale 1 gives 41 by 13.
    QImage image((area.size() * scale).toSize() + QSize(1, 1), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    painter.translate(-area.topLeft());
    // The outline is stroked twice as wide as wanted: the fill covers its inner half.
    painter.strokePath(_path, QPen(QColor(OUTLINE), _outline_width * 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.fillPath(_path, _color);
    painter.end();
    _pixmap = device_scale::picture_of(image, scale);
    _pixmap_scale = scale;
    return _pixmap;
}

void OutlinedCaption::paint(QPainter* painter, QPointF baseline_centre) const
{
    if (_text.isEmpty()) {
        return;
    }
    const double scale = device_scale::stepped(device_scale::of(painter));
    const QPixmap& pixmap = _pixmap_at(scale);
    // Only the top left corner matters here; it must carry the same margin as in `_pixmap_at`, or
    // the text shifts off its baseline.
    const QRectF area = _path.boundingRect().adjusted(-_outline_width - 1, -_outline_width - 1, 0, 0);
    device_scale::draw(painter, baseline_centre + area.topLeft(), pixmap);
}
