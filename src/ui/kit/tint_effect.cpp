#include "ui/kit/tint_effect.h"

#include <QPainter>

tint_effect::tint_effect(QObject* parent) : QGraphicsEffect(parent) {}

void tint_effect::set_tint(const QColor& tint)
{
    if (_tint != tint) {
        _tint = tint;
        update();
    }
}

void tint_effect::draw(QPainter* painter)
{
    QPoint offset;
    const QPixmap source = sourcePixmap(Qt::DeviceCoordinates, &offset, QGraphicsEffect::PadToEffectiveBoundingRect);
    // The untinted card takes the same road as the tinted one: drawSource() places the card
    // wrongly when it sits in a scroll area inside a panel that has an effect of its own.
    if (_tint == Qt::white) {
        painter->save();
        painter->setWorldTransform(QTransform());
        painter->drawPixmap(offset, source);
        painter->restore();
        return;
    }
    QImage tinted = source.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Premultiplied channels scale straight by the tint and keep their alpha, so half-clear
    // pixels (a translucent bar track) darken like opaque ones instead of filling up with grey.
    const int red = _tint.red();
    const int green = _tint.green();
    const int blue = _tint.blue();
    for (int y = 0; y < tinted.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(tinted.scanLine(y));
        for (int x = 0; x < tinted.width(); ++x) {
            const QRgb p = line[x];
            line[x] = qRgba(qRed(p) * red / 255, qGreen(p) * green / 255, qBlue(p) * blue / 255, qAlpha(p));
        }
    }
    painter->save();
    painter->setWorldTransform(QTransform());
    painter->drawImage(offset, tinted);
    painter->restore();
}
