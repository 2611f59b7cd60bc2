/*
 * Draws four antialiased discs onto a transparent image and returns it as a pixmap.
 */
#include "support/disc_sheet.h"

#include <QImage>
#include <QPainter>

QPixmap disc_sheet(int cell, const QRectF& disc)
{
    QImage image(cell * 2, cell * 2, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor colours[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow};
    for (int i = 0; i < 4; ++i) {
        painter.setBrush(colours[i]);
        // Column i % 2, row i / 2: with cell 32, i = 3 shifts the disc by (32, 32).
        painter.drawEllipse(disc.translated((i % 2) * cell, (i / 2) * cell));
    }
    painter.end();
    return QPixmap::fromImage(image);
}
