// The placement rule and the record lookups of the build-mode editor, shared with the base tab.
#include "core/json_helpers.h"
#include "features/sect/sect_build_mode.h"
#include "features/sect/sect_page.h"
#include "world/map/map_ids.h"

#include <algorithm>
#include <cmath>

namespace {

const QColor DEFAULT_KIND_COLOR(0x6b, 0x6f, 0x68);
const QColor DEFAULT_GROUND_COLOR(0x3d, 0x4a, 0x3f);

// A rectangle of cells; a missing field reads as 0.
QRect cells_of(const QJsonObject& record)
{
    return {sect_build_mode::cell(record, "x"), sect_build_mode::cell(record, "y"), sect_build_mode::cell(record, "w"),
            sect_build_mode::cell(record, "h")};
}

// The first match wins when records repeat, and an empty object tells the caller that there is
// none.
QJsonObject first_with(const QJsonArray& records, const QString& key, const QString& value)
{
    for (const QJsonValue& entry : records) {
        const QJsonObject record = entry.toObject();
        if (entry.isObject() && json::text(record, key) == value) {
            return record;
        }
    }
    return {};
}

QPixmap picture_of(const char* pattern, const QString& id)
{
    // Ids come from the server: only plain ones may become part of a path.
    if (id.isEmpty() || !map_ids::is_path_part(id)) {
        // The null picture sends the drawing code to its plain ground colour or its drawn block.
        return {};
    }
    return sect_page::texture(QString(pattern).arg(id));
}

}  // namespace

const QColor sect_build_mode::GOLD(0xe6, 0xc6, 0x7e);
const QColor sect_build_mode::MUTED(0xa9, 0xb0, 0xa8);
const QColor sect_build_mode::VALID(0x6f, 0xe0, 0x8a);
const QColor sect_build_mode::INVALID(0xff, 0x6b, 0x5e);
const QHash<QString, QColor> sect_build_mode::KIND_COLORS = {{"hall", QColor(0xa8, 0x57, 0x3f)},
                                                             {"juling", QColor(0x4f, 0x7f, 0xb8)},
                                                             {"renwu", QColor(0xb0, 0x8a, 0x3e)},
                                                             {"lingyao", QColor(0x4f, 0x9a, 0x5a)},
                                                             {"cangjing", QColor(0x7a, 0x5a, 0xa6)}};
const QHash<QString, QColor> sect_build_mode::GROUND_COLORS = {
    {"forest", QColor(0x35, 0x57, 0x3b)}, {"peak", QColor(0x5d, 0x56, 0x4b)}, {"snow", QColor(0x9f, 0xb2, 0xbf)}};
const sect_build_mode::Grid sect_build_mode::DEFAULT_GRID{};

int sect_build_mode::cell(const QJsonObject& record, const char* key, qint64 fallback, qint64 least)
{
    // Clamped in 64 bits before the narrowing, so a huge number ends at CELL_LIMIT and does not
    // wrap around. With least 1, a sent size of 0 becomes 1.
    return static_cast<int>(std::clamp(json::integer(record, key, fallback), least, CELL_LIMIT));
}

sect_build_mode::Grid sect_build_mode::grid_of(const QJsonObject& base)
{
    const QJsonObject record = json::object(base, "grid");
    if (record.isEmpty()) {
        return DEFAULT_GRID;
    }
    Grid grid;
    grid.cols = cell(record, "cols", DEFAULT_GRID.cols, 1);
    grid.rows = cell(record, "rows", DEFAULT_GRID.rows, 1);
    // Without a zone object the grid keeps its initial zone. A sent zone is not cut to cols and
    // rows here, so code that walks over its cells must do that itself.
    if (record.value("zone").isObject()) {
        grid.zone = cells_of(record.value("zone").toObject());
    }
    grid.reserved = json::array(record, "reserved");
    return grid;
}

QJsonObject sect_build_mode::building_of(const QJsonObject& base, const QString& kind)
{
    return first_with(json::array(base, "buildings"), "kind", kind);
}

QJsonObject sect_build_mode::catalog_entry(const QJsonObject& base, const QString& kind)
{
    return first_with(json::array(base, "catalog"), "id", kind);
}

// The catalog entry wins over the standing building, which only answers for a kind the catalog
// lacks. Name and size lookups both follow this order.
QJsonObject sect_build_mode::kind_info(const QJsonObject& base, const QString& kind)
{
    const QJsonObject entry = catalog_entry(base, kind);
    return entry.isEmpty() ? building_of(base, kind) : entry;
}

QString sect_build_mode::display_name(const QJsonObject& base, const QString& kind)
{
    return json::name_or(kind_info(base, kind), kind);
}

QSize sect_build_mode::kind_size(const QJsonObject& base, const QString& kind)
{
    const QJsonObject info = kind_info(base, kind);
    return {cell(info, "w", 1, 1), cell(info, "h", 1, 1)};
}

// Takes the size from the building's own record, not from the catalog, and adds the door row
// below: y 5 with h 2 covers rows 5, 6 and 7.
QRect sect_build_mode::occupancy(const QJsonObject& building)
{
    return {cell(building, "x"), cell(building, "y"), cell(building, "w", 1, 1), cell(building, "h", 1, 1) + 1};
}

