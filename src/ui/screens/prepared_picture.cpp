/*
 * Moves one cleared image from a worker's future into a member, then lends out its top left part
 * until release.
 */
#include "ui/screens/prepared_picture.h"

void prepared_picture::prepare(QSize pixels)
{
    if (pixels.isEmpty() || _picture.valid()) {
        return;
    }
    _picture = std::async(std::launch::async, [pixels] {
        QImage picture(pixels, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        return picture;
    });
}

void prepared_picture::take()
{
    if (_picture.valid()) {
        _taken = _picture.get();
        _drawn_into = false;
    }
}

QImage prepared_picture::corner(QSize pixels, qreal ratio)
{
    if (_taken.isNull() || pixels.isEmpty() || pixels.width() > _taken.width() || pixels.height() > _taken.height()) {
        return {};
    }
    // Wraps the taken pixels without copying, keeping their row stride; the corner must not be
    // used after release.
    QImage corner(_taken.bits(), pixels.width(), pixels.height(), _taken.bytesPerLine(), _taken.format());
    // The first corner is still clear from the worker, so only later ones are wiped.
    if (_drawn_into) {
        corner.fill(Qt::transparent);
    }
    _drawn_into = true;
    corner.setDevicePixelRatio(ratio);
    return corner;
}

void prepared_picture::release()
{
    _taken = QImage();
}
