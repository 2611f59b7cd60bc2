// Drawing the build-mode map: ground, zone, reserved areas, buildings and the ghost. The map is
// drawn once into a picture and only drawn again when what it shows changes.
#include "core/colour_shade.h"
#include "core/json_helpers.h"
#include "features/sect/sect_build_mode.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace {

const QColor BACKGROUND = QColor::fromRgbF(0.035f, 0.045f, 0.045f);
const QColor OUTLINE(0x1a, 0x14, 0x10, 200);
const QColor DOOR(0x3a, 0x24, 0x16);
const QColor CAPTION_OUTLINE(0x10, 0x0c, 0x08, 220);

// Uses x plus width for the far edge, because QRect::right() is one less, so neighbouring areas
// meet without a gap. With side 20, cells (2, 1, 3, 2) become the rectangle (40, 20, 60, 40).
QRectF cells_rect(const QRect& cells, double side)
{
    return {cells.x() * side, cells.y() * side, cells.width() * side, cells.height() * side};
}

}  // namespace

// A change to anything the map shows has to go through here: a plain update() would only copy the
// old picture again.
void sect_build_mode::_redraw()
{
    _map_dirty = true;
    update();
}

void sect_build_mode::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.fillRect(rect(), BACKGROUND);
    // Leaving before the render keeps _map_dirty set, so the map is still drawn on the first paint
    // that has room for it.
    if (_map_rect.width() <= 2) {
        return;
    }
    if (_map_dirty) {
        _render_map();
    }
    painter.drawPixmap(_map_rect.topLeft(), _map_picture);
}

