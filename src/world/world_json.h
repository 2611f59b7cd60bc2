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
// `width` and `height` of map data when both are positive numbers, else nothing.
std::optional<QSizeF> map_size(const QJsonObject& map);
// Equal JSON values, numbers compared by value whatever their written form.
bool same(const QJsonValue& a, const QJsonValue& b);

}  // namespace world_json
