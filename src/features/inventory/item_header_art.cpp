/*
 * Paints the top band of an item card: a diagonal gradient, then either the item's texture or a
 * vector figure over it. The texture is looked up once, at construction, so painting only has to
 * test whether that pixmap is null. The figures are drawn in a fixed design box of 100 by 150
 * units, and _draw_figure sets up the transform that turns, scales and places this box in the
 * band.
 */
#include "features/inventory/item_header_art.h"

#include "core/json_helpers.h"
#include "ui/kit/item_icon.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace {

// The figure's design box and where it stands in the band.
constexpr double DESIGN_WIDTH = 100.0;
constexpr double DESIGN_HEIGHT = 150.0;
constexpr double FIGURE_TURN_RADIANS = 0.43;
constexpr double RADIANS_TO_DEGREES = 57.29577951308232;

}  // namespace

item_header_art::item_header_art(const QJsonObject& data, QWidget* parent)
    : QWidget(parent), _data(data), _picture(item_icon::texture_for(data))
{
    setObjectName("ItemHeaderArt");
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedHeight(HEIGHT);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QColor item_header_art::accent_for(const QJsonObject& data)
{
    // Every kind other than "equipment" shares the second colour. A QColor made from a plain QRgb
    // number is opaque, so the six-digit values need no alpha.
    return json::text(data, "kind") == "equipment" ? QColor(0x8b7359) : QColor(0x777198);
}

item_header_art::Figure item_header_art::figure_for(const QJsonObject& data)
{
    const QString kind = json::text(data, "kind");
    const QString slot = json::text(data, "slot");
    if (kind == "equipment" && (slot.isEmpty() || slot == "weapon")) {
        return SWORD;
    }
    // Equipment in another slot ends here too: with slot "ring" it is neither sword nor chest, so
    // it becomes a POUCH.
    return kind == "chest" ? CHEST : POUCH;
}

QRectF item_header_art::picture_box(QSizeF band)
{
    // A band of 400 by 180 gives a box at (208, 45) that measures 180 by 127.8.
    return QRectF(0.52 * band.width(), 0.25 * band.height(), 0.45 * band.width(), 0.71 * band.height());
}

void item_header_art::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    painter.setClipRect(rect());
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(QPointF(0.2 * width(), 0.0), QPointF(0.85 * width(), 1.4 * height()));
    gradient.setColorAt(0.0, QColor(0x191c1c));
    gradient.setColorAt(0.5, QColor(0x292b2d));
    // The gradient's end point lies below the band, so the accent gathers towards the bottom
    // right: at 400 by 180 that corner stands at about 0.98 of the way.
    gradient.setColorAt(1.0, accent_for(_data));
    painter.fillRect(rect(), gradient);
    if (_picture.isNull()) {
        _draw_figure(painter);
        return;
    }
    const QRectF box = picture_box(size());
    // A square 64 by 64 texture in a 180 by 127.8 box grows to 127.8 by 127.8, the height being
    // the tighter side.
    QSizeF fitted = QSizeF(_picture.size()).scaled(box.size(), Qt::KeepAspectRatio);
    const QRectF target(box.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted);
    // Without smoothing, an enlarged texture keeps hard pixel edges instead of blurring.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawPixmap(target, _picture, QRectF(_picture.rect()));
}

void item_header_art::_draw_figure(QPainter& painter) const
{
    // The smaller factor wins so that both limits hold: at 400 by 180 the width allows 1.72 and
    // the height 0.888, so 0.888 is used.
    const double scale = std::min(0.43 * width() / DESIGN_WIDTH, 0.74 * height() / DESIGN_HEIGHT);
    painter.save();
    painter.translate(0.76 * width(), 0.69 * height());
    painter.rotate(FIGURE_TURN_RADIANS * RADIANS_TO_DEGREES);
    painter.scale(scale, scale);
    // QPainter applies the last transform to a point first. The box centre (50, 75) therefore
    // moves to the origin here, is scaled and turned about itself, and lands at 0.76 of the width
    // and 0.69 of the height.
    painter.translate(-DESIGN_WIDTH / 2, -DESIGN_HEIGHT / 2);
    // There is no default branch: a new Figure value without a case would paint nothing.
    switch (figure_for(_data)) {
        case SWORD:
            _draw_sword(painter);
            break;
        case CHEST:
            _draw_chest(painter);
            break;
        case POUCH:
            _draw_pouch(painter);
            break;
    }
    painter.restore();
}