void sect_build_mode::_render_map()
{
    _map_dirty = false;
    const qreal ratio = devicePixelRatioF();
    // Allocated in device pixels and then given its ratio, so the drawing below works in logical
    // units and stays sharp. A 600 by 400 map at ratio 1.5 gets 900 by 600 pixels. The ratio must
    // be set before the painter opens on the picture.
    _map_picture = QPixmap((QSizeF(_map_rect.size()) * ratio).toSize());
    _map_picture.setDevicePixelRatio(ratio);
    _map_picture.fill(BACKGROUND);
    QPainter painter(&_map_picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const Grid grid = grid_of(base);
    // The width alone decides the cell side, and it serves both axes, so cells are square: 800
    // pixels over 40 columns give 20. The rows fill the picture only when _map_rect has the grid's
    // proportions.
    const double side = double(_map_rect.width()) / grid.cols;
    const QRectF whole(0, 0, _map_rect.width(), _map_rect.height());
    const QString ground = json::text(base, "template");
    const QPixmap picture = ground_texture(ground);
    if (picture.isNull()) {
        painter.fillRect(whole, ground_color(ground));
    } else {
        painter.drawPixmap(whole, picture, QRectF(picture.rect()));
    }
    // Later layers cover earlier ones: zone shade and lines, reserved areas, buildings in array
    // order, and the ghost on top.
    _draw_zone(painter, grid, side);
    _draw_reserved(painter, grid, side);
    for (const QJsonValue& value : json::array(base, "buildings")) {
        const QJsonObject building = value.toObject();
        const QString kind = json::text(building, "kind");
        // toObject() on anything else gives an empty object, so the two reads above do no harm
        // before this test.
        if (!value.isObject()) {
            continue;
        }
        const QString name = json::text(building, "name");
        // Both texts go into a single arg() call, so a name that itself contains "%2" is not taken
        // for a placeholder.
        const QString caption =
            QStringLiteral("%1 Lv.%2")
                .arg(name.isEmpty() ? kind : name, QString::number(json::integer(building, "level", 1)));
        // At its kind's size, as a placement of that kind would take it.
        const QRect cells(occupancy(building).topLeft(), kind_size(base, kind));
        // While a kind is selected, its standing building stays visible but faded, and the ghost
        // shows where it would go.
        const bool moving = !_selected.isEmpty() && kind == _selected;
        _draw_building(painter, kind, cells, moving ? 0.35 : 1.0, std::nullopt, caption, side);
    }
    if (!_selected.isEmpty()) {
        // The ghost's colour comes from the same text the rule returns: empty means the spot is
        // allowed.
        const QColor tint = current_error().isEmpty() ? VALID : INVALID;
        _draw_building(painter, _selected, QRect(_ghost, kind_size(base, _selected)), 0.75, tint,
                       display_name(base, _selected), side);
    }
}

void sect_build_mode::_draw_zone(QPainter& painter, const Grid& grid, double side) const
{
    const QRectF whole(0, 0, grid.cols * side, grid.rows * side);
    const QRectF zone = cells_rect(grid.zone, side).intersected(whole);
    QPainterPath outside;
    outside.addRect(whole);
    QPainterPath inside;
    inside.addRect(zone);
    // Darkens everything but the zone. A zone wholly off the grid leaves nothing to subtract, so
    // the whole map is shaded.
    painter.fillPath(outside.subtracted(inside), QColor(0, 0, 0, 115));
    painter.save();
    // Without smoothing the thin lines stay crisp. The restore() below brings smoothing back for
    // the gold frame.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(QColor(255, 255, 255, 33), 1));
    // One line per cell edge, and only where the grid is: a zone the server sends may reach far
    // past the grid, and a rectangle per cell would cost its area.
    const QRect cells = grid.zone.intersected(QRect(0, 0, grid.cols, grid.rows));
    const QRectF lined = cells_rect(cells, side);
    // left() plus width() is one past the last cell, so the closing edge is drawn too: cells from
    // 3 with width 4 give lines at 3 to 7.
    for (int x = cells.left(); x <= cells.left() + cells.width(); ++x) {
        painter.drawLine(QPointF(x * side, lined.top()), QPointF(x * side, lined.bottom()));
    }
    for (int y = cells.top(); y <= cells.top() + cells.height(); ++y) {
        painter.drawLine(QPointF(lined.left(), y * side), QPointF(lined.right(), y * side));
    }
    painter.restore();
    painter.setPen(QPen(colour_shade::with_alpha(GOLD, 0.55), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(zone);
}

void sect_build_mode::_draw_reserved(QPainter& painter, const Grid& grid, double side) const
{
    QFont font = this->font();
    // The text grows with the cells but stays between 10 and 20 pixels: side 20 gives 12, side 50
    // would give 31 and is held at 20.
    font.setPixelSize(std::clamp(int(side * 0.62), 10, 20));
    painter.setFont(font);
    for (const QJsonValue& value : grid.reserved) {
        if (!value.isObject()) {
            continue;
        }
        const QJsonObject area = value.toObject();
        const QRectF box = cells_rect(QRect(cell(area, "x"), cell(area, "y"), cell(area, "w"), cell(area, "h")), side);
        painter.fillRect(box, colour_shade::with_alpha(GOLD, 0.16));
        painter.setPen(QPen(colour_shade::with_alpha(GOLD, 0.60), 1));
        painter.drawRect(box);
        painter.setPen(GOLD);
        // Without clipping, a name wider than a small area runs past its box and is not cut off.
        painter.drawText(box, Qt::AlignCenter | Qt::TextDontClip, json::text(area, "name", QStringLiteral("保留区域")));
    }
}

void sect_build_mode::_draw_building(QPainter& painter, const QString& kind, QRect cells, double opacity,
                                     std::optional<QColor> tint, const QString& caption, double side) const
{
    const QRectF footprint = cells_rect(cells, side);
    // The row below the footprint is the passage before the door. The caller passes cells without
    // it, while occupancy() and placement_error() count it: a building of height 2 at row 5 stands
    // on rows 5 and 6 and keeps row 7 free.
    const QRectF door_row(footprint.left(), footprint.bottom(), footprint.width(), side);
    painter.fillRect(door_row, QColor::fromRgbF(1, 1, 1, float(0.10 * opacity)));
    if (tint) {
        painter.fillRect(door_row, colour_shade::with_alpha(*tint, 0.22));
    }
    const QPixmap picture = building_texture(kind);
    painter.save();
    if (!picture.isNull()) {
        // Keeps the picture's proportions and stands it on the bottom edge, centred. A 120 by 60
        // picture in a 60 by 60 footprint becomes 60 by 30 and fills the lower half.
        const QSizeF fitted = QSizeF(picture.size()).scaled(footprint.size(), Qt::KeepAspectRatio);
        const QRectF target(footprint.center().x() - fitted.width() / 2, footprint.bottom() - fitted.height(),
                            fitted.width(), fitted.height());
        // Set between save() and restore(), so the opacity does not also weaken the tint and
        // caption drawn afterwards.
        painter.setOpacity(opacity);
        painter.drawPixmap(target, picture, QRectF(picture.rect()));
    } else {
        const double inset = std::max(1.0, side * 0.08);
        const QRectF block = footprint.adjusted(inset, inset, -inset, -inset);
        painter.setOpacity(0.92 * opacity);
        painter.setPen(QPen(OUTLINE, 1.5));
        painter.setBrush(kind_color(kind));
        painter.drawRect(block);
        const QSizeF door(side * 0.8, side * 0.55);
        painter.fillRect(
            QRectF(block.center().x() - door.width() / 2, block.bottom() - door.height(), door.width(), door.height()),
            DOOR);
    }
    painter.restore();
    if (tint) {
        painter.fillRect(footprint, colour_shade::with_alpha(*tint, 0.28));
        painter.setPen(QPen(*tint, 2));
        painter.setBrush(Qt::NoBrush);
        // The frame takes in the door row, so the player sees all the cells the placement rule
        // tests.
        painter.drawRect(footprint.united(door_row));
    }
    _draw_caption(painter, footprint, caption, opacity, side);
}

void sect_build_mode::_draw_caption(QPainter& painter, QRectF footprint, const QString& caption, double opacity,
                                    double side) const
{
    QFont font = this->font();
    font.setPixelSize(std::clamp(int(side * 0.62), 10, 20));
    const QFontMetricsF metrics(font);
    const double width = metrics.horizontalAdvance(caption);
    // addText() takes the baseline, so the ascent is added to reach it from the top edge. A
    // caption wider than the building overhangs both sides equally.
    const QPointF origin(footprint.center().x() - width / 2, footprint.top() + metrics.ascent() + side * 0.15);
    QPainterPath path;
    path.addText(origin, font, caption);
    painter.save();
    // Half of this stroke falls inside the letters, where the fill drawn after it covers it,
    // leaving about 2 pixels of outline. The reverse order would eat into the letters.
    painter.setPen(QPen(CAPTION_OUTLINE, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
    // The floor keeps a faded building's name readable: opacity 0.35 becomes 0.6, while the
    // ghost's 0.75 stays.
    painter.fillPath(path, QColor::fromRgbF(1, 1, 1, float(std::max(opacity, 0.6))));
    painter.restore();
}
