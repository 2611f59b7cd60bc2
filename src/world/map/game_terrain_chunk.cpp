#include "world/map/game_terrain_chunk.h"

#include "world/map/map_art.h"
#include "world/world_units.h"

#include <QPainter>
#include <algorithm>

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

void GameTerrainChunk::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (_floor.isNull() || extent().isEmpty()) {
        return;
    }
    // Aliased and unsmoothed, the raster engine scales the floor in one pass on this thread; an
    // antialiased painter left by an earlier item would fill it as a path, split across Qt's
    // thread pool.
    painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->drawPixmap(boundingRect(), _floor, slice(QSizeF(_floor.size())));
}
