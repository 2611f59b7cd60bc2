/*
 * Reuses one image across paints, adopting the worker's first one if prepared, growing it when too
 * small and otherwise clearing just the requested part.
 */
#include "ui/screens/proxy_picture_buffer.h"

#include <QPainter>

namespace {

QImage clear_image(QSize pixels)
{
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

}  // namespace

void proxy_picture_buffer::prepare(QSize pixels)
{
    if (pixels.isEmpty() || !_image.isNull() || _prepared.valid()) {
        return;
    }
    _prepared = std::async(std::launch::async, clear_image, pixels);
}

QImage& proxy_picture_buffer::clear_picture(QSize pixels, qreal ratio)
{
    _adopt_prepared();
    if (_image.width() < pixels.width() || _image.height() < pixels.height()) {
        // Grows per axis and never shrinks: 800x600 asked for 600x900 becomes 800x900.
        _image = clear_image(pixels.expandedTo(_image.size()));
        _clear = true;
    }
    if (!_clear) {
        QPainter painter(&_image);
        // Source mode overwrites the old pixels; blending transparent over them would leave them
        // unchanged.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(QRect(QPoint(0, 0), pixels), Qt::transparent);
    }
    _clear = false;
    _image.setDevicePixelRatio(ratio);
    return _image;
}

void proxy_picture_buffer::_adopt_prepared()
{
    if (!_prepared.valid()) {
        // Taking the result empties the future, so later paints return here.
        return;
    }
    // Only asked for while there is no picture yet.
    _image = _prepared.get();
    _clear = true;
}
