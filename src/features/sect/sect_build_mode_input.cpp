// Selecting, dragging the ghost and confirming a placement in the build-mode editor.
#include "core/json_helpers.h"
#include "features/sect/sect_build_mode.h"

#include <QMouseEvent>
#include <QPointer>
#include <QTouchEvent>

// The silent counterpart of select, used by refresh to check whether a selection still holds. A
// change to the rules in one of them belongs in the other too.
bool sect_build_mode::_selectable(const QString& kind) const
{
    const QJsonObject entry = catalog_entry(base, kind);
    const QJsonObject standing = building_of(base, kind);
    if (entry.isEmpty() && standing.isEmpty()) {
        return false;
    }
    // kind_info prefers the catalog entry, so a flag set only on the standing building has to be
    // looked up separately.
    if (json::boolean(kind_info(base, kind), "fixed") || json::boolean(standing, "fixed")) {
        return false;
    }
    // A building that already stands can be moved whether or not its kind counts as unlocked.
    return !standing.isEmpty() || json::boolean(entry, "unlocked");
}

bool sect_build_mode::select(const QString& kind)
{
    if (_placing) {
        return false;
    }
    const QJsonObject entry = catalog_entry(base, kind);
    const QJsonObject standing = building_of(base, kind);
    if (entry.isEmpty() && standing.isEmpty()) {
        return false;
    }
    const QString name = display_name(base, kind);
    if (json::boolean(kind_info(base, kind), "fixed") || json::boolean(standing, "fixed")) {
        show_message(QStringLiteral("%1位置固定，不能移动").arg(name));
        return false;
    }
    if (standing.isEmpty() && !json::boolean(entry, "unlocked")) {
        show_message(
            QStringLiteral("宗门大殿 %1 级后解锁%2").arg(QString::number(json::integer(entry, "unlock")), name));
        return false;
    }
    _selected = kind;
    // A standing building starts on its own cell and so counts as unmoved until dragged. A new
    // kind starts at the first valid spot, or at the zone's corner if there is none, where
    // current_error then gives the reason.
    _ghost = standing.isEmpty() ? _initial_spot(base, kind) : QPoint(cell(standing, "x"), cell(standing, "y"));
    _set_message({}, false);
    _update_controls();
    _redraw();
    return true;
}

void sect_build_mode::clear_selection()
{
    // The selection is frozen while its placement is being sent.
    if (_placing) {
        return;
    }
    _selected.clear();
    _dragging = false;
    _update_controls();
    _redraw();
}

QString sect_build_mode::current_error() const
{
    // Empty means either a valid spot or no selection at all, so callers test _selected as well.
    return _selected.isEmpty() ? QString() : placement_error(base, _selected, _ghost.x(), _ghost.y());
}

// A standing building whose ghost is still on its own cell; a new kind is never unmoved.
bool sect_build_mode::_unmoved() const
{
    const QJsonObject standing = building_of(base, _selected);
    return !_selected.isEmpty() && !standing.isEmpty() && _ghost == QPoint(cell(standing, "x"), cell(standing, "y"));
}

QCoro::Task<void> sect_build_mode::confirm_placement()
{
    if (_placing || _selected.isEmpty() || !current_error().isEmpty() || _unmoved() || !place_action) {
        co_return;
    }
    // Kind, cell and name are copied because the await can let refresh and other calls change the
    // members before the answer comes.
    const QString kind = _selected;
    const QPoint cell = _ghost;
    const QString name = display_name(base, kind);
    _placing = true;
    _message_handed = false;
    _set_message({}, false);
    _update_controls();
    // The editor may be destroyed while the placement runs. The pointer has to be taken before the
    // await, and no member may be touched afterwards until it has been tested.
    QPointer<sect_build_mode> self(this);
    const bool ok = co_await place_action(kind, cell.x(), cell.y());
    if (!self) {
        co_return;
    }
    _placing = false;
    if (ok) {
        _selected.clear();
        _dragging = false;
    }
    if (!_message_handed) {
        _set_message(ok ? QStringLiteral("%1已摆放").arg(name) : QStringLiteral("摆放失败，请调整位置后重试"), ok);
    }
    _update_controls();
    _redraw();
}

QPointF sect_build_mode::_grid_point(QPointF point) const
{
    // The map rectangle is empty until the first layout, and the division below would be by zero.
    if (_map_rect.width() <= 0 || _map_rect.height() <= 0) {
        return {0, 0};
    }
    const Grid grid = grid_of(base);
    // The result is in cells with fractions: on a map at x 280, 720 wide with 40 columns, x 370
    // gives 90 / 720 * 40 = 5. A point off the map gives values outside the grid, which ghost_cell
    // later brings back.
    return {(point.x() - _map_rect.x()) / _map_rect.width() * grid.cols,
            (point.y() - _map_rect.y()) / _map_rect.height() * grid.rows};
}

