/*
 * Decodes the bytes from memory directly at the wanted size; a failed read stays a null image
 * through the conversion.
 */
#include "ui/kit/svg_picture.h"

#include <QBuffer>
#include <QImageReader>

QImage svg_picture::render(const QByteArray& document, QSize size)
{
    QBuffer source;
    source.setData(document);
    QImageReader reader(&source, "svg");
    reader.setScaledSize(size);
    return reader.read().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}
