#pragma once

#include <QJsonValue>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <optional>

class QJsonObject;

// Strict readers of geometry in art manifests and map data: a value that is not the expected
// list of numbers reads as nothing, so broken data is skipped instead of drawn at random.
namespace world_json {

// [x, y] of two numbers.
std::optional<QPointF> point(const QJsonValue& value);
// [x, y, w, h] of four numbers.
std::optional<QRectF> rect(const QJsonValue& value);
// [w, h] of two positive numbers.
std::optional<QSizeF> size(const QJsonValue& value);
// The largest map side, in logical units, that the view draws and walks on. The fallback
// floor stretches one floor picture over the whole map in tiles of 512 units: at 64 tiles a
// side even a 2048-pixel floor picture is down to 32 pixels a tile, and the floor stays
// within 4096 tiles whatever size a server sends.
inline constexpr double MAX_MAP_SIDE = 32768.0;
// Bounds on the records of one map, far above what a made map holds (a packaged field has a
// handful of obstacles, one or two groves and a few dozen props; a sect's grounds a few dozen
// buildings and walls), so only broken or hostile map data reaches them. Past a bound the map
// loads with what fits and the view says so once. A grove plants a prop every 80 units
// square: one grove over the largest map would plant 168,100, and every prop is visited by
// each frame's paint.
inline constexpr qsizetype MAX_OBSTACLES = 512;
inline constexpr qsizetype MAX_GROVES = 64;
inline constexpr qsizetype MAX_PROPS = 2048;

// `width` and `height` of map data when both are positive numbers, else nothing.
std::optional<QSizeF> map_size(const QJsonObject& map);
// The map data with `width` and `height` cut to MAX_MAP_SIDE, and `obstacles` to its first
// MAX_OBSTACLES: a larger map is drawn and walked as if it ended there.
QJsonObject bounded_map(QJsonObject map);
// Equal JSON values, numbers compared by value whatever their written form.
bool same(const QJsonValue& a, const QJsonValue& b);

}  // namespace world_json