// Returns the first reason against the spot, or an empty string when it is allowed. Reasons that
// hold for the kind anywhere come before those that depend on the cells, so a fixed building is
// reported as fixed even when it is also outside the zone.
QString sect_build_mode::placement_error(const QJsonObject& base, const QString& kind, int x, int y)
{
    const QJsonObject entry = catalog_entry(base, kind);
    const QJsonObject standing = building_of(base, kind);
    if (entry.isEmpty() && standing.isEmpty()) {
        return QStringLiteral("未知建筑");
    }
    const QString name = display_name(base, kind);
    // kind_info() prefers the catalog entry, so the standing building's own flag has to be asked
    // for separately.
    if (json::boolean(kind_info(base, kind), "fixed") || json::boolean(standing, "fixed")) {
        return QStringLiteral("%1位置固定，不能移动").arg(name);
    }
    // The lock only stops a first placement. A building that already stands can still be moved.
    if (!entry.isEmpty() && !json::boolean(entry, "unlocked") && standing.isEmpty()) {
        return QStringLiteral("宗门大殿 %1 级后解锁%2").arg(QString::number(json::integer(entry, "unlock")), name);
    }
    const QSize size = kind_size(base, kind);
    // The door row must fit as well: in a zone of rows 0 to 9, a building of height 2 can start no
    // lower than row 7.
    const QRect cells(x, y, size.width(), size.height() + 1);
    const Grid grid = grid_of(base);
    if (!grid.zone.contains(cells)) {
        return QStringLiteral("超出可建造区域");
    }
    for (const QJsonValue& value : grid.reserved) {
        if (value.isObject() && cells_of(value.toObject()).intersects(cells)) {
            return QStringLiteral("不能建在%1上").arg(json::name_or(value.toObject(), QStringLiteral("保留区域")));
        }
    }
    for (const QJsonValue& value : json::array(base, "buildings")) {
        const QJsonObject other = value.toObject();
        const QString other_kind = json::text(other, "kind");
        // Its own kind is left out, so a building can be shifted onto cells it partly covers now.
        // Both rectangles include their door rows, so neither building may block the other's
        // passage.
        if (value.isObject() && other_kind != kind && occupancy(other).intersects(cells)) {
            return QStringLiteral("与%1（含门前通道）重叠").arg(json::name_or(other, other_kind));
        }
    }
    return {};
}

// Tries cells row by row from the top left and returns the first one placement_error() accepts. If
// none is found, the result is the zone's corner, which can itself be refused, so callers must not
// take the answer as a permitted spot.
QPoint sect_build_mode::_initial_spot(const QJsonObject& base, const QString& kind)
{
    const QSize size = kind_size(base, kind);
    const Grid grid = grid_of(base);
    const QRect zone = grid.zone;
    // The search keeps to the grid, where a ghost can stand, and gives up after as many tries
    // as a large real grid has cells: a zone the server sends may be far larger.
    const QRect searched = zone.intersected(QRect(0, 0, grid.cols, grid.rows));
    const int bottom = searched.y() + searched.height();
    const int right = searched.x() + searched.width();
    int tries = SPOT_TRIES;
    // bottom is one past the last row, and the extra 1 leaves space for the door row: bottom 10
    // and height 2 end the search at row 7.
    for (int y = searched.y(); y <= bottom - size.height() - 1; ++y) {
        for (int x = searched.x(); x <= right - size.width(); ++x) {
            if (placement_error(base, kind, x, y).isEmpty()) {
                return {x, y};
            }
            // Each try runs the whole placement rule, and a fixed or locked kind fails at every
            // cell, so this limit is what bounds the work.
            if (--tries == 0) {
                return zone.topLeft();
            }
        }
    }
    return zone.topLeft();
}

QPoint sect_build_mode::cell_at(QPointF point, const QRectF& rect, int cols, int rows)
{
    if (rect.width() <= 0 || rect.height() <= 0 || cols <= 0 || rows <= 0) {
        return {-1, -1};
    }
    // floor() and not a plain cast, which rounds towards zero: a point 0.3 cells left of the map
    // must give -1, not column 0. The result is not clamped, so a point on the far edge gives
    // cols.
    return {int(std::floor((point.x() - rect.x()) / rect.width() * cols)),
            int(std::floor((point.y() - rect.y()) / rect.height() * rows))};
}

QPoint sect_build_mode::ghost_cell(QPointF grid_point, QPointF anchor, QSize size, int cols, int rows)
{
    // The anchor is subtracted in cells, and adding 0.5 before floor() snaps to the nearest cell:
    // point 7.4 with anchor 1.5 gives 5.9, so column 6.
    const int x = int(std::floor(grid_point.x() - anchor.x() + 0.5));
    const int y = int(std::floor(grid_point.y() - anchor.y() + 0.5));
    // The inner max() keeps the upper bound from going below 0 when the building is larger than
    // the grid, since std::clamp needs ordered bounds. The extra row taken off the height leaves
    // the door row on the grid.
    return {std::clamp(x, 0, std::max(0, cols - size.width())),
            std::clamp(y, 0, std::max(0, rows - size.height() - 1))};
}

QPixmap sect_build_mode::ground_texture(const QString& template_id)
{
    return picture_of(GROUND_PATH, template_id);
}

QPixmap sect_build_mode::building_texture(const QString& kind)
{
    return picture_of(BUILDING_PATH, kind);
}

QColor sect_build_mode::ground_color(const QString& template_id)
{
    return GROUND_COLORS.value(template_id, DEFAULT_GROUND_COLOR);
}

QColor sect_build_mode::kind_color(const QString& kind)
{
    return KIND_COLORS.value(kind, DEFAULT_KIND_COLOR);
}