void item_header_art::_draw_sword(QPainter& painter)
{
    painter.setPen(Qt::NoPen);
    QPainterPath blade;
    blade.moveTo(50, 4);
    blade.lineTo(58, 20);
    blade.lineTo(58, 96);
    blade.lineTo(42, 96);
    blade.lineTo(42, 20);
    blade.closeSubpath();
    painter.setBrush(QColor(0xc2c8d3));
    painter.drawPath(blade);
    QPainterPath shade;
    shade.moveTo(50, 4);
    shade.lineTo(58, 20);
    shade.lineTo(58, 96);
    shade.lineTo(50, 96);
    shade.closeSubpath();
    painter.setBrush(QColor(0x9aa2b0));
    painter.drawPath(shade);
    painter.setBrush(QColor(0xb99b63));
    painter.drawRoundedRect(QRectF(26, 96, 48, 9), 3, 3);
    painter.setBrush(QColor(0x4a3524));
    painter.drawRect(QRectF(45, 105, 10, 28));
    painter.setPen(QPen(QColor(0x7a5a3a), 2));
    // Four slanted wraps, at y 109, 115, 121 and 127; the last ends at 130, inside the grip that
    // stops at 133.
    for (double y = 109; y < 133; y += 6) {
        painter.drawLine(QPointF(45, y), QPointF(55, y + 3));
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xb99b63));
    painter.drawEllipse(QPointF(50, 137), 6, 6);
    painter.setBrush(QColor(0xa8423a));
    painter.drawRect(QRectF(48, 143, 4, 7));
}

void item_header_art::_draw_chest(QPainter& painter)
{
    painter.setPen(QPen(QColor(0x2a1d12), 2));
    painter.setBrush(QColor(0x6b4527));
    painter.drawRoundedRect(QRectF(10, 60, 80, 60), 4, 4);
    painter.setBrush(QColor(0x7d5230));
    // The lid reaches down to 62 and the body starts at 60, so the overlap leaves no gap between
    // them.
    painter.drawRoundedRect(QRectF(10, 38, 80, 24), 10, 10);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xc9a45a));
    painter.drawRect(QRectF(24, 38, 8, 82));
    painter.drawRect(QRectF(68, 38, 8, 82));
    painter.drawRoundedRect(QRectF(43, 56, 14, 18), 3, 3);
    painter.setBrush(QColor(0x2a1d12));
    painter.drawEllipse(QPointF(50, 63), 2.5, 2.5);
}

void item_header_art::_draw_pouch(QPainter& painter)
{
    painter.setPen(QPen(QColor(0x3a2a1a), 2));
    painter.setBrush(QColor(0x8a6a44));
    QPainterPath bag;
    bag.moveTo(38, 52);
    bag.cubicTo(6, 70, 8, 132, 50, 134);
    bag.cubicTo(92, 132, 94, 70, 62, 52);
    bag.closeSubpath();
    painter.drawPath(bag);
    QPainterPath neck;
    neck.moveTo(36, 30);
    neck.lineTo(64, 30);
    neck.lineTo(60, 52);
    neck.lineTo(40, 52);
    neck.closeSubpath();
    painter.drawPath(neck);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xc9a45a));
    // The tie is painted last to cover the joint at y 52, where bag and neck meet.
    painter.drawRoundedRect(QRectF(34, 48, 32, 7), 3, 3);
}