void sect_build_mode::press_at(QPointF point)
{
    if (_placing) {
        return;
    }
    const QPointF grid_point = _grid_point(point);
    if (_selected.isEmpty()) {
        if (!QRectF(_map_rect).contains(point)) {
            return;
        }
        const Grid grid = grid_of(base);
        const QPoint cell = cell_at(point, _map_rect, grid.cols, grid.rows);
        for (const QJsonValue& value : json::array(base, "buildings")) {
            const QJsonObject building = value.toObject();
            QRect footprint = occupancy(building);
            // occupancy includes the door row; taking it off means that a press on the passage
            // below a building does not pick it up.
            footprint.setHeight(footprint.height() - 1);
            if (value.isObject() && footprint.contains(cell)) {
                if (select(json::text(building, "kind"))) {
                    // select has just moved the ghost to the building's cell, so this is the grab
                    // point within it: pressing at (11.5, 9.25) on a building at (10, 8) gives
                    // (1.5, 1.25).
                    _anchor = grid_point - QPointF(_ghost);
                    _dragging = true;
                }
                // Also reached when select refuses, so that its explanation is not overwritten by
                // the general message below.
                return;
            }
        }
        show_message(QStringLiteral("先在下方选择要摆放或移动的建筑"));
        return;
    }
    const QSize size = kind_size(base, _selected);
    const QPointF offset = grid_point - QPointF(_ghost);
    // The extra row lets the ghost be grabbed by its door row too.
    const bool on_ghost =
        offset.x() >= 0 && offset.x() < size.width() && offset.y() >= 0 && offset.y() < size.height() + 1;
    if (on_ghost) {
        _anchor = offset;
    } else {
        // A press away from the ghost brings it there, held by its middle: for a 4 by 3 building
        // the anchor is (2, 1.5), so a press at (20, 14.5) aims for the cell (18, 13).
        _anchor = QPointF(size.width() / 2.0, size.height() / 2.0);
        _move_ghost(grid_point);
    }
    _dragging = true;
}

void sect_build_mode::drag_to(QPointF point)
{
    if (_dragging && !_placing && !_selected.isEmpty()) {
        _move_ghost(_grid_point(point));
    }
}

// Letting go only ends the drag; the ghost stays where it is until it is confirmed or moved again.
void sect_build_mode::release()
{
    _dragging = false;
}

void sect_build_mode::_move_ghost(QPointF grid_point)
{
    const Grid grid = grid_of(base);
    const QPoint target = ghost_cell(grid_point, _anchor, kind_size(base, _selected), grid.cols, grid.rows);
    // Movement within one cell changes nothing, which spares a redraw for each pointer event and
    // keeps the current message.
    if (target == _ghost) {
        return;
    }
    _ghost = target;
    _set_message({}, false);
    _update_controls();
    _redraw();
}

void sect_build_mode::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        press_at(event->position());
    }
    event->accept();
}

void sect_build_mode::mouseMoveEvent(QMouseEvent* event)
{
    // A move event reports no single button, so the set of held buttons is tested instead.
    if (event->buttons().testFlag(Qt::LeftButton)) {
        drag_to(event->position());
    }
    event->accept();
}

void sect_build_mode::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        release();
    }
    event->accept();
}

bool sect_build_mode::event(QEvent* event)
{
    if (_handle_touch(event)) {
        return true;
    }
    return QWidget::event(event);
}

bool sect_build_mode::_handle_touch(QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::TouchBegin && type != QEvent::TouchUpdate && type != QEvent::TouchEnd &&
        type != QEvent::TouchCancel) {
        return false;
    }
    auto* touch = static_cast<QTouchEvent*>(event);
    // Tested first because the branches below read the first point. Only that point steers the
    // ghost; further fingers are ignored.
    if (touch->points().isEmpty() || type == QEvent::TouchCancel) {
        release();
    } else if (type == QEvent::TouchBegin) {
        press_at(touch->points().first().position());
    } else if (type == QEvent::TouchUpdate) {
        drag_to(touch->points().first().position());
    } else {
        release();
    }
    // Accepting the begin event makes Qt deliver the updates and the end to this widget, and keeps
    // it from turning the touch into mouse events that would press a second time.
    event->accept();
    return true;
}
