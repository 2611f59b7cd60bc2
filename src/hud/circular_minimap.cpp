/*
 * Paints a round, player-centred map from stored state. update_view takes a new world state, asks
 * for the floor picture only when the map or theme changed, turns nearby entities into dots and
 * requests a repaint; paintEvent then draws from the stored members. Dot offsets are worked out
 * ahead in widget pixels, while treasure spots stay in map units until they are painted. The
 * layers go floor, dots, treasure, arrow, rim, each over the one before.
 */
#include "hud/circular_minimap.h"

#include "core/json_helpers.h"
#include "core/plane_vector.h"
#include "core/resource_fs.h"
#include "ui/kit/paint_shapes.h"
#include "world/map/map_art.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace {

QPointF position_of(const QJsonObject& entity)
{
    const QJsonObject position = json::object(entity, "position");
    return {json::number(position, "x"), json::number(position, "y")};
}

QPixmap marker_picture()
{
    // Looked for once; a missing picture is drawn as a yellow disc instead.
    static const QPixmap picture = [] {
        const QImage image = ResourceFs::instance().read_image(circular_minimap::MARKER_PATH);
        return image.isNull() ? QPixmap() : QPixmap::fromImage(image);
    }();
    return picture;
}

}  // namespace

circular_minimap::circular_minimap(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

double circular_minimap::disc_radius() const
{
    return std::min(width(), height()) / 2.0;
}

void circular_minimap::set_treasure_points(const QList<QPointF>& points)
{
    // Kept in map units and turned into offsets at paint time, so the spots follow the player
    // without being set again.
    _treasure = points;
    update();
}

void circular_minimap::update_view(const QJsonObject& map, const QJsonObject& own,
                                   const QHash<QString, WorldEntity>& entities, const QSet<QString>& party_ids)
{
    _map = map;
    // Must be set before the two steps below: the floor region and the dot offsets are both
    // measured from it.
    _center = position_of(own);
    _facing = json::number(own, "facing");
    _sync_floor();
    _rebuild_dots(own, entities, party_ids);
    update();
}

void circular_minimap::_sync_floor()
{
    const QString key = json::text(_map, "id") + ":" + json::text(_map, "theme");
    if (!_floor_key_set || key != _floor_key) {
        _floor_key = key;
        _floor_key_set = true;
        _floor = {};
        if (!_map.isEmpty()) {
            ++_floor_loads;
            _floor = map_art::floor_texture(json::text(_map, "id"), json::text(_map, "theme", "meadow"));
        }
    }
    if (_floor.isNull() || _map.isEmpty()) {
        return;
    }
    // At least 1, so a map without a size cannot divide by zero.
    const double map_w = std::max(1.0, json::number(_map, "width", 1));
    const double map_h = std::max(1.0, json::number(_map, "height", 1));
    const double sx = _floor.width() / map_w;
    const double sy = _floor.height() / map_h;
    // The source rectangle in picture pixels, 2 x VIEW_RADIUS map units across. With a 2400-unit
    // map on a 1200-pixel picture sx is 0.5, so a player at x = 1000 gives a left edge of 200 and
    // a width of 600.
    _region = QRectF((_center.x() - VIEW_RADIUS) * sx, (_center.y() - VIEW_RADIUS) * sy, 2 * VIEW_RADIUS * sx,
                     2 * VIEW_RADIUS * sy);
}

QPointF circular_minimap::_offset_of(const QPointF& point) const
{
    // On a disc of radius 100 a point 300 map units away lands 50 pixels from the centre.
    return (point - _center) / VIEW_RADIUS * disc_radius();
}

// Reads the typed members only: it runs over every entity a few times a second.
void circular_minimap::_rebuild_dots(const QJsonObject& own, const QHash<QString, WorldEntity>& entities,
                                     const QSet<QString>& party_ids)
{
    _dots.clear();
    const QString own_id = json::text(own, "id");
    const double r = disc_radius();
    for (auto it = entities.cbegin(); it != entities.cend(); ++it) {
        const WorldEntity& entity = it.value();
        if (it.key() == own_id || entity.health_current() <= 0) {
            continue;
        }
        const QString& kind = entity.kind();
        const bool boss = kind == QLatin1StringView("monster") && entity.boss();
        const QPointF offset = _offset_of(QPointF(entity.x(), entity.y()));
        const double distance = plane_vector::length(offset);
        if (distance > r - 4) {
            // Beyond the rim only bosses stay. With r = 100 a boss at offset (150, 0) is pinned at
            // (93, 0), where its radius of 5 and the 1.5 outline still fit inside. The test for 0
            // keeps a tiny widget from dividing by zero.
            if (boss && distance > 0) {
                _dots.append({offset / distance * (r - 7), QColor(BOSS), 5});
            }
            continue;
        }
        if (kind == "monster") {
            _dots.append(boss ? Dot{offset, QColor(BOSS), 6} : Dot{offset, QColor(MONSTER), 3.5});
        } else if (kind == "player") {
            _dots.append(party_ids.contains(it.key()) ? Dot{offset, QColor(PARTY), 4} : Dot{offset, QColor(PLAYER), 3});
        }
    }
}

void circular_minimap::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF c = QRectF(rect()).center();
    const double r = disc_radius();
    if (_floor.isNull()) {
        paint_shapes::disc(painter, c, r, QColor::fromRgbF(0.1f, 0.11f, 0.1f, 0.55f));
    } else {
        QPainterPath circle;
        circle.addEllipse(c, r, r);
        // The clip and the smooth scaling are for the floor only; without restore() the markers at
        // the rim would be cut off at the circle.
        painter.save();
        painter.setClipPath(circle);
        painter.fillRect(rect(), QColor::fromRgbF(0.1f, 0.11f, 0.1f, 0.55f));
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), _floor, _region);
        painter.restore();
    }
    for (const Dot& dot : _dots) {
        paint_shapes::disc(painter, c + dot.offset, dot.radius + 1.5, QColor(0, 0, 0, 140));
        paint_shapes::disc(painter, c + dot.offset, dot.radius, dot.color);
    }
    _draw_treasure(painter, c, r);
    _draw_arrow(painter, c);
    // The arrow leaves its fill colour in the brush; without this the two rings would be filled
    // and hide the map.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(0, 0, 0, 128), 4));
    painter.drawEllipse(c, r - 1, r - 1);
    painter.setPen(QPen(QColor::fromRgbF(0.9f, 0.78f, 0.5f, 0.85f), 2));
    painter.drawEllipse(c, r - 1.5, r - 1.5);
}

