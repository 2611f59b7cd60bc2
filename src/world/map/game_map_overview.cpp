/*
 * Fits a whole map into the control and turns left clicks back into map coordinates. The setters
 * store what they are given and ask for a repaint. Painting and clicking both take their rectangle
 * and scale from map_rect, so the shapes, the player's dot and a chosen destination share one
 * mapping. No layout is stored, which is why a resize only needs a repaint.
 */
#include "world/map/game_map_overview.h"

#include "core/json_helpers.h"
#include "world/map/map_art.h"

#include <QJsonArray>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>
#include <numbers>

GameMapOverview::GameMapOverview(QWidget* parent) : QWidget(parent)
{
    setObjectName("MapOverview");
    setMinimumHeight(MINIMUM_HEIGHT);
    setCursor(Qt::PointingHandCursor);
}

void GameMapOverview::set_map_data(const QJsonObject& map)
{
    _map = map;
    if (map.isEmpty()) {
        _picture = {};
        // The key goes with the picture; if it stayed, setting the same map again would match it
        // and leave the picture empty.
        _picture_key.clear();
    } else {
        const QString id = json::text(map, "id");
        const QString theme = json::text(map, "theme", "meadow");
        // The line break keeps id and theme apart, so "ab" with "c" and "a" with "bc" give
        // different keys.
        const QString key = id + '\n' + theme;
        if (key != _picture_key) {
            _picture_key = key;
            _picture = map_art::floor_texture(id, theme);
        }
    }
    update();
}

void GameMapOverview::set_player_position(QPointF logical)
{
    _player = logical;
    update();
}

void GameMapOverview::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    update();
}

QSizeF GameMapOverview::_map_size() const
{
    return {json::number(_map, "width"), json::number(_map, "height")};
}

QRectF GameMapOverview::map_rect() const
{
    const QSizeF size = _map_size();
    if (_map.isEmpty() || size.width() <= 0 || size.height() <= 0) {
        return {};
    }
    // The smaller factor keeps the map's proportions. A 1000 by 500 map in a 408 by 280 control
    // has factors 0.4 and 0.544; 0.4 wins, and the map is drawn 400 by 200 at (4, 40).
    const double factor = std::min((width() - INSET) / size.width(), (height() - INSET) / size.height());
    // A control smaller than the inset would give a negative factor; held at zero, it yields an
    // empty rectangle, which stops painting and takes no clicks.
    const QSizeF drawn = size * std::max(0.0, factor);
    return {QPointF((width() - drawn.width()) / 2, (height() - drawn.height()) / 2), drawn};
}

void GameMapOverview::paintEvent(QPaintEvent*)
{
    const QRectF area = map_rect();
    if (area.isEmpty()) {
        return;
    }
    QPainter painter(this);
    const double factor = area.width() / _map_size().width();
    const auto drawn = [&](QPointF logical) { return area.topLeft() + logical * factor; };
    painter.fillRect(area, QColor(0x333e37));
    if (!_picture.isNull()) {
        painter.drawPixmap(area, _picture, _picture.rect());
    }
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    for (const QJsonValue& value : json::array(_map, "territories")) {
        const QJsonObject territory = value.toObject();
        const QJsonObject centre = json::object(territory, "center");
        const double radius = json::number(territory, "radius") * factor;
        painter.setBrush(QColor::fromRgbF(0.68f, 0.51f, 0.34f, 0.25f));
        painter.drawEllipse(drawn({json::number(centre, "x"), json::number(centre, "y")}), radius, radius);
    }
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const QJsonValue& value : json::array(_map, "obstacles")) {
        const QJsonObject obstacle = value.toObject();
        const QString kind = json::text(obstacle, "kind");
        // Without a picture even painted obstacles are drawn as blocks, or they would not show at
        // all.
        if (kind == "painted" && !_picture.isNull()) {
            continue;  // the picture already shows it
        }
        const QRectF box(drawn({json::number(obstacle, "x"), json::number(obstacle, "y")}),
                         QSizeF(json::number(obstacle, "w"), json::number(obstacle, "h")) * factor);
        painter.fillRect(box, kind == "water" ? QColor(0x537787) : QColor(0x858176));
    }
    painter.setPen(QPen(QColor(0x818b80), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(area);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF dot = drawn(_player);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xe9d29b));
    painter.drawEllipse(dot, 6, 6);
    QPolygonF ring;
    // Steps of 15 degrees; the 25th point falls on the first and closes the open polyline.
    for (int i = 0; i <= 24; ++i) {
        const double angle = 2 * std::numbers::pi * i / 24;
        ring << dot + QPointF(10 * std::cos(angle), 10 * std::sin(angle));
    }
    painter.setPen(QPen(QColor(0xe9d29b), 1));
    painter.drawPolyline(ring);
}

void GameMapOverview::mouseReleaseEvent(QMouseEvent* event)
{
    const QRectF area = map_rect();
    // An empty rectangle contains no point, so the division below never meets a zero width.
    if (event->button() != Qt::LeftButton || !area.contains(event->position())) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    const double factor = area.width() / _map_size().width();
    // The inverse of the mapping used for painting: in the 408 by 280 example, a click at (204,
    // 140) gives (500, 250).
    Q_EMIT destination_chosen((event->position() - area.topLeft()) / factor);
    event->accept();
}
