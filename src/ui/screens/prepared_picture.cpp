#include "ui/screens/prepared_picture.h"

void prepared_picture::prepare(QSize pixels)
{
    if (pixels.isEmpty() || _picture.valid()) {
        return;
    }
    _pixels = pixels;
    _picture = std::async(std::launch::async, [pixels] {
        QImage picture(pixels, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        return picture;
    });
}

QImage prepared_picture::take(QSize pixels, qreal ratio)
{
    if (!_picture.valid()) {
        return {};
    }
    QImage picture = _picture.get();
    if (pixels != _pixels) {
        return {};
    }
    picture.setDevicePixelRatio(ratio);
    return picture;
}
