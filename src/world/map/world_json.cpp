/*
 * Turns untyped JSON into checked Qt geometry, and trims and compares map data. The fixed-length
 * readers share one helper that accepts a list only when its length and the type of every element
 * are right, so a caller gets a whole value or nothing. Map sides come from named keys instead,
 * with the same all-or-nothing result. No state is kept here; the one side effect is the warning
 * given when obstacles are dropped.
 */
#include "world/map/world_json.h"

#include "world/map/world_warnings.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>

namespace world_json {

namespace {

std::optional<QList<double>> numbers(const QJsonValue& value, qsizetype count)
{
    const QJsonArray list = value.toArray();
    if (!value.isArray() || list.size() != count) {
        return std::nullopt;
    }
    QList<double> out;
    for (const QJsonValue& item : list) {
        if (!item.isDouble()) {
            return std::nullopt;
        }
        out.append(item.toDouble());
    }
    return out;
}

}  // namespace

std::optional<QPointF> point(const QJsonValue& value)
{
    const auto n = numbers(value, 2);
    return n ? std::optional<QPointF>(QPointF(n->at(0), n->at(1))) : std::nullopt;
}

std::optional<QRectF> rect(const QJsonValue& value)
{
    const auto n = numbers(value, 4);
    return n ? std::optional<QRectF>(QRectF(n->at(0), n->at(1), n->at(2), n->at(3))) : std::nullopt;
}

std::optional<QSizeF> size(const QJsonValue& value)
{
    const auto n = numbers(value, 2);
    if (!n || n->at(0) <= 0 || n->at(1) <= 0) {
        return std::nullopt;
    }
    return QSizeF(n->at(0), n->at(1));
}

std::optional<QSizeF> map_size(const QJsonObject& map)
{
    const QJsonValue width = map.value("width");
    const QJsonValue height = map.value("height");
    // An absent key yields an undefined value, which is not a double, so it is refused along with
    // strings and nulls.
    if (!width.isDouble() || !height.isDouble() || width.toDouble() <= 0 || height.toDouble() <= 0) {
        return std::nullopt;
    }
    return QSizeF(width.toDouble(), height.toDouble());
}

QJsonObject bounded_map(QJsonObject map)
{
    // Sides are only ever cut down: 40000 becomes 32768 and 500 stays. Absent or non-numeric sides
    // are left as they are, for map_size() to refuse.
    for (const char* key : {"width", "height"}) {
        const QJsonValue value = map.value(QLatin1String(key));
        if (value.isDouble() && value.toDouble() > MAX_MAP_SIDE) {
            map.insert(QLatin1String(key), MAX_MAP_SIDE);
        }
    }
    const QJsonArray obstacles = map.value(QLatin1String("obstacles")).toArray();
    if (obstacles.size() > MAX_OBSTACLES) {
        // The text names the bound and not the map, so several oversized maps in one run share a
        // single warning.
        world_warnings::once(
            QStringLiteral("map data: more than %1 obstacles; the rest are left out").arg(MAX_OBSTACLES));
        QJsonArray kept;
        for (qsizetype index = 0; index < MAX_OBSTACLES; ++index) {
            kept.append(obstacles.at(index));
        }
        map.insert(QLatin1String("obstacles"), kept);
    }
    return map;
}

bool same(const QJsonValue& a, const QJsonValue& b)
{
    // QJsonValue may hold a number as an integer or as a double; comparing both as doubles makes 2
    // and 2.0 equal.
    if (a.isDouble() && b.isDouble()) {
        return a.toDouble() == b.toDouble();
    }
    if (a.isArray() && b.isArray()) {
        const QJsonArray left = a.toArray();
        const QJsonArray right = b.toArray();
        if (left.size() != right.size()) {
            return false;
        }
        for (qsizetype i = 0; i < left.size(); ++i) {
            if (!same(left.at(i), right.at(i))) {
                return false;
            }
        }
        return true;
    }
    if (a.isObject() && b.isObject()) {
        const QJsonObject left = a.toObject();
        const QJsonObject right = b.toObject();
        // QJsonObject keeps its keys sorted, so the order they were written in does not matter.
        // Once the lists match, each lookup below finds a real value.
        if (left.keys() != right.keys()) {
            return false;
        }
        for (auto it = left.begin(); it != left.end(); ++it) {
            if (!same(it.value(), right.value(it.key()))) {
                return false;
            }
        }
        return true;
    }
    // Reached by strings, booleans, nulls and pairs of different types; the latter compare
    // unequal.
    return a == b;
}

}  // namespace world_json
