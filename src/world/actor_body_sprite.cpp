/*
 * Draws one cell of a larger picture with its foot point on the item's origin, mirrored or tinted
 * if asked. The setters ignore unchanged values and mark the cached tinted cell as stale when its
 * pixels would differ. `paint` draws straight from the picture while all tint factors are 1, and
 * otherwise through `_tinted_cell`, which rebuilds the cache when needed.
 */
#include "world/actor_body_sprite.h"

#include <QImage>
#include <QPainter>
#include <algorithm>

namespace {

QImage tinted(const QImage& cell, const double tint[3])
{
    QImage image = cell.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int alpha = qAlpha(row[x]);
            // Premultiplied channels never exceed alpha.
            const auto scale = [&](int channel, double factor) { return std::min(alpha, int(channel * factor + 0.5)); };
            // Alpha is kept and caps each channel: with alpha 128, a channel of 100 and a factor
            // of 1.5, the 150 is cut to 128.
            row[x] = qRgba(scale(qRed(row[x]), tint[0]), scale(qGreen(row[x]), tint[1]), scale(qBlue(row[x]), tint[2]),
                           alpha);
        }
    }
    return image;
}

}  // namespace

ActorBodySprite::ActorBodySprite(QGraphicsItem* parent) : QGraphicsItem(parent)
{
    setFlag(ItemStacksBehindParent);
}

void ActorBodySprite::set_picture(const QPixmap& picture)
{
    // Compares identity, not pixels: copies of one pixmap share a key.
    if (picture.cacheKey() == _picture.cacheKey()) {
        return;
    }
    _picture = picture;
    _tinted_valid = false;
    update();
}

void ActorBodySprite::set_cell(const QRectF& region, QPointF foot)
{
    if (region == _region && foot == _foot) {
        return;
    }
    // Where the cell lies in the picture does not affect the bounds, so stepping through cells of
    // equal size needs only a repaint. The call must come before the fields change, while
    // `boundingRect` still gives the old area.
    if (region.size() != _region.size() || foot != _foot) {
        prepareGeometryChange();
    }
    _region = region;
    _foot = foot;
    _tinted_valid = false;
    update();
}

void ActorBodySprite::set_mirrored(bool mirrored)
{
    if (mirrored != _mirrored) {
        prepareGeometryChange();
        _mirrored = mirrored;
        update();
    }
}

void ActorBodySprite::set_tint(double red, double green, double blue)
{
    if (red == _tint[0] && green == _tint[1] && blue == _tint[2]) {
        return;
    }
    _tint[0] = red;
    _tint[1] = green;
    _tint[2] = blue;
    _tinted_valid = false;
    update();
}

QRectF ActorBodySprite::boundingRect() const
{
    const QRectF placed(-_foot, _region.size());
    // With the foot at x 10 in a cell 32 wide, the item spans -10 to 22, and mirrored -22 to 10.
    return _mirrored ? QRectF(-placed.right(), placed.top(), placed.width(), placed.height()) : placed;
}

const QPixmap& ActorBodySprite::_tinted_cell() const
{
    if (!_tinted_valid) {
        const QImage cell = _picture.copy(_region.toAlignedRect()).toImage();
        _tinted = QPixmap::fromImage(tinted(cell, _tint));
        _tinted_valid = true;
    }
    return _tinted;
}

void ActorBodySprite::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (_picture.isNull() || _region.isEmpty()) {
        return;
    }
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform, _smooth);
    if (_mirrored) {
        // The flip is around the origin, so the foot stays in place and the tinted cell can be
        // reused.
        painter->scale(-1.0, 1.0);
    }
    const QRectF target(-_foot, _region.size());
    const bool plain = _tint[0] == 1.0 && _tint[1] == 1.0 && _tint[2] == 1.0;
    if (plain) {
        painter->drawPixmap(target, _picture, _region);
    } else {
        painter->drawPixmap(target, _tinted_cell(), QRectF(QPointF(0, 0), _region.size()));
    }
    painter->restore();
}