void circular_minimap::_draw_treasure(QPainter& painter, const QPointF& centre, double r)
{
    const QPixmap marker = _treasure.isEmpty() ? QPixmap() : marker_picture();
    for (const QPointF& point : _treasure) {
        QPointF offset = _offset_of(point);
        const double distance = plane_vector::length(offset);
        // Far spots are pulled to the rim instead of dropped: with r = 100 an offset of 200
        // becomes 90.
        if (distance > r - 10 && distance > 0) {
            offset = offset / distance * (r - 10);
        }
        const QPointF at = centre + offset;
        if (!marker.isNull()) {
            painter.drawPixmap(QRectF(at.x() - 11, at.y() - 11, 22, 22), marker, marker.rect());
        } else {
            paint_shapes::disc(painter, at, 6.5, QColor(0, 0, 0, 140));
            paint_shapes::disc(painter, at, 5, QColor(0xffd34d));
        }
    }
}

void circular_minimap::_draw_arrow(QPainter& painter, const QPointF& c)
{
    // At facing 0 the tip points right, and since y grows downward a growing angle turns it
    // clockwise.
    const QPointF f(std::cos(_facing), std::sin(_facing));
    const QPointF s(-f.y(), f.x());
    const auto quad = [&](double tip, double back, double side, double notch, const QColor& color) {
        const QPointF points[] = {c + tip * f, c - back * f + side * s, c - notch * f, c - back * f - side * s};
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        painter.drawPolygon(points, 4);
    };
    // The dark shape goes first and reaches further back and to the sides, which leaves an outline
    // round the coloured one.
    quad(11, 7, 7, 3, QColor(0, 0, 0, 153));
    quad(11, 6, 5.5, 2, QColor(SELF));
}
