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

// `width` and `height` of map data when both are positive numbers, else nothing.
std::optional<QSizeF> map_size(const QJsonObject& map);
// The map data with `width` and `height` cut to MAX_MAP_SIDE: a larger map is drawn and
// walked as if it ended there.
QJsonObject bounded_map(QJsonObject map);
// Equal JSON values, numbers compared by value whatever their written form.
bool same(const QJsonValue& a, const QJsonValue& b);

}  // namespace world_json
