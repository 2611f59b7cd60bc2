/*
 * Draws one region of a sprite sheet through a shared table of ready-made pixmaps, each already
 * cut, mirrored, tinted and scaled. paint() turns its arguments and the painter's transform into a
 * CellKey, has rendered() build the pixmap on a miss, and passes it to device_scale::draw. The
 * table has no lock, so calls belong on one thread.
 */
#include "world/actor_sprite_cell_cache.h"

#include "world/device_scale.h"

#include <QHash>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

// More cells than a crowded map shows at once; past it the cache starts over.
constexpr int MOST_CELLS = 2048;

struct CellKey {
    qint64 sheet;
    QRect region;
    QRgb tint;  // the factors, in hundredths, as three bytes
    int scale_step;
    bool smooth;
    bool mirrored;

    bool operator==(const CellKey& other) const
    {
        return sheet == other.sheet && region == other.region && tint == other.tint && scale_step == other.scale_step &&
               smooth == other.smooth && mirrored == other.mirrored;
    }
};

size_t qHash(const CellKey& key, size_t seed = 0)
{
    return qHashMulti(seed, key.sheet, key.region.x(), key.region.y(), key.region.width(), key.region.height(),
                      key.tint, key.scale_step, key.smooth, key.mirrored);
}

QHash<CellKey, QPixmap>& cells()
{
    static QHash<CellKey, QPixmap> held;
    return held;
}

int hundredths(double factor)
{
    // The clamp keeps each factor within the byte qRgb gives it. 1.254 and 1.25 both become 125
    // and share the cell rendered first; factors from 2.55 up all share 255.
    return std::clamp(int(std::lround(factor * 100.0)), 0, 255);
}

QImage tinted(QImage image, const double tint[3])
{
    if (tint[0] == 1.0 && tint[1] == 1.0 && tint[2] == 1.0) return image;
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int alpha = qAlpha(row[x]);
            // Premultiplied channels never exceed alpha.
            const auto scale = [&](int channel, double factor) { return std::min(alpha, int(channel * factor + 0.5)); };
            // With alpha 128, a channel of 100 and a factor of 1.5 give 150, cut back to 128 so
            // the pixel stays valid premultiplied colour.
            row[x] = qRgba(scale(qRed(row[x]), tint[0]), scale(qGreen(row[x]), tint[1]), scale(qBlue(row[x]), tint[2]),
                           alpha);
        }
    }
    return image;
}

QPixmap rendered(const QPixmap& sheet, const QRect& region, const double tint[3], double scale, bool smooth,
                 bool mirrored)
{
    QImage cell = sheet.copy(region).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (mirrored) cell = cell.mirrored(true, false);
    cell = tinted(std::move(cell), tint);
    // At least one pixel each way, as scaling to an empty size would give a null image.
    const QSize device = (QSizeF(region.size()) * scale).toSize().expandedTo(QSize(1, 1));
    QPixmap pixmap = QPixmap::fromImage(
        cell.scaled(device, Qt::IgnoreAspectRatio, smooth ? Qt::SmoothTransformation : Qt::FastTransformation));
    // Taken from the rounded width, not from scale: 33 pixels at 1.25 round to 41, and 41 / 33
    // makes the pixmap exactly 33 units wide again.
    pixmap.setDevicePixelRatio(double(device.width()) / std::max(1, region.width()));
    return pixmap;
}

}  // namespace

// A painter that mirrors (an actor facing the other way) gets a mirrored cell, drawn with the
// mirror undone: a picture is copied onto the device only under a plain scale.
void ActorSpriteCellCache::paint(QPainter* painter, const QPixmap& sheet, const QRectF& region, QPointF at,
                                 const double tint[3], bool smooth)
{
    const double scale = device_scale::stepped(device_scale::of(painter));
    const QRect cell = region.toAlignedRect();
    const QTransform device = painter->deviceTransform();
    // Qt counts a mirroring transform as a turn: read its matrix.
    const bool mirrored = qFuzzyIsNull(device.m12()) && qFuzzyIsNull(device.m21()) && device.m11() < 0.0;
    const CellKey key{sheet.cacheKey(),      cell, qRgb(hundredths(tint[0]), hundredths(tint[1]), hundredths(tint[2])),
                      device_scale::step_of(scale), smooth, mirrored};
    auto& held = cells();
    auto found = held.find(key);
    if (found == held.end()) {
        // Clearing invalidates iterators, but found is end() here and is set anew by the insert.
        if (held.size() >= MOST_CELLS) held.clear();
        found = held.insert(key, rendered(sheet, cell, tint, scale, smooth, mirrored));
    }
    if (!mirrored) {
        device_scale::draw(painter, at, *found, smooth);
        return;
    }
    const QTransform kept = painter->worldTransform();
    painter->scale(-1.0, 1.0);
    const double width = found->width() / found->devicePixelRatio();
    // In flipped coordinates the cell's left edge is its old right edge, negated: at x 10 and
    // width 64 it is drawn from -74 to -10, which the flip shows at 10 to 74.
    device_scale::draw(painter, QPointF(-at.x() - width, at.y()), *found, smooth);
    painter->setWorldTransform(kept);
}

int ActorSpriteCellCache::size()
{
    return int(cells().size());
}

void ActorSpriteCellCache::clear()
{
    cells().clear();
}
