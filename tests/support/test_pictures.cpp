/*
 * Writes solid-colour PNG files and reads a colour back from a picture's corner pixel.
 */
#include "support/test_pictures.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>

bool TestPictures::write_png(const QString& root, const QString& path, const QColor& colour, QSize size)
{
    const QString target = QDir(root).filePath(path);
    // QImage::save() does not create folders, so the target's parent has to exist first.
    if (!QDir().mkpath(QFileInfo(target).path())) {
        return false;
    }
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    return image.save(target, "PNG");
}

QColor TestPictures::colour_of(const QPixmap& picture)
{
    return picture.isNull() ? QColor() : picture.toImage().pixelColor(0, 0);
}
