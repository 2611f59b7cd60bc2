/*
 * Answers whether an actor can stand at a point or walk a straight line among a map's rectangular
 * obstacles. configure() files each obstacle under the grid cells it reaches once grown by the
 * actor's radius, so the queries look only at the obstacles of the cells they touch and treat the
 * actor as a point. segment_clear() walks the cells along a line, and slide_step() builds on it to
 * move along one axis when the full step is blocked.
 */
#include "world/map/obstacle_grid.h"

#include "core/checked_number.h"
#include "core/json_helpers.h"
#include "world/map/world_json.h"
#include "world/map/world_warnings.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double CORNER_EPSILON = 1e-10;
constexpr double STILL_EPSILON = 1e-12;

// Quotients cut toward zero, as the server indexes its cells (held where an int can hold
// them: the grid is clipped to the map anyway).
int cell_of(double value)
{
    constexpr int LIMIT = 1000000000;
    return std::clamp(checked_number::whole<int>(value / ObstacleGrid::CELL_SIZE), -LIMIT, LIMIT);
}

// The share of the segment's travel along one axis that lies inside [low, high]; an axis
// the segment hardly moves along is inside only when it starts there.
bool band(double start, double travel, double low, double high, double& enter, double& leave)
{
    if (std::abs(travel) < STILL_EPSILON) {
        enter = -std::numeric_limits<double>::infinity();
        leave = std::numeric_limits<double>::infinity();
        return start >= low && start <= high;
    }
    enter = (low - start) / travel;
    leave = (high - start) / travel;
    // Moving backwards meets the high edge first: from 10 with travel -10, the range 2 to 6 gives
    // 0.8 and 0.4, swapped to 0.4 and 0.8.
    if (enter > leave) {
        std::swap(enter, leave);
    }
    return true;
}

bool segment_meets(QPointF a, QPointF b, const QRectF& rect)
{
    double x_enter = 0, x_leave = 0, y_enter = 0, y_leave = 0;
    if (!band(a.x(), b.x() - a.x(), rect.left(), rect.right(), x_enter, x_leave) ||
        !band(a.y(), b.y() - a.y(), rect.top(), rect.bottom(), y_enter, y_leave)) {
        return false;
    }
    // The segment meets the rectangle when both axes are inside it at a common fraction from 0 to
    // 1. Shares of 0.2 to 0.4 on x and 0.6 to 0.8 on y never coincide, so it passes by; a mere
    // touch counts as meeting.
    return std::max({x_enter, y_enter, 0.0}) <= std::min({x_leave, y_leave, 1.0});
}

// The first fraction of the segment at which it crosses a cell boundary on one axis.
double first_crossing(double start, double travel, int cell)
{
    if (travel > 0) {
        return ((cell + 1) * ObstacleGrid::CELL_SIZE - start) / travel;
    }
    if (travel < 0) {
        return (start - cell * ObstacleGrid::CELL_SIZE) / -travel;
    }
    return std::numeric_limits<double>::infinity();
}

double crossing_step(double travel)
{
    return travel != 0 ? ObstacleGrid::CELL_SIZE / std::abs(travel) : std::numeric_limits<double>::infinity();
}

}  // namespace

void ObstacleGrid::configure(const QJsonObject& map)
{
    _obstacles.clear();
    _cells.clear();
    _width = std::clamp(json::number(map, "width"), 0.0, world_json::MAX_MAP_SIDE);
    _height = std::clamp(json::number(map, "height"), 0.0, world_json::MAX_MAP_SIDE);
    // Set before any obstacle is listed, since _list() clips to these counts and builds its cell
    // keys from the column count.
    _columns = cell_of(_width);
    _rows = cell_of(_height);
    qsizetype entries = 0;
    for (const QJsonValue& value : json::array(world_json::bounded_map(map), "obstacles")) {
        const QJsonObject obstacle = value.toObject();
        _list(QRectF(json::number(obstacle, "x"), json::number(obstacle, "y"), json::number(obstacle, "w"),
                     json::number(obstacle, "h")),
              entries);
    }
}

void ObstacleGrid::_list(const QRectF& rect, qsizetype& entries)
{
    const int top = std::max(0, cell_of(rect.y() - ACTOR_RADIUS));
    const int bottom = std::min(_rows - 1, cell_of(rect.y() + rect.height() + ACTOR_RADIUS));
    const int left = std::max(0, cell_of(rect.x() - ACTOR_RADIUS));
    const int right = std::min(_columns - 1, cell_of(rect.x() + rect.width() + ACTOR_RADIUS));
    // An obstacle wholly outside the grid can give a negative span, held at 0, so it costs nothing
    // and lands in no cell.
    const qsizetype cells = qsizetype(std::max(0, bottom - top + 1)) * std::max(0, right - left + 1);
    // The count runs over all obstacles; one that would pass the cap is left out whole and adds
    // nothing, so a smaller one after it can still be listed.
    if (entries + cells > MAX_CELL_ENTRIES) {
        world_warnings::once(QStringLiteral("map data: obstacles over more than %1 grid cells; those past it are not "
                                            "walked around")
                                 .arg(MAX_CELL_ENTRIES));
        return;
    }
    entries += cells;
    const int index = static_cast<int>(_obstacles.size());
    _obstacles << rect;
    for (int cy = top; cy <= bottom; ++cy) {
        for (int cx = left; cx <= right; ++cx) {
            _cells[qint64(cy) * _columns + cx] << index;
        }
    }
}

