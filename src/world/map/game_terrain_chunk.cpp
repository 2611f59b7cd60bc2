#include "world/map/game_terrain_chunk.h"

#include "world/device_scale.h"
#include "world/map/map_art.h"
#include "world/world_units.h"

#include <QCache>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

// Tiles as drawn at one scale: a view shows a few dozen at most; past this many pixels the
// tiles drawn longest ago go.
constexpr int MOST_TILE_PIXELS = 8 << 20;

struct TileKey {
    qint64 floor;
    QRectF slice;
    QSize pixels;

    bool operator==(const TileKey& other) const
    {
        return floor == other.floor && slice == other.slice && pixels == other.pixels;
    }
};

size_t qHash(const TileKey& key, size_t seed = 0)
{
    return qHashMulti(seed, key.floor, key.slice.x(), key.slice.y(), key.slice.width(), key.slice.height(),
                      key.pixels.width(), key.pixels.height());
}

QCache<TileKey, QPixmap>& drawn_tiles()
{
    static QCache<TileKey, QPixmap> held(MOST_TILE_PIXELS);
    return held;
}

// A painter that only scales, evenly, and moves.
bool scales_evenly(const QTransform& device)
{
    return device.type() <= QTransform::TxScale && device.m11() > 0.0 && device.m11() == device.m22();
}

}  // namespace

GameTerrainChunk::GameTerrainChunk(QGraphicsItem* parent) : QGraphicsObject(parent) {}

QSizeF GameTerrainChunk::extent() const
{
    if (terrain_size.width() <= 0 || terrain_size.height() <= 0) {
        return {0, 0};
    }
    const double w = std::min(TILE, terrain_size.width() - origin.x());
    const double h = std::min(TILE, terrain_size.height() - origin.y());
    return w > 0 && h > 0 ? QSizeF(w, h) : QSizeF(0, 0);
}

QRectF GameTerrainChunk::slice(QSizeF picture) const
{
    const QSizeF cover = extent();
    if (cover.isEmpty()) {
        return {};
    }
    const double fx = picture.width() / terrain_size.width();
    const double fy = picture.height() / terrain_size.height();
    return {origin.x() * fx, origin.y() * fy, cover.width() * fx, cover.height() * fy};
}

QRectF GameTerrainChunk::boundingRect() const
{
    const QSizeF cover = extent();
    return {0, 0, cover.width(), cover.height() * world_units::PROJECT_Y};
}

QVariant GameTerrainChunk::itemChange(GraphicsItemChange change, const QVariant& value)
{
    if (change == ItemSceneHasChanged && scene()) {
        _floor = map_art::floor_texture(map_id, theme_id);
        update();
    }
    return QGraphicsObject::itemChange(change, value);
}

// The tile at a device scale, as the scaled floor would be drawn there: its pixels reach to
// the next whole pixel past the tile where the map goes on (filled from the floor beyond its
// slice), so tiles copied onto whole pixels meet without a gap whatever the camera's fraction.
QPixmap GameTerrainChunk::_tile_picture(double scale) const
{
    const QRectF drawn = boundingRect();
    const QSizeF cover = extent();
    const bool more_right = origin.x() + cover.width() < terrain_size.width();
    const bool more_below = origin.y() + cover.height() < terrain_size.height();
    const QSize pixels(int(more_right ? std::ceil(drawn.width() * scale) : std::round(drawn.width() * scale)),
                       int(more_below ? std::ceil(drawn.height() * scale) : std::round(drawn.height() * scale)));
    const QRectF part = slice(QSizeF(_floor.size()));
    const TileKey key{_floor.cacheKey(), part, pixels};
    if (const QPixmap* held = drawn_tiles().object(key)) {
        return *held;
    }
    const QSizeF reach(pixels.width() / scale, pixels.height() / scale);
    const QRectF source(part.topLeft(), QSizeF(part.width() * reach.width() / drawn.width(),
                                                part.height() * reach.height() / drawn.height()));
    QImage image(pixels.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    QPainter into(&image);
    into.scale(scale, scale);
    into.drawPixmap(QRectF(QPointF(), reach), _floor, source);
    into.end();
    auto* picture = new QPixmap(device_scale::picture_of(image));
    const QPixmap copy = *picture;
    drawn_tiles().insert(key, picture, pixels.width() * pixels.height());
    return copy;
}

void GameTerrainChunk::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (_floor.isNull() || extent().isEmpty()) {
        return;
    }
    const QTransform device = painter->deviceTransform();
    // An opaque floor under a painter that only scales is copied from the tile made for that
    // scale: scaling it anew every frame cost a tenth of a crowded frame in a wide window.
    if (!_floor.hasAlphaChannel() && scales_evenly(device)) {
        device_scale::copy(painter, device.map(QPointF()), _tile_picture(device.m11()));
        return;
    }
    // Aliased and unsmoothed, the raster engine scales the floor in one pass on this thread; an
    // antialiased painter left by an earlier item would fill it as a path, split across Qt's
    // thread pool.
    painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->drawPixmap(boundingRect(), _floor, slice(QSizeF(_floor.size())));
}
