/*
 * Caches one rendered button face: paint compares the wanted look with the last one, calls _draw
 * on a difference and otherwise copies the stored pixmap. _draw works in the painter's units, with
 * the device pixel ratio set on the pixmap.
 */
#include "ui/kit/round_button_face.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace {

const QColor ROUND_FILL(18, 14, 10, 184);
const QColor ROUND_PRESSED_FILL(112, 74, 38, 220);
const QColor ROUND_RIM(214, 176, 92);
const QColor ROUND_DISABLED_RIM(128, 128, 128);
const QColor CAPTION_OUTLINE_COLOUR(20, 14, 8, 230);

}  // namespace

void round_button_face::paint(QPainter& painter, const Look& look)
{
    if (look.size.isEmpty()) return;
    // The null check covers the first paint, before _look describes a drawn picture.
    if (_picture.isNull() || !(look == _look)) {
        _picture = _draw(look);
        _look = look;
        ++_drawings;
    }
    painter.drawPixmap(QPointF(0, 0), _picture);
}

QPixmap round_button_face::_draw(const Look& look)
{
    // At least one pixel each way, so a tiny size or ratio still gives a pixmap that can be
    // painted on.
    QPixmap picture((QSizeF(look.size) * look.ratio).toSize().expandedTo(QSize(1, 1)));
    picture.setDevicePixelRatio(look.ratio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const double width = look.size.width();
    const double height = look.size.height();
    const double side = std::min(width, height);
    // Inset by half the rim, since a pen straddles its path: 100x80 gives a 78 wide disc at (11,
    // 1), whose rim just fits the height.
    const QRectF disc((width - side) / 2.0 + RIM_WIDTH / 2.0, (height - side) / 2.0 + RIM_WIDTH / 2.0, side - RIM_WIDTH,
                      side - RIM_WIDTH);
    painter.setPen(QPen(look.enabled ? ROUND_RIM : ROUND_DISABLED_RIM, RIM_WIDTH));
    painter.setBrush(look.pressed ? ROUND_PRESSED_FILL : ROUND_FILL);
    painter.drawEllipse(disc);
    if (look.text.isEmpty()) return picture;
    const QFontMetricsF metrics(look.font);
    const QPointF baseline((width - metrics.horizontalAdvance(look.text)) / 2.0,
                           (height - metrics.height()) / 2.0 + metrics.ascent());
    QPainterPath caption;
    caption.addText(baseline, look.font, look.text);
    // Stroked before the fill, which then covers the inner half of the outline and keeps the
    // letters' full shape.
    painter.strokePath(caption,
                       QPen(CAPTION_OUTLINE_COLOUR, CAPTION_OUTLINE, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.fillPath(caption, look.caption);
    return picture;
}