QRectF ObstacleGrid::_grown(int index) const
{
    return _obstacles.at(index).adjusted(-ACTOR_RADIUS, -ACTOR_RADIUS, ACTOR_RADIUS, ACTOR_RADIUS);
}

const QVector<int>* ObstacleGrid::_cell(int cx, int cy) const
{
    const auto found = _cells.constFind(qint64(cy) * _columns + cx);
    return found == _cells.constEnd() ? nullptr : &found.value();
}

bool ObstacleGrid::walkable(QPointF point) const
{
    if (!_sized()) {
        return true;
    }
    const double x = point.x();
    const double y = point.y();
    // NaN makes each of the bound comparisons false, so it has to be ruled out separately.
    if (!std::isfinite(x) || !std::isfinite(y) || x < ACTOR_RADIUS || y < ACTOR_RADIUS || x > _width - ACTOR_RADIUS ||
        y > _height - ACTOR_RADIUS || x >= _width || y >= _height) {
        return false;
    }
    // The cells stop at the last whole column and row: an obstacle reaching into the partial
    // strip beyond them is entered in the last cell before it, where a point there looks.
    const int cx = std::min(cell_of(x), _columns - 1);
    const int cy = std::min(cell_of(y), _rows - 1);
    if (const QVector<int>* indexes = _cell(cx, cy)) {
        for (int index : *indexes) {
            const QRectF grown = _grown(index);
            if (x >= grown.left() && x <= grown.right() && y >= grown.top() && y <= grown.bottom()) {
                return false;
            }
        }
    }
    return true;
}

bool ObstacleGrid::_cell_clear(int cx, int cy, QPointF a, QPointF b) const
{
    if (cx < 0 || cy < 0 || cx >= _columns || cy >= _rows) {
        return false;
    }
    if (const QVector<int>* indexes = _cell(cx, cy)) {
        for (int index : *indexes) {
            if (segment_meets(a, b, _grown(index))) {
                return false;
            }
        }
    }
    return true;
}

bool ObstacleGrid::segment_clear(QPointF a, QPointF b) const
{
    if (!walkable(a) || !walkable(b)) {
        return false;
    }
    if (!_sized()) {
        return true;
    }
    const double dx = b.x() - a.x();
    const double dy = b.y() - a.y();
    int cx = cell_of(a.x());
    int cy = cell_of(a.y());
    const int end_x = cell_of(b.x());
    const int end_y = cell_of(b.y());
    const int sx = dx >= 0 ? 1 : -1;
    const int sy = dy >= 0 ? 1 : -1;
    // tx and ty hold the fraction of the segment at which the next column or row is entered; the
    // smaller one tells which step comes first.
    double tx = first_crossing(a.x(), dx, cx);
    double ty = first_crossing(a.y(), dy, cy);
    const double step_x = crossing_step(dx);
    const double step_y = crossing_step(dy);
    if (!_cell_clear(cx, cy, a, b)) {
        return false;
    }
    // A line inside the grid crosses fewer cell edges than there are columns and rows together, so
    // the count stops a walk that rounding carried past its end cell; that walk is then answered
    // as blocked.
    for (int visits = _columns + _rows + 2; visits > 0; --visits) {
        if (cx == end_x && cy == end_y) {
            return true;
        }
        if (std::abs(tx - ty) <= CORNER_EPSILON) {
            // Through a cell corner: both cells beside it must be clear too.
            if (!_cell_clear(cx + sx, cy, a, b) || !_cell_clear(cx, cy + sy, a, b)) {
                return false;
            }
            // From (5, 5) to (25, 25) with cells of 10, for example, both fractions are 0.25:
            // cells (1, 0) and (0, 1) are tested, then the walk goes on in (1, 1).
            cx += sx;
            cy += sy;
            tx += step_x;
            ty += step_y;
        } else if (tx < ty) {
            cx += sx;
            tx += step_x;
        } else {
            cy += sy;
            ty += step_y;
        }
        if (!_cell_clear(cx, cy, a, b)) {
            return false;
        }
    }
    return false;
}

QPointF ObstacleGrid::slide_step(QPointF a, QPointF direction, double distance) const
{
    const QPointF b = a + direction * distance;
    if (segment_clear(a, b)) {
        return b;
    }
    // The slide keeps just one part of the step: with direction (0.6, 0.8) and distance 10 the
    // actor moves 6 along x, or failing that 8 along y. From a start that isn't walkable each try
    // fails and the actor stays.
    if (b.x() != a.x() && segment_clear(a, QPointF(b.x(), a.y()))) {
        return {b.x(), a.y()};
    }
    if (segment_clear(a, QPointF(a.x(), b.y()))) {
        return {a.x(), b.y()};
    }
    return a;
}
